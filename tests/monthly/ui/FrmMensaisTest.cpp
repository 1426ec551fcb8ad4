// The monthly window driven as the user does, without a run: the check-list
// rules by package and month, month-14 pairing, the fund boxes, the entity
// field, the "Parte" panel, the windows it opens, the error report and the
// data module's life.
#include "FocoNaJanela.h"
#include "../../support/PreviaImpressao.h"
#include "JanelaFixture.h"
#include "generation/ui/RelatorioErros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

namespace voxa::monthly::test {
namespace {

// One row of the check-list table below. `tipo` is used directly as the index of COMBOTIPO, while
// `mes` counts from 1 and is lowered by one for the index of RzMes, so month 14 selects index 13.
struct CasoLista {
    const char* nome;
    int tipo;         // 0 isolated, 1 joint
    int mes;          // 1 ... 14
    bool mesPrimeiro; // month chosen before the package
    // Five characters, one per check-list item starting at item 0: '1' for an enabled item, '0'
    // for a disabled one. "01100" leaves only items 1 and 2 enabled.
    const char* habilitados;
};

// Each package and month appears twice because the order of choice can change the result. Joint
// month 3 gives "11100" with the package first and "01100" with the month first, so item 0 depends
// on the order; isolated month 3 gives "11111" both ways. Month 14 keeps item 0 disabled in either
// order.
const CasoLista kCasosLista[] = {
    {"isolado mes 3", 0, 3, false, "11111"},    {"isolado mes 3, mes antes", 0, 3, true, "11111"},
    {"conjunto mes 3", 1, 3, false, "11100"},   {"conjunto mes 3, mes antes", 1, 3, true, "01100"},
    {"isolado mes 13", 0, 13, false, "11100"},  {"isolado mes 13, mes antes", 0, 13, true, "01100"},
    {"conjunto mes 13", 1, 13, false, "11100"}, {"conjunto mes 13, mes antes", 1, 13, true, "01100"},
    {"isolado mes 14", 0, 14, false, "01100"},  {"isolado mes 14, mes antes", 0, 14, true, "01100"},
    {"conjunto mes 14", 1, 14, false, "01100"}, {"conjunto mes 14, mes antes", 1, 14, true, "01100"},
};

using JanelaMensais = JanelaSemBanco;

// Before a choice both combos stand at -1, yet all five items are enabled and unticked. Being
// enabled does not mean a tick is accepted: MarcarAntesDoPacote covers the refusal.
TEST_F(JanelaMensais, AoAbrir) {
    ui::Tfrmmensais* j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Movimentos Contábeis"));
    EXPECT_EQ(controle<QComboBox>("RzMes")->currentIndex(), -1);
    EXPECT_EQ(controle<QComboBox>("RzMes")->count(), 14);
    EXPECT_EQ(controle<QComboBox>("RzMes")->itemText(13), QStringLiteral("14º Encerramento Final"));
    EXPECT_EQ(controle<QComboBox>("COMBOTIPO")->currentIndex(), -1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(habilitado(i));
        EXPECT_FALSE(marcado(i));
    }
    for (const char* oculto : {"PnEntidade", "pnlNENTIDADE", "pbtnConcilia", "PbtnFund", "pbtnreenvio",
                               "pbtnxml", "ckcadfundo", "ckmovfundo", "panelParte", "EditTempo", "EditHora"})
        EXPECT_FALSE(visivel(oculto)) << oculto;
    EXPECT_TRUE(visivel("EditTempoDecorrido"));
    EXPECT_EQ(controle<QTabWidget>("RzPageControl1")
                  ->tabText(controle<QTabWidget>("RzPageControl1")->currentIndex()),
              QStringLiteral("Log Erros"));
    // The data module exists as soon as the window is open, before a package is chosen. The
    // assertion stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(j->dmMensais(), nullptr);
    EXPECT_FALSE(j->dmMensais()->GERA_CODIGO_AUDESP);
}

// A bar is never shown past its total: parts complete beyond it (a step
// counted past the total, "478 / 1") show the bar full at its total, and a
// total of nothing shows "0 / 0", an empty bar rather than a busy one.
TEST_F(JanelaMensais, BarraNuncaPassaDoTotal) {
    ui::Tfrmmensais* j = abre();
    struct Caso {
        Barra barra;
        const char* nome;
        int posicao, total;
        const char* texto;
        int valor, maximo;
    };
    // The middle case expects a maximum of 1 beside the text "0 / 0", because Qt draws a bar whose
    // minimum and maximum are both 0 as busy. The shown total and the bar's maximum therefore
    // differ there. `barra` selects the bar written to and `nome` the one read back, so both must
    // mean the same bar.
    for (const Caso& c : {Caso{Barra::Progresso, "Progresso", 478, 1, "1 / 1", 1, 1},
                          Caso{Barra::Progtotal, "Progtotal", 7, 0, "0 / 0", 0, 1},
                          Caso{Barra::Progresso, "Progresso", 3, 10, "3 / 10", 3, 10}}) {
        SCOPED_TRACE(c.texto);
        j->progresso(c.barra, c.posicao, c.total);
        auto* b = controle<QProgressBar>(c.nome);
        EXPECT_EQ(b->text(), QLatin1String(c.texto));
        EXPECT_EQ(b->value(), c.valor);
        EXPECT_EQ(b->maximum(), c.maximo);
    }
}

TEST_F(JanelaMensais, ItensPorPacoteEMes) {
    for (const CasoLista& c : kCasosLista) {
        SCOPED_TRACE(c.nome);
        // Each case needs a window with nothing chosen. With the previous one kept, its package
        // and month would still be set, the order under test would be lost, and a combo set to the
        // index it already has signals no change.
        principal.reset();
        abre();
        if (c.mesPrimeiro) {
            controle<QComboBox>("RzMes")->setCurrentIndex(c.mes - 1);
            controle<QComboBox>("COMBOTIPO")->setCurrentIndex(c.tipo);
        } else {
            escolhe(c.tipo, c.mes);
        }
        // The five states are joined into one string so that a failure shows the whole list at
        // once, in the notation of the table.
        QString h;
        for (int i = 0; i < 5; ++i)
            h += habilitado(i) ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(h, QString::fromLatin1(c.habilitados));
        // The joint package offers the entity resend at once; the isolated
        // one only with "CADASTROS-CONTABEIS" ticked.
        EXPECT_EQ(visivel("pbtnreenvio"), c.tipo == 1);
        EXPECT_EQ(visivel("PnEntidade"), c.tipo == 0);
        EXPECT_EQ(visivel("pbtnxml"), c.tipo == 1);
        EXPECT_EQ(janela()->dmMensais()->CONJUNTO, c.tipo == 1);
        // The entity is already "1" in the data module in both packages, although PnEntidade is
        // shown for the isolated one alone.
        EXPECT_EQ(janela()->dmMensais()->ENTIDADE, QStringLiteral("1"));
    }
    // Checked after all the cases: choosing package and month, in either order, raises no message.
    EXPECT_TRUE(dialogs.shown().empty());
}

// In month 14 items 1 and 2 follow each other both ways: ticking 1 ticks 2, unticking 2 unticks 1,
// and ticking 2 brings 1 back.
TEST_F(JanelaMensais, Mes14MarcaContabilECorrenteJuntos) {
    abre();
    escolhe(0, 14);
    marca(1);
    EXPECT_TRUE(marcado(1) && marcado(2));
    marca(2, false);
    EXPECT_FALSE(marcado(1) || marcado(2));
    marca(2);
    EXPECT_TRUE(marcado(1) && marcado(2));
    // Another month: the items go alone.
    controle<QComboBox>("RzMes")->setCurrentIndex(4);
    // Both items are still ticked from month 14, so unticking item 1 alone shows that the pairing
    // ended with the change to month 5 and that the change itself cleared nothing.
    marca(1, false);
    EXPECT_FALSE(marcado(1));
    EXPECT_TRUE(marcado(2));
}

// Item 4 brings PbtnFund and the two fund boxes, ticked; item 3 brings pbtnConcilia.
TEST_F(JanelaMensais, FundoEConciliacaoMostramSeusBotoes) {
    abre();
    escolhe(0, 3);
    marca(4);
    EXPECT_TRUE(visivel("PbtnFund"));
    EXPECT_TRUE(visivel("ckcadfundo") && visivel("ckmovfundo"));
    EXPECT_TRUE(controle<QCheckBox>("ckcadfundo")->isChecked() &&
                controle<QCheckBox>("ckmovfundo")->isChecked());
    // One box is moved away from its initial ticked state, so that a refresh which ticked it again
    // when item 3 is marked would be noticed.
    controle<QCheckBox>("ckcadfundo")->setChecked(false);
    marca(3);
    EXPECT_TRUE(visivel("pbtnConcilia"));
    // Ticking another item keeps the user's fund boxes.
    EXPECT_FALSE(controle<QCheckBox>("ckcadfundo")->isChecked());
    // The openers record their calls in `chamadas` in click order; the "03" in the first entry
    // matches the month chosen above, padded to two digits.
    controle<QPushButton>("RzBitBtn1")->click();
    controle<QPushButton>("BtnPrev")->click();
    EXPECT_EQ(chamadas,
              (QStringList{QStringLiteral("TFrmContaConciliacao 1 03"), QStringLiteral("TFrmRIRPP")}));
    // Unticking the item clears the boxes as well as hiding them. ckmovfundo was still ticked up
    // to here, so it is the one that proves the clearing.
    marca(4, false);
    EXPECT_FALSE(visivel("PbtnFund") || visivel("ckcadfundo") || visivel("ckmovfundo"));
    EXPECT_FALSE(controle<QCheckBox>("ckcadfundo")->isChecked() ||
                 controle<QCheckBox>("ckmovfundo")->isChecked());
    marca(3, false);
    EXPECT_FALSE(visivel("pbtnConcilia"));
}

// The import window is another subsystem's: its openers are those the
// program gives, each in its place, and without them the commands open nothing.
TEST(JanelasMensais, AsAberturasDaImportacaoSaoAsQueOProgramaDa) {
    QStringList chamadas;
    ui::ImportacaoMensal carga;
    carga.comum = [&](QWidget*) { chamadas << QStringLiteral("comum"); };
    carga.anterior = [&](QWidget*) { chamadas << QStringLiteral("anterior"); };
    const ui::JanelasMensais j = ui::JanelasMensais::padrao(carga);
    // Called in the opposite order to the assignments above: if the two openers were swapped, the
    // list would read "comum", "anterior" and the comparison would fail.
    j.carregaXmlAnterior(nullptr);
    j.carregaXml(nullptr);
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("anterior"), QStringLiteral("comum")}));
    // The entity resend opener is filled in by `padrao` itself; `carga` supplies only the two
    // import openers.
    EXPECT_TRUE(j.reenvioEntidade);
    const ui::JanelasMensais semCarga = ui::JanelasMensais::padrao();
    // A missing opener tests false instead of being a function that does nothing, so its absence
    // can be detected before a call.
    EXPECT_FALSE(semCarga.carregaXml);
    EXPECT_FALSE(semCarga.carregaXmlAnterior);
}

