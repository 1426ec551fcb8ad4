// The selection dialog driven offscreen: tabs, marker clicks through the
// grids, searches, the execução and documento fiscal clicks, unlocks, the
// counter, masks and the Brazilian forms.
#include "EsperaExecucao.h"
#include "JanelaSelecao.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "procurement/selecao/ui/GradeSelecao.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstring>

#include <QAction>
#include <QToolButton>
#include <QTableView>
#include <QTabBar>
#include <QScrollBar>
#include <QScrollArea>
#include <QScreen>
#include <QHeaderView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QWheelEvent>

using namespace voxa;
using namespace voxa::procurement::selecao;
using voxa::test::JanelaSelecao;
using voxa::test::kNulo;

namespace {

// Drives the selection dialog on a test database and compares what the database holds, what the
// grids and the counter show and which message boxes were recorded. Most tests open the window
// with abre, whose optional SQL changes the records before the lists are read, then find a row by
// its key with linha and act on it by clicks, keys or events. The reading of the lists and the
// unlocks run on the dialog's worker, so a test that starts one must wait with
// esperaFimDasExecucoes before it looks at the result. Searches and filter boxes are checked
// straight after the click.
TEST_F(JanelaSelecao, ShowsEveryTabAndReadsEveryList) {
    abre();
    ASSERT_EQ(janela->PageControl->count(), 8);
    const QStringList titulos{
        "Licitação",         "Ajustes - Contrato/Empenho", "Termo Aditivo",    "Empenhos com Contrato",
        "Registro de Obras", "Execução do Ajuste",         "Documento Fiscal", "Pagamentos"};
    // The titles are compared by position, so moving a tab breaks this test even if every title is
    // still there.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(janela->PageControl->tabText(i), titulos.at(i));
        EXPECT_TRUE(janela->PageControl->isTabVisible(i)) << i;
    }
    for (int l = 0; l < kListas; ++l)
        EXPECT_TRUE(janela->dm()->lista(static_cast<Lista>(l)).aberta()) << l;
    EXPECT_EQ(janela->PageControl->currentWidget(), janela->pagina(Lista::Licitacao));
}

// The lists are read on the dialog's worker: while the reading waits, the
// dialog answers events, shows the wait window and keeps its tabs off; the
// lists come in when it ends. Cancelled, the tabs stay off and it says so.
TEST_F(JanelaSelecao, ReadsItsListsOffTheWindowsThreadWithTheTabsOff) {
    struct Caso {
        const char* nome;
        bool cancela;
    };
    // The same reading is held at the same point twice. The first pass lets it finish, the second
    // presses cancel while it is held, and the checks after the wait turn on c.cancela.
    for (const Caso c : {Caso{"lido", false}, Caso{"cancelado", true}}) {
        SCOPED_TRACE(c.nome);
        // Both flags cross threads: the worker sets naEspera when it reaches the held point and
        // spins until the test sets solta. They are atomic because neither side takes a lock.
        std::atomic<bool> naEspera{false}, solta{false};
        // The handler must be in place before the window is built, or the reading could run past
        // the point before the test can hold it. Other test points return at once. It captures the
        // flags of this pass by reference, which is why it is taken out again before the pass
        // ends.
        setPontoDeTesteHandler([&](const char* nome) {
            if (std::strcmp(nome, "execucao-anexada") != 0) return;
            naEspera = true;
            while (!solta)
                QThread::msleep(2);
        });
        // The window goes first because it works on the connection of base, which is replaced two
        // lines below.
        janela.reset();
        dialogs.clear();
        base = std::make_unique<test::BaseSelecao>(test::fixtureSelecao());
        // Built by hand instead of with abre, after which the other tests find their lists already
        // read. Here the test has to step in while the reading is still under way.
        janela = std::make_unique<procurement::selecao::ui::TFrmSelecaoLicit>(base->con(), 1, false);
        janela->show();
        ASSERT_TRUE(test::ate([&] { return naEspera.load(); }, 10000));
        bool tratado = false;
        // A timer of zero fires when the window's thread gets back to its events. If the reading
        // blocked that thread, tratado would stay false until the wait ran out.
        QTimer::singleShot(0, janela.get(), [&] { tratado = true; });
        EXPECT_TRUE(test::ate([&] { return tratado; }, 10000));
        EXPECT_TRUE(janela->execucao()->emAndamento());
        EXPECT_FALSE(janela->PageControl->isEnabled());
        // BitBtn2 stays enabled while the tabs are off, so the state is set on the tabs and not on
        // the whole dialog.
        EXPECT_TRUE(janela->BitBtn2->isEnabled());
        // The wait window of the reading, over the dialog.
        auto* aguarde = janela->findChild<QWidget*>(QStringLiteral("FrmAguardeExecucao"));
        ASSERT_NE(aguarde, nullptr);
        EXPECT_TRUE(aguarde->isVisible());
        // No list may look open halfway: while the worker is held, even the first one still counts
        // as closed.
        for (int l = 0; l < kListas; ++l)
            EXPECT_FALSE(janela->dm()->lista(static_cast<Lista>(l)).aberta()) << l;
        // The cancel comes before the release. The other way round the reading could end first and
        // the pass would see a success.
        if (c.cancela) aguarde->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
        solta = true;
        ASSERT_TRUE(test::esperaFimDasExecucoes(30000));
        setPontoDeTesteHandler({});
        // Looked up again instead of using aguarde, since the wait window may have been deleted by
        // now. Deleted or merely hidden, both count as closed.
        const QWidget* fechada = janela->findChild<QWidget*>(QStringLiteral("FrmAguardeExecucao"));
        EXPECT_TRUE(!fechada || !fechada->isVisible());
        EXPECT_EQ(janela->PageControl->isEnabled(), !c.cancela);
        // A cancelled reading opens none of the lists, so there is no state with some lists read
        // and others not.
        for (int l = 0; l < kListas; ++l)
            EXPECT_EQ(janela->dm()->lista(static_cast<Lista>(l)).aberta(), !c.cancela) << l;
        if (c.cancela) {
            // The outcome is kept by the execução and can be asked after it ended. A cancel is
            // also told to the user in exactly one box, while a success says nothing.
            EXPECT_EQ(janela->execucao()->fim(), db::Execucao::Fim::Cancelada);
            EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Operação cancelada pelo usuário!")});
        } else {
            EXPECT_EQ(janela->execucao()->fim(), db::Execucao::Fim::Sucesso);
            EXPECT_GT(janela->dm()->lista(Lista::Licitacao).linhas(), 0);
            EXPECT_NE(janela->contador->text(), QStringLiteral(" Registro 0 de 0"));
            EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        }
    }
}

