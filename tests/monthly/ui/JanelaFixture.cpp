// The demo municipality and the main window of the monthly window's tests.
#include "JanelaFixture.h"

#include "ChecagemThreadDaJanela.h"

#include "DemoTemplate.h"
#include "EsperaExecucao.h"
#include "janelas/AteOFim.h"

#include "../ArquivoDaParte.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace voxa::monthly::test {

namespace {

// The suites share this one description; each gets its own copy of it in a temporary folder, made
// in SetUpTestSuite.
const voxa::test::DemoTemplate kDemo({.year = 2024, .entries = 400});

} // namespace

// True makes SetUp leave DM null and feed the window from `fonte`. Being static, the value carries
// over from test to test until it is changed.
bool JanelaFixture::semBanco_ = false;
QTemporaryDir* JanelaFixture::dir_ = nullptr;
demo::DemoLayout JanelaFixture::layout_;
// Shared by the tests of a suite, so a change that one test commits is still there for the next,
// except the DESCRITOR rows SetUp deletes.
TDM* JanelaFixture::tdm_ = nullptr;

// The order matters: the data module reads its settings from the copied folder, so the copy must
// exist first. `d` collects the dialog texts raised meanwhile, and a failed start prints them.
void JanelaFixture::SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    layout_ = kDemo.copyTo(dir_->path());
    QDir().mkpath(layout_.outputDir);
    ScriptedDialogs d;
    tdm_ = new TDM(TDM::Opcoes{.pastaIni = layout_.root});
    ASSERT_EQ(tdm_->DataModuleCreate(), TDM::Inicio::Ok) << qPrintable(d.texts().join(QLatin1Char('|')));
}

// The data module goes before the folder, because the QTemporaryDir destructor deletes the files
// the module was opened from.
void JanelaFixture::TearDownTestSuite() {
    delete tdm_;
    tdm_ = nullptr;
    delete dir_;
    dir_ = nullptr;
}

void JanelaFixture::SetUp() {
    if (semBanco_) {
        DM = nullptr;
        opcoes.fonte = &fonte;
    } else {
        ASSERT_NE(tdm_, nullptr);
        DM = tdm_;
        // The deliveries of earlier tests go; the consortium's loaded files
        // stay, as the demo has them.
        exec(QStringLiteral(
            "DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA IN (SELECT EMPRESA FROM TABEMPRESA WHERE "
            "GERA_AUDESP = 'S')"));
    }
    // The secondary windows are replaced by entries in `chamadas`, so a test can check which one
    // was asked for, and with what arguments, without any opening.
    opcoes.janelas.contaConciliacao = [this](QWidget*, const QString& e, const QString& m) {
        chamadas << QStringLiteral("TFrmContaConciliacao ") + e + QLatin1Char(' ') + m;
    };
    opcoes.janelas.rirpp = [this](QWidget*) { chamadas << QStringLiteral("TFrmRIRPP"); };
    opcoes.janelas.reenvio = [this](QWidget*) { chamadas << QStringLiteral("TfrmReenvio"); };
    opcoes.janelas.reenvioEntidade = [this](QWidget*) { chamadas << QStringLiteral("TFrmReenvioEntidade"); };
    opcoes.janelas.carregaXml = [this](QWidget*) { chamadas << QStringLiteral("TFrmCarregaXML"); };
    opcoes.instalaPartes = [this](PartesMensais& p) {
        auto parte = [this](const QString& nome, TdmMensais& m) {
            chamadas << nome;
            m.alteraLabel(nome);
            m.incrementaProgressBar(Barra::Progresso, 3);
            m.Insere(QStringLiteral("Seção ") + nome);
            // The hook runs after the part's own line and before the memo check below, so error
            // lines it adds keep the file from being written.
            if (durante) durante(nome, m);
            // A part whose records hold an error line writes no file.
            if (m.MemoVazio() && salvaArquivoDaParte(m, nome)) m.alteraStatusXML(EstadoArquivo::Gerado);
        };
        // `parte` is captured by value because it is a local of instalaPartes, gone by the time
        // the run calls the parts.
        p.cadastros = [parte](const ContextoExecucao&, TdmMensais& m, const QString& r) {
            parte(QStringLiteral("cadastros ") + r, m);
        };
        p.ContasContabeis = [parte](const ContextoExecucao&, TdmMensais& m) {
            parte(QStringLiteral("ContasContabeis"), m);
        };
        p.contasCorrentes = [parte](const ContextoExecucao&, TdmMensais& m) {
            parte(QStringLiteral("contasCorrentes"), m);
        };
        p.Conciliacao = [parte](const ContextoExecucao&, TdmMensais& m, const QDate& d) {
            // The date becomes part of the recorded name: 31 January 2024 gives "Conciliacao
            // 31.01.2024".
            parte(QStringLiteral("Conciliacao ") + d.toString(QStringLiteral("dd.MM.yyyy")), m);
        };
        p.FundoInvestCad = [parte](const ContextoExecucao&, TdmMensais& m) {
            parte(QStringLiteral("FundoInvestCad"), m);
        };
        p.FundoInvestMov = [parte](const ContextoExecucao&, TdmMensais& m) {
            parte(QStringLiteral("FundoInvestMov"), m);
        };
    };
    opcoes.pesquisaEntidade = [this](QWidget*) -> std::optional<EntidadeTela> {
        chamadas << QStringLiteral("TFrmPesquisaEmpresa");
        // An empty result stands for a search closed without choosing an entity.
        return std::nullopt;
    };
}

