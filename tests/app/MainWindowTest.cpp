// The main window driven as the user does, on a 1024 × 768 screen: the
// start through the host (or without it), its groups, buttons and captions,
// the purchases start, the one-child rule with the exit button's caption,
// the XML viewer, the "Contas Anuais" warning, the collector, the PPA-cycle
// flow and the box of what the start settled.
#include "ChecagemThreadDaJanela.h"
#include "HostThread.h"
#include "PastaDoProcesso.h"
#include "app/PrincipalAudesp.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/writer/Sistema.h"
#include "generation/AvisosExecucao.h"
#include "gui/AvisoExecucao.h"
#include "gui/QtDialogs.h"
#include "janelas/TeclasDeAntes.h"
#include "janelas/Tela1024x768.h"
#include "janelas/TextosInteiros.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <utility>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace voxa;
using namespace voxa::ui;

namespace {

class FakeData : public mainwin::StartupData {
public:
    int script = 10400;
    mainwin::ClientInfo cliente{QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("2018"),
                                QStringLiteral("12.345.678/0001-90"), 4};
    int errosReset = 0;
    bool lancar = false;
    QList<int> resets;
    bool fechada = false;
    QStringList acertados;
    int ditos = 0; // the user closed the box of acertados

    int pcaspVersion() override { return 240; }
    mainwin::ClientInfo client() override { return cliente; }
    void ensureCourtChart() override {}
    int scriptNumber() override { return script; }
    void closeMainConnection() override { fechada = true; }
    int resetPpaCycle(int ciclo) override {
        resets << ciclo;
        if (lancar) throw std::runtime_error("falha simulada");
        if (errosReset == 0) cliente.cicloPpa = ciclo;
        return errosReset;
    }
    QStringList settledOutcomes() override { return std::exchange(acertados, {}); }
    void settledOutcomesTold() override { ++ditos; }
};

// A module window of the test: only its caption.
QWidget* janelaModulo(const QString& titulo) {
    auto* w = new QWidget;
    w->setWindowTitle(titulo);
    return w;
}

struct Janela {
    explicit Janela(const QString& servidor, QStringList args = {}, mainwin::StartupData* dados = nullptr) {
        PrincipalOpcoes o;
        o.dados = dados;
        o.servidorHost = servidor;
        o.esperaHostMs = 3000;
        o.argumentos = args.isEmpty() ? QStringList{QStringLiteral("voxa_audesp")} : args;
        o.abrirUrl = [this](const QUrl& u) { urls << u; };
        o.iniciarPrograma = [this](const QString& p, const QString& pasta) {
            programas << p + QLatin1Char('|') + pasta;
            return true;
        };
        o.caminhoAudespIni = [this] { return ini; };
        o.depurador = false;
        o.aoFechar = [this](bool fecha) { fechos << fecha; };
        o.janelas.planejamento = [] { return janelaModulo(QStringLiteral("Peças do Planejamento")); };
        o.janelas.mensais = [] { return janelaModulo(QStringLiteral("Movimentos Contábeis")); };
        o.janelas.licitacao = [] { return janelaModulo(QStringLiteral("Gerar Arquivos XML - Licitação")); };
        o.janelas.xmlEdit = [](QWidget* dono) {
            auto* d = new QDialog(dono);
            d->setWindowTitle(QStringLiteral("Editor de Xml"));
            return d;
        };
        w = std::make_unique<TFrmPrincipalAudesp>(std::move(o));
        encerrar = std::make_unique<QSignalSpy>(w.get(), &TFrmPrincipalAudesp::encerrarPrograma);
    }
    template <class T> T* find(const char* nome) const { return w->findChild<T*>(QString::fromLatin1(nome)); }
    QString sair() const { return find<QPushButton>("BTNSAIR")->text(); }
    void clicar(const char* nome) const { find<QAbstractButton>(nome)->click(); }