// On a 1024 × 768 screen, at the size it opens with: every tab's title
// whole without scroll arrows, every licitação filter and "Pesquisar" in
// sight without scrolling, the list's first rows and "Fechar" inside it.
TEST_F(JanelaSelecao, FitsA1024x768ScreenWithEveryTabAndFilterInSight) {
    // The measurements below mean something just on a screen of this size, so the test stops here
    // on another one.
    ASSERT_EQ(QApplication::primaryScreen()->size(), QSize(1024, 768));
    abre();
    janela->show();
    QApplication::processEvents();
    EXPECT_LE(janela->minimumSizeHint().width(), 1024);
    // 30 pixels are set aside for the title bar, which leaves 738 for the dialog itself. The
    // minimum size is checked as well as the actual one, because a layout that needs more would
    // push the window past the screen.
    EXPECT_LE(janela->minimumSizeHint().height(), 768 - 30);
    EXPECT_LE(janela->width(), 1024);
    EXPECT_LE(janela->height(), 768 - 30); // a title bar above it
    // isVisible is also true for a widget that lies partly outside the window, so its rectangle is
    // moved into the dialog's coordinates and must fit there whole.
    const auto dentro = [&](const QWidget* w) {
        const QRect r(w->mapTo(janela.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && janela->rect().contains(r);
    };
    QTabBar* abas = janela->PageControl->tabBar();
    for (int i = 0; i < abas->count(); ++i) {
        const QRect r = abas->tabRect(i);
        // A tab that has been scrolled out lies outside the bar's own rectangle. The width check
        // that follows catches the other way to lose a title, a tab too narrow for its text.
        EXPECT_TRUE(abas->rect().contains(r)) << qPrintable(abas->tabText(i));
        EXPECT_GE(r.width(), abas->fontMetrics().horizontalAdvance(abas->tabText(i)))
            << qPrintable(abas->tabText(i));
    }
    // The bar's scroll arrows are child tool buttons that can exist while hidden, so the check is
    // on their visibility and not on their absence.
    for (const QToolButton* seta : abas->findChildren<QToolButton*>())
        EXPECT_FALSE(seta->isVisible());
    auto* rolagem = janela->pagina(Lista::Licitacao)->findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    // A maximum of 0 means the bar has nowhere to go: the filters fit the width of the viewport.
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0);
    for (const char* nome : {"edCodTCE", "edDtEnvioAte", "edtlicitacao", "edAno", "cboModalidade",
                             "edNroModalidade", "edObjeto", "edNumRP", "edValorCotAte", "edValorLicAte",
                             "edProcAno", "cboSituacao", "RzBitBtn3", "BitBtn2"}) {
        auto* w = janela->findChild<QWidget*>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(dentro(w)) << nome;
        // A filter can lie within the dialog's rectangle and still be cut off by the scroll area,
        // so those inside it must also fit the viewport. For widgets outside the scroll area the
        // first check is enough.
        if (rolagem->isAncestorOf(w)) {
            EXPECT_TRUE(rolagem->viewport()->rect().contains(
                QRect(w->mapTo(rolagem->viewport(), QPoint(0, 0)), w->size())))
                << nome;
        }
    }
    // The list has room for ten rows under the filters.
    QTableView* grade = janela->grade(Lista::Licitacao);
    EXPECT_TRUE(dentro(grade));
    // Measured in the grid's own row height, so the demand grows with the font: at 24 pixels a row
    // the viewport would need 240.
    EXPECT_GE(grade->viewport()->height(), 10 * grade->verticalHeader()->defaultSectionSize());
    // The other tabs' filters too.
    for (int i = 1; i < janela->PageControl->count(); ++i) {
        janela->PageControl->setCurrentIndex(i);
        // Changing the tab posts layout events, and handling those can post more. A few rounds let
        // the sizes settle before they are measured.
        for (int vez = 0; vez < 3; ++vez)
            QApplication::processEvents();
        auto* r = janela->PageControl->currentWidget()->findChild<QScrollArea*>();
        ASSERT_NE(r, nullptr) << i;
        // Compares what the filters need with what the viewport offers, so a tab whose contents
        // could not shrink enough is caught along with one that scrolls.
        EXPECT_LE(r->widget()->minimumSizeHint().width(), r->viewport()->width()) << i;
        EXPECT_EQ(r->horizontalScrollBar()->maximum(), 0) << i;
    }
}

// The licitação filters take the focus in the order their lines read.
TEST_F(JanelaSelecao, LicitacaoFiltersTakeTheFocusAsTheLinesRead) {
    abre();
    const QStringList ordem{"edCodTCE",     "edDtEnvioDe",  "edDtEnvioAte",  "edtlicitacao", "edAno",
                            "edProcAdm",    "edProcAno",    "cboModalidade", "edNroModalidade",
                            "edObjeto",     "edNumRP",      "edValorCotDe",  "edValorCotAte",
                            "edValorLicDe", "edValorLicAte", "cboSituacao"};
    QStringList vistos;
    QWidget* w = janela->findChild<QWidget*>(ordem.first());
    ASSERT_NE(w, nullptr);
    // The focus chain is a ring without an end, so the walk stops once all names are found, or
    // after 200 steps if one is missing. Widgets between the filters are passed over and a name
    // counts at its first sight, which leaves vistos holding the filters in the order the Tab key
    // meets them.
    for (int passos = 0; passos < 200 && vistos.size() < ordem.size(); ++passos, w = w->nextInFocusChain())
        if (ordem.contains(w->objectName()) && !vistos.contains(w->objectName())) vistos << w->objectName();
    EXPECT_EQ(vistos, ordem);
}

TEST_F(JanelaSelecao, InComprasModeOnlyTheLicitacaoTabIsShownAndRead) {
    // The second argument opens the window in compras mode; the empty first one leaves the test
    // records as they are.
    abre({}, true);
    for (int l = 0; l < kListas; ++l) {
        const auto lista = static_cast<Lista>(l);
        const bool licitacao = lista == Lista::Licitacao;
        // The tab is found through its page, so the check does not depend on the lists and the
        // tabs being numbered alike.
        EXPECT_EQ(janela->PageControl->isTabVisible(janela->PageControl->indexOf(janela->pagina(lista))),
                  licitacao)
            << l;
        // The hidden tabs are not just out of sight: their lists are not opened either, so code
        // that runs in this mode must not count on them.
        EXPECT_EQ(janela->dm()->lista(lista).aberta(), licitacao) << l;
    }
}

// ---- Marker clicks through the grids ----------------------------------------

struct CasoMarca {
    const char* nome;
    Lista lista;
    // The row's key as FIELD=value. It is looked up in the list and not given as a row number, so
    // a case survives a change of the list's order.
    const char* linha;
    bool enviados; // list the sent records too
    // Run before and after the clicks. Its first column must be the marker, because the picture
    // check takes the marker from the first value of depois.
    const char* consulta;
    // One value for each column of consulta, in the same order. The further columns show what else
    // the click wrote or left alone.
    QStringList depois;
};

// Found by the test library through the namespace of CasoMarca, so it must stay beside the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoMarca& c, std::ostream* os) {
    *os << c.nome;
}

