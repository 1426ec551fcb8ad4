// The controls of the monthly window and their layout, top to bottom: title,
// choices, file check-list with the fund boxes, the log pages, the status
// area with the legend, bars, "Parte" boxes and times, the buttons and the
// status bar with the output folder.
#include "generation/ui/PecasGeracao.h"
#include "monthly/ui/FrmMensais.h"

#include "generation/ui/ImagensEstado.h"
#include "monthly/ui/RegrasTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace voxa::monthly::ui {

using generation::ui::barraProgresso;
using generation::ui::legendaEstados;
using generation::ui::rotuloStatus;

namespace {

// The frame comes with an empty horizontal layout, so callers add their widgets through layout().
// montaEscolhas casts that layout to QHBoxLayout, so its type must not change without changing the
// cast.
QFrame* painel(QWidget* pai, const QString& nome) {
    auto* f = new QFrame(pai);
    f->setObjectName(nome);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    return f;
}

// A time edit used as a display: read-only and without arrows, it changes only when code calls
// setTime. It starts at 00:00:00 and, holding a QTime, cannot show more than 23:59:59.
QTimeEdit* campoHora(QWidget* pai, const QString& nome) {
    auto* t = new QTimeEdit(pai);
    t->setObjectName(nome);
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    t->setReadOnly(true);
    t->setButtonSymbols(QAbstractSpinBox::NoButtons);
    t->setTime(QTime(0, 0));
    return t;
}

} // namespace

