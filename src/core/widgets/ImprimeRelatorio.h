// Printing a report with the program's standard settings: a screen preview,
// maximised, with the pages one under the other at the page's width, opened
// on page 1, from which the user prints or saves a PDF (its "PDF" command).
// A report without data still shows its page. Every report of the program
// is previewed through here.
#pragma once

#include "core/widgets/ImprimePdf.h"

#include <QPageLayout>
#include <QString>

class QWidget;

namespace voxa {

void IMPRIME_RELATORIO(const DesenhaRelatorio& relatorio, QPageLayout::Orientation orientacao,
                       QWidget* pai = nullptr, const QString& titulo = {});

} // namespace voxa
