#include "app/PrincipalAudesp.h"

#include "app/ConfigPath.h"
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/config/Paths.h"
#include "core/db/Execucao.h"
#include "core/writer/Sistema.h"
#include "gui/AvisoExecucao.h"
#include "gui/Excecao.h"
#include "gui/QtDialogs.h"
#include "gui/TamanhoDaJanela.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace voxa::ui {

Janelas Janelas::padrao() {
    Janelas j;
    j.config = [] { return static_cast<QWidget*>(new Tfrmpath); };
    return j;
}

namespace {

// The program picture of the top band: the family's mark drawn in code.
QPixmap figuraPrograma() {
    QPixmap pm(36, 36);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 122, 204));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(2, 2, 32, 32, 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    p.drawText(QRect(2, 2, 32, 32), Qt::AlignCenter, QStringLiteral("V"));
    return pm;
}

// The style's icon a button gets once it is on screen: the buttons of a
// side-bar page when the page is first opened, the others right after the
// window's first showing. Reading the style's icons (the icon theme, then
// the image files) is the dearest step of building the window, and the
// display is still mapping the window meanwhile.
constexpr const char* kIconePendente = "iconePendente";

// Until then a button holds a transparent icon of the same size, so nothing
// moves when the real one arrives.
void iconeAdiado(QAbstractButton* b, QStyle::StandardPixmap icone) {
    QPixmap vazio(32, 32);
    vazio.fill(Qt::transparent);
    b->setIcon(QIcon(vazio));
    b->setProperty(kIconePendente, int(icone));
}

} // namespace

TFrmPrincipalAudesp::TFrmPrincipalAudesp(PrincipalOpcoes opcoes, QWidget* parent)
    : QMainWindow(parent)
    , opcoes_(std::move(opcoes)) {
    if (!opcoes_.caminhoAudespIni)
        opcoes_.caminhoAudespIni = [] {
            return RETORNA_PASTA_INI(QStringLiteral("AUDESP.INI")) + QStringLiteral("AUDESP.INI");
        };
    if (!opcoes_.abrirUrl) opcoes_.abrirUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!opcoes_.iniciarPrograma)
        opcoes_.iniciarPrograma = [](const QString& programa, const QString& pasta) {
            return QProcess::startDetached(programa, {}, pasta);
        };
    montarTela();
    // The window opens maximized. Its size out of that state is the screen's
    // free area as well: a screen without a window manager maximizes nothing
    // and shows it at that size, and its children have the room their forms
    // need.
    resize(tamanhoDoFormulario(*this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
    FormCreate();
}

TFrmPrincipalAudesp::~TFrmPrincipalAudesp() = default;

QToolButton* TFrmPrincipalAudesp::botao(QWidget* grupo, const QString& nome, const QString& texto,
                                        QStyle::StandardPixmap icone, void (TFrmPrincipalAudesp::*slot)()) {
    auto* b = new QToolButton(grupo);
    b->setObjectName(nome);
    b->setText(texto);
    iconeAdiado(b, icone);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(140);
    connect(b, &QToolButton::clicked, this, slot);
    grupo->layout()->addWidget(b);
    return b;
}

void TFrmPrincipalAudesp::iconesDaPagina(int pagina) {
    if (QWidget* grupo = grupos_->widget(pagina)) iconesPendentes(grupo, false);
}

void TFrmPrincipalAudesp::iconesPendentes(QWidget* area, bool soVisiveis) {
    for (QAbstractButton* b : area->findChildren<QAbstractButton*>()) {
        const QVariant icone = b->property(kIconePendente);
        if (!icone.isValid() || (soVisiveis && !b->isVisibleTo(this))) continue;
        b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icone.toInt())));
        b->setProperty(kIconePendente, QVariant());
    }
}

