// Every window the program opens, opened on the demo municipality as the
// program opens it (the main window's children from the program's registry
// of windows inside the main window, the dialogs over it), on a 1024 × 768
// screen whose window system hands a window back the size it was created
// with while the window does its first work (a read behind the wait window,
// a box), as a screen without a window manager does: each window opens at
// least at the minimum its form asks, and that minimum fits the screen.
// Pictures of the windows go to $VOXA_SCREENSHOTS when that is set.
#include "DemoUi.h"
#include "HostThread.h"
#include "janelas/SemGerenciadorDeJanelas.h"

#include "EsperaExecucao.h"
#include "app/AjudaPath.h"
#include "app/ExportaEntidade.h"
#include "app/JanelasDosModulos.h"
#include "app/ParametrosAudespForm.h"
#include "app/PrincipalAudesp.h"
#include "app/logic/TdmStartupData.h"
#include "core/db/Execucao.h"
#include "core/session/TDM.h"
#include "gui/PesquisaEmpresa.h"
#include "import/ui/FrmCarregaXML.h"
#include "lookups/Cadastros.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "monthly/reenvio/ui/FrmReenvio.h"
#include "monthly/reenvio/ui/FrmReenvioEntidade.h"
#include "monthly/reenvio/ui/FrmRelacionaReenvio.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmContaConciliacao.h"
#include "monthly/ui/FrmLocFundoInvest.h"
#include "monthly/ui/FrmLocFundoInvestMov.h"
#include "monthly/ui/FrmRIRPP.h"
#include "planning/ui/FrmCadLegis.h"
#include "planning/ui/FrmCadPlanej.h"
#include "planning/ui/FrmPesquisaPlanejamento.h"
#include "planning/ui/FrmVisualizaPlanejamento.h"
#include "procurement/selecao/ui/FrmSelecaoLicit.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"
#include "trialbalance/razao/FrmRazao.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/LocalizaBalco.h"
#include "trialbalance/ui/LocalizaEmpGrupo.h"

#include <QDialog>
#include <QMdiArea>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// The demo municipality and the main window over it, as the program shows
// them, for the whole suite: the windows only read.
class Programa {
public:
    Programa()
        : dados_(demo_.dm()) {
        const PermiteNoTeste doTeste;
        ui::PrincipalOpcoes o;
        o.dados = &dados_;
        o.servidorHost = host_.name();
        o.esperaHostMs = 5000;
        o.argumentos = {u"voxa_audesp"_s};
        o.abrirUrl = [](const QUrl&) {};
        o.iniciarPrograma = [](const QString&, const QString&) { return true; };
        o.depurador = false;
        o.janelas = app::janelasDosModulos();
        principal_ = std::make_unique<ui::TFrmPrincipalAudesp>(std::move(o));
        principal_->showMaximized();
    }
    DemoUi& demo() { return demo_; }
    TDM& dm() { return demo_.dm(); }
    ui::TFrmPrincipalAudesp& principal() { return *principal_; }

private:
    DemoUi demo_;
    HostThread host_;
    mainwin::TdmStartupData dados_;
    std::unique_ptr<ui::TFrmPrincipalAudesp> principal_;
};

// A window of the program: `abre` opens it as the program does, over `p`'s
// main window, and answers it (a dialog the caller owns; a child of the main
// window stays the main window's).
struct Janela {
    const char* nome;
    std::function<QWidget*(Programa& p)> abre;
    bool filho = false; // a child of the main window (its registry)
    // Its first work (a read, a box) runs as it shows: the window system
    // hands it the size of its creation meanwhile.
    bool trabalhaAoExibir = false;
};

void PrintTo(const Janela& j, std::ostream* os) {
    *os << j.nome;
}

// A child of the main window, opened by its command.
Janela filho(const char* nome, std::function<QWidget*()> ui::Janelas::*criador) {
    return {nome,
            [criador](Programa& p) {
                p.principal().AbreForm(app::janelasDosModulos().*criador);
                return p.principal().filhoAtual();
            },
            true};
}

