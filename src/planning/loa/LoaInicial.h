// The initial LOA file (LOAInicial): the budget law, the summary and every
// budget program (continued, then non-continued) with its indicators as of
// 1 January and its actions, each with the year's physical goal from the
// plan and the appropriation. Data problems are memo lines and the problem
// state on their row, and the file is written all the same; a failure (a
// query, an LDO year outside the plan, the save) takes the failure path:
// the current row in the problem state, "ERRO: " + message in the memo, a
// warning box, no file.
//
//   const QString caminho = LOA_INICIAL(ctx, dm, log); // empty: not saved
#pragma once

#include "core/base/Money.h"
#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"
#include "planning/loa/LoaRegras.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace voxa::planning::loa {

// A budget program of the initial LOA (CdsPrograma of this file).
struct ProgramaLoa {
    QString programa;
    QString nome;
    std::optional<QString> tipo;   // TABPROGRAMA.TIPO; nothing when missing from the register
    std::optional<int> ug, uo, ue; // court codes of its first line; nothing when unknown
    Money total;
};

// An appropriation group with its PPA goal (CdsDadosAcao).
struct DadosAcaoLoa {
    std::optional<int> ug, uo, ue;
    QString funcao, subfuncao, programa, projativ;
    std::optional<int> codacao; // the PPA action chosen for the goal
    Money meta1;                // the year's goal
    Money valor1;               // the appropriation
};

// RETORNA_PROGRAMALOAINICIAL: the budget programs by type descending, then
// program; sets Sumario's program count and total.
std::vector<ProgramaLoa> RETORNA_PROGRAMALOAINICIAL(TdmInicial& dm);

// RETORNA_DADOSACOESLOA: the appropriation groups with the goal of the year
// `indiceAno` (0 to 3) as of `inicioExercicio`; adds to Sumario's action
// total and sets its group count.
std::vector<DadosAcaoLoa> RETORNA_DADOSACOESLOA(TdmInicial& dm, int indiceAno, const QDate& inicioExercicio);

// The PPA actions of every appropriation group as of `inicioExercicio`, read
// by one statement, by key, each key's ordered by CODACAO. A group finds its
// own under its court codes and its columns as the group reads them
// (trimmed).
std::map<ChaveAcaoPpa, std::vector<AcaoCandidata>> acoesDosGruposLoa(TdmInicial& dm,
                                                                     const QDate& inicioExercicio);

// The LDO checks of the file, each answering its memo lines: the budget
// programs not carried into the LDO (by program), and the appropriations
// for which no LDO action exists (by FICHA).
QStringList programasForaDaLdo(TdmInicial& dm);
QStringList fichasSemAcaoLdo(TdmInicial& dm);

// Writes the file into the run's folder. Answers the path written; empty
// when the failure path was taken.
QString LOA_INICIAL(const ContextoPlanejamento& ctx, TdmInicial& dm, ILogPlanejamento& log);

} // namespace voxa::planning::loa
