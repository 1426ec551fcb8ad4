// Printing a report straight into a PDF file, without a print dialog.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QTextDocument;

namespace voxa {

// A report draws its pages on the printer it is given (QPainter on the
// printer, newPage() between pages).
using DesenhaRelatorio = std::function<void(QPrinter& impressora)>;

// Prints the report into `arquivo` on the device named (normally "PDF"; any
// other name is a printer of that name, printing to the file), with the PDF
// creator "Brenvalt" and the title "VOXA". Answers whether the file was made.
bool IMPRIME_PDF(const DesenhaRelatorio& relatorio, const QString& dispositivo, const QString& arquivo);
bool IMPRIME_PDF(const QTextDocument& relatorio, const QString& dispositivo, const QString& arquivo);

} // namespace voxa