// One button, RzBitBtn3, serves both packages and picks the window by the current one: TfrmReenvio
// for the isolated package, TFrmReenvioEntidade for the joint.
TEST_F(JanelaMensais, ReenvioAbreAJanelaDoPacote) {
    abre();
    escolhe(0, 3);
    EXPECT_FALSE(visivel("pbtnreenvio"));
    marca(0);
    ASSERT_TRUE(visivel("pbtnreenvio"));
    controle<QPushButton>("RzBitBtn3")->click();
    // The package changes in the open window, with the button already visible, so the second click
    // shows that the target is decided at the click and not fixed when the button appeared.
    controle<QComboBox>("COMBOTIPO")->setCurrentIndex(1);
    ASSERT_TRUE(visivel("pbtnreenvio"));
    controle<QPushButton>("RzBitBtn3")->click();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("TfrmReenvio"), QStringLiteral("TFrmReenvioEntidade")}));
}

TEST_F(JanelaMensais, MarcarAntesDoPacote) {
    abre();
    controle<QComboBox>("RzMes")->setCurrentIndex(2);
    // The month is set but the package is not. Changing the item's state directly makes the list
    // signal the change, as a user's tick would.
    lista()->item(4)->setCheckState(Qt::Checked);
    // Exactly one message: taking the tick back changes the item again, and that second change
    // must not raise the warning a second time.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Informe primeiramente o Tipo de Pacote a ser gerado!!!"));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(marcado(i)) << i;
    EXPECT_FALSE(visivel("PbtnFund"));
}

