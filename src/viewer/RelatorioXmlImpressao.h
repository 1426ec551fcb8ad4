// Paints the XML report view's layouts (RelatorioXmlLayout.h) on a printer:
// A4 (landscape but CONTA_CONTABIL), a header with the client's name, CNPJ
// and address and the page number, the title and notes, the column heads,
// the lines (groups, shaded details, totals), and a footer with the print
// date and time and the file's path.
#pragma once

#include "core/session/RelatorioXmlLayout.h"
#include "viewer/XmlEdit.h"

#include <QDateTime>
#include <QPageLayout>

class QPrinter;

namespace voxa::tools {

QPageLayout::Orientation orientacaoDe(const RelatorioXmlMontado& relatorio);

// Draws every page; answers the number of pages.
int desenharRelatorioXml(QPrinter& impressora, const RelatorioXmlMontado& relatorio,
                         const CabecalhoRelatorioXml& cabecalho, const QString& arquivo,
                         const QDateTime& quando);

} // namespace voxa::tools
