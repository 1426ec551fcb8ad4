// The planning cadastre file (CadastroPlanejamento): initial ('I': the budget
// and LDO laws), per quadrimester ('A': the quadrimester's legislation, the
// programs, actions and indicators included by laws taking effect in it) and
// for resending ('R': the records marked in the resend window). Each section
// is a row of the log; data problems are memo lines and the problem state on
// their row, and the file is written all the same. A cancel stops at the
// next checkpoint and saves nothing; a database error or a failed save
// throws, with no file left behind.
//
//   CADASTRO_PLANEJAMENTO(ctx, TipoCadastro::Quadrimestre, dm, log);
#pragma once

#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"

namespace voxa::planning {

// Writes the file of kind `tipo` into the run's folder; the quadrimester kind
// needs the context's quadrimester. RunCancelada at a checkpoint;
// db::FbError, XmlSaveError (the values that cannot be written are memo
// lines first) otherwise. Answers the path written.
QString CADASTRO_PLANEJAMENTO(const ContextoPlanejamento& ctx, TipoCadastro tipo, TdmInicial& dm,
                              ILogPlanejamento& log);

} // namespace voxa::planning
