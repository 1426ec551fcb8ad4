// Which entities a run covers and under which entity code their sums are
// written: the one grouping rule of the monthly run, the balancete file and
// the balancete calculation.
//
// The settings row's ADP_TIPOBALANC 'G' groups the entities that share the
// court code (TABEMPRESA.CODAUDESP) of the run's entity: they are delivered
// and recorded together, the file sums them under that code, and the
// calculation refreshes every one of them and writes their sums under one
// entity (the settings row's entity when it belongs to the group, else the
// group's lowest entity code). The joint package covers every entity;
// diário entries of a UG that is no entity (UG 0, or no TABEMPRESA row) are
// never the run's, and a run that would take them in reports them.
//
//   db::Transaction tx(con);
//   const EscopoEntidades e = escopoDaExecucao(tx, Pacote::Isolado, 3);
//   std::vector<db::Value> p;
//   sql += e.condicao(QStringLiteral("A.UG"), p);   // " AND A.UG IN (?,?)"
#pragma once

#include "core/db/Firebird.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace voxa {

// The package type of a run.
enum class Pacote { Isolado, Conjunto };

struct EscopoEntidades {
    Pacote pacote = Pacote::Isolado;
    // The run's entity: the chosen one, or the settings row's in the joint package.
    int entidade = 0;
    // Court code of `entidade`; nothing when it has none.
    std::optional<int> codAudesp;
    // ADP_TIPOBALANC 'G' and `entidade` has a court code.
    bool agrupaPorCodigo = false;
    // The entities delivered and recorded together: every entity of
    // codAudesp when grouping by code, else `entidade` alone. Ascending.
    std::vector<int> grupo;
    // The entities whose data the run covers: `grupo` in the isolated
    // package, every entity (TABEMPRESA, code 0 excepted) in the joint one.
    // Ascending.
    std::vector<int> entidades;
    // The UG under which an isolated calculation writes the sums of `grupo`.
    int ugGravada = 0;

    bool conjunto() const { return pacote == Pacote::Conjunto; }
    // The isolated package sums several entities under one code.
    bool somaGrupo() const { return !conjunto() && grupo.size() > 1; }
    bool cobre(int ug) const;
    // " AND <coluna> IN (...)" over `entidades` (a sub-select of TABEMPRESA in
    // the joint package), values appended to `p`.
    // `coluna` comes from the caller's code, never from input.
    QString condicao(const QString& coluna, std::vector<db::Value>& p) const;
    // The same over `grupo`.
    QString condicaoGrupo(const QString& coluna, std::vector<db::Value>& p) const;
};

// The scope of a run of `pacote` for `entidade`, read in `tx`.
EscopoEntidades escopoDaExecucao(db::Transaction& tx, Pacote pacote, int entidade);

// A UG with diário entries that belongs to no entity.
struct UgSemEntidade {
    int ug = 0;
    int lancamentos = 0;
};

// UGs of CONDIA_TCE entries dated up to `ate` (every date when invalid)
// that are no entity: UG 0 and codes without a TABEMPRESA row.
std::vector<UgSemEntidade> ugsSemEntidade(db::Transaction& tx, const QDate& ate = {});

// The error line that reports one of them.
QString linhaUgSemEntidade(const UgSemEntidade& u);

} // namespace voxa