TEST_F(JanelaMensais, CampoEntidade) {
    abre();
    escolhe(0, 3);
    auto* campo = controle<QLineEdit>("editempresa");
    EXPECT_EQ(campo->text(), QStringLiteral("1"));
    campo->clear();
    // Typed as keys so that the field's input filtering applies: of "a2b" only the digit stays.
    QTest::keyClicks(campo, QStringLiteral("a2b"));
    EXPECT_EQ(campo->text(), QStringLiteral("2"));
    // The exit handler is called directly, so this test does not depend on real focus;
    // EnterDoCampoEntidadeVaiAoProximo covers that path.
    janela()->editempresaExit();
    EXPECT_EQ(janela()->dmMensais()->ENTIDADE, QStringLiteral("2"));
    EXPECT_EQ(controle<QLabel>("labelempresa")->text(), QStringLiteral("2 CAMARA"));
    // The entity panel's label names it; the name panel does not repeat it.
    EXPECT_FALSE(visivel("pnlNENTIDADE"));

    // An entity that does not generate: the name cleared and the lookup.
    campo->setText(QStringLiteral("7"));
    // Code 7 empties both the data module's entity and the label, then opens the lookup. The
    // single recorded call also shows that the earlier code 2 was accepted without one.
    janela()->editempresaExit();
    EXPECT_TRUE(janela()->dmMensais()->ENTIDADE.isEmpty());
    EXPECT_TRUE(controle<QLabel>("labelempresa")->text().isEmpty());
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("TFrmPesquisaEmpresa")});

    // The lookup's choice.
    opcoes.pesquisaEntidade = [](QWidget*) {
        return std::optional<EntidadeTela>(EntidadeTela{QStringLiteral("3"), QStringLiteral("INSTITUTO")});
    };
    // The window is rebuilt after the option is replaced, so the lookup that answers is the new
    // one.
    principal.reset();
    abre();
    escolhe(0, 3);
    // The chosen entity reaches both the field and the data module from the click alone, without
    // leaving the field.
    controle<QPushButton>("btnconsultaPre")->click();
    EXPECT_EQ(controle<QLineEdit>("editempresa")->text(), QStringLiteral("3"));
    EXPECT_EQ(janela()->dmMensais()->ENTIDADE, QStringLiteral("3"));
}

