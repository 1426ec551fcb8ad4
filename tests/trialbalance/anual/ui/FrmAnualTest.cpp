// The yearly balances window driven offscreen on the fixture: the entity
// choice, the list that keeps the site items unticked, a whole run with
// "&Imprimir Balanços" afterwards, and the two prints rendered to PDF.
#include "trialbalance/anual/ui/FrmAnual.h"
#include "CancelamentoNasChamadas.h"
#include "ChecagemThreadDaJanela.h"
#include "CliqueAposSaida.h"
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"

#include "../FixtureAnual.h"
#include "ImpressoraGravadora.h"
#include "LogoCliente.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/TDM.h"
#include "generation/ui/RelatorioErros.h"
#include "gui/widgets/ImprimePdf.h"
#include "janelas/CampoEntidadeNaoConfirmado.h"
#include "trialbalance/anual/ui/RelatoriosAnuais.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <atomic>
#include <cstring>

using namespace voxa;
using namespace voxa::trialbalance::anual;
using namespace voxa::trialbalance::anual::ui;

namespace {

struct Janela {
    test::TestDatabase db =
        test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureAnual));
    QTemporaryDir dir;
    ScriptedDialogs dialogos;
    std::vector<ImpressaoLog::Linha> impresso;
    QStringList errosImpressos;
    generation::ui::CabecalhoErros cabecalhoErros;
    bool pesquisou = false;
    std::unique_ptr<TFrmAnual> w;

    Janela() {
        OpcoesAnual o;
        o.conexao = &db.connection();
        o.caminho = [this](const QString&, const QString& chave) {
            if (chave == QLatin1String("DIR2016")) return dir.path() + QLatin1Char('/');
            if (chave == QLatin1String("SIAFI_CODIGO"))
                return QStringLiteral("VILA DEMO").leftJustified(29, QLatin1Char(' ')) +
                       QStringLiteral("6291");
            return QString();
        };
        o.hoje = QDate(2017, 1, 15);
        o.pesquisaEntidade = [this](QWidget*) {
            pesquisou = true;
            return std::optional<std::pair<QString, QString>>{};
        };
        o.mostraRelatorio = [this](const std::vector<ImpressaoLog::Linha>& l) { impresso = l; };
        o.mostraErros = [this](generation::ui::RelatorioErros& r) {
            errosImpressos = r.linhas();
            cabecalhoErros = r.cabecalho();
        };
        w = std::make_unique<TFrmAnual>(std::move(o));
        w->show();
    }
    template <class T> T* filho(const char* nome) const {
        return w->findChild<T*>(QString::fromLatin1(nome));
    }
};

TEST(FrmAnual, EntityChoiceAndTheSiteItems) {
    Janela j;
    auto* combo = j.filho<QComboBox>("ComboTipo");
    combo->setCurrentIndex(0);
    // several entities to choose from: the edit shows, with the settings row's entity
    EXPECT_TRUE(j.filho<QFrame>("PnEntidade")->isVisible());
    EXPECT_EQ(j.w->ENTIDADE(), QStringLiteral("1"));
    EXPECT_EQ(j.filho<QLabel>("labelempresa")->text(), QStringLiteral("PREFEITURA MUNICIPAL"));

    auto* edit = j.filho<QLineEdit>("editempresa");
    edit->setText(QStringLiteral("4"));
    j.w->editempresaExit();
    EXPECT_EQ(j.w->ENTIDADE(), QStringLiteral("4"));
    EXPECT_EQ(j.filho<QLabel>("NENTIDADE")->text(), QStringLiteral("4 CAMARA MUNICIPAL"));
    // an entity that is not delivered opens the lookup and clears the choice
    edit->setText(QStringLiteral("2"));
    j.w->editempresaExit();
    EXPECT_TRUE(j.pesquisou);
    EXPECT_EQ(j.w->ENTIDADE(), QString());
    EXPECT_FALSE(j.filho<QFrame>("pnlNENTIDADE")->isVisible());

    combo->setCurrentIndex(1);
    EXPECT_EQ(j.w->ENTIDADE(), QString());

    auto* lista = j.filho<QListWidget>("CkAnual");
    lista->item(0)->setCheckState(Qt::Checked);
    lista->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(lista->item(i)->checkState(), Qt::Unchecked);
    EXPECT_EQ(j.dialogos.texts(),
              QStringList{QStringLiteral(
                  "Esta opção deve ser efetuada via Interação Direta efetuando Login no site do "
                  "Audesp!")});
}

