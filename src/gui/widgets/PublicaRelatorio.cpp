// Report to PDF to TAB_TRANSP_WEB.
#include "gui/widgets/PublicaRelatorio.h"

#include "core/base/Dialogs.h"
#include "core/writer/Sistema.h"

#include <QFile>

namespace voxa {

bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf,
                         const DesenhaRelatorio& desenho, const db::ExecutorDeTrabalho& executor) {
    if (!arquivoPdf.isEmpty()) return GRAVA_RELATORIO_WEB(con, relatorio, arquivoPdf, executor);
    const QString temporario = PASTA_TEMP() + relatorio.codigoRel + QStringLiteral(".PDF");
    if (!IMPRIME_PDF(desenho, QStringLiteral("PDF"), temporario)) {
        QFile::remove(temporario);
        showMessage(QString(),
                    QStringLiteral("O seguinte erro ocorreu:") +
                        QStringLiteral("Não foi possível gerar o arquivo ") + temporario,
                    DialogKind::Plain);
        return false;
    }
    // The file is read before the store: it goes once the store is over.
    const bool ok = GRAVA_RELATORIO_WEB(con, relatorio, temporario, executor);
    QFile::remove(temporario);
    return ok;
}

} // namespace voxa
