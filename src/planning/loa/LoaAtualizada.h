// The updated LOA file (LOAAtualizada) of a quadrimester: with no decree
// launched up to its cut-off, a negative declaration alone; otherwise the
// laws and decrees, the summary, the continued and the non-continued
// programs with their costs, indicators and actions as of the cut-off, and
// the demonstrative of budget alterations (Quadro Anexo 18). Data problems
// are memo lines and the problem state on their row; a failed program query
// is reported on its row and that pass is skipped; any other failure takes
// the failure path (the current row in the problem state, "ERRO: " +
// message, a warning box, no file).
//
//   const QString caminho = LOA_ATUAL(ctx, dm, log); // needs ctx.quadrimestre
#pragma once

#include "core/base/Money.h"
#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"
#include "planning/loa/LoaRegras.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace voxa::planning::loa {

// A law or decree of the file's Legislacao list.
struct LeiLoa {
    QString numero;
    int ano = 0;
    QString tipo;
};

// DECLARACAO_NEGATIVA: the authorising laws of the decrees launched up to
// the cut-off (not the budget law; none without one), the budget law and the
// decrees, by year then number.
std::vector<LeiLoa> DECLARACAO_NEGATIVA(TdmInicial& dm, const QDate& corte);

// An action row of a program (BUSCA_LOA).
struct AcaoLoa {
    std::optional<int> ug, uo, ue;
    QString funcao, subfuncao, projativ;
    Money saldo;
};
// The action rows of every program, by program (its code without trailing
// blanks), each program's in the order of their columns.
std::map<QString, std::vector<AcaoLoa>> BUSCA_LOA(TdmInicial& dm, const QDate& corte);

// The PPA actions of every action row in force at the cut-off with their
// goals of the year column `meta` ("META1" to "META4"), by key, each key's
// by CODACAO: read by one statement for every row.
using MetasDasAcoes = std::map<ChaveAcaoPpa, std::vector<SaldoMeta>>;
MetasDasAcoes metasDasAcoes(TdmInicial& dm, const QString& meta, const QDate& corte);
// The PPA actions of an action row of program `programa` (SOMA_META,
// COD_ACAO and SALDO_META read the same list): those of its key, none when
// its court codes are unknown.
const std::vector<SaldoMeta>& metasDaAcao(const MetasDasAcoes& metas, const QString& programa,
                                          const AcaoLoa& acao);

// The steps of the Quadro Anexo 18 section: the launches up to the cut-off
// on lines other than 'EX' (the entries and the totals are computed from
// them), the authorised percentage (nothing when blank) and the forecast
// revenue as of the cut-off.
std::vector<Lancamento> lancamentosQuadro18(TdmInicial& dm, const QDate& corte);
std::optional<Money> PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(TdmInicial& dm);
Money RECEITA_PREVISTA(TdmInicial& dm, const QDate& corte);

// Writes the file of the context's quadrimester into the run's folder.
// Answers the path written; empty when the failure path was taken.
QString LOA_ATUAL(const ContextoPlanejamento& ctx, TdmInicial& dm, ILogPlanejamento& log);

} // namespace voxa::planning::loa
