// The updated PPA file (PPAAtualizado) of a quadrimester: the plan in force
// at its cut-off. Five log rows ("Descritor", "Legislacao", "Sumario",
// "ProgramaPPA", "EstimativaReceitaPPA"); data problems are memo lines and
// the problem state on their row, and the file is written all the same. An
// exception ends the file without saving it (the row added last in state 0,
// "ERRO: " and the message in the memo, a warning box "Atenção"); the
// writer then returns normally so the run goes on.
//
//   PPA_ATUAL(ctx, dm, log);   // ctx carries the quadrimester
#pragma once

#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"

#include <QString>

namespace voxa::planning {

// "AUDESP_PPA_ATUALIZADO_2017_02QUAD_A.XML".
QString nomeArquivoPpaAtualizado(Quadrimestre q, int ano);

// Answers the path written; empty when the file ended with an exception.
QString PPA_ATUAL(const ContextoPlanejamento& ctx, TdmInicial& dm, ILogPlanejamento& log);

} // namespace voxa::planning