// The entity typed, then a click on a command: an entity the window delivers
// lets the click act; one it does not opens the lookup, keeps the focus and
// the click does not act.
TEST(FrmAnual, AClickAfterTheEntityActsOnlyWhenTheEntityIsAccepted) {
    const struct {
        const char* codigo;
        bool aceito;
    } casos[] = {{"4", true}, {"2", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Janela j;
        ASSERT_TRUE(QTest::qWaitForWindowActive(j.w.get()));
        j.filho<QComboBox>("ComboTipo")->setCurrentIndex(0);
        const test::CliqueAposSaida r =
            test::clicaAposDigitar(*j.w, j.filho<QLineEdit>("editempresa"), QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.agiu, c.aceito);
        EXPECT_EQ(r.focoNoCampo, !c.aceito);
        EXPECT_EQ(j.pesquisou, !c.aceito);
    }
}

// The isolated package's entity field showing a code other than the
// window's entity (typed, the field not left), or none: "Gerar" refuses it
// with the one box before anything runs, and the window keeps its entity.
TEST(FrmAnual, GenerateRefusesAnEntityTheFieldDoesNotConfirm) {
    Janela j;
    j.filho<QComboBox>("ComboTipo")->setCurrentIndex(0);
    j.filho<QListWidget>("CkAnual")->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(j.w->ENTIDADE(), QStringLiteral("1"));
    auto* edit = j.filho<QLineEdit>("editempresa");
    for (const test::CampoNaoConfirmado& c : test::camposNaoConfirmados(QStringLiteral("4"))) {
        SCOPED_TRACE(c.digitado.toStdString());
        edit->setText(c.digitado);
        j.dialogos.clear();
        j.w->btngerarClick();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_EQ(j.dialogos.texts(), QStringList{c.caixa});
        EXPECT_EQ(j.filho<QTreeWidget>("lstArqs")->topLevelItemCount(), 0);
        EXPECT_TRUE(QDir(j.dir.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(j.w->ENTIDADE(), QStringLiteral("1"));
    }
}

TEST(FrmAnual, OnlySiteItemsTickedGenerateNothing) {
    Janela j;
    j.filho<QComboBox>("ComboTipo")->setCurrentIndex(1);
    j.filho<QListWidget>("CkAnual")->item(3)->setCheckState(Qt::Checked);
    j.dialogos.clear();
    j.w->btngerarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(j.dialogos.texts(),
              QStringList{QStringLiteral("Nenhuma opção foi selecionada para Geração do XML!!!")});
    EXPECT_TRUE(QDir(j.dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(FrmAnual, ARunLogsEveryValueAndPrintsTheLog) {
    Janela j;
    j.filho<QComboBox>("ComboTipo")->setCurrentIndex(0);
    j.filho<QListWidget>("CkAnual")->item(0)->setCheckState(Qt::Checked);
    j.w->btngerarClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(j.w->ultimoResultado().fim, FimAnual::Sucesso);
    EXPECT_TRUE(QFile::exists(j.dir.path() + QStringLiteral("/AUDESP_BALANCO_ISOLADO_2016.XML")));
    EXPECT_EQ(j.filho<QTreeWidget>("lstArqs")->topLevelItemCount(), 23);
    EXPECT_TRUE(j.filho<QPushButton>("btngerar")->isVisible());
    EXPECT_FALSE(j.filho<QPushButton>("RzBitbtn1")->isVisible());
    auto* imprimir = j.filho<QPushButton>("BtnImp");
    ASSERT_TRUE(imprimir->isVisible());

    // Pictures and the PDF go to $VOXA_SCREENSHOTS when that is set.
    const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
    const bool comFotos = !fotos.isEmpty() && QDir().mkpath(fotos);
    if (comFotos) j.w->grab().save(QDir(fotos).filePath(QStringLiteral("FrmAnual.png")));

    imprimir->click();
    ASSERT_EQ(j.impresso.size(), 22u); // every line but "Descritor"
    EXPECT_EQ(j.impresso.front().entidade, QStringLiteral("Entidade: PREFEITURA MUNICIPAL"));
    const QString pdf = j.dir.path() + QStringLiteral("/log.pdf");
    const auto linhas = j.impresso;
    EXPECT_TRUE(IMPRIME_PDF([&linhas](QPrinter& p) { EXPECT_EQ(imprimeLog(linhas, p), 1); },
                            QStringLiteral("PDF"), pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    if (comFotos) {
        QFile::remove(QDir(fotos).filePath(QStringLiteral("log.pdf")));
        QFile::copy(pdf, QDir(fotos).filePath(QStringLiteral("log.pdf")));
    }
}

// "Cancelar" once some of the balances' rows were written, or the run given
// up there: no file is put in place, and no row says it was generated.
TEST(FrmAnual, ARunStoppedBeforeItsFileShowsNoRowGenerated) {
    for (const bool abandona : {false, true}) {
        SCOPED_TRACE(abandona ? "given up" : "cancelled");
        Janela j;
        j.filho<QComboBox>("ComboTipo")->setCurrentIndex(0);
        j.filho<QListWidget>("CkAnual")->item(0)->setCheckState(Qt::Checked);
        {
            test::RetencaoNoPonto retencao("linha-dos-balancos", nullptr, 6);
            retencao.arma();
            j.w->btngerarClick();
            db::Execucao* run = j.w->execucao();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }, test::prazoDoTeste(60000)));
            if (abandona)
                run->abandona();
            else
                j.w->RzBitBtn1Click();
        }
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_FALSE(QFile::exists(j.dir.path() + QStringLiteral("/AUDESP_BALANCO_ISOLADO_2016.XML")));
        const auto* arquivos = j.filho<QTreeWidget>("lstArqs");
        ASSERT_GE(arquivos->topLevelItemCount(), 6);
        for (int i = 0; i < arquivos->topLevelItemCount(); ++i)
            EXPECT_EQ(arquivos->topLevelItem(i)->data(0, Qt::UserRole).toInt(),
                      static_cast<int>(EstadoLinha::DadosIncorretos))
                << qPrintable(arquivos->topLevelItem(i)->text(2));
    }
}

// "Cancelar" at each database call of a run's work, as the call starts (the
// data layer refuses it, the cancel being in) and once it is published (the
// cancel reaches the statement in the engine): whatever the moment, the run
// ends cancelled with the window's one box, "Operação Cancelada!!!", and no
// text of the data layer in a box or in the memo.
TEST(FrmAnual, ACancelAtAnyCallOfTheRunShowsItsOneBox) {
    Janela j;
    j.filho<QComboBox>("ComboTipo")->setCurrentIndex(1);
    j.filho<QListWidget>("CkAnual")->item(0)->setCheckState(Qt::Checked);
    const auto gera = [&] {
        j.w->btngerarClick();
        return j.w->execucao();
    };
    // The calls of the run's work: those before its file stands.
    std::atomic<int> iniciadas{0};
    std::atomic<bool> concluida{false};
    QThread* doTeste = QThread::currentThread();
    setPontoDeTesteHandler([&](const char* nome) {
        if (QThread::currentThread() == doTeste || concluida) return;
        if (std::strcmp(nome, "trabalho-concluido") == 0) concluida = true;
        if (std::strcmp(nome, "chamada-iniciando") == 0) ++iniciadas;
    });
    gera();
    ASSERT_TRUE(test::esperaFimDasExecucoes());
    setPontoDeTesteHandler({});
    ASSERT_TRUE(concluida);
    ASSERT_EQ(j.w->execucao()->fim(), db::Execucao::Fim::Sucesso)
        << qPrintable(j.dialogos.texts().join(u'|'));
    ASSERT_GT(iniciadas, 20);
    const QString arquivo = j.dir.path() + QStringLiteral("/AUDESP_BALANCO_CONJUNTO_2016.XML");
    // Its checks and first statements, then moments spread over the rest.
    for (const test::MomentoDoCancelamento& m : test::momentosDoCancelamento(iniciadas, 20, 16)) {
        QFile::remove(arquivo);
        test::cancelaNaChamada(
            m, gera, j.dialogos, [&] { return j.filho<QPlainTextEdit>("Memo1")->toPlainText(); },
            kCaixaDoCancelamento);
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(j.w->ultimoResultado().fim, FimAnual::Cancelado);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(FrmAnual, ImprimirErrosPrintsTheMemoUnderTheSettingsRow) {
    Janela j;
    j.w->adicionaLinhaMemo(QStringLiteral("ERRO: primeira"));
    j.w->adicionaLinhaMemo(QStringLiteral("ERRO: segunda"));
    auto* imprimir = j.filho<QPushButton>("BitBtn1");
    ASSERT_TRUE(imprimir);
    EXPECT_EQ(imprimir->text(), QStringLiteral("Imprimir Erros"));
    imprimir->click();
    EXPECT_EQ(j.errosImpressos,
              (QStringList{QStringLiteral("ERRO: primeira"), QStringLiteral("ERRO: segunda")}));
    EXPECT_EQ(j.cabecalhoErros.municipio, QStringLiteral("MUNICIPIO DE VILA DEMO"));
    EXPECT_EQ(j.cabecalhoErros.cnpj, QStringLiteral("12345678000199"));
    EXPECT_EQ(j.cabecalhoErros.endereco, QStringLiteral("RUA DA MATRIZ, 1"));
    EXPECT_FALSE(j.cabecalhoErros.mostraReferencia);
}

TEST(RelatorioAnexo13A, GroupLinesTotalsAndThePdf) {
    // The report's pieces read and printed by the test itself (no window
    // reads them on its thread).
    const test::PermiteNoTeste doTeste;
    test::TestDatabase db =
        test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureAnual));
    Anexo13A a(db.connection(), {.ano = 2016, .porCodigo = false, .entidade = 1, .codAudesp = 100});
    a.calcula();
    const std::vector<LinhaRelatorio13A> l = linhasAnexo13A(a.linhas(), a.titulos());
    QStringList titulos;
    for (const LinhaRelatorio13A& x : l)
        titulos << QString::number(x.nivel) + QLatin1Char(' ') + x.titulo;
    // N3 lines are left out under classes 3, 4 and 23
    EXPECT_EQ(titulos,
              (QStringList{
                  QStringLiteral("2 ATIVO NAO CIRCULANTE"), QStringLiteral("3 IMOBILIZADO"),
                  QStringLiteral("2 PASSIVO CIRCULANTE"), QStringLiteral("3 OBRIGACOES TRABALHISTAS"),
                  QStringLiteral("2 PASSIVO NAO CIRCULANTE"), QStringLiteral("3 OBRIGACOES A LONGO PRAZO"),
                  QStringLiteral("2 PATRIMONIO LIQUIDO"), QStringLiteral("2 VARIACAO PATRIMONIAL DIMINUTIVA"),
                  QStringLiteral("2 VARIACAO PATRIMONIAL AUMENTATIVA"), QStringLiteral("0 T O T A L")}));
    EXPECT_EQ(l.back().receita, Money::fromUnits(2212));
    EXPECT_EQ(l.back().despesa, Money::fromUnits(911));

    test::gravaLogo(db.connection(), QSize(40, 40), Qt::darkBlue);
    const CabecalhoAnexo c = cabecalhoAnexo(db.connection());
    EXPECT_EQ(c.nome, QStringLiteral("MUNICIPIO DE VILA DEMO"));
    EXPECT_EQ(c.endereco, QStringLiteral("RUA DA MATRIZ, 1"));
    EXPECT_EQ(c.cnpj, QStringLiteral("12345678000199"));
    EXPECT_EQ(c.exercicio, QStringLiteral("2016"));
    EXPECT_EQ(c.logo.size(), QSize(40, 40));
    const Assinaturas s{Assinatura{QStringLiteral("ANA PREFEITA"), QStringLiteral("PREFEITA"),
                                   QStringLiteral("111.111.111-11")},
                        Assinatura{QStringLiteral("BIA CONTADORA"), QStringLiteral("CONTADORA"),
                                   QStringLiteral("222.222.222-22")},
                        Assinatura{QStringLiteral("CAIO TESOUREIRO"), QStringLiteral("TESOUREIRO"),
                                   QStringLiteral("333.333.333-33")}};
    // the signature blocks of the entity's record
    DataPacket pacote = TDM::assinaturasVazias();
    std::vector<QVariant> registro(pacote.fields.size());
    registro[static_cast<std::size_t>(pacote.fieldIndex(QStringLiteral("NOME_CENTRO")))] =
        QStringLiteral("BIA CONTADORA");
    registro[static_cast<std::size_t>(pacote.fieldIndex(QStringLiteral("CPF_DIREITA")))] =
        QStringLiteral("333.333.333-33");
    pacote.appendRow(registro);
    const Assinaturas lidas = assinaturasDe(pacote, {0});
    EXPECT_EQ(lidas[1].nome, QStringLiteral("BIA CONTADORA"));
    EXPECT_EQ(lidas[2].cpf, QStringLiteral("333.333.333-33"));
    EXPECT_EQ(assinaturasDe(pacote, {})[1].nome, QString());

    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/anexo13a.pdf");
    int paginas = 0;
    EXPECT_TRUE(
        IMPRIME_PDF([&](QPrinter& p) { paginas = imprimeAnexo13A(a, c, s, p); }, QStringLiteral("PDF"), pdf));
    EXPECT_EQ(paginas, 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    // Read back: every amount in the Brazilian form, the totals among them,
    // with the logo and the three CPFs.
    test::ImpressoraGravadora gravada;
    EXPECT_EQ(imprimeAnexo13A(a, c, s, gravada), 1);
    const QRegularExpression brasileiro(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    const QRegularExpression numero(QStringLiteral("^-?[\\d.,]*[.,]\\d{2}$"));
    int valores = 0;
    for (const QString& t : gravada.textosDaPagina(0)) {
        if (!numero.match(t).hasMatch()) continue;
        ++valores;
        EXPECT_TRUE(brasileiro.match(t).hasMatch()) << t.toStdString();
    }
    EXPECT_EQ(valores, 4 * static_cast<int>(l.size()));
    EXPECT_TRUE(gravada.contem(QStringLiteral("2.212,00")));
    EXPECT_TRUE(gravada.contem(QStringLiteral("911,00")));
    for (const Assinatura& x : s)
        EXPECT_TRUE(gravada.contem(x.cpf));
    ASSERT_EQ(gravada.imagens().size(), 1u);

    if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !fotos.isEmpty() && QDir().mkpath(fotos)) {
        QFile::remove(QDir(fotos).filePath(QStringLiteral("anexo13a.pdf")));
        QFile::copy(pdf, QDir(fotos).filePath(QStringLiteral("anexo13a.pdf")));
    }
}

} // namespace