// The fixture is already a test class, so just the parameter interface is added. TestWithParam
// would bring in a second test base.
class JanelaSelecaoMarca : public JanelaSelecao, public testing::WithParamInterface<CasoMarca> {};

// The click turns an empty or N marker into X and an X into N, and leaves an S as it is. Each case
// clicks twice, first beside the status cell and then on it, so a click that counts in the wrong
// column shows up as well.
TEST_P(JanelaSelecaoMarca, AClickOnTheStatusCellTogglesTheMarker) {
    const CasoMarca& c = GetParam();
    abre();
    // Must come before the row is looked up: the lists open without the sent records, so linha
    // would not find one.
    if (c.enviados) mostraEnviados(c.lista);
    const int l = linha(c.lista, QString::fromUtf8(c.linha));
    ASSERT_GE(l, 0) << c.linha;
    const QStringList antes = base->le(QString::fromLatin1(c.consulta));
    // Another column: nothing.
    clica(c.lista, l, 2);
    EXPECT_EQ(base->le(QString::fromLatin1(c.consulta)), antes);
    clica(c.lista, l, 0);
    EXPECT_EQ(base->le(QString::fromLatin1(c.consulta)), c.depois);
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));
    // The grid draws the new marker's picture.
    const QString marcador = c.depois.front() == kNulo ? QString() : c.depois.front();
    // The marker was checked in the database above; this checks that the grid's row was brought up
    // to date too. The pictures are compared as images because pixmaps have no comparison of their
    // own.
    const QVariant figura = janela->grade(c.lista)->model()->index(l, 0).data(Qt::DecorationRole);
    EXPECT_EQ(qvariant_cast<QPixmap>(figura).toImage(),
              ui::figuraMarcador(ui::figuraDoMarcador(marcador)).toImage());
}

