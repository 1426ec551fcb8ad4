// The balancete calculation: fills the monthly balance table CONPLA_TCE_MES
// for one month index and one package kind from the diário in the court's
// chart (CONDIA_TCE) and the chart itself (CONPLA_TCE).
//
// For every account with launches and every level above it (N1..N6) it
// stores, per entity (UG) and financial-surplus identifier (ISF), the
// opening balance, the debits and credits of the period and the closing
// balance (SALDO_FINAL = SALDO_INICIAL + DEBIT - CREDI, debit-positive).
//
// Everything is checked before anything changes; the month's rows of the
// scope are then replaced in one transaction. A refused calculation leaves
// CONPLA_TCE_MES as it was and says why, so the monthly generation stops
// instead of writing a file from stale rows.
#pragma once

#include "core/db/Firebird.h"
#include "core/session/EscopoEntidades.h"

#include <QString>
#include <vector>

namespace voxa::trialbalance {

// Package kinds, in the order of the window's list "Tipo de Balancete Contábil".
enum TipoBalancete { Isolado = 0, Conjunto = 1, Consolidado = 2 };

struct ResultadoBalancete {
    enum class Situacao { Calculado, PlanoDesatualizado, SemEncerramento, SemFinalizacao, MesInvalido };
    Situacao situacao = Situacao::Calculado;
    QString mensagem;      // the warning shown, when not calculated
    int linhas = 0;        // rows written
    bool agrupado = false; // the isolated package summed every entity of its AUDESP code
    // Diário entries of UGs that are no entity, which the joint and the
    // consolidated kinds would have taken in: left out and reported here.
    std::vector<UgSemEntidade> foraDoEscopo;
    bool ok() const { return situacao == Situacao::Calculado; }
};

// An SQL condition with its bound values.
struct CondicaoSql {
    QString sql;
    std::vector<db::Value> parametros;
};

class BalanceteCalculo {
public:
    explicit BalanceteCalculo(db::Connection& conexao);

    // Recomputes MES (0..15) for package kind TIPO; ENTIDADE is the entity
    // of the isolated package. The entities and the UG written follow the
    // run's grouping rule (escopoDaExecucao). Warnings are shown through the
    // dialog service and returned.
    ResultadoBalancete CALCULA_BALANCETE(int MES, int TIPO, int ENTIDADE);
    // The same for a scope the caller already holds (the monthly run's).
    // The isolated kind refreshes every entity of escopo.grupo.
    ResultadoBalancete CALCULA_BALANCETE(int MES, int TIPO, const EscopoEntidades& escopo);
    // The same, the month's rows replaced in `destino`, which the caller
    // commits or rolls back with the rest of its work (a monthly run whose
    // month holds a delivery: the calculation it was delivered with stays
    // until a new delivery commits). The diário and the chart are read in a
    // snapshot of their own.
    ResultadoBalancete CALCULA_BALANCETE(int MES, int TIPO, int ENTIDADE, db::Transaction& destino);

    // The entity condition the consistency checks add to their statements:
    // " AND <coluna> = ?" or, when the settings group the isolated package,
    // " AND <coluna> IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP = ?)".
    // `coluna` must be a plain (optionally qualified) column name.
    CondicaoSql EMPRESA_MESMO_COD_AUDESP(const QString& coluna, int entidade);

    // Texts of the warnings, as the users know them.
    static const QString kMsgPlanoDesatualizado;
    static const QString kMsgSemEncerramento;
    static const QString kMsgSemFinalizacao;

private:
    // The entities of ENTIDADE's package of kind TIPO, read in a transaction of their own.
    EscopoEntidades escopoDe(int TIPO, int ENTIDADE);
    // One attempt: the diário and the chart read in `leitura`, the month's
    // rows replaced in `escrita` (the same transaction, or the caller's);
    // nothing is committed.
    ResultadoBalancete calcula(db::Transaction& leitura, db::Transaction& escrita, int MES, int TIPO,
                               const EscopoEntidades& escopo);

    db::Connection& con_;
};

} // namespace voxa::trialbalance