// Labels that show names and paths from the database or the INI never
// interpret them as markup.
TEST_F(JanelaMensais, RotulosDeDadosSaoTextoSimples) {
    abre();
    // A QLabel left at its default format guesses from the content whether it is rich text, so a
    // name containing tags would be rendered instead of shown literally.
    for (const char* nome : {"labelempresa", "NENTIDADE", "lblDir", "lblarqatu"})
        EXPECT_EQ(controle<QLabel>(nome)->textFormat(), Qt::PlainText) << nome;
}

TEST_F(JanelaMensais, EnterDoCampoEntidadeVaiAoProximo) {
    // A window of its own, shown, so the focus moves for real.
    ui::Tfrmmensais w(opcoes);
    w.show();
    w.activateWindow();
    // A widget has the keyboard focus only while its window is active, so without this wait the
    // focus checks below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The isolated package is the one that shows PnEntidade; a hidden field could not take the
    // focus.
    w.findChild<QComboBox*>(QStringLiteral("COMBOTIPO"))->setCurrentIndex(0);
    auto* campo = w.findChild<QLineEdit*>(QStringLiteral("editempresa"));
    ASSERT_TRUE(voxa::test::focaNaJanela(campo));
    QTest::keyClick(campo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(campo->hasFocus());
    // Leaving the field looked the code up: the settings row's entity.
    EXPECT_EQ(w.dmMensais()->ENTIDADE, QStringLiteral("1"));
    // An entity that is found does not open the lookup, so no call is recorded.
    EXPECT_TRUE(chamadas.isEmpty());
}

// The menu action works as a toggle for panelParte. All seven parts start out marked, and
// unticking check1 removes part 1 only while the panel is shown.
TEST_F(JanelaMensais, CriarXmlParcialmente) {
    abre();
    auto* acao = janela()->findChild<QAction*>(QStringLiteral("Criarxmlparcialmente1"));
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->text(), QStringLiteral("Criar xml parcialmente"));
    acao->trigger();
    EXPECT_TRUE(visivel("panelParte"));
    for (int p = 1; p <= 7; ++p)
        EXPECT_TRUE(janela()->parteMarcada(p));
    controle<QCheckBox>("check1")->setChecked(false);
    EXPECT_FALSE(janela()->parteMarcada(1));
    // Hidden again: the whole file, so no hidden choice makes a partial one.
    acao->trigger();
    EXPECT_FALSE(visivel("panelParte"));
    for (int p = 1; p <= 7; ++p)
        EXPECT_TRUE(janela()->parteMarcada(p)) << p;
}

