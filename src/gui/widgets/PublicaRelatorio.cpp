// Report to PDF to TAB_TRANSP_WEB.
#include "gui/widgets/PublicaRelatorio.h"

#include "core/base/Dialogs.h"
#include "core/writer/Sistema.h"

#include <QFile>

namespace voxa {

bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf,
                         const DesenhaRelatorio& desenho) {
    if (!arquivoPdf.isEmpty()) return GRAVA_RELATORIO_WEB(con, relatorio, arquivoPdf);
    const QString temporario = PASTA_TEMP() + relatorio.codigoRel + QStringLiteral(".PDF");
    if (!IMPRIME_PDF(desenho, QStringLiteral("PDF"), temporario)) {
        QFile::remove(temporario);
        showMessage(QString(),
                    QStringLiteral("O seguinte erro ocorreu:") +
                        QStringLiteral("Não foi possível gerar o arquivo ") + temporario,
                    DialogKind::Plain);
        return false;
    }
    const bool ok = GRAVA_RELATORIO_WEB(con, relatorio, temporario);
    QFile::remove(temporario);
    return ok;
}

} // namespace voxa