std::vector<Janela> janelasDoPrograma() {
    using namespace voxa::monthly::ui;
    const auto con = [](Programa& p) -> db::Connection& { return p.dm().Conexao; };
    const auto dono = [](Programa& p) -> QWidget* { return &p.principal(); };
    return {
        filho("Config. Iniciais", &ui::Janelas::config),
        filho("Peças do Planejamento", &ui::Janelas::planejamento),
        filho("Movimentos Contábeis", &ui::Janelas::mensais),
        filho("Licitações", &ui::Janelas::licitacao),
        {"Abrir Arq. XML", [=](Programa& p) { return app::janelasDosModulos().xmlEdit(dono(p)); }},
        {"Atualizar prefixos", [=](Programa& p) { return app::janelasDosModulos().prefixos(dono(p)); }},
        {"Parâmetros do Audesp", [=](Programa& p) { return new ui::TFrmParametrosAudesp(p.dm(), dono(p)); },
         false, true},
        {"Exportar entidades", [=](Programa& p) { return new ui::TFrmExportaEntidade(con(p), dono(p)); }},
        {"Ajuda do coletor", [=](Programa& p) { return new ui::TFrmAjudaPath(dono(p)); }},
        {"Ajuda dos parâmetros", [=](Programa& p) { return new ui::TFrmAjudaParametros(dono(p)); }},
        {"Pesquisa de Entidades", [=](Programa& p) { return new ui::TFrmPesquisaEmpresa(con(p), dono(p)); }},
        {"Assinaturas",
         [=](Programa& p) {
             return new trialbalance::assinaturas::TFDefineAssina(con(p), dono(p),
                                                                  p.demo().pasta(u"assinaturas.xml"_s));
         },
         false, true},
        {"Cadastro de Fundos", [=](Programa& p) { return new TFrmCadFundoInv(con(p), dono(p)); }, false,
         true},
        {"Fundo de Investimento", [=](Programa& p) { return new TFrmRIRPP(con(p), dono(p)); }},
        {"Localiza fundo", [=](Programa& p) { return new TFrmLocFundoInvest(con(p), dono(p)); }},
        {"Localiza movimento de fundo",
         [=](Programa& p) { return new TFrmLocFundoInvestMov(con(p), dono(p)); }},
        {"Contas conciliadas", [=](Programa& p) { return new TFrmContaConciliacao(con(p), dono(p)); }},
        {"Reenvio",
         [=](Programa& p) {
             return new monthly::reenvio::ui::TfrmReenvio(
                 con(p), [](int, QWidget*) { return std::optional<monthly::reenvio::ChaveReenvio>(); },
                 dono(p));
         }},
        {"Reenvio da entidade",
         [=](Programa& p) {
             return new monthly::reenvio::ui::TFrmReenvioEntidade(con(p), p.demo().layout().audespIni,
                                                                  dono(p));
         }},
        {"Relaciona reenvio",
         [=](Programa& p) { return new monthly::reenvio::ui::TFrmRelacionaReenvio(con(p), dono(p)); }},
        {"Pesquisa de fornecedores",
         [=](Programa& p) {
             return new pesquisas::ui::TFrmPesquisaCadastro(con(p), pesquisas::Fornecedores, {}, dono(p));
         }},
        {"Pesquisa de históricos",
         [=](Programa& p) {
             return new pesquisas::ui::TFrmPesquisaCadastro(con(p), pesquisas::Historico, {}, dono(p));
         }},
        {"Legislação", [=](Programa& p) { return new planning::ui::FrmCadLegis(con(p), dono(p)); }, false,
         true},
        {"Cadastro do planejamento",
         [=](Programa& p) { return new planning::ui::FrmCadPlanej(con(p), {}, dono(p)); }},
        {"Pesquisa do planejamento",
         [=](Programa& p) {
             return new planning::ui::FrmPesquisaPlanejamento(
                 con(p), planning::reenvio::TipoPesquisa::Programas, dono(p));
         }},
        {"Visualiza planejamento",
         [=](Programa& p) { return new planning::ui::FrmVisualizaPlanejamento({}, dono(p)); }},
        {"Seleção de licitações",
         [=](Programa& p) {
             return new procurement::selecao::ui::TFrmSelecaoLicit(con(p), 1, false, dono(p));
         }},
        {"Balancete",
         [=](Programa& p) {
             auto* j = new trialbalance::ui::TfrmBalanceteAUDESP(con(p), dono(p));
             j->perguntaAbertura = [] { return trialbalance::EscolhaAbertura::Xml; };
             return j;
         }},
        {"Localiza conta",
         [=](Programa& p) {
             return new trialbalance::ui::Tfrmlocalizabalco(con(p), &p.dm().ConexaoPCASP, dono(p));
         }},
        {"Grupo de entidades",
         [=](Programa& p) { return new trialbalance::ui::TFLocalizaEmpGrupo(con(p), dono(p)); }},
        {"Detalhar conta no balancete",
         [=](Programa& p) {
             return new trialbalance::impressao::TFrmBalanceteDetalha(con(p), u"SP"_s, dono(p));
         }},
        {"Razão", [=](Programa& p) { return new trialbalance::razao::TFrmRazao(con(p), dono(p)); }},
        {"Carregar XML das Entidades",
         [=](Programa& p) { return new importacao::ui::TFrmCarregaXML({}, dono(p)); }},
    };
}