    std::unique_ptr<TFrmPrincipalAudesp> w;
    std::unique_ptr<QSignalSpy> encerrar;
    QList<QUrl> urls;
    QStringList programas;
    QString ini;
    QList<bool> fechos; // the program's end bounded (true), called off (false)
};

// A child that refuses to close, as the monthly window does during a run.
class FilhoRecusa : public QWidget {
public:
    bool recusar = true;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (recusar)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

// Whether the icon draws anything (not the transparent stand-in a button
// holds until its icon comes).
bool desenhado(const QIcon& icone) {
    const QImage img = icone.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return true;
    return false;
}

} // namespace

TEST(MainWindow, WithoutHostTheModuleShowsTheMessagesAndEnds) {
    ScriptedDialogs dialogs;
    Janela j(test::uniqueServerName());
    j.w->show();
    EXPECT_EQ(j.encerrar->count(), 1);
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList{QStringLiteral(
                         "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"),
                     QStringLiteral("Usuário não tem permissão para abrir o Módulo!!!")}));
    QApplication::processEvents();
    EXPECT_FALSE(j.w->isVisible());
}

TEST(MainWindow, RefusingHostEndsTheModule) {
    handshake::HostSettings s;
    s.permissao = QStringLiteral("F");
    test::HostThread host(s);
    ScriptedDialogs dialogs;
    FakeData dados;
    Janela j(host.name(), {}, &dados);
    j.w->show();
    EXPECT_EQ(j.encerrar->count(), 1);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Usuário não tem permissão para abrir o Módulo!!!")});
}

TEST(MainWindow, OpensWithEveryGroupButtonAndCaption) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    FakeData dados;
    Janela j(host.name(), {}, &dados);
    j.w->show();
    EXPECT_EQ(j.encerrar->count(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(j.w->CNPJ_CLIENTE(), QStringLiteral("12.345.678/0001-90"));
    EXPECT_TRUE(
        j.w->windowTitle().startsWith(QStringLiteral("VOXA 8.0 - MÓDULO AUDESP(2017) - Atualizado dia ")));
    EXPECT_TRUE(j.w->windowTitle().endsWith(QStringLiteral(" - Versão : ") + VERSAO_EXE(QString())));

    auto* barra = j.find<QToolBox>("RzGroupBar");
    ASSERT_NE(barra, nullptr);
    const QStringList grupos{QStringLiteral("Configurações"), QStringLiteral("Gerar arquivos XML"),
                             QStringLiteral("Visualizar XML"), QStringLiteral("Coletor AUDESP"),
                             QStringLiteral("Situação do Envio")};
    ASSERT_EQ(barra->count(), grupos.size());
    for (int i = 0; i < grupos.size(); ++i)
        EXPECT_EQ(barra->itemText(i), grupos[i]);

    const struct {
        const char* nome;
        const char* texto;
        int grupo;
    } botoes[] = {
        {"BTNCONFIG", "Config. Iniciais", 0},   {"BTNPLANEJAMENTO", "Planejamento", 1},
        {"BTNMOVIMENTOS", "Mov. Contabeis", 1}, {"btnlicit", "Licitações", 1},
        {"SpeedButton4", "Contas Anuais", 1},   {"SpeedButton1", "Abrir Arq. XML", 2},
        {"SpeedButton2", "Coletor Audesp", 3},  {"SpeedButton3", "Site Audesp", 4},
    };
    for (const auto& b : botoes) {
        auto* botao = j.find<QToolButton>(b.nome);
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), QString::fromUtf8(b.texto));
        EXPECT_EQ(botao->parentWidget(), barra->widget(b.grupo)) << b.nome;
        EXPECT_TRUE(botao->isEnabled());
    }
    EXPECT_EQ(j.sair(), QStringLiteral("Sair"));
    EXPECT_EQ(j.find<QPushButton>("SpeedButton5")->text(), QStringLiteral("Instruções p/ 2017"));
    EXPECT_EQ(j.find<QPushButton>("SpeedButton5")->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
    EXPECT_EQ(j.find<QPushButton>("btnXSD")->toolTip(), QStringLiteral("Opção para modo Debug"));
    EXPECT_FALSE(j.find<QPushButton>("btnXSD")->isVisible());
    EXPECT_EQ(j.find<QLabel>("StatusCliente")->text(), QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(j.find<QLabel>("StatusAno")->text(), QStringLiteral("Exercício: 2018"));
    EXPECT_EQ(j.find<QLabel>("StatusVersao")->text(), QStringLiteral("Versão: ") + VERSAO_EXE(QString()));
    EXPECT_FALSE(j.find<QLabel>("RzClockStatus1")->text().isEmpty());

    // The court's pages.
    auto* site = j.find<QMenu>("pop_site");
    ASSERT_NE(site, nullptr);
    QStringList visiveis;
    for (QAction* a : site->actions())
        if (a->isVisible()) visiveis << a->text();
    EXPECT_EQ(visiveis, QStringList{QStringLiteral("Ambiente de Produção")});
    j.w->AmbienteOficial1Click();
    j.clicar("SpeedButton5");
    ASSERT_EQ(j.urls.size(), 2);
    EXPECT_EQ(j.urls[0].path(), QStringLiteral("/cas-server/login"));
    EXPECT_TRUE(j.urls[0]
                    .toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("?service=https%3A%2F%2F") + j.urls[0].host() +
                              QStringLiteral("%2FPortal/j_spring_cas_security_check")))
        << j.urls[0].toString(QUrl::FullyEncoded).toStdString();
    EXPECT_EQ(j.urls[1].path(), QStringLiteral("/audesp/"));
}