// Closing releases the data module but leaves the window object in place, which is why its pointer
// can still be asked for the module. Reopening finds both combos at -1, the tick gone and the
// entity empty until a package is chosen.
TEST_F(JanelaMensais, FecharLiberaODataModuleEReabrirComecaDoZero) {
    abre();
    escolhe(1, 5);
    marca(1);
    QPointer<ui::Tfrmmensais> j = janela();
    j->close();
    EXPECT_EQ(j->dmMensais(), nullptr);
    abre();
    EXPECT_EQ(controle<QComboBox>("COMBOTIPO")->currentIndex(), -1);
    EXPECT_EQ(controle<QComboBox>("RzMes")->currentIndex(), -1);
    EXPECT_FALSE(marcado(1));
    EXPECT_TRUE(janela()->dmMensais()->ENTIDADE.isEmpty());
}

TEST(RelatorioErros, CabecalhoLinhasEPaginas) {
    QTemporaryDir dir;
    const QString vazio = dir.filePath(QStringLiteral("vazio.pdf"));
    // A report with a header and no error lines is still valid: it saves a non-empty file and,
    // printed below, takes one page.
    generation::ui::RelatorioErros r0({QStringLiteral("PREFEITURA"), QStringLiteral("12.345.678/0001-90"),
                                       QStringLiteral("RUA A"), QStringLiteral("Março/2024")},
                                      {});
    ASSERT_TRUE(r0.salvaPdf(vazio));
    EXPECT_GT(QFile(vazio).size(), 0);

    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(dir.filePath(QStringLiteral("x.pdf")));
    // `imprime` returns the number of pages printed. The printer writes to a PDF file, so no
    // physical printer is involved.
    EXPECT_EQ(r0.imprime(pr), 1);

    QStringList muitas;
    for (int i = 0; i < 300; ++i)
        muitas << QStringLiteral("ERRO: linha %1").arg(i);
    generation::ui::RelatorioErros r1({}, muitas);
    QPrinter pr2(QPrinter::HighResolution);
    pr2.setOutputFormat(QPrinter::PdfFormat);
    pr2.setOutputFileName(dir.filePath(QStringLiteral("y.pdf")));
    // Only "more than one" is required of the 300 lines, since the exact count depends on font and
    // page metrics. This report also has an empty header, which must not prevent printing.
    EXPECT_GT(r1.imprime(pr2), 1);
    // The current page comes first and the total second.
    EXPECT_EQ(generation::ui::RelatorioErros::rodape(2, 3), QStringLiteral("Página 2 de 3"));
}

TEST(RelatorioErros, PreviaA100PorCentoNaPrimeiraPaginaComPdf) {
    // As the XML report's preview: continuous pages at 100 %, page 1, the PDF command.
    QStringList muitas;
    // Enough long lines to pass one page, so that the preview has following pages while it must
    // open on the first.
    for (int i = 0; i < 300; ++i)
        muitas
            << QStringLiteral("ERRO: linha %1 com um texto longo o bastante para a largura da página").arg(i);
    generation::ui::RelatorioErros r({QStringLiteral("PREFEITURA"), {}, {}, QStringLiteral("Março/2024")},
                                     muitas);
    // The helper receives the opening of the preview as a function and returns what it observed
    // there, which the two checks then read.
    const voxa::test::PreviaVista v = voxa::test::examinarPrevia([&] { r.visualiza(nullptr); });
    EXPECT_TRUE(voxa::test::previaPadrao(v));
    EXPECT_GT(v.paginas, 1);
}

} // namespace
} // namespace voxa::monthly::test
