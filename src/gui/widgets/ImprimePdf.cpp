// Report output to PDF through Qt PrintSupport.
#include "gui/widgets/ImprimePdf.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

namespace voxa {

// Both overloads end up here. An empty function or an empty path is refused before any printer is
// set up, because calling an empty std::function would throw.
bool IMPRIME_PDF(const DesenhaRelatorio& relatorio, const QString& dispositivo, const QString& arquivo) {
    if (!relatorio || arquivo.isEmpty()) return false;
    QPrinter impressora(QPrinter::HighResolution);
    if (dispositivo.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0)
        impressora.setOutputFormat(QPrinter::PdfFormat);
    else
        impressora.setPrinterName(dispositivo);
    impressora.setOutputFileName(arquivo);
    impressora.setCreator(QStringLiteral("Brenvalt"));
    impressora.setDocName(QStringLiteral("VOXA"));
    relatorio(impressora);
    // The drawing function returns nothing, so the outcome is read from the printer's state and
    // from a regular file being at the path.
    return impressora.printerState() != QPrinter::Error && QFileInfo(arquivo).isFile();
}

bool IMPRIME_PDF(const QTextDocument& relatorio, const QString& dispositivo, const QString& arquivo) {
    return IMPRIME_PDF([&relatorio](QPrinter& p) { relatorio.print(&p); }, dispositivo, arquivo);
}

} // namespace voxa