// The side bar's buttons show their icons whenever their page is open: the
// open page's at once, another page's as soon as it is opened, with the size
// of a button made with its icon.
// The program builds the window while the databases attach and gives it
// its data afterwards: the status bar and the first showing's checks then
// read the data as when given at creation.
TEST(MainWindow, DataGivenAfterTheWindowIsBuilt) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    FakeData dados;
    dados.script = 6781;
    Janela j(host.name());
    EXPECT_TRUE(j.find<QLabel>("StatusCliente")->text().isEmpty());
    j.w->usarDados(dados);
    EXPECT_EQ(j.find<QLabel>("StatusCliente")->text(), QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(j.find<QLabel>("StatusAno")->text(), QStringLiteral("Exercício: 2018"));
    EXPECT_EQ(j.find<QLabel>("StatusVersao")->text(), QStringLiteral("Versão: ") + VERSAO_EXE(QString()));
    j.w->show();
    // The outdated script ends the program, as with the data given at creation.
    EXPECT_EQ(j.encerrar->count(), 1);
    EXPECT_TRUE(dados.fechada);
    EXPECT_EQ(dialogs.texts(), QStringList{mainwin::kMsgScriptDesatualizado});
}

TEST(MainWindow, EveryOpenPageShowsItsButtonsIcons) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    FakeData dados;
    Janela j(host.name(), {}, &dados);
    j.w->show();
    // The buttons on screen get theirs right after the first showing.
    QCoreApplication::processEvents();
    for (const char* nome : {"BTNSAIR", "SpeedButton5"}) {
        auto* b = j.find<QAbstractButton>(nome);
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_TRUE(desenhado(b->icon())) << nome;
    }
    auto* barra = j.find<QToolBox>("RzGroupBar");
    ASSERT_NE(barra, nullptr);
    for (int pagina : {1, 0, 2, 3, 4, 1}) {
        SCOPED_TRACE(pagina);
        barra->setCurrentIndex(pagina);
        const QList<QToolButton*> botoes = barra->widget(pagina)->findChildren<QToolButton*>();
        ASSERT_FALSE(botoes.isEmpty());
        for (QToolButton* b : botoes) {
            EXPECT_TRUE(desenhado(b->icon())) << qPrintable(b->objectName());
            EXPECT_EQ(b->sizeHint(), [b] {
                QToolButton comIcone;
                comIcone.setText(b->text());
                comIcone.setIcon(b->icon());
                comIcone.setIconSize(b->iconSize());
                comIcone.setToolButtonStyle(b->toolButtonStyle());
                comIcone.setAutoRaise(b->autoRaise());
                comIcone.setMinimumWidth(b->minimumWidth());
                return comIcone.sizeHint();
            }()) << qPrintable(b->objectName());
        }
    }
}

