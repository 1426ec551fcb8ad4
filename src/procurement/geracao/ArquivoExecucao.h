// The execução file "AUDESP4_EXECUCAO.XML": how the ajustes already sent
// were carried out, one record per execução marked for sending whose ajuste
// and licitação were sent, in the section of the licitação's object type.
// It follows the common frame (Moldura.h).
//
// An execução whose licitação has no object type, or one that is none of
// the three, is an error line and gets no record and no registration; a
// required date that is empty or a number that does not read is an error
// line naming the record. Any error line: the document is still built to
// its end, nothing is registered and no file is written; the run goes on.
#pragma once

#include "procurement/geracao/ContextoLicitacao.h"

namespace voxa::procurement::geracao {

struct DescricaoGerador;

// Writes the file for the run's entity into the run's folder and marks its
// execuções and their liquidações as sent on the run's day.
void GeraXMLExecucao(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                     const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
