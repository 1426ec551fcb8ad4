// The viewer window over its logic: the read-only text and the status bar,
// search from the caret, the "Ver XML" tree and its refusal without a file,
// and the report layouts painted into a PDF.
#include "viewer/XmlEditForm.h"
#include "../support/PreviaImpressao.h"
#include "ChecagemThreadDaJanela.h"
#include "PastaDoProcesso.h"
#include "ViewerFiles.h"
#include "core/base/Dialogs.h"
#include "core/xmlload/SafeXml.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "viewer/RelatorioXmlImpressao.h"
#include "viewer/VisaoTextoXml.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

namespace voxa::tools {
namespace {

// The application object lives in main, so it ends before Qt's own globals
// (the print preview leaves some behind).
void app() {
    // A fatal assertion needs a void function, and it leaves only app(): the calling test or SetUp
    // goes on with its next statement.
    ASSERT_NE(qApp, nullptr);
}

// Counts the page objects in the raw bytes of a PDF. It gives -1 when the file does not open or
// lacks the "%PDF" header, so a missing file can't pass for an empty report.
int paginasNoPdf(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF")) return -1;
    // The character after "/Page" must not be an s: "/Type /Page" followed by a line break counts,
    // while the "/Type /Pages" node of the page tree does not.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

TEST(RelatorioXmlImpressao, LayoutsViramPdf) {
    app();
    const xmlload::XmlDocument doc = xmlload::XmlDocument::load(test::goldenMensal("contascorrentes_05.xml"));
    DadosRelatorioXml qrb;
    CARREGA_XML_RELATORIO(qrb, doc.root());
    qrb.IndexFieldNames = QStringLiteral("TAG;CAMPOS;CORRENTE");
    QTemporaryDir dir;
    const CabecalhoRelatorioXml cab{QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
                                    QStringLiteral("12.345.678/0001-90"), QStringLiteral("RUA UM, 1")};
    for (LayoutRelatorioXml layout : {LayoutRelatorioXml::RELATORIO_TAG, LayoutRelatorioXml::RELATORIO_CONTA,
                                      LayoutRelatorioXml::CADASTROS, LayoutRelatorioXml::CONTA_CONTABIL,
                                      LayoutRelatorioXml::PLANEJAMENTO}) {
        // The layouts share one loaded data set, so the passes differ only in how they arrange and
        // draw it.
        const RelatorioXmlMontado r = montarRelatorioXml(layout, qrb, QStringLiteral("LOA ATUAL"));
        // The file takes the layout's name, and the page check after the loop opens
        // RELATORIO_TAG.pdf by that name.
        const QString arquivo = dir.filePath(nomeLayout(layout) + QStringLiteral(".pdf"));
        // Each layout gets a new printer, which starts in portrait. A landscape orientation read
        // back below was therefore set by the drawing call, not left over from the previous pass.
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        const int paginas = desenharRelatorioXml(impressora, r, cab, QStringLiteral("/saida/cc.xml"),
                                                 QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
        EXPECT_GE(paginas, 1) << nomeLayout(layout).toStdString();
        // The returned page count is compared with the finished file, so the painter has to be
        // closed before desenharRelatorioXml returns.
        EXPECT_EQ(paginasNoPdf(arquivo), paginas) << nomeLayout(layout).toStdString();
        EXPECT_EQ(impressora.pageLayout().orientation(), layout == LayoutRelatorioXml::CONTA_CONTABIL
                                                             ? QPageLayout::Portrait
                                                             : QPageLayout::Landscape);
    }
    // Some forty lines and the notes do not fit one landscape page.
    const RelatorioXmlMontado tag = montarRelatorioXml(LayoutRelatorioXml::RELATORIO_TAG, qrb);
    EXPECT_GT(paginasNoPdf(dir.filePath(QStringLiteral("RELATORIO_TAG.pdf"))), 1);
    EXPECT_GT(tag.linhas.size(), 35u);

    // A report without rows still prints its page.
    DadosRelatorioXml vazio;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("vazio.pdf")));
    EXPECT_EQ(desenharRelatorioXml(impressora, montarRelatorioXml(LayoutRelatorioXml::CADASTROS, vazio), cab,
                                   QString(), QDateTime::currentDateTime()),
              1);
}

TEST(RelatorioXmlImpressao, PreviaMaximizadaEmPaginasContinuasA100PorCentoComPdf) {
    app();
    // The preview may ask for the drawing more than once, so the calls are only checked to be at
    // least one. The page count is exact: one newPage between two texts makes 2.
    int desenhos = 0;
    const test::PreviaVista v = test::examinarPrevia([&] {
        IMPRIME_RELATORIO(
            [&](QPrinter& p) {
                ++desenhos;
                QPainter pintor(&p);
                pintor.drawText(100, 100, QStringLiteral("teste"));
                p.newPage();
                pintor.drawText(100, 100, QStringLiteral("teste 2"));
            },
            QPageLayout::Landscape, nullptr, QStringLiteral("CONTAS CORRENTES"));
    });
    EXPECT_GE(desenhos, 1);
    EXPECT_TRUE(test::previaPadrao(v));
    EXPECT_EQ(v.paginas, 2);
}

// Gives each test a new window and a small document in a temporary directory. Members are
// destroyed in reverse order, so the window goes before the scripted dialogs and the directory.
class Janela : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // The byte E9 is é in ISO-8859-1, so the text must be decoded by the declared encoding.
        // The tests count on the layout: six lines from 0, the third holding Conta and conta side
        // by side, the last empty after the final break.
        arquivo = test::escreverArquivo(
            dir.filePath(QStringLiteral("doc.xml")),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Doc>\n  <Conta>Jos\xE9</Conta>"
            "<conta>2</conta>\n  <Outro/>\n</Doc>\n");
        form = std::make_unique<TFormXmlEdit>(XmlEditConfig{});
    }