TEST(MainWindow, ComprasDisablesExactlyFourCommands) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    Janela j(host.name(), {QStringLiteral("voxa_audesp"), QStringLiteral("VOXA8"), QStringLiteral("001"),
                           QStringLiteral("COMPRAS")});
    j.w->show();
    const QStringList desligados{QStringLiteral("BTNPLANEJAMENTO"), QStringLiteral("BTNMOVIMENTOS"),
                                 QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton3")};
    for (QToolButton* b : j.w->findChildren<QToolButton*>()) {
        if (b->objectName().isEmpty() || b->parentWidget()->parentWidget() == nullptr) continue;
        if (!b->objectName().startsWith(QLatin1String("BTN")) &&
            !b->objectName().startsWith(QLatin1String("SpeedButton")) &&
            b->objectName() != QLatin1String("btnlicit"))
            continue;
        EXPECT_EQ(b->isEnabled(), !desligados.contains(b->objectName())) << b->objectName().toStdString();
    }
    // A monthly run disables three commands and gives back only those it may.
    j.w->setExecucaoAtiva(true);
    EXPECT_FALSE(j.find<QToolButton>("BTNCONFIG")->isEnabled());
    j.w->setExecucaoAtiva(false);
    EXPECT_TRUE(j.find<QToolButton>("BTNCONFIG")->isEnabled());
    EXPECT_FALSE(j.find<QToolButton>("BTNMOVIMENTOS")->isEnabled());
}

TEST(MainWindow, OneChildAtATimeAndTheExitButton) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    Janela j(host.name());
    j.w->show();

    j.clicar("BTNPLANEJAMENTO");
    QPointer<QWidget> planejamento = j.w->filhoAtual();
    ASSERT_TRUE(planejamento);
    EXPECT_EQ(planejamento->windowTitle(), QStringLiteral("Peças do Planejamento"));
    EXPECT_EQ(j.sair(), QStringLiteral("Fechar"));

    j.clicar("BTNMOVIMENTOS");
    EXPECT_TRUE(planejamento.isNull()); // closed and freed
    ASSERT_NE(j.w->filhoAtual(), nullptr);
    EXPECT_EQ(j.w->filhoAtual()->windowTitle(), QStringLiteral("Movimentos Contábeis"));
    EXPECT_EQ(j.w->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(j.sair(), QStringLiteral("Fechar"));

    j.clicar("btnlicit");
    EXPECT_EQ(j.w->filhoAtual()->windowTitle(), QStringLiteral("Gerar Arquivos XML - Licitação"));
    EXPECT_EQ(j.w->mdiArea()->subWindowList().size(), 1);

    j.clicar("BTNSAIR");
    EXPECT_EQ(j.w->filhoAtual(), nullptr);
    EXPECT_EQ(j.sair(), QStringLiteral("Sair"));
    EXPECT_TRUE(j.w->isVisible());

    // "Abrir Arq. XML" closes the child and shows the viewer modally.
    j.clicar("BTNPLANEJAMENTO");
    QString viewer;
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            viewer = m->windowTitle();
            m->reject();
        }
    });
    j.clicar("SpeedButton1");
    EXPECT_EQ(viewer, QStringLiteral("Editor de Xml"));
    EXPECT_EQ(j.w->filhoAtual(), nullptr);
    EXPECT_EQ(j.sair(), QStringLiteral("Sair"));

    // With no child, the exit button ends the program.
    j.clicar("BTNSAIR");
    EXPECT_FALSE(j.w->isVisible());
}

