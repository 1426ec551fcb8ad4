// What a print preview shows when it opens: the window tests open one, this
// looks at it once it is on screen and closes it. Needs QtPrintSupport.
//
//   const voxa::test::PreviaVista v = voxa::test::examinarPrevia([&] { report.visualiza(window); });
//   EXPECT_TRUE(voxa::test::previaPadrao(v));          // 100 %
//   EXPECT_TRUE(voxa::test::previaPadrao(v, 80));      // a report previewed at 80 %
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

namespace voxa::test {

struct PreviaVista {
    bool vista = false;
    bool maximizada = false;
    bool temPdf = false; // the "PDF" command on its tool bar
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    qreal fator = 0; // the zoom factor (1: 100 %)
    QPrintPreviewWidget::ViewMode modo = QPrintPreviewWidget::AllPagesView;
    int pagina = 0;  // the page in view
    int paginas = 0; // of the report
};

// Runs `abre` (which shows a preview modally and returns when it closes)
// and answers what the preview showed; `durante`, when given, works the
// preview before it is closed.
inline PreviaVista examinarPrevia(const std::function<void()>& abre,
                                  const std::function<void(QPrintPreviewDialog&)>& durante = {}) {
    PreviaVista v;
    QTimer procura;
    int voltas = 0;
    QObject::connect(&procura, &QTimer::timeout, [&] {
        // Never wait forever: after ten seconds any modal window is closed.
        if (++voltas > 200)
            if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* previa = qobject_cast<QPrintPreviewDialog*>(w);
            if (!previa || !previa->isVisible()) continue;
            // Let the preview settle first (its page and fit come after it is shown).
            if (voltas < 3) return;
            v.vista = true;
            v.maximizada = previa->isMaximized() || previa->windowState().testFlag(Qt::WindowMaximized);
            if (auto* barra = previa->findChild<QToolBar*>())
                for (QAction* a : barra->actions())
                    v.temPdf = v.temPdf || a->text() == QStringLiteral("PDF");
            if (auto* widget = previa->findChild<QPrintPreviewWidget*>()) {
                v.zoom = widget->zoomMode();
                v.fator = widget->zoomFactor();
                v.modo = widget->viewMode();
                v.pagina = widget->currentPage();
                v.paginas = widget->pageCount();
            }
            procura.stop();
            if (durante) durante(*previa);
            previa->reject();
        }
    });
    procura.start(50);
    abre();
    return v;
}

// The program's standard preview: shown maximised, the pages one under the
// other at the report's zoom (percent), on page 1, with the PDF command.
inline ::testing::AssertionResult previaPadrao(const PreviaVista& v, int zoom = 100) {
    if (!v.vista) return ::testing::AssertionFailure() << "no preview was shown";
    if (!v.maximizada) return ::testing::AssertionFailure() << "not maximised";
    if (!v.temPdf) return ::testing::AssertionFailure() << "no PDF command";
    if (v.modo != QPrintPreviewWidget::SinglePageView)
        return ::testing::AssertionFailure() << "view mode " << v.modo;
    if (v.zoom != QPrintPreviewWidget::CustomZoom || qRound(v.fator * 100) != zoom)
        return ::testing::AssertionFailure() << "zoom mode " << v.zoom << " at " << v.fator * 100 << " %";
    if (v.pagina != 1) return ::testing::AssertionFailure() << "on page " << v.pagina;
    return ::testing::AssertionSuccess();
}

} // namespace voxa::test
