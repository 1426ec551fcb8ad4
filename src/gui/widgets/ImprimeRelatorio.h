// Printing a report with the program's standard settings: a screen preview,
// maximised, with the pages one under the other at the report's zoom
// (100 % unless the report asks for another), opened on page 1, from which
// the user prints or saves a PDF (its "PDF" command). A report without data
// still shows its page. Every report of the program is previewed through
// here.
//
// The preview has a size of its own that fits the screen, so that where
// nothing maximises it (no window manager) it still shows its pages and
// every command. The "PDF" command proposes a file name in the folder last
// used for a PDF, else in the report's folder, else in the program's output
// folder, and says where the file was saved.
#pragma once

#include "gui/widgets/ImprimePdf.h"

#include <QPageLayout>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace voxa {

struct OpcoesPrevia {
    int zoom = 100;   // percent
    QString nomePdf;  // the name the PDF command proposes; empty: the title + ".pdf"
    QString pastaPdf; // the report's own folder for it; empty: the program's output folder
};

void IMPRIME_RELATORIO(const DesenhaRelatorio& relatorio, QPageLayout::Orientation orientacao,
                       QWidget* pai = nullptr, const QString& titulo = {}, const OpcoesPrevia& opcoes = {});

// The program's output folder, where the PDF command opens when neither a
// previous PDF nor the report names one (installed once at start-up; empty
// by default).
void definePastaSaidaRelatorios(std::function<QString()> pasta);

// The preview's own geometry on a screen whose free area is `disponivel`:
// nearly all of it, centred, at most 1280 × 960.
QRect geometriaPrevia(const QRect& disponivel);
// The file the PDF command proposes: `nome` (or the title, characters a file
// name cannot hold replaced, "relatorio" when nothing is left) with ".pdf",
// in `pasta`.
QString arquivoPdfProposto(const QString& pasta, const QString& nome, const QString& titulo);

} // namespace voxa