void TFrmPrincipalAudesp::montarTela() {
    setObjectName(QStringLiteral("FrmPrincipalAudesp"));
    setWindowTitle(mainwin::kDesignCaption);

    auto* central = new QWidget(this);
    auto* coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    // Top band.
    auto* faixa = new QFrame(central);
    faixa->setObjectName(QStringLiteral("pnTopo"));
    faixa->setAutoFillBackground(true);
    faixa->setStyleSheet(QStringLiteral("QFrame#pnTopo { background: black; } QLabel { color: white; }"));
    faixa->setFixedHeight(48);
    auto* linhaTopo = new QHBoxLayout(faixa);
    linhaTopo->setContentsMargins(6, 4, 6, 4);
    auto* figura = new QLabel(faixa);
    figura->setObjectName(QStringLiteral("imgPrograma"));
    figura->setPixmap(figuraPrograma());
    linhaTopo->addWidget(figura);
    auto* layout = new QLabel(QStringLiteral("Layout 2017 - PCASP"), faixa);
    layout->setObjectName(QStringLiteral("lblLayout"));
    QFont fl = layout->font();
    fl.setBold(true);
    fl.setPointSize(fl.pointSize() + 4);
    layout->setFont(fl);
    linhaTopo->addWidget(layout);
    linhaTopo->addStretch();
    pnXSD_ = new QFrame(faixa);
    pnXSD_->setObjectName(QStringLiteral("pnXSD"));
    auto* linhaXsd = new QHBoxLayout(pnXSD_);
    linhaXsd->setContentsMargins(0, 0, 0, 0);
    btnXSD_ = new QPushButton(QStringLiteral("XSD"), pnXSD_);
    btnXSD_->setObjectName(QStringLiteral("btnXSD"));
    btnXSD_->setToolTip(QStringLiteral("Opção para modo Debug"));
    connect(btnXSD_, &QPushButton::clicked, this, &TFrmPrincipalAudesp::btnXSDClick);
    linhaXsd->addWidget(btnXSD_);
    linhaTopo->addWidget(pnXSD_);
    BTNSAIR_ = new QPushButton(QStringLiteral("Sair"), faixa);
    BTNSAIR_->setObjectName(QStringLiteral("BTNSAIR"));
    iconeAdiado(BTNSAIR_, QStyle::SP_DialogCloseButton);
    BTNSAIR_->setMinimumWidth(90);
    connect(BTNSAIR_, &QPushButton::clicked, this, &TFrmPrincipalAudesp::BTNSAIRClick);
    linhaTopo->addWidget(BTNSAIR_);
    coluna->addWidget(faixa);

    // Side bar and the MDI area.
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    auto* lateral = new QVBoxLayout;
    lateral->setContentsMargins(2, 2, 2, 2);
    grupos_ = new QToolBox(central);
    grupos_->setObjectName(QStringLiteral("RzGroupBar"));
    grupos_->setFixedWidth(170);
    auto novoGrupo = [this](const QString& nome, const QString& titulo) {
        auto* g = new QWidget(grupos_);
        g->setObjectName(nome);
        auto* l = new QVBoxLayout(g);
        l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        grupos_->addItem(g, titulo);
        return g;
    };
    QWidget* g1 = novoGrupo(QStringLiteral("grpConfiguracoes"), QStringLiteral("Configurações"));
    BTNCONFIG_ = botao(g1, QStringLiteral("BTNCONFIG"), QStringLiteral("Config. Iniciais"),
                       QStyle::SP_FileDialogDetailedView, &TFrmPrincipalAudesp::BTNCONFIGClick);
    QWidget* g2 = novoGrupo(QStringLiteral("grpGerarXml"), QStringLiteral("Gerar arquivos XML"));
    BTNPLANEJAMENTO_ = botao(g2, QStringLiteral("BTNPLANEJAMENTO"), QStringLiteral("Planejamento"),
                             QStyle::SP_FileDialogContentsView, &TFrmPrincipalAudesp::BTNPLANEJAMENTOClick);
    BTNMOVIMENTOS_ = botao(g2, QStringLiteral("BTNMOVIMENTOS"), QStringLiteral("Mov. Contabeis"),
                           QStyle::SP_FileDialogListView, &TFrmPrincipalAudesp::BTNMOVIMENTOSClick);
    btnlicit_ = botao(g2, QStringLiteral("btnlicit"), QStringLiteral("Licitações"), QStyle::SP_FileIcon,
                      &TFrmPrincipalAudesp::btnlicitClick);
    SpeedButton4_ = botao(g2, QStringLiteral("SpeedButton4"), QStringLiteral("Contas Anuais"),
                          QStyle::SP_DriveFDIcon, &TFrmPrincipalAudesp::SpeedButton4Click);
    QWidget* g3 = novoGrupo(QStringLiteral("grpVisualizar"), QStringLiteral("Visualizar XML"));
    SpeedButton1_ = botao(g3, QStringLiteral("SpeedButton1"), QStringLiteral("Abrir Arq. XML"),
                          QStyle::SP_DialogOpenButton, &TFrmPrincipalAudesp::SpeedButton1Click);
    QWidget* g4 = novoGrupo(QStringLiteral("grpColetor"), QStringLiteral("Coletor AUDESP"));
    SpeedButton2_ = botao(g4, QStringLiteral("SpeedButton2"), QStringLiteral("Coletor Audesp"),
                          QStyle::SP_ComputerIcon, &TFrmPrincipalAudesp::SpeedButton2Click);
    QWidget* g5 = novoGrupo(QStringLiteral("grpSituacao"), QStringLiteral("Situação do Envio"));
    SpeedButton3_ = botao(g5, QStringLiteral("SpeedButton3"), QStringLiteral("Site Audesp"),
                          QStyle::SP_DriveNetIcon, &TFrmPrincipalAudesp::SpeedButton3Click);
    grupos_->setCurrentIndex(1);
    connect(grupos_, &QToolBox::currentChanged, this, &TFrmPrincipalAudesp::iconesDaPagina);
    lateral->addWidget(grupos_, 1);
    SpeedButton5_ = new QPushButton(QStringLiteral("Instruções p/ 2017"), central);
    SpeedButton5_->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    iconeAdiado(SpeedButton5_, QStyle::SP_DialogHelpButton);
    connect(SpeedButton5_, &QPushButton::clicked, this, &TFrmPrincipalAudesp::BitHelpClick);
    lateral->addWidget(SpeedButton5_);
    corpo->addLayout(lateral);

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    corpo->addWidget(mdi_, 1);
    coluna->addLayout(corpo, 1);
    setCentralWidget(central);

    // Status bar with its clock.
    auto rotulo = [this](const QString& nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setTextFormat(Qt::PlainText); // client and folder names: never markup
        l->setMinimumWidth(120);
        return l;
    };
    StatusAno_ = rotulo(QStringLiteral("StatusAno"));
    StatusCliente_ = rotulo(QStringLiteral("StatusCliente"));
    StatusVersao_ = rotulo(QStringLiteral("StatusVersao"));
    RzClockStatus1_ = rotulo(QStringLiteral("RzClockStatus1"));
    statusBar()->addWidget(StatusAno_);
    statusBar()->addWidget(StatusCliente_, 1);
    statusBar()->addWidget(StatusVersao_);
    statusBar()->addPermanentWidget(RzClockStatus1_);
    relogio_ = new QTimer(this);
    auto tique = [this] {
        RzClockStatus1_->setText(
            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    };
    connect(relogio_, &QTimer::timeout, this, tique);
    tique();
    relogio_->start(1000);

    // Pop-up menus.
    pop_site_ = new QMenu(this);
    pop_site_->setObjectName(QStringLiteral("pop_site"));
    QAction* teste = pop_site_->addAction(QStringLiteral("Ambiente de Teste"), this,
                                          &TFrmPrincipalAudesp::AmbientedeTeste1Click);
    teste->setObjectName(QStringLiteral("AmbientedeTeste1"));
    teste->setVisible(false);
    QAction* oficial = pop_site_->addAction(QStringLiteral("Ambiente de Produção"), this,
                                            &TFrmPrincipalAudesp::AmbienteOficial1Click);
    oficial->setObjectName(QStringLiteral("AmbienteOficial1"));
    // Offered by no control.
    POP_COLETOR_ = new QMenu(this);
    POP_COLETOR_->setObjectName(QStringLiteral("POP_COLETOR"));
    QAction* m1 = POP_COLETOR_->addAction(QStringLiteral("Ambiente de Teste"));
    m1->setObjectName(QStringLiteral("MenuItem1"));
    m1->setVisible(false);
    POP_COLETOR_->addAction(QStringLiteral("Ambiente de Produção"))
        ->setObjectName(QStringLiteral("MenuItem3"));
}

void TFrmPrincipalAudesp::FormCreate() {
    btnXSD_->setVisible(opcoes_.depurador);
    pnXSD_->setFixedWidth(opcoes_.depurador ? 36 : 0);

    setWindowTitle(mainwin::mainCaption(QCoreApplication::applicationFilePath()));
    mostrarDados();

    compras_ = mainwin::isComprasStart(opcoes_.argumentos);
    if (compras_) {
        BTNPLANEJAMENTO_->setEnabled(false);
        BTNMOVIMENTOS_->setEnabled(false);
        SpeedButton4_->setEnabled(false);
        SpeedButton3_->setEnabled(false);
    }
}

void TFrmPrincipalAudesp::mostrarDados() {
    if (opcoes_.dados) {
        const mainwin::CreateInfo info = mainwin::mainFormCreate(*opcoes_.dados);
        StatusCliente_->setText(info.statusCliente);
        StatusAno_->setText(info.statusAno);
        StatusVersao_->setText(info.statusVersao);
    } else {
        StatusVersao_->setText(QStringLiteral("Versão: ") + VERSAO_EXE(QString()));
    }
}

void TFrmPrincipalAudesp::usarDados(mainwin::StartupData& dados) {
    opcoes_.dados = &dados;
    mostrarDados();
}

void TFrmPrincipalAudesp::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!mostrada_) {
        mostrada_ = true;
        exibeNoTamanho(*this, [this] { FormShow(); });
        QTimer::singleShot(0, this, [this] { iconesPendentes(this, true); });
    }
}

