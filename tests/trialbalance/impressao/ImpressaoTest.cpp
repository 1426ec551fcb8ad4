// The balancete print: its headings and publication decisions as tables,
// and the command on the print's fixture with every hook answered by the
// test: "&Configurar" prints nothing, "&Sim" prints the detail under its
// lines with the signatures and the footer stamp (rendered to PDF), the
// semester line, the Anexo 35 of Mato Grosso do Sul and the Anexo 16 of
// Piauí under its month number.
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "ChecagemThreadDaJanela.h"
#include "EscritaNoCommit.h"

#include "FixtureImpressao.h"
#include "ImpressoraGravadora.h"
#include "LogoCliente.h"
#include "PreviaImpressao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/base/RotulosDialogo.h"
#include "core/db/Execucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/impressao/Anexo35.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::impressao;

namespace {

// Table of the code under which the signatures are looked up: leading zeros are dropped, and the
// result is "0" when the entity panel is hidden, even with a 5 still in the box, or when the box
// is empty or blank.
TEST(DecisoesImpressao, SignatureCode) {
    struct Caso {
        const char* caixa;
        bool painel;
        const char* codigo;
    };
    const Caso casos[] = {
        {"0005", true, "5"}, {"123", true, "123"}, {"5", false, "0"}, {"", true, "0"}, {" ", true, "0"}};
    for (const Caso& c : casos)
        EXPECT_EQ(codigoAssinatura(QString::fromLatin1(c.caixa), c.painel), QString::fromLatin1(c.codigo))
            << c.caixa;
}

TEST(DecisoesImpressao, PiauiHeadingByYear) {
    struct Caso {
        int ano;
        const char* texto; // nullptr: no heading
    };
    // A text holds until the next change: 2015 still prints the one of 2014, and 2024 that of
    // 2017. 2012 lies before the first and has no heading at all.
    const Caso casos[] = {{2012, nullptr},
                          {2013, "Anexos - Resolução nº 32/2012"},
                          {2014, "Anexos - Resolução nº 9/2014"},
                          {2015, "Anexos - Resolução nº 9/2014"},
                          {2016, "Anexos - Resolução nº 39/2015"},
                          {2017, "Anexos - Resolução nº 27/2016"},
                          {2024, "Anexos - Resolução nº 27/2016"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        const auto r = resolucaoPI(c.ano);
        if (!c.texto) {
            EXPECT_FALSE(r.has_value());
        } else {
            // value_or turns a missing heading into an empty text, so the test reports a mismatch
            // instead of reading an empty optional.
            EXPECT_EQ(r.value_or(QString()), QString::fromUtf8(c.texto));
        }
    }
}

TEST(DecisoesImpressao, MonthLineAndSemester) {
    struct Caso {
        int mes;
        std::optional<int> tipo;
        std::optional<QString> final;
        const char* linha;
    };
    const QString enc = QStringLiteral("14º Mês - Encerramento Final");
    // The semester replaces the month line only when three conditions meet: month 14, entity type
    // 8 and a final month of 06 or 12. "12 " shows that padding is ignored. Every other row keeps
    // the text passed in, also for month 13, whose row receives the text of month 14 so that only
    // the number can decide.
    const Caso casos[] = {
        {14, 8, QStringLiteral("06"), "1º Semestre"},
        {14, 8, QStringLiteral("12 "), "2º Semestre"},
        {14, 8, QStringLiteral("09"), "14º Mês - Encerramento Final"},
        {14, 8, std::nullopt, "14º Mês - Encerramento Final"},
        {14, 1, QStringLiteral("06"), "14º Mês - Encerramento Final"},
        {13, 8, QStringLiteral("06"), "14º Mês - Encerramento Final"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhaMes(enc, c.mes, c.tipo, c.final), QString::fromUtf8(c.linha));
}

TEST(DecisoesImpressao, PublicationPerPackage) {
    struct Caso {
        int tipo;
        const char* entidade;
        const char* sigla;
        const char* titulo;
    };
    const Caso casos[] = {
        {0, "5", "BAL_VERIFIC", "AUDESP-BALANCETE CONTA CONTABIL ISOLADO"},
        {1, "", "BAL_VERIFIC_CONJ", "AUDESP-BALANCETE CONTA CONTABIL CONJUNTO"},
        {2, "", "BAL_VERIFIC_CONS", "AUDESP-BALANCETE CONTA CONTABIL CONSOLIDADO"},
    };
    for (const Caso& c : casos) {
        // Entity 5 is passed for every package, but only the isolated one keeps it; the joint and
        // consolidated publications carry an empty entity and are told apart by their sigla. The
        // period is the month in two digits and its name, so 3 gives 03-Março.
        const PublicacaoBalancete p =
            publicacaoBalancete(c.tipo, QStringLiteral("5"), 3, QStringLiteral("Março"));
        EXPECT_EQ(p.entidade, QString::fromLatin1(c.entidade));
        EXPECT_EQ(p.sigla, QString::fromLatin1(c.sigla));
        EXPECT_EQ(p.subgrupo, QStringLiteral("RELPRESTACAO"));
        EXPECT_EQ(p.titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(p.periodo, QStringLiteral("03-Março"));
    }
}

TEST(DecisoesImpressao, Anexo16NamesNeverCollide) {
    // The month enters the file name as two digits, 3 giving 03, so months whose names begin alike
    // get separate files and printing one cannot overwrite the other.
    EXPECT_EQ(arquivoAnexo16(QStringLiteral("/p/"), QStringLiteral("PI"), 3),
              QStringLiteral("/p/PORTAL/PI/TCEPI_ANX16_03.PDF"));
    EXPECT_NE(arquivoAnexo16(QStringLiteral("/p/"), QStringLiteral("PI"), 3),
              arquivoAnexo16(QStringLiteral("/p/"), QStringLiteral("PI"), 5)); // Março and Maio
    EXPECT_NE(arquivoAnexo16(QStringLiteral("/p/"), QStringLiteral("PI"), 6),
              arquivoAnexo16(QStringLiteral("/p/"), QStringLiteral("PI"), 7)); // Junho and Julho
    EXPECT_EQ(tituloBalancete(QStringLiteral("BALANCETE-ISOLADO"), true),
              QStringLiteral("Demonstrativo de Contas do Razão - DCR"));
    EXPECT_EQ(linhaEntidade(QStringLiteral("PREFEITURA"), QStringLiteral("5"), true),
              QStringLiteral("PREFEITURA (UG:5)"));
    EXPECT_EQ(linhaEntidade(QStringLiteral("PREFEITURA"), QStringLiteral("5"), false), QString());
}

TEST(RelatorioBalancete, PagesAreNumberedAndTheLegendKeptTogether) {
    DadosRelatorio d;
    d.titulo = QStringLiteral("BALANCETE-CONJUNTO");
    // 150 rows with titles long enough to wrap force several pages, which the page numbering and
    // the legend check need. The entity runs through 1, 2 and 3 and the account code is padded to
    // three digits, so every row is distinct.
    for (int i = 0; i < 150; ++i) {
        LinhaBalancete l;
        l.balco = QStringLiteral("2110%1").arg(i, 3, 10, QLatin1Char('0'));
        l.ug = 1 + i % 3;
        l.tipo = QStringLiteral("A");
        l.titco =
            QStringLiteral("CONTA %1 COM UM TITULO LONGO QUE OCUPA MAIS DE UMA LINHA NA COLUNA DE TITULOS")
                .arg(i);
        // A negative amount, which the report prints in parentheses and without a minus sign; the
        // test counts that text once for each of the 150 rows.
        l.saldoFinal = *Money::parse("-1234567.89");
        d.linhas.push_back(l);
    }
    d.legenda = {{QStringLiteral("01"), QStringLiteral("PREFEITURA")},
                 {QStringLiteral("02"), QStringLiteral("CAMARA")}};
    // The totals are present but zero, so they cannot add another occurrence of the row amount to
    // the count below.
    d.totais = TotaisBalancete{};
    // The data is moved into the report; d must not be read after this line.
    const RelatorioBalancete r(std::move(d));
    QTemporaryDir pasta;
    ASSERT_TRUE(r.salvaPdf(pasta.filePath(QStringLiteral("r.pdf"))));
    const QStringList& t = r.textos();
    // The first page's "1 de N" gives the number of pages: mid(5) skips the five characters of "1
    // de " and leaves N.
    const QString primeira = t.filter(QRegularExpression(QStringLiteral("^1 de \\d+$"))).value(0);
    ASSERT_FALSE(primeira.isEmpty());
    const int total = primeira.mid(5).toInt();
    // Counts the texts "x de N" with that same N. One for each page means that no page lacks its
    // number and that every page was given the same total.
    const int paginas =
        static_cast<int>(t.filter(QRegularExpression(QStringLiteral("^\\d+ de %1$").arg(total))).size());
    EXPECT_GT(total, 2);
    EXPECT_EQ(paginas, total);
    EXPECT_TRUE(t.contains(QStringLiteral("%1 de %1").arg(total)));
    EXPECT_EQ(t.count(QStringLiteral("(1.234.567,89)")), 150);
    // The legend's heading must appear exactly once: a legend broken over two pages with a
    // repeated heading would count twice.
    EXPECT_EQ(t.count(QStringLiteral("* ENT. (Lista de Entidades)")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("CAMARA")));
}

// Each signature block prints, under its rule, the name (8 pt), the role
// and the CPF (7 pt), one under the other in its own third of the page; an
// empty position prints nothing and keeps its place.
TEST(RelatorioBalancete, SignatureBlocksPrintNameRoleAndCpf) {
    DadosRelatorio d;
    d.titulo = QStringLiteral("BALANCETE-ISOLADO");
    // Three positions, left, centre and right. The empty one in the middle must stay in the list,
    // or JOSE CONTADOR would move into the centre column.
    d.assinaturas = {
        {QStringLiteral("MARIA PREFEITA"), QStringLiteral("PREFEITA"), QStringLiteral("111.444.777-35")},
        {},
        {QStringLiteral("JOSE CONTADOR"), QStringLiteral("CONTADOR CRC 1"),
         QStringLiteral("529.982.247-25")}};
    const RelatorioBalancete r(std::move(d));
    // Records each text with its position, font size and page in place of real printing, so the
    // layout can be measured.
    test::ImpressoraGravadora impressora;
    ASSERT_EQ(r.imprime(impressora), 1);
    // A third of the printable width in the printer's own pixels, the unit of the recorded
    // positions. If the width were 3000, a text at x = 2100 would give 2100 / 1000, truncated to
    // column 2.
    const double terco = impressora.pageLayout().paintRectPixels(impressora.resolution()).width() / 3;
    struct Bloco {
        int coluna;
        const char *nome, *cargo, *cpf;
    };
    for (const Bloco& b : {Bloco{0, "MARIA PREFEITA", "PREFEITA", "111.444.777-35"},
                           Bloco{2, "JOSE CONTADOR", "CONTADOR CRC 1", "529.982.247-25"}}) {
        SCOPED_TRACE(b.nome);
        const test::TextoImpresso* nome = impressora.procura(QString::fromUtf8(b.nome));
        const test::TextoImpresso* cargo = impressora.procura(QString::fromUtf8(b.cargo));
        const test::TextoImpresso* cpf = impressora.procura(QString::fromUtf8(b.cpf));
        // Checked before the pointers are read: procura gives null for a text that was not
        // printed.
        ASSERT_TRUE(nome && cargo && cpf);
        EXPECT_DOUBLE_EQ(nome->pontos, 8);
        EXPECT_DOUBLE_EQ(cargo->pontos, 7);
        EXPECT_DOUBLE_EQ(cpf->pontos, 7);
        EXPECT_LT(nome->posicao.y(), cargo->posicao.y());
        EXPECT_LT(cargo->posicao.y(), cpf->posicao.y());
        for (const test::TextoImpresso* t : {nome, cargo, cpf})
            EXPECT_EQ(static_cast<int>(t->posicao.x() / terco), b.coluna) << t->texto.toStdString();
    }
    // Nothing for the empty centre.
    EXPECT_EQ(
        impressora.textosDaPagina().filter(QRegularExpression(QStringLiteral("^\\d{3}\\.\\d{3}"))).size(), 2);
}
// Fixture that runs the whole print command without a window. pedido() calculates a month and
// packs its view as the window would, impressao() builds the command with hooks that count or
// record, and the tests replace single hooks or fields before calling imprime(). What the hooks
// gathered and the returned result are then checked together.
class ImpressaoTest : public ::testing::Test {
protected:
    // Declared first, so that it holds over the whole fixture: the print command driven by the test itself (the window gives it its worker: JanelaImpressaoTest).
    const test::PermiteNoTeste doTeste_;

    ImpressaoTest()
        : db(test::bancoDaImpressao()) {}
    // The print sets the global detail flag from the answer to its question, so it is lowered here
    // whatever the test answered.
    ~ImpressaoTest() override { DETALHA_CREDOR() = false; }

    // The view of month `mes` for entity 5, as the window shows it.
    PedidoImpressao pedido(int mes) {
        // The calculation has to come first, as the view is read from what it stores. EXPECT is
        // used because gtest's ASSERT macros return without a value and cannot stand in a function
        // that returns a request.
        BalanceteCalculo calculo(db.connection());
        EXPECT_TRUE(calculo.CALCULA_BALANCETE(mes, Isolado, 5).ok());
        db::Transaction tx(db.connection());
        const ConfiguracaoBalancete cfg = leConfiguracao(tx);
        PedidoVisao pv;
        pv.mes = mes;
        pv.tipo = Isolado;
        pv.entidade = 5;
        // The last argument answers the question about the opening, should the view need to ask
        // it, so no dialog has to be scripted here.
        const Visao v = lerVisao(tx, cfg, pv, [] { return EscolhaAbertura::Abertura; });
        PedidoImpressao p;
        p.aberto = true;
        p.linhas = v.linhas;
        p.totais = v.totais;
        p.legenda = v.legenda;
        // The entity box and the visible panel go together: with the panel hidden the code in the
        // box is ignored, as the signature table shows.
        p.caixaEntidade = QStringLiteral("5");
        p.painelEntidade = true;
        p.rotuloEntidade = QStringLiteral("PREFEITURA");
        p.mes = mes;
        p.textoMes = nomesMeses()[mes];
        p.tipo = Isolado;
        p.textoTipo = nomesTipos()[0];
        return p;
    }

    // Builds the command with its hooks answered by the test. They hold this and write to the
    // fixture's counters, so the returned object must not outlive the fixture; the answer itself
    // is copied into the hook.
    ImpressaoBalancete impressao(DialogAnswer resposta) {
        ImpressaoBalancete imp(db.connection());
        imp.perguntaDetalhe = [resposta] { return resposta; };
        imp.configuraDetalhe = [this] { ++configuracoes; };
        // Stands in for the preview. Saving the PDF makes the report lay out its pages; since this
        // lambda returns nothing, ASSERT can be used inside it.
        imp.mostra = [this](const RelatorioBalancete& r) {
            ++mostrados;
            ASSERT_TRUE(r.salvaPdf(pasta.filePath(QStringLiteral("balancete.pdf"))));
        };
        // Keeps only the sigla and reports success, so the order and number of publications can be
        // checked without a publication store.
        imp.publica = [this](const PublicacaoBalancete& p, const RelatorioBalancete&) {
            publicacoes << p.sigla;
            return true;
        };
        // Records the path and writes nothing: a file found on disk afterwards was written by the
        // print itself.
        imp.publicaAnexo16 = [this](const QString& arquivo, const QString&) {
            anexos16 << arquivo;
            return true;
        };
        // Maps each path code to a folder of its own under the temporary directory. The closing
        // slash matters because file names are appended directly, as in the Anexo 16 path.
        imp.caminho = [this](const QString& codigo) { return pasta.filePath(codigo) + QLatin1Char('/'); };
        return imp;
    }

    test::TestDatabase db;
    ScriptedDialogs dialogos;
    QTemporaryDir pasta;
    // Start at zero for every test, since gtest builds a new fixture object each time.
    int configuracoes = 0, mostrados = 0;
    QStringList publicacoes, anexos16;
};

TEST_F(ImpressaoTest, ConfigurePrintsNothing) {
    // Cancel stands for "&Configurar": the third button of the question keeps its answer value and
    // only changes its label.
    auto imp = impressao(DialogAnswer::Cancel);
    const ResultadoImpressao r = imp.imprime(pedido(3));
    EXPECT_TRUE(r.configurou);
    EXPECT_FALSE(r.impresso);
    EXPECT_EQ(configuracoes, 1);
    EXPECT_EQ(mostrados, 0);
    EXPECT_TRUE(publicacoes.isEmpty());
    // Choosing to configure leaves the detail switched on, although nothing was printed.
    EXPECT_TRUE(DETALHA_CREDOR());
}

// Answers Cancel and keeps what the question looked like.
struct PerguntaVista : DialogService {
    DialogAnswer show(const DialogRequest& r) override {
        pedidos.push_back(r);
        // The label is read while the box is being shown, because it is set for this one question
        // and already cleared again when imprime() returns.
        rotulos << RotuloCancelar::atual();
        return DialogAnswer::Cancel;
    }
    std::vector<DialogRequest> pedidos;
    QStringList rotulos;
};

TEST_F(ImpressaoTest, TheDetailQuestionOffersConfigure) {
    auto imp = impressao(DialogAnswer::Yes);
    // With no hook set, the print asks through the dialog service, which is what this test wants
    // to see.
    imp.perguntaDetalhe = nullptr; // the program's own question
    PerguntaVista vista;
    // The service is held by address, so the fixture's dialogs are put back right after the print,
    // before anything else can reach this local object.
    setDialogService(&vista);
    const ResultadoImpressao r = imp.imprime(pedido(3));
    setDialogService(&dialogos);
    ASSERT_EQ(vista.pedidos.size(), 1U);
    EXPECT_EQ(vista.pedidos[0].title, QStringLiteral("Imprimir?"));
    EXPECT_EQ(vista.pedidos[0].text, QStringLiteral("Deseja detalhar \"Conta corrente\" no balancete?"));
    EXPECT_EQ(vista.pedidos[0].buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(vista.rotulos, QStringList{QStringLiteral("&Configurar")});
    EXPECT_TRUE(RotuloCancelar::atual().isEmpty()); // only for that question
    EXPECT_TRUE(r.configurou);
    EXPECT_EQ(configuracoes, 1);
    // Without creditor kinds in the chart the question is not asked.
    db.exec(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = NULL;"));
    setDialogService(&vista);
    const ResultadoImpressao semPergunta = imp.imprime(pedido(3));
    setDialogService(&dialogos);
    // The count stays at the one from the first print: this time no question was asked, and the
    // print went through directly.
    EXPECT_EQ(vista.pedidos.size(), 1U);
    EXPECT_TRUE(semPergunta.impresso);
}

TEST_F(ImpressaoTest, WithoutAViewNothingHappens) {
    auto imp = impressao(DialogAnswer::Yes);
    // A request left at its defaults is not open, as when no view has been calculated; the command
    // stops with its message before asking or showing anything.
    PedidoImpressao p;
    const ResultadoImpressao r = imp.imprime(p);
    EXPECT_FALSE(r.impresso);
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_EQ(dialogos.texts()[0], kMsgAntesDeImprimir);
    EXPECT_EQ(mostrados, 0);
}

TEST_F(ImpressaoTest, DetailSignaturesAndFooterStampRenderToPdf) {
    for (const bool carimbo : {true, false}) {
        SCOPED_TRACE(carimbo);
        auto imp = impressao(DialogAnswer::Yes);
        // Starts at -1 because 0 is a valid code, the one used without an entity; a hook that was
        // never called can then not pass for entity 0.
        int entidadeAssinada = -1;
        imp.assinaturas = [&](int entidade) {
            entidadeAssinada = entidade;
            return LinhasAssinatura{{QStringLiteral("MARIA PREFEITA"), QStringLiteral("PREFEITA")},
                                    {},
                                    {QStringLiteral("JOSE CONTADOR"), QStringLiteral("CONTADOR CRC 1")}};
        };
        imp.rodape = [carimbo] {
            return carimbo ? QStringLiteral("13/12/2026 03:00:00  Usuário: TESTE") : QString();
        };
        PedidoImpressao p = pedido(3);
        // One value gives two results: the signatures are asked for as number 5, while the heading
        // prints the box as typed, UG:0005.
        p.caixaEntidade = QStringLiteral("0005");
        const ResultadoImpressao r = imp.imprime(p);
        ASSERT_TRUE(r.impresso);
        EXPECT_EQ(entidadeAssinada, 5);
        const QStringList& t = r.relatorio->textos();
        EXPECT_TRUE(t.contains(QStringLiteral("ALFA LTDA COD:1 TP:1 111")));
        EXPECT_TRUE(t.contains(QStringLiteral("BANCO:001 AG:1234-5 CONTA:56789-0")));
        EXPECT_TRUE(t.contains(QStringLiteral("(350,00)"))); // ALFA's opening, in parentheses
        EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
        EXPECT_TRUE(t.contains(QStringLiteral("CONTADOR CRC 1")));
        EXPECT_TRUE(t.contains(QStringLiteral("BALANCETE-ISOLADO")));
        EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA (UG:0005)")));
        EXPECT_TRUE(t.contains(QStringLiteral("Exercício: 2024")));
        // The same test for both runs of the loop: the stamp must be there when the footer hook
        // returns one and absent when the hook returns nothing.
        EXPECT_EQ(t.contains(QStringLiteral("13/12/2026 03:00:00  Usuário: TESTE")), carimbo);
        EXPECT_FALSE(t.contains(QStringLiteral("Anexos - Resolução nº 27/2016")));
        const QFileInfo pdf(pasta.filePath(QStringLiteral("balancete.pdf")));
        EXPECT_GT(pdf.size(), 1000);
        // Keeps a copy of the stamped PDF for viewing when the environment variable names a
        // folder. It is optional and decides nothing in the test.
        if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
            carimbo && !fotos.isEmpty() && QDir().mkpath(fotos)) {
            // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
            QFile::remove(QDir(fotos).filePath(QStringLiteral("balancete.pdf")));
            QFile::copy(pdf.filePath(), QDir(fotos).filePath(QStringLiteral("balancete.pdf")));
        }
        // The list grows with each run of the loop, so the last entry belongs to the print just
        // made.
        EXPECT_EQ(publicacoes.last(), QStringLiteral("BAL_VERIFIC"));
        EXPECT_EQ(r.publicacao->periodo, QStringLiteral("03-Março"));
        EXPECT_FALSE(r.anexo35);
        EXPECT_TRUE(r.anexo16.isEmpty());
    }
}

// Without a hook the print opens in the program's preview: maximised, the
// pages one under the other at 150 %.
TEST_F(ImpressaoTest, PreviewOpensAt150PerCentInContinuousPages) {
    auto imp = impressao(DialogAnswer::No);
    imp.mostra = nullptr;
    // Prepared outside the lambda, so that only the print itself runs while the preview is being
    // examined.
    const PedidoImpressao p = pedido(3);
    const test::PreviaVista v = test::examinarPrevia([&] { EXPECT_TRUE(imp.imprime(p).impresso); });
    EXPECT_TRUE(test::previaPadrao(v, 150));
}

TEST_F(ImpressaoTest, NoHidesTheDetailAndAPrefixHidesTheTotals) {
    auto imp = impressao(DialogAnswer::No);
    PedidoImpressao p = pedido(3);
    // pedido() has filled in the totals, and they still have to be missing from the report: with
    // an account prefix the lines are only part of the balancete.
    p.filtroConta = QStringLiteral("21");
    const ResultadoImpressao r = imp.imprime(p);
    ASSERT_TRUE(r.impresso);
    EXPECT_FALSE(r.relatorio->dados().mostraDetalhe);
    EXPECT_TRUE(r.relatorio->dados().detalhe.linhas.empty());
    EXPECT_FALSE(r.relatorio->dados().totais.has_value());
    EXPECT_FALSE(r.relatorio->textos().contains(QStringLiteral("ALFA LTDA COD:1 TP:1 111")));
    // The answer No reaches the global flag as well, so later requests for the detail also return
    // nothing.
    EXPECT_FALSE(DETALHA_CREDOR());
}

TEST_F(ImpressaoTest, AStaleDetailIsNeverPrinted) {
    auto imp = impressao(DialogAnswer::Yes);
    // Prints December first with the same command object, so that detail rows exist which a
    // careless second print could show again.
    ASSERT_FALSE(imp.imprime(pedido(12)).relatorio->dados().detalhe.linhas.empty());
    PedidoImpressao p = pedido(14); // calculated while the final launch exists
    db.exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE = 34;"));
    const ResultadoImpressao r = imp.imprime(p);
    // The lines were calculated while the launch still existed, so the print goes on, but the
    // detail is read anew at print time. It finds the launch gone, shows the warning and leaves
    // the detail empty.
    ASSERT_TRUE(r.impresso);
    EXPECT_TRUE(r.relatorio->dados().detalhe.linhas.empty());
    EXPECT_TRUE(dialogos.texts().contains(BalanceteCalculo::kMsgSemFinalizacao));
}

TEST_F(ImpressaoTest, TheLogoWhenTheClientShowsIt) {
    for (const char* mostra : {"S", "N"}) {
        SCOPED_TRACE(mostra);
        // Stores a 40 by 20 image together with the client's "show" setting. With "N" the image is
        // in the database all the same, so the missing logo comes from the setting.
        const QImage imagem =
            test::gravaLogo(db.connection(), QSize(40, 20), Qt::darkBlue, QString::fromLatin1(mostra));
        auto imp = impressao(DialogAnswer::No);
        const ResultadoImpressao r = imp.imprime(pedido(3));
        ASSERT_TRUE(r.impresso);
        const bool mostrado = QString::fromLatin1(mostra) == QLatin1String("S");
        EXPECT_EQ(r.relatorio->dados().logo.isNull(), !mostrado);
        if (mostrado) {
            EXPECT_EQ(r.relatorio->dados().logo.size(), imagem.size());
        }
    }
}

TEST_F(ImpressaoTest, SemesterLineOfAnEntityOfType8) {
    auto imp = impressao(DialogAnswer::No);
    // The semester depends on what the fixture records for entity 5: type 8 with final month 06.
    // Month 14 then gives "1º Semestre" in place of its own name.
    const ResultadoImpressao r = imp.imprime(pedido(14));
    EXPECT_EQ(r.relatorio->dados().linhaMes, QStringLiteral("1º Semestre"));
}

TEST_F(ImpressaoTest, MatoGrossoDoSulStoresTheAnexo35) {
    // The state is read from the client's record at print time, so it must be changed before
    // imprime() is called.
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'MS';"));
    auto imp = impressao(DialogAnswer::No);
    const ResultadoImpressao r = imp.imprime(pedido(15));
    EXPECT_TRUE(r.anexo35);
    // Kept for the comparison at the end: the size of entity 5's set must not change when the
    // joint view is stored.
    const auto linhas = leAnexo35(db.connection(), 5);
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front().numero, 1);
    EXPECT_FALSE(imp.imprime(pedido(3)).anexo35); // only for "Acumulado do Ano"
    // A joint view is stored under entity 0, beside entity 5's rows.
    PedidoImpressao conjunto = pedido(15);
    // Turns the isolated request into a joint one the way the window would: other type, empty
    // entity box, hidden panel. The lines stay as they are, since only the entity they are stored
    // under is under test.
    conjunto.tipo = Conjunto;
    conjunto.textoTipo = nomesTipos()[Conjunto];
    conjunto.caixaEntidade.clear();
    conjunto.painelEntidade = false;
    EXPECT_TRUE(imp.imprime(conjunto).anexo35);
    EXPECT_FALSE(leAnexo35(db.connection(), 0).empty());
    // Storing replaces rows by entity; if it cleared the whole table, entity 5's rows from the
    // first print would be gone here.
    EXPECT_EQ(leAnexo35(db.connection(), 5).size(), linhas.size());
}

// The Anexo 35 stored through the print's executor (the window's worker),
// with the worker held inside its commit and "Cancelar" pressed there
// (EscritaNoCommit.h): the print tells the Anexo stored only when the
// database holds it, and the cancel's one box otherwise; stopped, it asks
// nothing more of the database (no publication).
TEST_F(ImpressaoTest, Anexo35CancelledWhileItCommits) {
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'MS';"));
    QWidget janela;
    janela.show();
    // Declared after the window and before the command, so the command that uses it through its
    // executor is destroyed first and the window last.
    db::Execucao leituras;
    auto imp = impressao(DialogAnswer::No);
    // The worker receives the connection's parameters, not the connection itself, and opens its
    // own: a database connection is not shared between the two threads.
    imp.executor = voxa::ui::LeituraNoTrabalhador::executor(leituras, &janela, db.params());
    // Lives outside the lambda, so the result can still be examined when the cancelled print has
    // returned.
    ResultadoImpressao r;
    dialogos.clear();
    ASSERT_TRUE(test::cancelaNoCommit([&] { r = imp.imprime(pedido(15)); }));
    EXPECT_TRUE(r.impresso);
    // The cancel may arrive too late to stop the commit, so either outcome is accepted. The
    // database is asked which one happened, and the result, the boxes and the publications are
    // judged against that answer.
    const bool gravada = [&] {
        const test::PermiteNoTeste doTeste;
        return !leAnexo35(db.connection(), 5).empty();
    }();
    test::confereEscrita({gravada, r.anexo35, test::caixasSemPerguntas(dialogos)}, {});
    // Stored means the print ran on and published once; not stored means it stopped before
    // publishing.
    EXPECT_EQ(publicacoes, gravada ? QStringList{QStringLiteral("BAL_VERIFIC")} : QStringList{});
}

TEST_F(ImpressaoTest, PiauiHeadingAndAnexo16) {
    db.exec(QStringLiteral("UPDATE CADCLI SET EST = 'PI';"));
    auto imp = impressao(DialogAnswer::No);
    const ResultadoImpressao r = imp.imprime(pedido(3));
    ASSERT_TRUE(r.impresso);
    EXPECT_EQ(r.relatorio->dados().resolucao.value_or(QString()),
              QStringLiteral("Anexos - Resolução nº 27/2016"));
    // For Piauí the title also carries the entity's name; for the other states it ends at the
    // package, as in "BALANCETE-ISOLADO".
    EXPECT_EQ(r.relatorio->dados().titulo, QStringLiteral("BALANCETE-ISOLADO - PREFEITURA"));
    EXPECT_TRUE(r.relatorio->textos().contains(QStringLiteral("DEMONSTRATIVO ANALÍTICO")));
    // Month 3 gives the 03 in the name. The folder comes from the path code "AP" through the
    // fixture's caminho hook, whose closing slash corresponds to the one this text begins with.
    const QString esperado =
        pasta.filePath(QStringLiteral("AP")) + QStringLiteral("/PORTAL/PI/TCEPI_ANX16_03.PDF");
    EXPECT_EQ(r.anexo16, esperado);
    // The hook only records the path, so the file must have been written by the print before or
    // beside the publication. The print is thus expected to create the PORTAL/PI folders too.
    EXPECT_TRUE(QFile::exists(esperado));
    EXPECT_EQ(anexos16, QStringList{esperado});
}

} // namespace
