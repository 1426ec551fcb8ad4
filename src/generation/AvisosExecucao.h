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
#include "core/session/ArquivosPendentes.h"

#include <QString>
#include <QStringList>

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

// ---- A commit that went out and never answered --------------------------
// A delivery (a month's package) or a send (a procurement file) whose commit
// was sent and never answered that it was done (the connection lost on the
// way, the answer lost): the database may hold it or not. Its files wait as
// the temporary files its pending rows name, and the settling of this
// machine's next run or start puts them in place or removes them as the
// database says (core/session/ArquivosPendentes.h), telling it with the
// notice below.

// The box of such a delivery, and its memo line ("ERRO: " + the box).
inline const QString kEntregaIncerta = QStringLiteral(
    "A conexão com o banco de dados caiu enquanto a entrega era gravada: ela pode ter sido gravada ou não. "
    "O programa a confere na próxima execução ou no próximo início: os arquivos dela vão para o lugar se "
    "ela foi gravada e são removidos se não foi.");

// The box of a month's delivery given up while the server did not answer
// the commit of its record, whose files wait under their pending rows.
inline const QString kEntregaAbandonadaSemResposta = QStringLiteral(
    "O servidor de banco de dados não respondeu enquanto a entrega era gravada, e a execução foi "
    "abandonada: a entrega pode ter sido gravada ou não. O programa a confere na próxima "
    "execução ou no próximo início: os arquivos dela vão para o lugar se ela foi gravada e são "
    "removidos se não foi.");

namespace detalhe {
// The settling's promise for a send.
inline const QString kConfereOEnvio = QStringLiteral(
    " O programa o confere na próxima execução ou no próximo início: o arquivo vai para o lugar se o envio "
    "foi registrado e é removido se não foi.");
// The files ticked after the run stopped.
inline const QString kDemaisNaoGerados = QStringLiteral(" Os demais arquivos marcados não foram gerados.");
} // namespace detalhe

// The same for the send of `arquivo`.
inline QString envioIncerto(const QString& arquivo) {
    return QStringLiteral("A conexão com o banco de dados caiu enquanto o envio do arquivo ") + arquivo +
           QStringLiteral(" era registrado: ele pode ter sido registrado ou não.") + detalhe::kConfereOEnvio;
}

// The send of `arquivo` given up while the server did not answer its
// commit. (A month's delivery given up so: kEntregaAbandonadaSemResposta.)
inline QString envioAbandonado(const QString& arquivo) {
    return QStringLiteral("O servidor de banco de dados não respondeu enquanto o envio do arquivo ") +
           arquivo +
           QStringLiteral(" era registrado, e a execução foi abandonada: ele pode ter sido registrado ou "
                          "não.") +
           detalhe::kConfereOEnvio;
}

namespace detalhe {
// "\nAntes disso, " and what became of `arquivos` (in order), worded by
// `umArquivo` or `variosArquivos` with the names at %1, and, with
// `demaisNaoGerados`, that the other files ticked were not generated;
// empty when `arquivos` is.
inline QString antesDoFim(const QStringList& arquivos, const QString& umArquivo,
                          const QString& variosArquivos, bool demaisNaoGerados) {
    if (arquivos.isEmpty()) return {};
    QString texto =
        QStringLiteral("\nAntes disso, ") +
        (arquivos.size() == 1 ? umArquivo : variosArquivos).arg(arquivos.join(QStringLiteral(", ")));
    if (demaisNaoGerados) texto += kDemaisNaoGerados;
    return texto;
}
} // namespace detalhe

// What the end of a run that records several files one after the other (a
// procurement send) says of the files whose send it recorded before it
// ended (`enviados`, in order), and, with `demaisNaoGerados`, that the
// other files ticked were not generated; empty when it recorded none.
inline QString enviadosAntesDoFim(const QStringList& enviados, bool demaisNaoGerados) {
    return detalhe::antesDoFim(
        enviados, QStringLiteral("o arquivo %1 foi gerado e o seu envio foi registrado."),
        QStringLiteral("os arquivos %1 foram gerados e os seus envios foram registrados."), demaisNaoGerados);
}