void JanelaFixture::TearDown() {
    // The windows are destroyed while DM is still set. The module itself belongs to the suite and
    // is not deleted here.
    principal.reset();
    DM = nullptr;
}

// The main window is built on the first call only. Set `opcoes` before calling, since the monthly
// window is constructed from it.
ui::Tfrmmensais* JanelaFixture::abre() {
    if (!principal) {
        voxa::ui::PrincipalOpcoes o;
        o.depurador = false;
        o.argumentos = {QStringLiteral("voxa_audesp")};
        // No host answers here: a test that shows the main window does not wait for one.
        o.esperaHostMs = 200;
        o.janelas.mensais = [this] { return static_cast<QWidget*>(new ui::Tfrmmensais(opcoes)); };
        principal = std::make_unique<voxa::ui::TFrmPrincipalAudesp>(std::move(o));
    }
    principal->BTNMOVIMENTOSClick();
    ui::Tfrmmensais* j = janela();
    // The main window is not shown, so the window's showing is run here.
    j->FormShow();
    j->FormActivate();
    return j;
}

ui::Tfrmmensais* JanelaFixture::janela() const {
    // Null before abre, and also when the current child is another kind of window.
    return principal ? qobject_cast<ui::Tfrmmensais*>(principal->filhoAtual()) : nullptr;
}

QToolButton* JanelaFixture::botaoPrincipal(const char* nome) const {
    return principal->findChild<QToolButton*>(QString::fromLatin1(nome));
}

QListWidget* JanelaFixture::lista() const {
    return controle<QListWidget>("RzCheckList1");
}

void JanelaFixture::escolhe(int tipo, int mes) {
    controle<QComboBox>("COMBOTIPO")->setCurrentIndex(tipo);
    // Months count from 1 and the combo from 0, so March is index 2. Choosing the index already
    // current emits no change signal.
    controle<QComboBox>("RzMes")->setCurrentIndex(mes - 1);
}

void JanelaFixture::marca(int item, bool m) {
    QListWidgetItem* i = lista()->item(item);
    ASSERT_TRUE(i->flags().testFlag(Qt::ItemIsEnabled)) << "item " << item << " desabilitado";
    i->setCheckState(m ? Qt::Checked : Qt::Unchecked);
    // Setting the check state from code is not a click, so the click handler is called by hand.
    janela()->RzCheckList1Click();
}

bool JanelaFixture::marcado(int item) const {
    return lista()->item(item)->checkState() == Qt::Checked;
}

bool JanelaFixture::habilitado(int item) const {
    return lista()->item(item)->flags().testFlag(Qt::ItemIsEnabled);
}

bool JanelaFixture::visivel(const char* nome) const {
    QWidget* w = janela()->findChild<QWidget*>(QString::fromLatin1(nome));
    // The main window is never shown, so isVisible would be false throughout; isVisibleTo tells
    // whether the control would appear along with its window.
    return w && w->isVisibleTo(janela());
}

void JanelaFixture::gerar() {
    controle<QPushButton>("btngerar")->click();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes()) << "the run did not end";
}

bool JanelaFixture::gerarAteOFim() {
    return voxa::test::executaAteOFim(controle<QPushButton>("btngerar"), [this] { return janela()->emExecucao(); });
}

db::Value JanelaFixture::scalar(const QString& sql, const std::vector<db::Value>& params) {
    const voxa::test::PermiteNoTeste doTeste;
    db::Transaction tx(tdm_->Conexao);
    return tx.scalar(sql, params);
}

// Each call commits its own transaction, so in a list of statements those before a failing one
// remain applied.
void JanelaFixture::exec(const QString& sql, const std::vector<db::Value>& params) {
    const voxa::test::PermiteNoTeste doTeste;
    db::Transaction tx(tdm_->Conexao);
    tx.execute(sql, params);
    tx.commit();
}

} // namespace voxa::monthly::test
