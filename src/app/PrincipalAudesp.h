// TFrmPrincipalAudesp, the main window: an MDI parent with at most one child
// window, a black top band with the exit and developer buttons, the side bar
// of commands in groups, and the status bar with its clock. Its first showing
// runs the host handshake and the start-up checks (MainStartup.h); the
// commands open the child windows, the XML viewer, the court's collector and
// the court's pages.
//
// The windows a command opens come from the creators in `Janelas`: the
// program plugs each package's window in; a command without one does
// nothing. A window living in it tells it of its run through the notice of
// AvisoExecucao.h.
#pragma once

#include "app/logic/MainCommands.h"
#include "app/logic/MainStartup.h"

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStyle>
#include <functional>

class QDialog;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTimer;
class QToolBox;
class QToolButton;

namespace voxa::ui {

struct Janelas {
    std::function<QWidget*()> config;           // Tfrmpath
    std::function<QWidget*()> planejamento;     // Tfrminicial
    std::function<QWidget*()> mensais;          // Tfrmmensais
    std::function<QWidget*()> licitacao;        // TFrmLicitacao
    std::function<QDialog*(QWidget*)> xmlEdit;  // TFormXmlEdit
    std::function<QDialog*(QWidget*)> prefixos; // TfrmAtualizarPrefixosComArqAnt
    // The configuration window; the packages' windows come from the program.
    static Janelas padrao();
};

struct PrincipalOpcoes {
    // Database work of the start-up; none: the checks that need it are skipped.
    mainwin::StartupData* dados = nullptr;
    // The command line (argument 3 "COMPRAS").
    QStringList argumentos;
    // Where the host listens.
    QString servidorHost = handshake::hostServerName();
    int esperaHostMs = 15000;
    // The path of AUDESP.INI (read by the collector command); empty: the
    // folder RETORNA_PASTA_INI gives.
    std::function<QString()> caminhoAudespIni;
    // Opening web pages and starting programs (tests record them).
    std::function<void(const QUrl&)> abrirUrl;
    std::function<bool(const QString& programa, const QString& pasta)> iniciarPrograma;
    Janelas janelas = Janelas::padrao();
    // Force the developer button (otherwise shown only under a debugger).
    bool depurador = mainwin::runningUnderDebugger();
    // Told as the window starts closing (true) and when it stays open after
    // all (false): the program bounds its end from there.
    std::function<void(bool fecha)> aoFechar;
    // The close's one budget, from the window's close to the program's end:
    // every step of the close takes what is left of it (prazoDoFechamento).
    int prazoDoFechamentoMs = 2000;
    // ... of which the runs going on take at most: a run that a cancel does
    // not end soon is given up within it, as "Abandonar" gives it up.
    int esperaDasExecucoesMs = 1500;
};

class TFrmPrincipalAudesp : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalAudesp(PrincipalOpcoes opcoes, QWidget* parent = nullptr);
    ~TFrmPrincipalAudesp() override;

    // The client's CNPJ, read on the first showing.
    const QString& CNPJ_CLIENTE() const { return cnpjCliente_; }
    // The close's budget once the window has started closing (forever
    // before, and once a child refused to close): the runs, the windows and
    // the data module take what is left of it, in that order.
    QDeadlineTimer prazoDoFechamento() const { return prazoDoFechamento_; }

    // The child window shown (null when none).
    QWidget* filhoAtual() const;
    QMdiArea* mdiArea() const { return mdi_; }

    // Opens `criar`'s window as the one child (the current child is closed
    // and freed first; when it refuses to close, nothing opens).
    void AbreForm(const std::function<QWidget*()>& criar);

    // While a run goes on, every command that opens a window ("Config.
    // Iniciais", the modules, "Abrir Arq. XML", the XSD folder) is disabled;
    // enabled again at its end as they were. The collector, the court's
    // site, the help and "Sair" stay.
    void setExecucaoAtiva(bool ativa);

    // The commands, as the buttons call them.
    void BTNCONFIGClick();
    void BTNPLANEJAMENTOClick();
    void BTNMOVIMENTOSClick();
    void btnlicitClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void BTNSAIRClick();
    void btnXSDClick();
    void BitHelpClick();
    void AmbienteOficial1Click();
    void AmbientedeTeste1Click();

    // Runs the first-showing checks now (normally done by the first show).
    void FormShow();

    // The start-up's database work, for a window built without it (the
    // program builds the window while the databases attach): fills the
    // status bar as the creation does. Before the first showing.
    void usarDados(mainwin::StartupData& dados);

signals:
    // The start-up refused to go on (handshake, old script): the program ends.
    void encerrarPrograma();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarTela();
    void FormCreate();
    // The client, exercise and version in the status bar.
    void mostrarDados();
    QToolButton* botao(QWidget* grupo, const QString& nome, const QString& texto,
                       QStyle::StandardPixmap icone, void (TFrmPrincipalAudesp::*slot)());
    // Gives the buttons of the side bar's page `pagina` their icons: a page
    // gets them when it is opened for the first time, before it is drawn.
    void iconesDaPagina(int pagina);
    // Gives the buttons under `area` whose icons are still to come their
    // style's icons; with soVisiveis, only those on screen.
    void iconesPendentes(QWidget* area, bool soVisiveis);
    // Closes and frees the child; false when it refused to close.
    bool fecharFilho();
    void encerrar();
    // Tells `acertados` (what the start settled) in one box over this
    // window once the window is on screen.
    void avisaAcertoAoAparecer(const QStringList& acertados);
    void avisaAcerto();

    PrincipalOpcoes opcoes_;
    QString cnpjCliente_;
    bool mostrada_ = false;
    QStringList acertados_; // to tell once the window is on screen
    bool compras_ = false;
    QPointer<QMdiSubWindow> filho_;
    QDeadlineTimer prazoDoFechamento_{QDeadlineTimer::Forever};

    QMdiArea* mdi_ = nullptr;
    QToolBox* grupos_ = nullptr;
    QPushButton* BTNSAIR_ = nullptr;
    QPushButton* btnXSD_ = nullptr;
    QFrame* pnXSD_ = nullptr;
    QToolButton* BTNCONFIG_ = nullptr;
    QToolButton* BTNPLANEJAMENTO_ = nullptr;
    QToolButton* BTNMOVIMENTOS_ = nullptr;
    QToolButton* btnlicit_ = nullptr;
    QToolButton* SpeedButton4_ = nullptr;
    QToolButton* SpeedButton1_ = nullptr;
    QToolButton* SpeedButton2_ = nullptr;
    QToolButton* SpeedButton3_ = nullptr;
    QPushButton* SpeedButton5_ = nullptr;
    QLabel* StatusAno_ = nullptr;
    QLabel* StatusCliente_ = nullptr;
    QLabel* StatusVersao_ = nullptr;
    QLabel* RzClockStatus1_ = nullptr;
    QTimer* relogio_ = nullptr;
    QMenu* pop_site_ = nullptr;
    QMenu* POP_COLETOR_ = nullptr;
};

} // namespace voxa::ui