// A window's run, told through the notice, greys the commands that open
// other windows until it ends; a window on its own keeps its notice.
TEST(MainWindow, TheNoticeOfARunInAChildGreysTheWindowCommands) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    Janela j(host.name());
    j.w->show();
    j.clicar("BTNMOVIMENTOS");
    QWidget* filho = j.w->filhoAtual();
    ASSERT_NE(filho, nullptr);
    const QStringList comandos{QStringLiteral("BTNCONFIG"),     QStringLiteral("BTNPLANEJAMENTO"),
                               QStringLiteral("BTNMOVIMENTOS"), QStringLiteral("btnlicit"),
                               QStringLiteral("SpeedButton1"),  QStringLiteral("SpeedButton4")};
    const auto ligados = [&] {
        QStringList r;
        for (const QString& c : comandos)
            if (j.w->findChild<QAbstractButton*>(c)->isEnabled()) r << c;
        return r;
    };
    ASSERT_EQ(ligados(), comandos);

    QWidget sozinha;
    avisaExecucao(&sozinha, true);
    EXPECT_EQ(ligados(), comandos);

    avisaExecucao(filho, true);
    EXPECT_EQ(ligados(), QStringList{});
    EXPECT_TRUE(j.find<QAbstractButton>("SpeedButton2")->isEnabled()); // the collector stays
    avisaExecucao(filho, false);
    EXPECT_EQ(ligados(), comandos);
}

TEST(MainWindow, AChildThatRefusesToCloseStaysTheOneChild) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    Janela j(host.name());
    j.w->show();
    auto* filho = new FilhoRecusa;
    j.w->AbreForm([filho] { return static_cast<QWidget*>(filho); });

    for (const char* comando : {"btnlicit", "BTNPLANEJAMENTO", "BTNSAIR"}) {
        j.clicar(comando);
        EXPECT_EQ(j.w->filhoAtual(), filho) << comando;
        EXPECT_EQ(j.w->mdiArea()->subWindowList().size(), 1) << comando;
        EXPECT_EQ(j.sair(), QStringLiteral("Fechar")) << comando;
    }
    // Nor does the program end under it: the bound of its end, set as the
    // close began, is called off.
    EXPECT_FALSE(j.w->close());
    EXPECT_TRUE(j.w->isVisible());
    EXPECT_EQ(j.w->filhoAtual(), filho);
    EXPECT_EQ(j.fechos, (QList<bool>{true, false}));

    filho->recusar = false;
    EXPECT_TRUE(j.w->close());
    EXPECT_EQ(j.w->filhoAtual(), nullptr);
    EXPECT_EQ(j.fechos, (QList<bool>{true, false, true}));
}

TEST(MainWindow, ContasAnuaisWarning) {
    test::HostThread host;
    ScriptedDialogs dialogs;
    Janela j(host.name());
    j.w->show();
    j.clicar("SpeedButton4");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Warning);
    EXPECT_EQ(
        dialogs.shown()[0].text,
        QStringLiteral("Esta versão ainda não está revisada para os layouts Anuais de 2017! Verifique se já "
                       "existem novas atualizações!"));
    EXPECT_EQ(j.w->filhoAtual(), nullptr);
}

TEST(MainWindow, Collector) {
    test::HostThread host;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Janela j(host.name());
    j.ini = dir.filePath(QStringLiteral("AUDESP.INI"));
    j.w->show();

    const QString bat = dir.filePath(QStringLiteral("coletor/audesp.bat"));
    QDir().mkpath(dir.filePath(QStringLiteral("coletor")));
    QFile f(bat);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    struct Caso {
        const char* nome;
        QString tipo;    // null: no key
        QString arquivo; // null: no key
        QString mensagem;
        QString programa;
    } const casos[] = {
        {"no AUDESP.INI", {}, {}, QStringLiteral("Coletor não definido nas configurações iniciais!"), {}},
        {"old collector, file found",
         QStringLiteral("ANTIGO"),
         bat,
         {},
         bat + QLatin1Char('|') + dir.filePath(QStringLiteral("coletor"))},
        {"old collector, file missing",
         QStringLiteral("ANTIGO"),
         dir.filePath(QStringLiteral("nada.bat")),
         QStringLiteral("O arquivo ") + dir.filePath(QStringLiteral("nada.bat")) +
             QStringLiteral(
                 " não foi encontrado! Verifique se o Coletor Audesp foi instalado corretamente ou se o "
                 "caminho do arquivo esta definido corretamente nas configurações iniciais!"),
         {}},
        // The new collector is run as configured, with no check of its own.
        {"new collector, wrong path",
         {},
         QStringLiteral("/nao/existe/coletor"),
         {},
         QStringLiteral("/nao/existe/coletor|")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(j.ini);
        if (!c.arquivo.isNull()) {
            IniFile ini(j.ini);
            if (!c.tipo.isNull())
                ini.writeString(QStringLiteral("PATH"), QStringLiteral("COLETORTIPO"), c.tipo);
            ini.writeString(QStringLiteral("PATH"), QStringLiteral("COLETOROFICIAL"), c.arquivo);
            ASSERT_TRUE(ini.save());
        }
        dialogs.clear();
        j.programas.clear();
        j.clicar("SpeedButton2");
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs.texts().isEmpty());
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].text, c.mensagem);
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ATENÇÃO"));
        }
        EXPECT_EQ(j.programas, c.programa.isEmpty() ? QStringList{} : QStringList{c.programa});
    }
}

