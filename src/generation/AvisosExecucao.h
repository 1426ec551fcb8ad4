// The notices that end a generation run, the same in every generation
// window: a run with no file ticked is refused before it reads, writes or
// records anything, and a run's final message shows once its wait window is
// gone and its time stopped (db::Execucao::encerraTrabalho).
//
//   if (generation::recusaSemArquivos(algumMarcado, log)) return;
//   ...
//   generation::mensagemFinal(log, {.kind = DialogKind::Information, .text = u"Arquivos gerados com
//   sucesso!"_s});
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"

#include <QString>

namespace voxa::generation {

// The refusal of a run with nothing ticked, for the windows that have no
// text of their own (the planning and yearly windows keep theirs).
inline const QString kNenhumArquivoMarcado = QStringLiteral("Selecione um dos arquivos que deseja gerar!");

// Shows `pedido`, the message after which the run does no more work,
// through `log` (a subsystem's generation log: anything with `dialogo`).
template <class Log> DialogAnswer mensagemFinal(Log& log, const DialogRequest& pedido) {
    db::Execucao::encerraTrabalho();
    return log.dialogo(pedido);
}

// True when no file is ticked (`algumMarcado` false): the run is refused
// with the warning `texto` and must end at once.
template <class Log>
bool recusaSemArquivos(bool algumMarcado, Log& log, const QString& texto = kNenhumArquivoMarcado) {
    if (algumMarcado) return false;
    mensagemFinal(log, {.kind = DialogKind::Warning,
                        .title = QStringLiteral("Atenção"),
                        .text = texto,
                        .buttons = DialogButtons::Ok,
                        .defaultAnswer = DialogAnswer::Ok});
    return true;
}

} // namespace voxa::generation