// The sent cases read a date or a type beside the marker where there is one, to show that the
// click leaves the whole record alone. The first case joins two tables, since choosing licitação 2
// writes X and S in CADLICITACAO and X in CADLIC. The registro de obra is found by SEQUENCIAL, but
// its marker is a column of ajuste 100, apart from the marker in ENVIOU. The apostrophe in T'3 is
// doubled in the query and plain in the key.
INSTANTIATE_TEST_SUITE_P(
    Casos, JanelaSelecaoMarca,
    testing::Values(
        CasoMarca{"licitacao empty",
                  Lista::Licitacao,
                  "NLICITACAO=2",
                  false,
                  "SELECT A.ENVIOU_TCE, A.CADLIC, L.ENVIOTCE FROM CADLICITACAO A JOIN CADLIC L ON L.NUMLIC = "
                  "A.NUMLIC WHERE A.NLICITACAO = 2",
                  {"X", "S", "X"}},
        CasoMarca{"licitacao chosen",
                  Lista::Licitacao,
                  "NLICITACAO=3",
                  false,
                  "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NLICITACAO = 3",
                  {"N"}},
        CasoMarca{"licitacao not sent",
                  Lista::Licitacao,
                  "NLICITACAO=4",
                  false,
                  "SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NLICITACAO = 4",
                  {"X"}},
        CasoMarca{"licitacao sent",
                  Lista::Licitacao,
                  "NLICITACAO=1",
                  true,
                  "SELECT ENVIOU_TCE, DTENVIO_TCE FROM CADLICITACAO WHERE NLICITACAO = 1",
                  {"S", "2024-02-01"}},
        CasoMarca{"ajuste empty",
                  Lista::Ajuste,
                  "CODAJUSTE=300",
                  false,
                  "SELECT ENVIOU FROM AJUSTE_AUDESP WHERE CODAJUSTE = 300",
                  {"X"}},
        CasoMarca{"ajuste chosen",
                  Lista::Ajuste,
                  "CODAJUSTE=301",
                  false,
                  "SELECT ENVIOU FROM AJUSTE_AUDESP WHERE CODAJUSTE = 301",
                  {"N"}},
        CasoMarca{"ajuste sent",
                  Lista::Ajuste,
                  "CODAJUSTE=100",
                  true,
                  "SELECT ENVIOU FROM AJUSTE_AUDESP WHERE CODAJUSTE = 100",
                  {"S"}},
        CasoMarca{"empenho empty",
                  Lista::Empenho,
                  "PKEMP=11",
                  false,
                  "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 11",
                  {"X"}},
        CasoMarca{"empenho not sent",
                  Lista::Empenho,
                  "PKEMP=13",
                  false,
                  "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 13",
                  {"X"}},
        CasoMarca{"empenho sent",
                  Lista::Empenho,
                  "PKEMP=14",
                  true,
                  "SELECT ENVIOU_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 14",
                  {"S", "E"}},
        CasoMarca{"termo with an apostrophe chosen",
                  Lista::Aditivo,
                  "TERMO=T'3",
                  false,
                  "SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO WHERE TERMO = 'T''3'",
                  {"N"}},
        CasoMarca{"termo empty",
                  Lista::Aditivo,
                  "TERMO=T2",
                  false,
                  "SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO WHERE TERMO = 'T2'",
                  {"X"}},
        CasoMarca{"registro de obra chosen",
                  Lista::RegistroObra,
                  "SEQUENCIAL=1",
                  false,
                  "SELECT ENVIOU_TCE_CADOBRA FROM AJUSTE_AUDESP WHERE CODAJUSTE = 100",
                  {"N"}},
        CasoMarca{"pagamento chosen",
                  Lista::Pagamento,
                  "NUMSUB=3",
                  false,
                  "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 14 AND NUMSUB = 3",
                  {"N"}}));