TEST(MainWindow, ScriptAndPpaCycleChecksOfTheFirstShowing) {
    test::HostThread host;
    {
        // Script 6781 ends the program after the handshake; nothing else runs.
        ScriptedDialogs dialogs;
        FakeData dados;
        dados.script = 6781;
        Janela j(host.name(), {}, &dados);
        j.w->show();
        EXPECT_EQ(j.encerrar->count(), 1);
        EXPECT_TRUE(dados.fechada);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(dialogs.shown()[0].text, mainwin::kMsgScriptDesatualizado);
        EXPECT_TRUE(dados.resets.isEmpty());
    }
    struct Caso {
        const char* nome;
        QString exercicio;
        std::optional<int> ciclo;
        int erros;
        bool lancar;
        QList<int> resets;
        QString mensagem;
    } const casos[] = {
        {"new cycle",
         QStringLiteral("2018"),
         3,
         0,
         false,
         {4},
         QStringLiteral("Devido a mudança de PPA efetue novamente a Classificação Orçamentária!!!")},
        {"same cycle", QStringLiteral("2018"), 4, 0, false, {}, {}},
        {"no cycle stored",
         QStringLiteral("2015"),
         std::nullopt,
         0,
         false,
         {3},
         QStringLiteral("Devido a mudança de PPA efetue novamente a Classificação Orçamentária!!!")},
        {"apply errors",
         QStringLiteral("2018"),
         3,
         2,
         false,
         {4},
         QStringLiteral("Erro ao analisar a Classificação Orçamentária")},
        {"exercise outside the cycles", QStringLiteral("2024"), 4, 0, false, {}, {}},
        {"exception",
         QStringLiteral("2018"),
         3,
         0,
         true,
         {4},
         QStringLiteral("Ocorreu o seguinte erro: falha simulada")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialogs;
        FakeData dados;
        dados.script = 6782;
        dados.cliente.mexer = c.exercicio;
        dados.cliente.cicloPpa = c.ciclo;
        dados.errosReset = c.erros;
        dados.lancar = c.lancar;
        Janela j(host.name(), {}, &dados);
        j.w->show();
        EXPECT_EQ(j.encerrar->count(), 0);
        EXPECT_EQ(dados.resets, c.resets);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs.texts().isEmpty());
        } else {
            ASSERT_GE(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].text, c.mensagem);
            EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Atenção"));
        }
    }
}

// The boxes the program shows while it lives, each as it opens: what it
// says, over what, and what of it does not show whole on its screen; then
// answered with OK. The first is pictured in $VOXA_SCREENSHOTS/`foto` when
// that is set.
class CaixasNaTela {
public:
    struct Vista {
        bool simples = false; // a plain QMessageBox
        QString titulo;
        QString texto;             // its labels' texts
        QStringList legendas;      // its buttons shown
        bool sobreAJanela = false; // owned by a main window shown on screen
        QStringList cortados;
    };

    explicit CaixasNaTela(const QString& foto) {
        QObject::connect(&vigia_, &QTimer::timeout, [this, foto] {
            auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible()) return;
            if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
                vistas.empty() && !fotos.isEmpty() && QDir().mkpath(fotos) &&
                QGuiApplication::primaryScreen()) {
                (void)QTest::qWaitForWindowExposed(caixa);
                QTest::qWait(300); // drawn on screen
                QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(fotos).filePath(foto));
            }
            vistas.push_back(olha(*caixa));
            for (QPushButton* b : caixa->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("OK")) b->click();
        });
        vigia_.start(10);
    }
    std::vector<Vista> vistas;

