// The planning cadastre file (CadastroPlanejamento): initial ('I': the budget
// and LDO laws), per quadrimester ('A': the quadrimester's legislation, the
// programs, actions and indicators included by laws taking effect in it) and
// for resending ('R': the records marked in the resend window). Each section
// is a row of the log; data problems are memo lines and the problem state on
// their row, and the file is written all the same. A cancel stops at the
// next checkpoint and saves nothing. A database error or a failed save (a
// value the file cannot hold, a folder that cannot be written) ends this
// file only: state 0 on the section being filled, its memo lines and a
// warning box, no file left behind, and the run goes on with its next item.
//
//   CADASTRO_PLANEJAMENTO(ctx, TipoCadastro::Quadrimestre, dm, log);
#pragma once

#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"

namespace voxa::planning {

// Writes the file of kind `tipo` into the run's folder; the quadrimester kind
// needs the context's quadrimester. RunCancelada at a checkpoint. Answers
// the path written, or an empty path when the file was not written.
QString CADASTRO_PLANEJAMENTO(const ContextoPlanejamento& ctx, TipoCadastro tipo, TdmInicial& dm,
                              ILogPlanejamento& log);

} // namespace voxa::planning