class TamanhoDasJanelas : public ::testing::TestWithParam<Janela> {
protected:
    // The main window as well opens on that screen.
    static void SetUpTestSuite() {
        semGerenciador_ = new SemGerenciadorDeJanelas;
        programa_ = new Programa;
    }
    static void TearDownTestSuite() {
        delete programa_;
        programa_ = nullptr;
        delete semGerenciador_;
        semGerenciador_ = nullptr;
    }
    static SemGerenciadorDeJanelas* semGerenciador_;
    static Programa* programa_;
};
SemGerenciadorDeJanelas* TamanhoDasJanelas::semGerenciador_ = nullptr;
Programa* TamanhoDasJanelas::programa_ = nullptr;

TEST_P(TamanhoDasJanelas, AbreAoMenosNoTamanhoDoFormulario) {
    const Janela& j = GetParam();
    Programa& p = *programa_;
    ASSERT_TRUE(p.principal().isVisible());
    const int avisadas = semGerenciador_->avisadas();
    std::unique_ptr<QWidget> dialogo;
    QWidget* janela = nullptr;
    {
        const PermiteNoTeste doTeste;
        janela = j.abre(p);
        ASSERT_NE(janela, nullptr);
        if (!j.filho) {
            dialogo.reset(janela);
            janela->show();
        }
    }
    // Its first work done, the window on screen.
    ASSERT_TRUE(ate(
        [&] {
            return db::Execucao::ativas().isEmpty() && janela->isVisible() &&
                   janela->window()->windowHandle() && janela->window()->windowHandle()->isVisible();
        },
        prazoDoTeste(120000)));
    QCoreApplication::processEvents();
    if (j.trabalhaAoExibir) {
        EXPECT_GT(semGerenciador_->avisadas(), avisadas) << j.nome;
    }
    const QSize minimo = janela->minimumSizeHint();
    EXPECT_GE(janela->width(), minimo.width()) << j.nome;
    EXPECT_GE(janela->height(), minimo.height()) << j.nome;
    // The form fits the screen.
    const QRect tela = janela->screen()->availableGeometry();
    EXPECT_LE(minimo.width(), tela.width()) << j.nome;
    EXPECT_LE(minimo.height(), tela.height()) << j.nome;
    if (j.filho) {
        // Whole within the main window's area of children.
        QWidget* area = p.principal().mdiArea()->viewport();
        const QRect naArea(janela->mapTo(area, QPoint(0, 0)), janela->size());
        EXPECT_TRUE(area->rect().contains(naArea))
            << j.nome << ": " << naArea.width() << "x" << naArea.height() << " in " << area->width() << "x"
            << area->height();
    }
    if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !fotos.isEmpty() && QDir().mkpath(fotos))
        janela->grab().save(QDir(fotos).filePath(u"janela_%1.png"_s.arg(
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .section(u'/', -1))));
    if (dialogo) dialogo->close();
}

INSTANTIATE_TEST_SUITE_P(Programa, TamanhoDasJanelas, ::testing::ValuesIn(janelasDoPrograma()),
                         [](const ::testing::TestParamInfo<Janela>& linha) {
                             QString nome = QString::fromUtf8(linha.param.nome);
                             QString r;
                             for (const QChar c : nome.normalized(QString::NormalizationForm_D))
                                 if (c.isLetterOrNumber() && c.unicode() < 128) r += c;
                             return r.toStdString();
                         });

} // namespace
} // namespace voxa::test
