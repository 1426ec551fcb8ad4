// The standard report preview (see ImprimeRelatorio.h).
#include "core/widgets/ImprimeRelatorio.h"

#include "core/base/Dialogs.h"

#include <QAction>
#include <QFileDialog>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

namespace voxa {

// Blocks until the preview closes. The preview asks for the pages through paintRequested, possibly
// several times (a change of page setup asks again), so relatorio must be able to draw the whole
// report from the start on each call.
void IMPRIME_RELATORIO(const DesenhaRelatorio& relatorio, QPageLayout::Orientation orientacao, QWidget* pai,
                       const QString& titulo) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(orientacao);
    impressora.setCreator(QStringLiteral("Brenvalt"));
    impressora.setDocName(titulo.isEmpty() ? QStringLiteral("VOXA") : titulo);
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização") : titulo);
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&relatorio](QPrinter* p) { relatorio(*p); });
    // The preview widget and the toolbar are children that Qt makes itself, looked up by type;
    // where one is not found, its adjustments are left out and the preview still opens.
    if (auto* widget = previa.findChild<QPrintPreviewWidget*>()) {
        widget->setViewMode(QPrintPreviewWidget::SinglePageView);
        // A fit that follows the window as it is maximised; page 1 once the
        // pages are laid out (the preview lays them out when shown).
        widget->fitToWidth();
        // A zero timer fires once exec() runs the event loop, after the window is shown.
        QTimer::singleShot(0, widget, [widget] {
            widget->fitToWidth();
            widget->setCurrentPage(1);
        });
    }
    if (auto* barra = previa.findChild<QToolBar*>()) {
        QAction* pdf = barra->addAction(QStringLiteral("PDF"));
        pdf->setToolTip(QStringLiteral("Salvar em PDF"));
        // Capturing by reference holds because exec() below keeps this function from returning
        // while the command can be used.
        QObject::connect(pdf, &QAction::triggered, &previa, [&] {
            const QString arquivo = QFileDialog::getSaveFileName(&previa, QStringLiteral("Salvar em PDF"),
                                                                 QString(), QStringLiteral("PDF (*.pdf)"));
            // An empty name means the user cancelled.
            if (arquivo.isEmpty()) return;
            const bool ok = IMPRIME_PDF(
                [&](QPrinter& p) {
                    // This is another printer than the preview's, so page size and orientation are
                    // set again before drawing.
                    p.setPageSize(QPageSize(QPageSize::A4));
                    p.setPageOrientation(orientacao);
                    relatorio(p);
                },
                QStringLiteral("PDF"), arquivo);
            if (!ok) showWarning(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
        });
    }
    previa.showMaximized();
    previa.exec();
}

} // namespace voxa