private:
    static Vista olha(QDialog& caixa) {
        Vista v;
        v.simples = qobject_cast<QMessageBox*>(&caixa) != nullptr;
        v.titulo = caixa.windowTitle();
        const auto* dono = qobject_cast<TFrmPrincipalAudesp*>(caixa.parentWidget());
        v.sobreAJanela =
            dono && dono->isVisible() && dono->windowHandle() && dono->windowHandle()->isExposed();
        v.cortados = test::textosCortados(caixa);
        QStringList textos;
        for (const QLabel* l : caixa.findChildren<QLabel*>())
            if (l->isVisibleTo(&caixa) && !l->text().isEmpty()) textos << l->text();
        v.texto = textos.join(QLatin1Char('|'));
        for (const QPushButton* b : caixa.findChildren<QPushButton*>())
            if (b->isVisibleTo(&caixa)) v.legendas << b->text();
        return v;
    }
    QTimer vigia_;
};

// The start of a main window (the data `dados`) with the program's own
// boxes; what it settled is told in them.
struct InicioComCaixas {
    explicit InicioComCaixas(const QString& servidor) {
        dados.script = 6782;
        dados.cliente.cicloPpa = 4;
        setDialogService(&caixas);
        j.emplace(servidor, QStringList{}, &dados);
    }
    ~InicioComCaixas() {
        j.reset();
        setDialogService(nullptr);
    }
    QtDialogs caixas;
    FakeData dados;
    std::optional<Janela> j;
};

// What the start's settling found of the outcomes left in doubt (a delivery
// or a send whose commit never answered) is told once, in one box over the
// main window once the window is on screen, never during its first showing
// over an empty screen, one paragraph per outcome with a blank line between
// them; a delivery found not recorded says that the month must be generated
// again. A start that settled nothing says nothing.
TEST(MainWindow, TheStartsSettlingIsToldOverTheShownWindow) {
    test::HostThread host;
    InicioComCaixas inicio(host.name());
    const AvisoDoAcerto entrega = generation::avisoDaEntrega(QStringLiteral("Junho/2024 da entidade 1"));
    const AvisoDoAcerto envio = generation::avisoDoEnvio(QStringLiteral("AUDESP4_EMPENHO.XML"), 1);
    inicio.dados.acertados = {entrega.naoGravado, envio.gravado};
    Janela outra(host.name(), {}, &inicio.dados);
    CaixasNaTela caixas(QStringLiteral("inicio_com_acerto.png"));
    inicio.j->w->show();
    std::vector<CaixasNaTela::Vista>& vistas = caixas.vistas;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vistas.empty(); }, 20000)) << "no box";
    EXPECT_EQ(inicio.j->encerrar->count(), 0);
    EXPECT_TRUE(vistas[0].sobreAJanela);
    EXPECT_TRUE(vistas[0].simples);
    EXPECT_EQ(vistas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(vistas[0].texto, entrega.naoGravado + QStringLiteral("\n\n") + envio.gravado);
    EXPECT_TRUE(vistas[0].texto.contains(QStringLiteral("É preciso gerar o mês novamente.")))
        << qPrintable(vistas[0].texto);
    EXPECT_EQ(vistas[0].cortados, QStringList{}) << qPrintable(vistas[0].cortados.join(QLatin1Char('|')));
    // Closed with its OK: told.
    EXPECT_EQ(inicio.dados.ditos, 1);
    // Told once: the next showing has nothing to tell.
    outra.w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outra.w.get()));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(vistas.size(), 1u);
}