TEST_F(JanelaSelecao, AStaleToggleIsToldAndTheGridShowsTheMarkerWritten) {
    abre();
    const int l = linha(Lista::Empenho, QStringLiteral("PKEMP=12"));
    ASSERT_GE(l, 0);
    // Sent from another workstation after the list was read.
    base->exec(QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'S', ENVIO_TIPO_TCE = 'E' WHERE PKEMP = 12;"));
    // The list still holds the old marker for this row, while the database already says S. The
    // toggle has to notice the difference instead of writing over it.
    clica(Lista::Empenho, l);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text, janela->dm()->MsgErro);
    EXPECT_FALSE(dialogs.shown().front().text.isEmpty());
    // The S written by the other workstation survives, so the click changed nothing in the
    // database.
    EXPECT_EQ(base->um(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 12")),
              QStringLiteral("S"));
    // After the refusal the row shows the picture of the marker now in the database, not the one
    // it had when the list was read.
    EXPECT_EQ(
        qvariant_cast<QPixmap>(janela->grade(Lista::Empenho)->model()->index(l, 0).data(Qt::DecorationRole))
            .toImage(),
        ui::figuraMarcador(2).toImage());
}

TEST_F(JanelaSelecao, ARefusedToggleIsToldAndChangesNothing) {
    // Choosing a licitação also writes to CADLIC, so a trigger that refuses updates there makes
    // the toggle fail in the database. SET TERM changes the end mark for a while, because the
    // trigger's body has semicolons of its own.
    abre(QStringLiteral("CREATE EXCEPTION E_CADLIC 'licitação em revisão';\n"
                        "SET TERM ^ ;\n"
                        "CREATE TRIGGER CADLIC_RECUSA FOR CADLIC BEFORE UPDATE AS BEGIN\n"
                        "  EXCEPTION E_CADLIC;\n"
                        "END^\n"
                        "SET TERM ; ^\n"));
    const int l = linha(Lista::Licitacao, QStringLiteral("NLICITACAO=2"));
    ASSERT_GE(l, 0);
    clica(Lista::Licitacao, l);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The text raised by the database must reach the user inside the message; what stands around
    // it is left open.
    EXPECT_TRUE(dialogs.shown().front().text.contains(QStringLiteral("licitação em revisão")))
        << qPrintable(dialogs.shown().front().text);
    // Both columns of CADLICITACAO are still NULL although the refusal came from the other table.
    // The click takes effect in both tables or in neither.
    EXPECT_EQ(base->le(QStringLiteral("SELECT ENVIOU_TCE, CADLIC FROM CADLICITACAO WHERE NLICITACAO = 2")),
              (QStringList{kNulo, kNulo}));
}

// ---- Searches ----------------------------------------------------------------

TEST_F(JanelaSelecao, SearchesTakeAnApostropheAsTypedAndTheEmptyMaskAsNotGiven) {
    abre();
    mostraEnviados(Lista::Licitacao);
    // Typed with its apostrophe and expected to match as it stands. A search that pasted it into
    // the SQL text would end the string at that point and fail.
    janela->edProcAdm->setText(QStringLiteral("77'A"));
    janela->pesquisar(Lista::Licitacao)->click();
    ASSERT_EQ(janela->dm()->lista(Lista::Licitacao).linhas(), 1);
    EXPECT_EQ(janela->dm()->lista(Lista::Licitacao).texto(0, QStringLiteral("PROCLIC")),
              QStringLiteral("000010/24"));
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 1"));

    // The ajustes tab: nothing typed in the masked fields, the contracts
    // chosen in "Instrumento".
    mostraAba(Lista::Ajuste);
    const auto& c = janela->campos(Lista::Ajuste);
    // text() drops the blanks of a mask, so a field with nothing typed reads "/" and not "". A
    // search that took this for a value would look for a process number "/" and find no ajuste.
    EXPECT_EQ(c.licitacao->text(), QStringLiteral("/"));
    c.instrumento->setCurrentIndex(1);
    janela->pesquisar(Lista::Ajuste)->click();
    QStringList codigos;
    for (int i = 0; i < janela->dm()->lista(Lista::Ajuste).linhas(); ++i)
        codigos << janela->dm()->lista(Lista::Ajuste).texto(i, QStringLiteral("CODAJUSTE"));
    // The comparison covers the order as well as the rows: the ajustes come with the highest code
    // first.
    EXPECT_EQ(codigos, (QStringList{"302", "301", "300"}));
    // A process number that no ajuste has.
    QTest::keyClicks(c.licitacao, QStringLiteral("00001124"));
    janela->pesquisar(Lista::Ajuste)->click();
    EXPECT_EQ(janela->dm()->lista(Lista::Ajuste).linhas(), 0);
    // Emptied first, so that the new digits start at the first place of the mask. They give
    // 000010/24, the number the three ajustes share.
    c.licitacao->clear();
    QTest::keyClicks(c.licitacao, QStringLiteral("00001024"));
    janela->pesquisar(Lista::Ajuste)->click();
    EXPECT_EQ(janela->dm()->lista(Lista::Ajuste).linhas(), 3);
}

TEST_F(JanelaSelecao, TheLicitacaoCheckBoxesRefilterAtOnce) {
    abre();
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 3"));
    // Unticks the box, which lists the sent records too: three rows become five, so two of them
    // are sent.
    janela->naoEnviados(Lista::Licitacao)->click();
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 5"));
    janela->ckRegPreco->click();
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 1"));
    // The one row left by ckRegPreco is a sent record. Hiding the sent ones again leaves nothing,
    // and the counter must then read 0 de 0 and not 1 de 0.
    janela->naoEnviados(Lista::Licitacao)->click();
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 0 de 0"));
}

TEST_F(JanelaSelecao, BadBoundsAreToldAndTheListStaysAsItWas) {
    abre();
    janela->edValorCotDe->setText(QStringLiteral("mil"));
    janela->pesquisar(Lista::Licitacao)->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral("Valor inválido: mil. Informe o valor como 1.234,56."));
    // Still the three rows from the opening: the bounds are checked before the list is touched, so
    // a bad one does not leave it empty.
    EXPECT_EQ(janela->dm()->lista(Lista::Licitacao).linhas(), 3);
    dialogs.clear();
    // The amount is made valid first, so that the message that follows can come from the date
    // alone. 31/02/2024 fills the mask but is no day of the calendar, so the mask cannot catch it.
    janela->edValorCotDe->setText(QStringLiteral("1.000,00"));
    QTest::keyClicks(janela->edDtEnvioDe, QStringLiteral("31022024"));
    janela->pesquisar(Lista::Licitacao)->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().front().text.startsWith(QStringLiteral("Data de envio inválida")))
        << qPrintable(dialogs.shown().front().text);
    EXPECT_EQ(janela->dm()->lista(Lista::Licitacao).linhas(), 3);
    // A Brazilian bound: only NUMLIC 10 is quoted at 1.500,50 or more.
    dialogs.clear();
    // The bad date has to go, or the next reading would be refused again for it.
    janela->edDtEnvioDe->clear();
    janela->edValorCotDe->setText(QStringLiteral("1.500,50"));
    // Listing the sent records reads the list anew with the bounds in the fields, so no press of
    // "Pesquisar" is needed for 1.500,50 to take effect.
    mostraEnviados(Lista::Licitacao);
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));
    ASSERT_EQ(janela->dm()->lista(Lista::Licitacao).linhas(), 1);
}

// ---- The execução and documento fiscal clicks -------------------------------

TEST_F(JanelaSelecao, AnExecucaoWithoutLiquidacoesAsksFirst) {
    abre(QStringLiteral("UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = NULL WHERE ID = 1;"));
    const int l = linha(Lista::Execucao, QStringLiteral("ID=1"));
    ASSERT_GE(l, 0);
    const QString consulta = QStringLiteral("SELECT ENVIOU_TCE FROM AJUSTE_AUDESP_EXECUCAO WHERE ID = 1");
    // The answer is set before the click, because the click does not return until the box has been
    // answered.
    dialogs.answer(DialogAnswer::No);
    clica(Lista::Execucao, l);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown().front().buttons, DialogButtons::YesNo);
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral("Não há liquidações informadas para esta execução de Ajuste!!!\r"
                             "Deseja realmente selecionar para envio ao TCE?"));
    // "No" leaves the marker NULL. It is not turned into N, so the record still counts as not
    // touched.
    EXPECT_EQ(base->um(consulta), kNulo);
    dialogs.answer(DialogAnswer::Yes);
    // The same click once more, now with "Yes". The row number still holds because the refused
    // click left the list as it was.
    clica(Lista::Execucao, l);
    EXPECT_EQ(base->um(consulta), QStringLiteral("X"));
}