// Builds the window from top to bottom; the order of the calls on coluna is the order on screen.
// The controls get the window or a widget inside it as parent, so Qt deletes them and the member
// pointers own nothing. Initial values are set before the signals are connected, because a handler
// run halfway through would meet controls that are still null.
void Tfrmmensais::montaTela() {
    setObjectName(QStringLiteral("frmmensais"));
    setWindowTitle(QStringLiteral("Movimentos Contábeis"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 4, 4, 0);
    coluna->addWidget(generation::ui::faixaTitulo(
        this, QStringLiteral("pnTitulo"), QStringLiteral("Gerar Arquivos XML - Movimentos Contabeis")));
    coluna->addWidget(montaEscolhas());
    coluna->addWidget(generation::ui::faixaTitulo(this, QStringLiteral("pnBalancetes"),
                                                  QStringLiteral("Balancetes Mensais")));

    auto* linhaLista = new QHBoxLayout;
    RzCheckList1_ = new QListWidget(this);
    RzCheckList1_->setObjectName(QStringLiteral("RzCheckList1"));
    for (const QString& texto : RegrasMensais::itensLista()) {
        // Giving the list as parent inserts the item at once, so the flags and check state set
        // next already emit itemChanged. That is why the connection comes after the loop.
        auto* item = new QListWidgetItem(texto, RzCheckList1_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The check box is drawn only once the item has a check state; the checkable flag alone
        // shows none.
        item->setCheckState(Qt::Unchecked);
    }
    RzCheckList1_->setMaximumHeight(110);
    // itemChanged also fires when code changes an item, whereas itemClicked below needs a mouse
    // click, so ticking with the keyboard reaches only this handler.
    connect(RzCheckList1_, &QListWidget::itemChanged, this, &Tfrmmensais::RzCheckList1Change);
    connect(RzCheckList1_, &QListWidget::itemClicked, this, [this] { RzCheckList1Click(); });
    linhaLista->addWidget(RzCheckList1_, 1);
    auto* fundos = new QVBoxLayout;
    ckcadfundo_ = new QCheckBox(QStringLiteral("Cadastro dos Fundos     "), this);
    ckcadfundo_->setObjectName(QStringLiteral("ckcadfundo"));
    ckmovfundo_ = new QCheckBox(QStringLiteral("Movimento dos Fundos"), this);
    ckmovfundo_->setObjectName(QStringLiteral("ckmovfundo"));
    // Either box sends the state of both: ticking only the first gives caixasFundo(true, false).
    // toggled also fires when code calls setChecked, so atualizando_ must be true while the window
    // sets the boxes itself, or the change would go back into the rules.
    auto caixas = [this] {
        if (!atualizando_) regras_.caixasFundo(ckcadfundo_->isChecked(), ckmovfundo_->isChecked());
    };
    connect(ckcadfundo_, &QCheckBox::toggled, this, caixas);
    connect(ckmovfundo_, &QCheckBox::toggled, this, caixas);
    fundos->addWidget(ckcadfundo_);
    fundos->addWidget(ckmovfundo_);
    fundos->addStretch();
    linhaLista->addLayout(fundos);
    coluna->addLayout(linhaLista);

    // The log is the only row with a stretch factor, so it takes the spare height when the window
    // grows.
    coluna->addWidget(montaLog(), 1);
    coluna->addWidget(montaStatus());

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnCancelar_ = generation::ui::botaoComIcone(this, QStringLiteral("BtnCancelar"),
                                                 QStringLiteral("Cancela&r"), QStyle::SP_DialogCancelButton);
    btngerar_ = generation::ui::botaoComIcone(
        this, QStringLiteral("btngerar"), QStringLiteral("&Gerar Arquivos"), QStyle::SP_DialogApplyButton);
    btngerar_->setProperty("tag", 0);
    connect(BtnCancelar_, &QPushButton::clicked, this, &Tfrmmensais::BtnCancelarClick);
    connect(btngerar_, &QPushButton::clicked, this, &Tfrmmensais::btngerarClick);
    botoes->addWidget(BtnCancelar_);
    botoes->addWidget(btngerar_);
    coluna->addLayout(botoes);

    // A plain QWidget has no status bar area as QMainWindow has, so the bar is simply the last row
    // of the column. Its size grip is switched off.
    DIR_ = new QStatusBar(this);
    DIR_->setObjectName(QStringLiteral("DIR"));
    DIR_->setSizeGripEnabled(false);
    lblDir_ = new QLabel(DIR_);
    lblDir_->setObjectName(QStringLiteral("lblDir"));
    lblDir_->setTextFormat(Qt::PlainText); // data from the database: never markup
    // Widgets added with addWidget are hidden while a showMessage text is up, so such a message
    // would cover the folder.
    DIR_->addWidget(lblDir_, 1);
    coluna->addWidget(DIR_);

    // The timer is only prepared here and does not tick until it is started. Its one-second ticks
    // are approximate, so counting them does not measure elapsed time exactly.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &Tfrmmensais::Timer1Timer);
}

// Fills the upper row with month, type and entity, and the lower one with the item buttons, then
// returns the frame for montaTela to place. The four button panels start hidden.
QWidget* Tfrmmensais::montaEscolhas() {
    pnEscolhas_ = new QFrame(this);
    pnEscolhas_->setObjectName(QStringLiteral("pnEscolhas"));
    // Two rows: the choices with the entity's name, which takes the width it
    // needs, and the buttons of the chosen items below them.
    auto* linhas = new QVBoxLayout(pnEscolhas_);
    linhas->setContentsMargins(0, 2, 0, 2);
    auto* linha = new QHBoxLayout;
    linhas->addLayout(linha);
    // The buttons' row keeps its height while no button is shown, so that
    // ticking an item that shows one moves nothing below it.
    auto* faixaBotoes = new QWidget(pnEscolhas_);
    faixaBotoes->setObjectName(QStringLiteral("pnBotoesItens"));
    auto* linhaBotoes = new QHBoxLayout(faixaBotoes);
    linhaBotoes->setContentsMargins(0, 0, 0, 0);
    linhas->addWidget(faixaBotoes);

    auto* mes = new QVBoxLayout;
    mes->addWidget(new QLabel(QStringLiteral("Mês de Referência"), pnEscolhas_));
    RzMes_ = new QComboBox(pnEscolhas_);
    RzMes_->setObjectName(QStringLiteral("RzMes"));
    RzMes_->addItems(RegrasMensais::meses());
    RzMes_->setMaxVisibleItems(14);
    // addItems selects the first entry of an empty combo, so -1 returns it to "nothing chosen".
    // This must precede the connect: RzMesChange would otherwise run while COMBOTIPO_ and the
    // entity controls are still null.
    RzMes_->setCurrentIndex(-1);
    // Sent for changes by the user and by code alike, but not when the same month is picked again.
    connect(RzMes_, &QComboBox::currentIndexChanged, this, [this] { RzMesChange(); });
    mes->addWidget(RzMes_);
    linha->addLayout(mes);

    auto* tipo = new QVBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Pacote a ser gerado"), pnEscolhas_));
    COMBOTIPO_ = new QComboBox(pnEscolhas_);
    COMBOTIPO_->setObjectName(QStringLiteral("COMBOTIPO"));
    COMBOTIPO_->addItems(RegrasMensais::tipos());
    COMBOTIPO_->setCurrentIndex(-1);
    connect(COMBOTIPO_, &QComboBox::currentIndexChanged, this, [this] { COMBOTIPOChange(); });
    tipo->addWidget(COMBOTIPO_);
    linha->addLayout(tipo);

    PnEntidade_ = painel(pnEscolhas_, QStringLiteral("PnEntidade"));
    PnEntidade_->layout()->addWidget(new QLabel(QStringLiteral("Entidade"), PnEntidade_));
    editempresa_ = new QLineEdit(PnEntidade_);
    editempresa_->setObjectName(QStringLiteral("editempresa"));
    // Accepts digits or nothing, so the field can be emptied. The pattern sets no length limit and
    // keeps leading zeros: "007" stays "007".
    editempresa_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editempresa_));
    editempresa_->setMaximumWidth(70);
    editempresa_->installEventFilter(this);
    // Both lambdas capture the window, so comandosHabilitados_ is read at the moment of the call
    // and not fixed at its value now.
    generation::ui::saidaDoCampoEntidade(
        editempresa_, [this] { return comandosHabilitados_; }, [this] { editempresaExit(); });
    PnEntidade_->layout()->addWidget(editempresa_);
    btnconsultaPre_ = generation::ui::botaoComIcone(PnEntidade_, QStringLiteral("btnconsultaPre"), QString(),
                                                    QStyle::SP_FileDialogContentsView);
    btnconsultaPre_->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    // Without a focus policy, a click on the button leaves the focus in the entity field, and Tab
    // skips the button.
    btnconsultaPre_->setFocusPolicy(Qt::NoFocus);
    connect(btnconsultaPre_, &QPushButton::clicked, this, &Tfrmmensais::btnconsultaPreClick);
    PnEntidade_->layout()->addWidget(btnconsultaPre_);
    labelempresa_ = new QLabel(PnEntidade_);
    labelempresa_->setObjectName(QStringLiteral("labelempresa"));
    labelempresa_->setTextFormat(Qt::PlainText); // data from the database: never markup
    // The stretch argument belongs to the box layout and not to QLayout, hence the cast; it is
    // valid because painel creates a QHBoxLayout.
    static_cast<QHBoxLayout*>(PnEntidade_->layout())->addWidget(labelempresa_, 1);
    linha->addWidget(PnEntidade_, 1);

    pnlNENTIDADE_ = painel(pnEscolhas_, QStringLiteral("pnlNENTIDADE"));
    NENTIDADE_ = new QLabel(pnlNENTIDADE_);
    NENTIDADE_->setObjectName(QStringLiteral("NENTIDADE"));
    NENTIDADE_->setTextFormat(Qt::PlainText); // data from the database: never markup
    QFont negrito = NENTIDADE_->font();
    negrito.setBold(true);
    NENTIDADE_->setFont(negrito);
    pnlNENTIDADE_->layout()->addWidget(NENTIDADE_);
    linha->addWidget(pnlNENTIDADE_, 1);
    // The stretch goes in before the panels, which are added at the end of this method, so the
    // visible buttons gather at the right.
    linhaBotoes->addStretch();

    // Creates one button in its own panel and writes both pointers into the members passed by
    // reference. The panel is what gets hidden, so showing it brings its button back too.
    auto botaoPainel = [this](const QString& nomePainel, const QString& nomeBotao, const QString& texto,
                              QStyle::StandardPixmap icone, QFrame*& p, QPushButton*& b) {
        p = painel(pnEscolhas_, nomePainel);
        b = generation::ui::botaoComIcone(p, nomeBotao, texto, icone);
        p->layout()->addWidget(b);
        p->hide();
    };
    botaoPainel(QStringLiteral("pbtnConcilia"), QStringLiteral("RzBitBtn1"),
                QStringLiteral("Conciliação Bancária"), QStyle::SP_DriveHDIcon, pbtnConcilia_, RzBitBtn1_);
    botaoPainel(QStringLiteral("PbtnFund"), QStringLiteral("BtnPrev"),
                QStringLiteral("Fundo de Investimento"), QStyle::SP_DirHomeIcon, PbtnFund_, BtnPrev_);
    botaoPainel(QStringLiteral("pbtnreenvio"), QStringLiteral("RzBitBtn3"),
                QStringLiteral("Reenvio de Cadastros"), QStyle::SP_BrowserReload, pbtnreenvio_, RzBitBtn3_);
    botaoPainel(QStringLiteral("pbtnxml"), QStringLiteral("RzBitBtn2"),
                QStringLiteral("Carrega XML Entidades"), QStyle::SP_DialogOpenButton, pbtnxml_, RzBitBtn2_);
    // Disabling the panel also disables RzBitBtn2_ inside it, so showing the panel is not enough
    // to make the button clickable.
    pbtnxml_->setEnabled(false);
    connect(RzBitBtn1_, &QPushButton::clicked, this, &Tfrmmensais::RzBitBtn1Click);
    connect(BtnPrev_, &QPushButton::clicked, this, &Tfrmmensais::BtnPrevClick);
    connect(RzBitBtn3_, &QPushButton::clicked, this, &Tfrmmensais::RzBitBtn3Click);
    connect(RzBitBtn2_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without an opener the click does nothing.
        if (opcoes_.janelas.carregaXml) opcoes_.janelas.carregaXml(this);
    });
    // Hidden panels take no room in a layout, but their size hints can still be read. The row is
    // fixed at the tallest: hints of 24, 24, 26 and 24 would give 26.
    int altura = 0;
    for (QFrame* p : {pbtnConcilia_, PbtnFund_, pbtnreenvio_, pbtnxml_}) {
        linhaBotoes->addWidget(p);
        altura = std::max(altura, p->sizeHint().height());
    }
    faixaBotoes->setFixedHeight(altura);
    return pnEscolhas_;
}