// Twenty deliveries whose folder could not be reached, told at one start:
// one box within the 1024 × 768 screen with its OK button, each delivery
// once in it, a paragraph each, the text whole (it scrolls).
TEST(MainWindow, TheStartsBoxOfManyOutcomesFitsTheScreen) {
    test::HostThread host;
    InicioComCaixas inicio(host.name());
    const QStringList meses{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"),
                            QStringLiteral("Março"),    QStringLiteral("Abril"),
                            QStringLiteral("Maio"),     QStringLiteral("Junho"),
                            QStringLiteral("Julho"),    QStringLiteral("Agosto"),
                            QStringLiteral("Setembro"), QStringLiteral("Outubro")};
    QStringList entregas;
    for (int entidade = 1; entidade <= 2; ++entidade)
        for (const QString& mes : meses)
            entregas << generation::avisoDaEntrega(mes + QStringLiteral("/2024 da entidade ") +
                                                   QString::number(entidade))
                                .encontrado +
                            QStringLiteral(
                                ", mas a pasta /srv/auditoria/AUDESP2024 não pôde ser acessada: os arquivos "
                                "AUDESP_BALANCETE-ISOLADO-CONTA-CONTABIL_2024_%1.XML, "
                                "AUDESP_BALANCETE-ISOLADO-CONTA-CORRENTE_2024_%1.XML e "
                                "AUDESP_CONCILIACAO-BANCARIA_2024_%1.XML serão colocados nela quando o "
                                "programa for iniciado com a pasta acessível.")
                                .arg(entidade);
    inicio.dados.acertados = entregas;
    CaixasNaTela caixas(QStringLiteral("inicio_com_vinte_entregas.png"));
    inicio.j->w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caixas.vistas.empty(); }, 20000)) << "no box";
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    const CaixasNaTela::Vista& caixa = caixas.vistas[0];
    EXPECT_TRUE(caixa.sobreAJanela);
    EXPECT_EQ(caixa.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(caixa.legendas, QStringList{QStringLiteral("OK")})
        << qPrintable(caixa.legendas.join(QLatin1Char('|')));
    // Within the screen, the button and the text whole in it.
    EXPECT_EQ(caixa.cortados, QStringList{}) << qPrintable(caixa.cortados.join(QLatin1Char('|')));
    for (const QString& e : entregas)
        EXPECT_EQ(caixa.texto.count(e), 1) << qPrintable(e);
    EXPECT_EQ(caixa.texto, entregas.join(QStringLiteral("\n\n")));
}

// The start's box and the keys the user pressed before it appeared: Enter
// held since the host's login (its repeats reach the box) and Enter typed
// ahead while the program started (queued as the box shows). The box stays
// open and its outcome is not told; Enter pressed in it closes it, and the
// outcome is told, once.
TEST(MainWindow, TheStartsBoxIsClosedOnlyByAKeyPressedInIt) {
    test::HostThread host;
    InicioComCaixas inicio(host.name());
    const AvisoDoAcerto entrega = generation::avisoDaEntrega(QStringLiteral("Março/2024 da entidade 1"));
    inicio.dados.acertados = {entrega.naoGravado};
    const test::TeclasDigitadasAntes digitadas(
        {{QEvent::KeyPress, Qt::Key_Return}, {QEvent::KeyRelease, Qt::Key_Return}});
    std::optional<int> ditosComACaixaAberta;
    QString texto;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QPointer<QDialog> caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible() || texto.size() > 0) return;
        for (const QLabel* l : caixa->findChildren<QLabel*>())
            if (l->isVisibleTo(caixa) && !l->text().isEmpty()) texto += l->text();
        if (!test::naTela(*caixa)) return;
        test::repeticoes(caixa->windowHandle(), Qt::Key_Return);
        if (!caixa || !caixa->isVisible()) return;
        ditosComACaixaAberta = inicio.dados.ditos;
        QTest::keyClick(caixa->windowHandle(), Qt::Key_Return);
    });
    vigia.start(5);
    inicio.j->w->show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !texto.isEmpty() && !QApplication::activeModalWidget(); }, 20000))
        << "no box, or it stayed open";
    EXPECT_EQ(texto, entrega.naoGravado);
    EXPECT_EQ(ditosComACaixaAberta, std::optional<int>(0)) << "closed by a key of before";
    EXPECT_EQ(inicio.dados.ditos, 1);
}

int main(int argc, char** argv) {
    voxa::test::Tela1024x768 tela;
    QApplication app(argc, argv);
    tela.fim();
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