TEST_F(JanelaSelecao, AnExecucaoWithLiquidacoesAndNoMeasurementIsRefused) {
    // Puts execução 2 into the state to be refused: not chosen, SITUACAO 1 and no measurement.
    abre(QStringLiteral(
        "UPDATE AJUSTE_AUDESP_EXECUCAO SET ENVIOU_TCE = 'N', SITUACAO = '1', HOUVEMEDICAO = 'N' "
        "WHERE ID = 2;"));
    const int l = linha(Lista::Execucao, QStringLiteral("ID=2"));
    ASSERT_GE(l, 0);
    clica(Lista::Execucao, l);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Atenção"));
    // A lone Ok button makes this a refusal, unlike the question asked when there are no
    // liquidações, which the user may override.
    EXPECT_EQ(dialogs.shown().front().buttons, DialogButtons::Ok);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("Execução do Ajuste não possui medição!!!"));
    EXPECT_EQ(base->um(QStringLiteral("SELECT ENVIOU_TCE FROM AJUSTE_AUDESP_EXECUCAO WHERE ID = 2")),
              QStringLiteral("N"));
}

TEST_F(JanelaSelecao, ADocumentoFiscalIsCheckedBeforeItIsChosen) {
    // Two things are set up: the liquidação is made choosable with N, and the state of origin is
    // taken from the fiscal documents so that the check fails.
    abre(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N' WHERE PKEMP = 14 AND NUMSUB = 2;"
                        "UPDATE VIEWLIQ_DOCFISCAL SET UF_ORIGEM = NULL;"));
    const QString consulta =
        QStringLiteral("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 14 AND NUMSUB = 2");
    const int l = linha(Lista::DocumentoFiscal, QStringLiteral("NUMSUB=2"));
    ASSERT_GE(l, 0);
    clica(Lista::DocumentoFiscal, l);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().kind, DialogKind::Plain);
    EXPECT_EQ(
        dialogs.shown().front().text,
        QStringLiteral("Estado de Origem da Nota/Documento Fiscal não Informado!!!\rEntre no módulo Contas, "
                       "altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!"));
    // The check comes before the write, so a refused choice leaves N in place.
    EXPECT_EQ(base->um(consulta), QStringLiteral("N"));

    // Put right in the Contas module; the list is read when the window opens.
    dialogs.clear();
    // Opens a new window on records that keep their state of origin. The N has to be set again, as
    // the earlier change does not carry over.
    abre(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = 'N' WHERE PKEMP = 14 AND NUMSUB = 2;"));
    clica(Lista::DocumentoFiscal, linha(Lista::DocumentoFiscal, QStringLiteral("NUMSUB=2")));
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(base->um(consulta), QStringLiteral("X"));
    // Unchosen without checks.
    clica(Lista::DocumentoFiscal, linha(Lista::DocumentoFiscal, QStringLiteral("NUMSUB=2")));
    // The way back from X to N asks nothing and shows no box, since the checks guard the choosing
    // alone.
    EXPECT_EQ(base->um(consulta), QStringLiteral("N"));
}

// ---- Unlocks --------------------------------------------------------------------

TEST_F(JanelaSelecao, DesbloquearUnlocksTheCurrentRowOrTellsWhyNot) {
    abre();
    mostraEnviados(Lista::Empenho);
    QTableView* g = janela->grade(Lista::Empenho);
    // Sent with liquidações sent: refused.
    g->setCurrentIndex(g->model()->index(linha(Lista::Empenho, QStringLiteral("PKEMP=14")), 3));
    janela->desbloquear(Lista::Empenho)->trigger();
    ASSERT_TRUE(test::esperaFimDasExecucoes());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral("Desbloqueio não permitido!!!\rExistem Liquidações enviadas ao TCE!!!"));
    // The refusal leaves the marker at S.
    EXPECT_EQ(base->um(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 14")),
              QStringLiteral("S"));

    dialogs.clear();
    g->setCurrentIndex(g->model()->index(linha(Lista::Empenho, QStringLiteral("PKEMP=18")), 3));
    janela->desbloquear(Lista::Empenho)->trigger();
    // The unlock and the list's new reading go on the dialog's worker.
    EXPECT_TRUE(janela->execucao()->emAndamento());
    EXPECT_FALSE(janela->PageControl->isEnabled());
    ASSERT_TRUE(test::esperaFimDasExecucoes());
    EXPECT_TRUE(janela->PageControl->isEnabled());
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));
    // Unlocking puts back more than the marker: the sending date and the type are emptied as well,
    // and the marker becomes N, not NULL.
    EXPECT_EQ(base->le(QStringLiteral(
                  "SELECT ENVIOU_TCE, DTENVIO_TCE, ENVIO_TIPO_TCE FROM DESPES WHERE PKEMP = 18")),
              (QStringList{"N", kNulo, kNulo}));
    // The list was read again, so the row number from before the unlock may no longer fit.
    const int l = linha(Lista::Empenho, QStringLiteral("PKEMP=18"));
    ASSERT_GE(l, 0);
    EXPECT_EQ(qvariant_cast<QPixmap>(g->model()->index(l, 0).data(Qt::DecorationRole)).toImage(),
              ui::figuraMarcador(0).toImage());
}

