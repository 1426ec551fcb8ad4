// The standard report preview offscreen: its zoom and continuous pages, its
// own size where nothing maximises it (every command visible at
// 1024 × 768), and the PDF command's file dialog (output folder, then the
// last folder used; a proposed name; where the file went).
#include "gui/widgets/ImprimeRelatorio.h"

#include "PreviaImpressao.h"
#include "core/base/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace voxa;

namespace {

void duasPaginas(QPrinter& p) {
    QPainter pintor(&p);
    pintor.drawText(100, 100, QStringLiteral("primeira"));
    p.newPage();
    pintor.drawText(100, 100, QStringLiteral("segunda"));
}

void processa() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

TEST(PreviaRelatorio, ProposedPdfName) {
    struct Caso {
        const char *nome, *titulo, *arquivo;
    };
    const Caso casos[] = {
        {"", "BALANCETE-ISOLADO", "/saida/BALANCETE-ISOLADO.pdf"},
        {"contas.XML", "CONTAS CORRENTES", "/saida/contas.XML.pdf"},
        {"razao.PDF", "Razão", "/saida/razao.pdf"},
        {"", "Relatório: março/2024?", "/saida/Relatório_ março_2024_.pdf"},
        {"", "", "/saida/relatorio.pdf"},
        {"  ", "..", "/saida/relatorio.pdf"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(arquivoPdfProposto(QStringLiteral("/saida"), QString::fromUtf8(c.nome),
                                     QString::fromUtf8(c.titulo)),
                  QString::fromUtf8(c.arquivo))
            << c.titulo;
}

TEST(PreviaRelatorio, OwnGeometryFitsTheScreen) {
    for (const QRect tela : {QRect(0, 0, 1024, 768), QRect(0, 30, 1366, 738), QRect(1920, 0, 2560, 1440)}) {
        const QRect g = geometriaPrevia(tela);
        EXPECT_TRUE(tela.contains(g)) << tela.width() << "x" << tela.height();
        EXPECT_LE((g.center() - tela.center()).manhattanLength(), 2);
        EXPECT_GE(g.width(), std::min(tela.width() * 9 / 10, 1280));
        EXPECT_GE(g.height(), std::min(tela.height() * 9 / 10, 960));
    }
}

// Continuous pages at 100 % unless the report asks for its own zoom.
TEST(PreviaRelatorio, OpensMaximisedAtTheReportsZoomOnPageOne) {
    for (const int zoom : {100, 80}) {
        SCOPED_TRACE(zoom);
        const test::PreviaVista v = test::examinarPrevia([&] {
            IMPRIME_RELATORIO(duasPaginas, QPageLayout::Portrait, nullptr, QStringLiteral("Teste"),
                              {.zoom = zoom});
        });
        EXPECT_TRUE(test::previaPadrao(v, zoom));
        EXPECT_EQ(v.paginas, 2);
    }
}

// Where nothing maximises it, the preview keeps a size of its own on the
// screen, and on a 1024 × 768 screen every command of its tool bar, "PDF"
// included, shows.
TEST(PreviaRelatorio, OwnSizeShowsEveryCommandAt1024x768) {
    QRect propria, naTela;
    // The commands out of sight at each size: the preview's own size on a
    // 1024 × 768 screen, and the 682 × 109 a bare display gave before.
    QStringList escondidos, escondidosPequena;
    bool temPdf = false;
    const auto foraDeVista = [](QPrintPreviewDialog& previa, const QRect& geometria) {
        previa.setGeometry(geometria);
        processa();
        QStringList fora;
        auto* barra = previa.findChild<QToolBar*>();
        if (!barra) return QStringList{QStringLiteral("(sem barra)")};
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            QWidget* w = barra->widgetForAction(a);
            const bool dentro = w && w->isVisible() &&
                                QRect(QPoint(0, 0), previa.size())
                                    .contains(QRect(w->mapTo(&previa, QPoint(0, 0)), w->size()));
            if (!dentro) fora << (a->text().isEmpty() ? a->objectName() : a->text());
        }
        return fora;
    };
    test::examinarPrevia(
        [] { IMPRIME_RELATORIO(duasPaginas, QPageLayout::Landscape, nullptr, QStringLiteral("Teste")); },
        [&](QPrintPreviewDialog& previa) {
            previa.showNormal();
            processa();
            propria = previa.geometry();
            naTela = previa.screen()->availableGeometry();
            temPdf = previa.findChild<QAction*>(QStringLiteral("acaoPdf")) != nullptr;
            escondidos = foraDeVista(previa, geometriaPrevia(QRect(0, 0, 1024, 768)));
            escondidosPequena = foraDeVista(previa, QRect(0, 0, 682, 109));
        });
    EXPECT_EQ(propria.size(), geometriaPrevia(naTela).size());
    EXPECT_TRUE(temPdf);
    EXPECT_TRUE(escondidos.isEmpty()) << escondidos.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(escondidosPequena.contains(QStringLiteral("PDF")));
}

// What the PDF command's dialog showed, and the answer given to it.
struct DialogoPdf {
    QString pasta, nome;
};

// Runs the preview's PDF command, answering its file dialog with `destino`
// (empty: cancel).
DialogoPdf salvaPdfDaPrevia(const QString& titulo, const OpcoesPrevia& opcoes, const QString& destino) {
    DialogoPdf visto;
    test::examinarPrevia(
        [&] { IMPRIME_RELATORIO(duasPaginas, QPageLayout::Portrait, nullptr, titulo, opcoes); },
        [&](QPrintPreviewDialog& previa) {
            QTimer responde;
            int voltas = 0;
            QObject::connect(&responde, &QTimer::timeout, [&] {
                auto* d = previa.findChild<QFileDialog*>(QStringLiteral("dlgSalvarPdf"));
                if (++voltas > 250) { // never wait forever
                    responde.stop();
                    if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) m->reject();
                    return;
                }
                if (!d || !d->isVisible()) return;
                if (visto.pasta.isEmpty()) { // what the dialog proposes
                    visto.pasta = d->directory().absolutePath();
                    visto.nome = QFileInfo(d->selectedFiles().value(0)).fileName();
                }
                if (destino.isEmpty()) {
                    responde.stop();
                    d->reject();
                    return;
                }
                // The destination typed in its name field, as the user does
                // (selectFile leaves the field alone while it has the focus),
                // and accepted once the dialog holds it.
                if (QFileInfo(d->selectedFiles().value(0)).absoluteFilePath() !=
                    QFileInfo(destino).absoluteFilePath()) {
                    d->setDirectory(QFileInfo(destino).absolutePath());
                    if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        nome->setText(QFileInfo(destino).fileName());
                    return;
                }
                responde.stop();
                static_cast<QDialog*>(d)->accept(); // the dialog's own accept, as its button
            });
            responde.start(20);
            auto* pdf = previa.findChild<QAction*>(QStringLiteral("acaoPdf"));
            ASSERT_NE(pdf, nullptr);
            pdf->trigger();
        });
    return visto;
}

TEST(PreviaRelatorio, PdfCommandProposesANameInTheOutputFolderAndSaysWhereItWent) {
    ScriptedDialogs dialogos;
    QTemporaryDir saida, outra;
    definePastaSaidaRelatorios([&] { return saida.path(); });

    // First in the output folder, under the report's title.
    const DialogoPdf primeiro = salvaPdfDaPrevia(QStringLiteral("BALANCETE-ISOLADO"), {},
                                                 outra.filePath(QStringLiteral("marco.pdf")));
    EXPECT_EQ(primeiro.pasta, QFileInfo(saida.path()).absoluteFilePath());
    EXPECT_EQ(primeiro.nome, QStringLiteral("BALANCETE-ISOLADO.pdf"));
    const QFileInfo escrito(outra.filePath(QStringLiteral("marco.pdf")));
    ASSERT_TRUE(escrito.isFile());
    EXPECT_GT(escrito.size(), 500);
    ASSERT_EQ(dialogos.shown().size(), 1u);
    EXPECT_EQ(dialogos.shown()[0].text,
              QStringLiteral("Arquivo PDF gravado em:\n") + QDir::toNativeSeparators(escrito.filePath()));

    // Then in the folder last used, even over the report's own folder;
    // cancelling writes nothing and says nothing.
    dialogos.clear();
    const DialogoPdf segundo = salvaPdfDaPrevia(
        QStringLiteral("Razão"), {.nomePdf = QStringLiteral("razao"), .pastaPdf = saida.path()}, {});
    EXPECT_EQ(segundo.pasta, QFileInfo(outra.path()).absoluteFilePath());
    EXPECT_EQ(segundo.nome, QStringLiteral("razao.pdf"));
    EXPECT_TRUE(dialogos.shown().empty());
    EXPECT_EQ(QDir(outra.path()).entryList(QDir::Files).size(), 1);
    definePastaSaidaRelatorios({});
}

} // namespace
