// The LDO files: the initial one (LDOInicial, once per exercise: the LDO
// law, the prioritised programs as of the exercise's start, the fiscal
// goals) and the updated one of a quadrimester (LDOAtualizada: the LDO law
// and the alteration laws taking effect in the quadrimester, the programs
// prioritised at its end, the fiscal goals). Data problems are memo lines and
// the problem state on their row, and the file is written all the same. An
// LDO law without number stops the updated file before it is begun (its
// memo line, a row in state 0, no file). An exception ends the file without
// saving it, as ArquivoProtegido.h says; the run goes on either way.
//
//   LDO_INICIAL(ctx, dm, pastaDados, log);
//   LDO_ATUAL(ctx, dm, pastaDados, log);   // ctx carries the quadrimester
#pragma once

#include "planning/ContextoPlanejamento.h"
#include "planning/DmInicial.h"
#include "planning/LogPlanejamento.h"

#include <QDate>
#include <QString>

namespace voxa::planning {

// "AUDESP_LDO_INICIAL_2017_A.XML", "AUDESP_LDO_ATUALIZADO_2017_02QUAD_A.XML".
QString nomeArquivoLdoInicial(int ano);
QString nomeArquivoLdoAtualizado(Quadrimestre q, int ano);

// Fills dm.CdsPrograma with the programs the LDO prioritises as of
// `inicioExercicio` (by program type descending, then code) and the
// summary's program count.
void RETORNA_LDOINICIAL(TdmInicial& dm, const QDate& inicioExercicio);

// `pastaDados` is the folder of the saved goal and debt packets (path code
// "D"). Each answers the path written; empty when no file was written.
QString LDO_INICIAL(const ContextoPlanejamento& ctx, TdmInicial& dm, const QString& pastaDados,
                    ILogPlanejamento& log);
QString LDO_ATUAL(const ContextoPlanejamento& ctx, TdmInicial& dm, const QString& pastaDados,
                  ILogPlanejamento& log);

} // namespace voxa::planning