// montaPaginasLog builds the pages and returns their controls, which are kept here for the log
// methods. Indexes count from 0, so the second page is in front at first.
QWidget* Tfrmmensais::montaLog() {
    const generation::ui::PaginasLog p = generation::ui::montaPaginasLog(this, {320, 70});
    RzPageControl1_ = p.abas;
    lstArqs_ = p.arquivos;
    BitBtn1_ = p.imprimir;
    Memo1_ = p.memo;
    connect(BitBtn1_, &QPushButton::clicked, this, &Tfrmmensais::BitBtn1Click);
    RzPageControl1_->setCurrentIndex(1);
    return RzPageControl1_;
}

// Lays the area out on a grid of four columns: legend, status text and the two bars span the full
// width, and the last row holds the "Parte" boxes in columns 0 to 2 and the times in column 3.
QWidget* Tfrmmensais::montaStatus() {
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("pnStatus"));
    auto* grade = new QGridLayout(area);
    grade->setContentsMargins(0, 2, 0, 2);

    // Legend of the four state images, two to a line, so that the window
    // fits a 1024-pixel screen.
    using E = generation::EstadoArquivo;
    QGridLayout* legenda =
        legendaEstados(area, {E::DadosIncorretos, E::Gerado, E::Preenchendo, E::ProblemaRecuperar});
    legenda->setColumnStretch(4, 1);
    grade->addLayout(legenda, 0, 0, 1, 4);

    grade->addWidget(new QLabel(QStringLiteral("Status"), area), 1, 0);
    lblarqatu_ = rotuloStatus(area);
    grade->addWidget(lblarqatu_, 1, 1, 1, 3);
    Progtotal_ = barraProgresso(area, QStringLiteral("Progtotal"));
    Progresso_ = barraProgresso(area, QStringLiteral("Progresso"));
    grade->addWidget(Progtotal_, 2, 0, 1, 4);
    grade->addWidget(Progresso_, 3, 0, 1, 4);

    panelParte_ = new QFrame(area);
    panelParte_->setObjectName(QStringLiteral("panelParte"));
    auto* partes = new QHBoxLayout(panelParte_);
    partes->setContentsMargins(0, 0, 0, 0);
    // check_[i] stands for part i + 1: index 0 is "Parte 1" and index 6 is "Parte 7". The first
    // object name is "check1" and the others "Check2" to "Check7"; lookups by object name are
    // case-sensitive. All start ticked, even though the panel is hidden.
    for (int i = 0; i < 7; ++i) {
        check_[i] = new QCheckBox(QStringLiteral("Parte %1").arg(i + 1), panelParte_);
        check_[i]->setObjectName(i == 0 ? QStringLiteral("check1") : QStringLiteral("Check%1").arg(i + 1));
        check_[i]->setChecked(true);
        partes->addWidget(check_[i]);
    }
    panelParte_->hide();
    grade->addWidget(panelParte_, 4, 0, 1, 3);

    auto* tempos = new QHBoxLayout;
    EditTempoDecorrido_ = campoHora(area, QStringLiteral("EditTempoDecorrido"));
    // Replaces the field's standard edit menu with a signal, which opens menuTempo_ below.
    EditTempoDecorrido_->setContextMenuPolicy(Qt::CustomContextMenu);
    menuTempo_ = new QMenu(this);
    menuTempo_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* parcial = menuTempo_->addAction(QStringLiteral("Criar xml parcialmente"), this,
                                             &Tfrmmensais::Criarxmlparcialmente1Click);
    parcial->setObjectName(QStringLiteral("Criarxmlparcialmente1"));
    connect(EditTempoDecorrido_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The point arrives in the field's coordinates while popup wants screen coordinates. A
        // disabled menu is not opened at all.
        if (menuTempo_->isEnabled()) menuTempo_->popup(EditTempoDecorrido_->mapToGlobal(p));
    });
    // This field and EditHora_ exist but are hidden, so they take no space and only the elapsed
    // time shows.
    EditTempo_ = campoHora(area, QStringLiteral("EditTempo"));
    EditTempo_->hide();
    EditHora_ = campoHora(area, QStringLiteral("EditHora"));
    EditHora_->hide();
    tempos->addWidget(EditTempoDecorrido_);
    tempos->addWidget(EditTempo_);
    tempos->addWidget(EditHora_);
    grade->addLayout(tempos, 4, 3, Qt::AlignRight);
    return area;
}

} // namespace voxa::monthly::ui