    QTemporaryDir dir;
    QString arquivo;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFormXmlEdit> form;
};

TEST_F(Janela, MostraOTextoSomenteLeituraComEstadoEPosicao) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Editor de Xml"));
    form->EditXmlFile()->setEditText(arquivo);
    form->btnLoadClick();
    // The view points at the text held by the logic object instead of a copy, so the two pointers
    // must be equal.
    ASSERT_EQ(form->MemoXml()->texto(), &form->logica().texto());
    // Lines are numbered from 0 here but from 1 in the status bar, so linha(2) is the line shown
    // as 3.
    EXPECT_EQ(form->MemoXml()->texto()->linha(2), QStringLiteral("  <Conta>José</Conta><conta>2</conta>"));
    EXPECT_EQ(form->painel(1)->text(), QStringLiteral("OK"));
    EXPECT_EQ(form->painel(0)->text(), QStringLiteral("Pos: 1.1"));

    // Search from the caret: both matches of the third line, then around.
    form->Edit1()->setText(QStringLiteral("conta"));
    QStringList posicoes;
    // The search ignores case, so the line has four matches: the start and end tags of Conta and
    // of conta. The first covers columns 4 to 8, leaving the caret at 3.9; the fifth click wraps
    // around to it, and the end message appears once.
    for (int i = 0; i < 5; ++i) {
        form->BTNCONSULTAClick();
        posicoes << form->painel(0)->text();
    }
    // The caret stands after the selected match.
    EXPECT_EQ(posicoes, (QStringList{QStringLiteral("Pos: 3.9"), QStringLiteral("Pos: 3.21"),
                                     QStringLiteral("Pos: 3.28"), QStringLiteral("Pos: 3.37"),
                                     QStringLiteral("Pos: 3.9")}));
    EXPECT_EQ(form->MemoXml()->textoSelecionado(), QStringLiteral("Conta"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fim da busca!")});
}

TEST_F(Janela, VerXmlMostraAArvoreOuRecusaSemArquivo) {
    form->PageControl1()->setCurrentIndex(1);
    EXPECT_EQ(form->PageControl1()->currentIndex(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nenhum arquivo para exibir!")});

    form->EditXmlFile()->setEditText(arquivo);
    // No load click is made here: choosing the tab with a file name filled in is enough to build
    // the tree.
    form->PageControl1()->setCurrentIndex(1);
    EXPECT_EQ(form->PageControl1()->currentIndex(), 1);
    EXPECT_EQ(form->lblArquivo()->text(), arquivo);
    QAbstractItemModel* m = form->XmlBrowser()->model();
    ASSERT_EQ(m->rowCount(), 1);
    const QModelIndex raiz = m->index(0, 0);
    EXPECT_EQ(m->data(raiz).toString(), QStringLiteral("Doc"));
    // The children are Conta, conta and Outro; the white space between them makes no rows. Column
    // 0 holds the element and column 1 its value.
    ASSERT_EQ(m->rowCount(raiz), 3);
    EXPECT_EQ(m->data(m->index(0, 1, raiz)).toString(), QStringLiteral("José"));
    EXPECT_EQ(m->parent(m->index(2, 0, raiz)), raiz);
}

TEST_F(Janela, ArquivoMalFormadoMostraOndeNaBarra) {
    const QString ruim = test::escreverArquivo(dir.filePath(QStringLiteral("ruim.xml")), "<a>\n<b>\n</a>\n");
    form->EditXmlFile()->setEditText(ruim);
    form->btnLoadClick();
    EXPECT_TRUE(form->painel(1)->text().startsWith(QStringLiteral("Error in: 3.")));
    EXPECT_FALSE(form->painel(2)->text().isEmpty());
    ASSERT_EQ(form->MemoXml()->texto()->linhas(), 4);
    EXPECT_EQ(form->MemoXml()->texto()->linha(2), QStringLiteral("</a>"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Janela, VerXmlDeixaAColunaDeValorVisivelEm1024x768) {
    // The root's schemaLocation is long; its element column must not push
    // the values off screen.
    const QString cc = dir.filePath(QStringLiteral("cc.xml"));
    ASSERT_TRUE(QFile::copy(test::goldenMensal("contascorrentes_05.xml"), cc));
    form->resize(1024, 768);
    // The window must be shown and its events processed before measuring, or the widths and cell
    // rectangles would not be those of the final layout.
    form->show();
    form->EditXmlFile()->setEditText(cc);
    form->PageControl1()->setCurrentIndex(1);
    QApplication::processEvents();
    QTreeView* arvore = form->XmlBrowser();
    const int largura = arvore->viewport()->width();
    ASSERT_GT(largura, 600);
    const QModelIndex raiz = arvore->model()->index(0, 0);
    EXPECT_TRUE(arvore->model()->data(raiz).toString().contains(QStringLiteral("schemaLocation")));
    EXPECT_LE(arvore->header()->sectionSize(0), largura / 2);
    // A value of the first record, on screen.
    const QModelIndex descritor = arvore->model()->index(0, 0, raiz);
    // A row under a collapsed parent has an empty visualRect, so the record is expanded before its
    // value cell is measured.
    arvore->expand(descritor);
    QApplication::processEvents();
    const QModelIndex ano = arvore->model()->index(0, 1, descritor);
    EXPECT_EQ(arvore->model()->data(ano).toString(), QStringLiteral("2024"));
    const QRect celula = arvore->visualRect(ano);
    EXPECT_TRUE(arvore->viewport()->rect().contains(celula.topLeft()));
    // With a viewport 900 wide, the element column may take at most 450 and at least 300 of the
    // value cell must be in view.
    EXPECT_GE(arvore->viewport()->rect().intersected(celula).width(), largura / 3);
    EXPECT_FALSE(form->lblLimite()->isVisible());
}

TEST_F(Janela, TextoSeSelecionaECopiaPeloTeclado) {
    form->EditXmlFile()->setEditText(arquivo);
    form->btnLoadClick();
    VisaoTextoXml* memo = form->MemoXml();
    memo->posicionar({2, 2});
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(memo->textoSelecionado(), QStringLiteral("<Conta>José</Conta><conta>2</conta>"));
    EXPECT_EQ(form->painel(0)->text(), QStringLiteral("Pos: 3.38"));
    // The next line has only 10 characters, so the caret coming from column 37 stops at its end
    // and the copy takes that whole line, joined by a line break.
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("<Conta>José</Conta><conta>2</conta>\n  <Outro/>"));
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(memo->temSelecao());
    EXPECT_EQ(form->painel(0)->text(), QStringLiteral("Pos: 1.1"));
    // Typing changes nothing: the view has no editing.
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->texto()->linha(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    QTest::keyClick(memo, Qt::Key_Left); // nowhere before the start
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(memo->cursor(), (PosicaoTexto{5, 0})); // the empty line after the last break
}

} // namespace
} // namespace voxa::tools

int main(int argc, char** argv) {
    // Widgets need the application object first. It also takes its own options out of argc and
    // argv before GoogleTest reads the rest.
    QApplication aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    // The tests run while the argument is evaluated, and their result goes to fimDosTestes. main
    // returns no value itself, and running off its end would mean exit status 0.
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
