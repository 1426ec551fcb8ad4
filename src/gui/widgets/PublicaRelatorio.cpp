// Report to PDF to TAB_TRANSP_WEB.
#include "gui/widgets/PublicaRelatorio.h"

#include "core/base/Dialogs.h"
#include "core/writer/Sistema.h"

#include <QFile>
#include <QTemporaryDir>

namespace voxa {

bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf,
                         const DesenhaRelatorio& desenho, const db::ExecutorDeTrabalho& executor) {
    if (!arquivoPdf.isEmpty()) return GRAVA_RELATORIO_WEB(con, relatorio, arquivoPdf, executor);
    // A folder of this publication's own: another one going on at the same
    // time (another user or instance on this machine, another report of the
    // same code) never writes, reads or removes this one's PDF, and nobody
    // else's file is taken for it.
    const QTemporaryDir pasta(PASTA_TEMP() + QStringLiteral("voxa-publicacao-XXXXXX"));
    const QString temporario =
        pasta.isValid() ? pasta.filePath(relatorio.codigoRel + QStringLiteral(".PDF")) : QString();
    if (temporario.isEmpty() || !IMPRIME_PDF(desenho, QStringLiteral("PDF"), temporario)) {
        showMessage(QString(),
                    QStringLiteral("O seguinte erro ocorreu:") +
                        QStringLiteral("Não foi possível gerar o arquivo ") +
                        (temporario.isEmpty() ? PASTA_TEMP() + relatorio.codigoRel + QStringLiteral(".PDF")
                                              : temporario),
                    DialogKind::Plain);
        return false;
    }
    // The file is read before the store; its folder goes with it.
    return GRAVA_RELATORIO_WEB(con, relatorio, temporario, executor);
}

} // namespace voxa