// A list that shows rows has a current row: "Desbloquear" without a click
// acts on the first row (unlocks it, or says why not).
TEST_F(JanelaSelecao, DesbloquearWithoutAClickActsOnTheFirstRow) {
    abre();
    mostraEnviados(Lista::Empenho);
    QTableView* g = janela->grade(Lista::Empenho);
    ASSERT_GT(g->model()->rowCount(), 0);
    // Row 0 is current though nothing was clicked. Without a current row the unlock would have
    // nothing to act on.
    EXPECT_EQ(g->currentIndex().row(), 0);
    // Taken before the unlock, because the list is read again afterwards and row 0 could then be
    // another empenho.
    const QString primeiro = janela->dm()->lista(Lista::Empenho).texto(0, QStringLiteral("PKEMP"));
    janela->desbloquear(Lista::Empenho)->trigger();
    ASSERT_TRUE(test::esperaFimDasExecucoes());
    // Unlocked, or a box that says why not (not sent, liquidações sent).
    const bool recusado = dialogs.shown().size() == 1u;
    const bool desbloqueado = base->um(QStringLiteral("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = ") +
                                       primeiro) == QStringLiteral("N");
    // Which of the two happens depends on the test records, so either is accepted but exactly one
    // must. Both false would be an unlock that did nothing and said nothing; both true would be a
    // refusal that wrote all the same.
    EXPECT_TRUE(recusado != desbloqueado) << qPrintable(primeiro + u' ' + dialogs.texts().join(u'|'));
}

TEST_F(JanelaSelecao, TheLicitacaoUnlockRefreshesTheCounterWhateverItsAnswer) {
    abre(QStringLiteral(
        "UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-02-01' WHERE NLICITACAO = 4;"));
    // Two and not the usual three, because licitação 4 has just been marked as sent and is hidden
    // at first.
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 2"));
    mostraEnviados(Lista::Licitacao);
    QTableView* g = janela->grade(Lista::Licitacao);

    // Its ajustes were sent: refused, and the counter shows the current row.
    g->setCurrentIndex(g->model()->index(linha(Lista::Licitacao, QStringLiteral("NLICITACAO=1")), 3));
    // Emptied by hand, so that the text checked below must have been written by the unlock and
    // cannot be left over from before.
    janela->contador->clear();
    janela->desbloquear(Lista::Licitacao)->trigger();
    ASSERT_TRUE(test::esperaFimDasExecucoes());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral(
                  "Desbloqueio não permitido!!!\rExistem Ajustes - Contrato/Empenho enviados ao TCE!!!"));
    // Rows count from 0 and the counter from 1, hence the + 1. The refused unlock leaves the
    // current row where it was.
    EXPECT_EQ(
        janela->contador->text(),
        QStringLiteral(" Registro %1 de 5").arg(linha(Lista::Licitacao, QStringLiteral("NLICITACAO=1")) + 1));

    dialogs.clear();
    g->setCurrentIndex(g->model()->index(linha(Lista::Licitacao, QStringLiteral("NLICITACAO=4")), 3));
    janela->contador->clear();
    janela->desbloquear(Lista::Licitacao)->trigger();
    ASSERT_TRUE(test::esperaFimDasExecucoes());
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(u'|'));
    // An unlocked licitação goes back to NULL, whereas an unlocked empenho goes to N.
    EXPECT_EQ(
        base->le(QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE FROM CADLICITACAO WHERE NLICITACAO = 4")),
        (QStringList{kNulo, kNulo}));
    // The list was read again and its first record is the current one.
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 5"));
}

// ---- The counter, the wheel, masks, forms and keys ---------------------------------

TEST_F(JanelaSelecao, TheWheelMovesTheCounterWithinTheList) {
    abre();
    QTableView* g = janela->grade(Lista::Licitacao);
    // Sends a wheel event straight to the viewport, at its centre, without a real mouse. 120 is
    // one notch; positive turns up towards the first row, negative down.
    auto roda = [g](int delta) {
        const QPointF p(g->viewport()->rect().center());
        QWheelEvent e(p, g->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g->viewport(), &e);
    };
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 3"));
    // One notch moves one record and stops at both ends. The counter goes 1, stays at 1 on the way
    // up, reaches 3 after two notches down, stays there on a third and comes back to 2.
    roda(120);
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 1 de 3"));
    roda(-120);
    roda(-120);
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 3 de 3"));
    roda(-120);
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 3 de 3"));
    roda(120);
    EXPECT_EQ(janela->contador->text(), QStringLiteral(" Registro 2 de 3"));
}

TEST_F(JanelaSelecao, EachInstrumentListMasksItsOwnTabsNumber) {
    abre();
    const Lista tabs[] = {Lista::Ajuste, Lista::RegistroObra, Lista::Execucao};
    // Up to four digits, the slash and up to two digits, with an underscore for each blank. A 0 in
    // a mask allows a digit without demanding it.
    const QString mascara = QStringLiteral("0000/00;_");
    for (Lista l : tabs)
        EXPECT_EQ(janela->campos(l).numInstrumento->inputMask(), mascara) << static_cast<int>(l);
    for (Lista l : tabs) {
        // Collects the masks of the other two tabs, so that they can be compared before and after
        // this tab's list is changed.
        auto mascarasDasOutras = [&] {
            QStringList m;
            for (Lista outra : tabs)
                if (outra != l) m << janela->campos(outra).numInstrumento->inputMask();
            return m;
        };
        // Taken anew on each pass, because a tab already handled is left at index 0 without a
        // mask. The first pass sees two masks, the second an empty one and a mask, the third two
        // empty ones.
        const QStringList outras = mascarasDasOutras();
        const auto& c = janela->campos(l);
        c.instrumento->setCurrentIndex(2); // EMPENHO
        EXPECT_TRUE(c.numInstrumento->inputMask().isEmpty()) << static_cast<int>(l);
        c.instrumento->setCurrentIndex(1); // CONTRATO
        EXPECT_EQ(c.numInstrumento->inputMask(), mascara) << static_cast<int>(l);
        c.instrumento->setCurrentIndex(0);
        // Just the contract choice brings the mask back; the first entry of the list takes it away
        // as EMPENHO does.
        EXPECT_TRUE(c.numInstrumento->inputMask().isEmpty()) << static_cast<int>(l);
        EXPECT_EQ(mascarasDasOutras(), outras) << static_cast<int>(l);
    }
}