// The same for a run that puts its files in place one after the other (the
// planning run): the files it put in place before it ended (`colocados`).
inline QString colocadosAntesDoFim(const QStringList& colocados, bool demaisNaoGerados) {
    return detalhe::antesDoFim(colocados, QStringLiteral("o arquivo %1 foi gerado e colocado na pasta."),
                               QStringLiteral("os arquivos %1 foram gerados e colocados na pasta."),
                               demaisNaoGerados);
}

// One account of an uncertain commit, for every run whose files wait under
// pending rows (the monthly delivery, the procurement send): what was in
// doubt, why, and what holds beside it. Every end of such a run that leaves
// its commit in doubt (the connection or the answer lost, the run given up
// while the server did not answer) draws its box and memo line from here.
struct DesfechoIncerto {
    enum class Causa {
        ConexaoPerdida, // the connection or its answer lost once the commit went out
        Abandono,       // the run given up while the server did not answer the commit
    };
    Causa causa = Causa::ConexaoPerdida;
    // The file whose send was in doubt; empty: the month's delivery.
    QString arquivo;
    // The files whose send was recorded before it, in order.
    QStringList enviadosAntes;
    // Files ticked after it remain, not generated.
    bool demaisNaoGerados = false;
};

// The box of `d`, and its memo line ("ERRO: " + the box).
inline QString textoDoDesfecho(const DesfechoIncerto& d) {
    const bool abandono = d.causa == DesfechoIncerto::Causa::Abandono;
    QString texto = d.arquivo.isEmpty() ? (abandono ? kEntregaAbandonadaSemResposta : kEntregaIncerta)
                    : abandono          ? envioAbandonado(d.arquivo)
                                        : envioIncerto(d.arquivo);
    texto += enviadosAntesDoFim(d.enviadosAntes, false);
    if (d.demaisNaoGerados) texto += detalhe::kDemaisNaoGerados;
    return texto;
}

// What the settling says of a month's delivery, named by `referencia`
// ("Março/2024 da entidade 2"), once it settled it. A delivery found not
// recorded left nothing, and one found recorded whose file was lost has a
// file missing: the month has to be generated again.
inline AvisoDoAcerto avisoDaEntrega(const QString& referencia) {
    const QString encontrada = QStringLiteral("A entrega de ") + referencia +
                               QStringLiteral(", que não teve confirmação, foi encontrada gravada");
    return {encontrada + QStringLiteral(": os arquivos dela foram colocados na pasta."),
            QStringLiteral("A entrega de ") + referencia +
                QStringLiteral(", que não teve confirmação, não foi gravada: os arquivos dela foram "
                               "removidos. É preciso gerar o mês novamente."),
            encontrada, QStringLiteral("É preciso gerar o mês novamente.")};
}

// The same for the send of `arquivo` of the entity `entidade`. A send found
// registered whose file was lost has its records marked as sent: they are
// unlocked before the file is generated again.
inline AvisoDoAcerto avisoDoEnvio(const QString& arquivo, int entidade) {
    const QString envio = QStringLiteral("O envio do arquivo ") + arquivo + QStringLiteral(" da entidade ") +
                          QString::number(entidade);
    const QString encontrado =
        envio + QStringLiteral(", que não teve confirmação, foi encontrado registrado");
    return {encontrado + QStringLiteral(": o arquivo foi colocado na pasta."),
            envio + QStringLiteral(", que não teve confirmação, não foi registrado: o arquivo foi "
                                   "removido. É preciso gerar o arquivo novamente."),
            encontrado,
            QStringLiteral("É preciso gerá-lo novamente: antes, desbloqueie os registros dele na Seleção "
                           "de Cadastros para envio.")};
}

} // namespace voxa::generation