void TFrmPrincipalAudesp::closeEvent(QCloseEvent* event) {
    prazoDoFechamento_ = QDeadlineTimer(opcoes_.prazoDoFechamentoMs);
    if (opcoes_.aoFechar) opcoes_.aoFechar(true);
    // A run going on ends before the windows go: cancelled, its transactions
    // rolled back, or given up as "Abandonar" gives it up when the cancel
    // does not end it soon (a commit without an answer, a server that does
    // not answer); one that starts meanwhile as well.
    const bool encerradas = db::Execucao::encerraTodas(
        std::min(prazoDoFechamento_, QDeadlineTimer(opcoes_.esperaDasExecucoesMs)));
    pontoDeTeste("fechamento-execucoes-encerradas");
    // The program does not end under a child that refuses to close. A run
    // that its abandon has not ended yet (its worker between two calls)
    // ends with the process, its window as it is: the child is not asked
    // to close beside it.
    if (encerradas && !fecharFilho()) {
        prazoDoFechamento_ = QDeadlineTimer(QDeadlineTimer::Forever);
        if (opcoes_.aoFechar) opcoes_.aoFechar(false);
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TFrmPrincipalAudesp::FormShow() {
    mostrada_ = true;
    handshake::ModuleHandshake hs(opcoes_.servidorHost, {}, opcoes_.esperaHostMs);
    mainwin::ShowResult r;
    if (opcoes_.dados) {
        r = mainwin::mainFormShow(*opcoes_.dados, hs);
    } else {
        r.continuar = hs.moduloLiberado();
    }
    if (!r.continuar) {
        encerrar();
        return;
    }
    cnpjCliente_ = r.cnpjCliente;
    if (r.erro) tratarExcecao(r.erro);
    avisaAcertoAoAparecer(r.acertados);
}

void TFrmPrincipalAudesp::avisaAcertoAoAparecer(const QStringList& acertados) {
    if (acertados.isEmpty()) return;
    acertados_ += acertados;
    // During the first showing the window is not on screen yet: a box shown
    // now would stand alone over an empty screen. It waits for the window's
    // exposure.
    QWindow* janela = windowHandle();
    if (janela && !janela->isExposed())
        janela->installEventFilter(this);
    else
        QTimer::singleShot(0, this, &TFrmPrincipalAudesp::avisaAcerto);
}

bool TFrmPrincipalAudesp::eventFilter(QObject* objeto, QEvent* event) {
    if (event->type() == QEvent::Expose && objeto == windowHandle() && windowHandle()->isExposed()) {
        objeto->removeEventFilter(this);
        // After the exposure is handled: the window drawn under the box.
        QTimer::singleShot(0, this, &TFrmPrincipalAudesp::avisaAcerto);
    }
    return QMainWindow::eventFilter(objeto, event);
}

void TFrmPrincipalAudesp::avisaAcerto() {
    const QStringList avisos = std::exchange(acertados_, {});
    if (avisos.isEmpty()) return;
    const QtDialogs::Dono sobreAJanela(this);
    // One paragraph per delivery or send, a blank line between them; past
    // what the screen holds the box scrolls. Told once the user has closed
    // it: a start that ends before (closed, signalled, killed) or cannot
    // show it leaves them to the next start.
    if (contaAoUsuario(QStringLiteral("Atenção"), avisos.join(QStringLiteral("\n\n")),
                       DialogKind::Information) &&
        opcoes_.dados)
        opcoes_.dados->settledOutcomesTold();
}

void TFrmPrincipalAudesp::encerrar() {
    emit encerrarPrograma();
    QTimer::singleShot(0, this, &QWidget::close);
}

QWidget* TFrmPrincipalAudesp::filhoAtual() const {
    return filho_ ? filho_->widget() : nullptr;
}

bool TFrmPrincipalAudesp::fecharFilho() {
    if (filho_ && filho_->isVisible()) {
        QMdiSubWindow* sub = filho_;
        // A child that refuses to close (a monthly run in progress) stays.
        if (!sub->close()) return false;
        filho_ = nullptr;
        delete sub;
    }
    return true;
}

void TFrmPrincipalAudesp::AbreForm(const std::function<QWidget*()>& criar) {
    if (!criar) return;
    // The child that stays remains the one child.
    if (!fecharFilho()) return;
    setUpdatesEnabled(false);
    QWidget* w = criar();
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(w->windowTitle());
    sub->showMaximized();
    filho_ = sub;
    setUpdatesEnabled(true);
    BTNSAIR_->setText(QStringLiteral("Fechar"));
}

void TFrmPrincipalAudesp::setExecucaoAtiva(bool ativa) {
    BTNCONFIG_->setEnabled(!ativa);
    BTNPLANEJAMENTO_->setEnabled(!ativa && !compras_);
    BTNMOVIMENTOS_->setEnabled(!ativa && !compras_);
    btnlicit_->setEnabled(!ativa);
    SpeedButton4_->setEnabled(!ativa && !compras_);
    SpeedButton1_->setEnabled(!ativa);
    if (btnXSD_) btnXSD_->setEnabled(!ativa);
}

bool TFrmPrincipalAudesp::event(QEvent* event) {
    if (event->type() == AvisoExecucao::tipo()) {
        setExecucaoAtiva(static_cast<AvisoExecucao*>(event)->ativa());
        return true;
    }
    return QMainWindow::event(event);
}

void TFrmPrincipalAudesp::BTNCONFIGClick() {
    AbreForm(opcoes_.janelas.config);
}
void TFrmPrincipalAudesp::BTNPLANEJAMENTOClick() {
    AbreForm(opcoes_.janelas.planejamento);
}
void TFrmPrincipalAudesp::BTNMOVIMENTOSClick() {
    AbreForm(opcoes_.janelas.mensais);
}
void TFrmPrincipalAudesp::btnlicitClick() {
    AbreForm(opcoes_.janelas.licitacao);
}

void TFrmPrincipalAudesp::SpeedButton1Click() {
    if (!opcoes_.janelas.xmlEdit) return;
    if (fecharFilho()) BTNSAIR_->setText(QStringLiteral("Sair"));
    std::unique_ptr<QDialog> viewer(opcoes_.janelas.xmlEdit(this));
    viewer->exec();
}

void TFrmPrincipalAudesp::SpeedButton4Click() {
    showWarning(mainwin::avisoContasAnuais(), QStringLiteral("Atenção"));
}

void TFrmPrincipalAudesp::SpeedButton3Click() {
    pop_site_->popup(SpeedButton3_->mapToGlobal(SpeedButton3_->rect().bottomLeft()));
}

void TFrmPrincipalAudesp::AmbienteOficial1Click() {
    opcoes_.abrirUrl(mainwin::portalProducao());
}
void TFrmPrincipalAudesp::AmbientedeTeste1Click() {
    opcoes_.abrirUrl(mainwin::portalTeste());
}
void TFrmPrincipalAudesp::BitHelpClick() {
    opcoes_.abrirUrl(mainwin::paginaInstrucoes());
}

void TFrmPrincipalAudesp::SpeedButton2Click() {
    const mainwin::CollectorPlan plan = mainwin::planCollector(opcoes_.caminhoAudespIni());
    switch (plan.kind) {
    case mainwin::CollectorPlan::Kind::Message:
        showMessage(QStringLiteral("ATENÇÃO"), plan.text, DialogKind::Information);
        break;
    case mainwin::CollectorPlan::Kind::StartInFolder:
        opcoes_.iniciarPrograma(plan.program, plan.folder);
        break;
    case mainwin::CollectorPlan::Kind::RunCommand:
        // Tried as configured; a wrong path gives no message of its own.
        opcoes_.iniciarPrograma(plan.program, {});
        break;
    }
}

void TFrmPrincipalAudesp::BTNSAIRClick() {
    if (filho_ && filho_->isVisible()) {
        if (fecharFilho()) BTNSAIR_->setText(QStringLiteral("Sair"));
        return;
    }
    close();
}

void TFrmPrincipalAudesp::btnXSDClick() {
    if (!opcoes_.janelas.prefixos) return;
    std::unique_ptr<QDialog> tool(opcoes_.janelas.prefixos(this));
    tool->exec();
}

} // namespace voxa::ui