TEST_F(JanelaSelecao, AmountsAndDatesShowInTheBrazilianFormWithoutTouchingTheLocale) {
    // A copy of the default locale as it was before the window was opened, to compare with at the
    // end.
    const QLocale antes;
    abre();
    mostraEnviados(Lista::Licitacao);
    const int l = linha(Lista::Licitacao, QStringLiteral("NLICITACAO=1"));
    ASSERT_GE(l, 0);
    // Finds a column by its field name, so the checks do not depend on the order of the columns.
    // An unknown field gives -1.
    auto coluna = [](const char* campo) {
        const auto& cols = ui::colunasDaGrade(Lista::Licitacao);
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (qstrcmp(cols[i].campo, campo) == 0) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(celula(Lista::Licitacao, l, coluna("VALORCOT")), QStringLiteral("1.500,50"));
    EXPECT_EQ(celula(Lista::Licitacao, l, coluna("VALORLIC")), QStringLiteral("1.400,00"));
    EXPECT_EQ(celula(Lista::Licitacao, l, coluna("DTENVIO_TCE")), QStringLiteral("01/02/2024"));
    // The status cell has no text of its own: the marker shows as a picture alone.
    EXPECT_EQ(celula(Lista::Licitacao, l, 0), QString());
    // The Brazilian form must come from the grid itself. Had the window changed the default locale
    // to get it, other numbers in the program would change their form too.
    EXPECT_EQ(QLocale().decimalPoint(), antes.decimalPoint());
    EXPECT_EQ(QLocale().groupSeparator(), antes.groupSeparator());
    EXPECT_EQ(QString::number(1500.5), QStringLiteral("1500.5"));
}

TEST_F(JanelaSelecao, EnterAndTheArrowsMoveBetweenTheFilterFields) {
    abre();
    janela->activateWindow();
    // Keyboard focus needs an active window, which some platforms do not give to a test, so the
    // test is skipped there instead of failing.
    if (!QTest::qWaitForWindowActive(janela.get())) GTEST_SKIP() << "no active window on this platform";
    janela->edCodTCE->setFocus();
    QTest::keyClick(janela->edCodTCE, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), janela->edCodTCE);
    // Kept so that the Down key can be held to the same field that Enter chose; the test does not
    // fix which field that is.
    QWidget* seguinte = QApplication::focusWidget();
    QTest::keyClick(seguinte, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), janela->edCodTCE);
    QTest::keyClick(janela->edCodTCE, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), seguinte);
}

// ---- The process number ---------------------------------------------------------

struct CasoProcesso {
    const char* nome;
    const char* numero; // typed from the start
    const char* ano;    // typed after the '/'
    const char* texto;  // the field's text afterwards
    // Whether leaving the field shows a message box: exactly one if true, none if false.
    bool mensagem;
};

void PrintTo(const CasoProcesso& c, std::ostream* os) {
    *os << c.nome;
}

// Built like JanelaSelecaoMarca, with the parameter interface added to the window fixture.
class JanelaSelecaoProcesso : public JanelaSelecao, public testing::WithParamInterface<CasoProcesso> {};

TEST_P(JanelaSelecaoProcesso, LeavingTheFieldCompletesTheNumber) {
    const CasoProcesso& c = GetParam();
    abre();
    QLineEdit* e = janela->edtlicitacao;
    // In a masked field typing starts at the cursor, so it is put at the first place before the
    // number is typed.
    e->setCursorPosition(0);
    QTest::keyClicks(e, QString::fromLatin1(c.numero));
    if (*c.ano) {
        // The six digits take places 0 to 5 and the slash place 6, so the year starts at 7. An
        // empty ano skips this and leaves the year blank.
        e->setCursorPosition(7);
        QTest::keyClicks(e, QString::fromLatin1(c.ano));
    }
    // The focus event is sent by hand, so the completion can be tested even where no window
    // becomes active.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e, &saida);
    // text() leaves the blanks out, which is why an untouched field reads "/". A year without a
    // number stays as typed, "/7", and is told in a message instead of being cleared.
    EXPECT_EQ(e->text(), QString::fromLatin1(c.texto));
    EXPECT_EQ(dialogs.shown().size(), c.mensagem ? 1u : 0u);
}

// "12" without a year becomes 000012/24, with the year filled in for the user, while a typed 7
// becomes 07 and is not replaced.
INSTANTIATE_TEST_SUITE_P(Casos, JanelaSelecaoProcesso,
                         testing::Values(CasoProcesso{"nothing typed", "", "", "/", false},
                                         CasoProcesso{"number only", "12", "", "000012/24", false},
                                         CasoProcesso{"number and year", "5", "7", "000005/07", false},
                                         CasoProcesso{"whole number", "123456", "23", "123456/23", false},
                                         CasoProcesso{"year without number", "", "7", "/7", true}));

// The dialog on the test records, for a look (VOXA_SELECAO_PNG names the
// picture).
TEST_F(JanelaSelecao, GrabsThePicture) {
    const QString destino = qEnvironmentVariable("VOXA_SELECAO_PNG");
    // Skipped in a normal run: without a place for the picture there is nothing to check.
    if (destino.isEmpty()) GTEST_SKIP() << "VOXA_SELECAO_PNG not set";
    abre();
    mostraEnviados(Lista::Licitacao);
    EXPECT_TRUE(janela->grab().save(destino));
}

} // namespace
