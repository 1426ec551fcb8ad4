/*
 * Runs the trial-balance window: the user picks month, type and entity or group, and the window
 * reads, recalculates, filters and prints the balances. Database work goes to a worker through the
 * one execucao_, either as a short read whose result the caller waits for (leNoTrabalhador) or as
 * a long job with an end handler (emSegundoPlano). A view passes from visualiza to mostraVisao and
 * concluiVisao; a recalculation ends by starting such a view with aposVisao_ as its last step. The
 * grouping, group entities, totals and scope found on the way stay in members for the later
 * filter, ledger and print.
 */
#include "trialbalance/ui/FrmBalanceteAUDESP.h"

#include "core/base/Dialogs.h"
#include "core/base/FormatoTela.h"
#include "core/base/ThreadPrincipal.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoDaExecucao.h"
#include "core/writer/Sistema.h"
#include "gui/AguardeExecucao.h"
#include "gui/Excecao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/PesquisaEmpresa.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"
#include "gui/widgets/CamposDigitados.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/impressao/ImpressaoBalancete.h"
#include "trialbalance/ui/ListaLidaAoAbrir.h"
#include "trialbalance/ui/LocalizaEmpGrupo.h"
#include "trialbalance/ui/ModeloBalancete.h"
#include "trialbalance/ui/RelatorioTitulos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

namespace voxa::trialbalance::ui {

namespace {

// An entity typed in the window: its name (none: no such entity) and what
// it allows.
struct EntidadeDoBalancete {
    std::optional<QString> nome;
    std::optional<Habilitacao> habilitacao;
};

// The month list's items: 10 pixels from the left, font size 10; months up
// to the diário lock red on white.
class DelegateMeses : public QStyledItemDelegate {
public:
    // Takes a function, not a value: it is asked at each paint, so the lock read by RzMesDropDown
    // shows without a new delegate.
    DelegateMeses(std::function<int()> travado, QObject* parent)
        : QStyledItemDelegate(parent)
        , travado_(std::move(travado)) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QFont f = option.font;
        f.setPointSize(10);
        f.setBold(false);
        p->save();
        p->setFont(f);
        QColor fundo = option.palette.color(QPalette::Base);
        QColor texto = option.palette.color(QPalette::WindowText);
        if (option.state & QStyle::State_Selected) {
            fundo = option.palette.color(QPalette::Highlight);
            texto = option.palette.color(QPalette::HighlightedText);
        } else if (mesBloqueado(index.row(), travado_())) {
            fundo = Qt::white;
            texto = Qt::red;
        }
        p->fillRect(option.rect, fundo);
        p->setPen(texto);
        p->drawText(option.rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data().toString());
        p->restore();
    }

private:
    std::function<int()> travado_;
};

QLabel* rotulo(const QString& texto, QWidget* pai) {
    return new QLabel(texto, pai);
}

// The width the largest amount of the chart takes in `fm`: 13 digits before
// the decimals and a sign, whichever digit is the font's widest.
int larguraDoMaiorValorBalancete(const QFontMetrics& fm) {
    const QString maior = formataValorTela(Money::fromScaled(-999'999'999'999'999, 2));
    int largura = 0;
    // Digits may differ in width in a proportional font, so the text is measured ten times, with
    // all its digits set to 0, then to 1 and so on to 9, and the widest is kept.
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1)) {
        QString s = maior;
        for (QChar& c : s)
            if (c.isDigit()) c = d;
        largura = std::max(largura, fm.horizontalAdvance(s));
    }
    return largura;
}

} // namespace

TfrmBalanceteAUDESP::TfrmBalanceteAUDESP(db::Connection& con, QWidget* parent)
    : QDialog(parent)
    , con_(con)
    , execucao_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a view of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {execucao_}, [this] { visualiza(); });
    setObjectName(QStringLiteral("frmBalanceteAUDESP"));
    setWindowTitle(QStringLiteral("Gera"));
    resize(1020, 650);
    montaTela();
}

// execucao_ is deleted here rather than left to Qt's child cleanup, which runs in the QObject
// destructor, after members such as agrupamento_ and aposVisao_ that an end handler may use are
// gone.
TfrmBalanceteAUDESP::~TfrmBalanceteAUDESP() {
    // A reading or calculation still going ends (cancelled) first.
    delete execucao_;
    execucao_ = nullptr;
}

// Builds both tabs, then connects the signals at the end, so that filling the lists and setting
// initial states runs no handler that would read the database.
void TfrmBalanceteAUDESP::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = rotulo(QStringLiteral("   Balancete das Contas"), this);
    titulo->setObjectName(QStringLiteral("PanelTitulo"));
    QFont ft = titulo->font();
    ft.setPointSize(14);
    ft.setBold(true);
    titulo->setFont(ft);
    raiz->addWidget(titulo);

    abas_ = new QTabWidget(this);
    raiz->addWidget(abas_, 1);
    auto* aba = new QWidget(abas_);
    abas_->addTab(aba, QStringLiteral("BALANCETE"));
    auto* lay = new QVBoxLayout(aba);

    // ---- first row: month, package, entity, group -----------------------
    auto* linha1 = new QHBoxLayout;
    lay->addLayout(linha1);
    auto* colMes = new QVBoxLayout;
    colMes->addWidget(rotulo(QStringLiteral("Mês de Referêcia"), aba));
    // The diário lock is read as the list is asked for, before it opens.
    auto* meses = new ListaLidaAoAbrir(aba);
    meses->aoAbrir = [this] { return RzMesDropDown(); };
    RzMes_ = meses;
    RzMes_->setObjectName(QStringLiteral("RzMes"));
    RzMes_->addItems(nomesMeses());
    RzMes_->setMaxVisibleItems(16);
    RzMes_->setCurrentIndex(-1);
    RzMes_->setItemDelegate(new DelegateMeses([this] { return MESTRAVA_; }, RzMes_));
    colMes->addWidget(RzMes_);
    linha1->addLayout(colMes);

    auto* colTipo = new QVBoxLayout;
    colTipo->addWidget(rotulo(QStringLiteral("Tipo de Balancete Contábil"), aba));
    COMBOTIPO_ = new QComboBox(aba);
    COMBOTIPO_->setObjectName(QStringLiteral("COMBOTIPO"));
    COMBOTIPO_->addItems(nomesTipos());
    COMBOTIPO_->setCurrentIndex(-1);
    colTipo->addWidget(COMBOTIPO_);
    linha1->addLayout(colTipo);

    Painelempresa_ = new QWidget(aba);
    Painelempresa_->setObjectName(QStringLiteral("Painelempresa"));
    auto* le = new QVBoxLayout(Painelempresa_);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(rotulo(QStringLiteral("Entidade"), Painelempresa_));
    auto* le2 = new QHBoxLayout;
    editempresa_ = new QLineEdit(Painelempresa_);
    editempresa_->setObjectName(QStringLiteral("editempresa"));
    editempresa_->setMaximumWidth(60);
    btnconsultapre_ = new QToolButton(Painelempresa_);
    btnconsultapre_->setObjectName(QStringLiteral("btnconsultapre"));
    btnconsultapre_->setText(QStringLiteral("..."));
    btnconsultapre_->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
    LABELEMPRESA_ = rotulo(QStringLiteral("???"), Painelempresa_);
    LABELEMPRESA_->setObjectName(QStringLiteral("LABELEMPRESA"));
    // A long name takes a second line rather than widening the window.
    LABELEMPRESA_->setWordWrap(true);
    le2->addWidget(editempresa_);
    le2->addWidget(btnconsultapre_);
    le2->addWidget(LABELEMPRESA_, 1);
    le->addLayout(le2);
    linha1->addWidget(Painelempresa_, 1);

    checkEntidade_ = new QCheckBox(QStringLiteral("Mostrar Valores por Entidade"), aba);
    checkEntidade_->setObjectName(QStringLiteral("checkEntidade"));
    checkEntidade_->setChecked(true);
    linha1->addWidget(checkEntidade_);

    PAINELGRUPO_ = new QWidget(aba);
    PAINELGRUPO_->setObjectName(QStringLiteral("PAINELGRUPO"));
    auto* lg = new QVBoxLayout(PAINELGRUPO_);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(rotulo(QStringLiteral("Grupo de Entidade (Opcional)"), PAINELGRUPO_));
    auto* lg2 = new QHBoxLayout;
    edgrupo_ = new QLineEdit(PAINELGRUPO_);
    edgrupo_->setObjectName(QStringLiteral("edgrupo"));
    edgrupo_->setMaximumWidth(60);
    spgrupo_ = new QToolButton(PAINELGRUPO_);
    spgrupo_->setObjectName(QStringLiteral("spgrupo"));
    spgrupo_->setText(QStringLiteral("..."));
    spgrupo_->setToolTip(QStringLiteral("Consulta tabela de Grupo de Entidades"));
    LBLGRUPO_ = rotulo(QStringLiteral("???"), PAINELGRUPO_);
    LBLGRUPO_->setObjectName(QStringLiteral("LBLGRUPO"));
    LBLGRUPO_->setWordWrap(true);
    lg2->addWidget(edgrupo_);
    lg2->addWidget(spgrupo_);
    lg2->addWidget(LBLGRUPO_, 1);
    lg->addLayout(lg2);
    PAINELGRUPO_->setVisible(false);
    linha1->addWidget(PAINELGRUPO_, 1);

    // ---- second row: commands and filters --------------------------------
    auto* linha2 = new QHBoxLayout;
    lay->addLayout(linha2);
    btnvisualizar_ = new QPushButton(QStringLiteral("Visualizar"), aba);
    btnvisualizar_->setObjectName(QStringLiteral("btnvisualizar"));
    btnrecalcular_ = new QPushButton(QStringLiteral("Recalcular"), aba);
    btnrecalcular_->setObjectName(QStringLiteral("btnrecalcular"));
    btnerros_ = new QPushButton(QStringLiteral("Inconsistências"), aba);
    btnerros_->setObjectName(QStringLiteral("btnerros"));
    linha2->addWidget(btnvisualizar_);
    linha2->addWidget(btnrecalcular_);
    linha2->addWidget(btnerros_);
    auto* colLoc = new QVBoxLayout;
    colLoc->addWidget(rotulo(QStringLiteral("Localizar Conta"), aba));
    auto* loc = new QHBoxLayout;
    Edit1_ = new QLineEdit(aba);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    btnlocconta_ = new QToolButton(aba);
    btnlocconta_->setObjectName(QStringLiteral("btnlocconta"));
    btnlocconta_->setText(QStringLiteral("..."));
    btnlocconta_->setToolTip(QStringLiteral("Localiza Conta Contábil"));
    loc->addWidget(Edit1_);
    loc->addWidget(btnlocconta_);
    colLoc->addLayout(loc);
    linha2->addLayout(colLoc);
    auto* colSis = new QVBoxLayout;
    colSis->addWidget(rotulo(QStringLiteral("Filtrar Sistema"), aba));
    combogrupo_ = new QComboBox(aba);
    combogrupo_->setObjectName(QStringLiteral("combogrupo"));
    combogrupo_->addItems({QString(), QStringLiteral("O - Orçamentário"), QStringLiteral("F - Financeiro"),
                           QStringLiteral("P - Patrimonial"), QStringLiteral("C - Compensação")});
    combogrupo_->setCurrentIndex(-1);
    colSis->addWidget(combogrupo_);
    linha2->addLayout(colSis);
    auto* colFil = new QVBoxLayout;
    colFil->addWidget(rotulo(QStringLiteral("Filtrar Conta Iniciando"), aba));
    edfiltraconta_ = new QLineEdit(aba);
    edfiltraconta_->setObjectName(QStringLiteral("edfiltraconta"));
    edfiltraconta_->setToolTip(
        QStringLiteral("Digite várias contas separando com \"ponto e virgula\" ( ; )"));
    colFil->addWidget(edfiltraconta_);
    linha2->addLayout(colFil);

    // ---- the grid ---------------------------------------------------------
    modelo_ = new ModeloBalancete(this);
    DBGrid1_ = new QTableView(aba);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setModel(modelo_);
    DBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->setToolTip(
        QStringLiteral("Clique 2 vezes sobre a conta para visualizar os lançamentos do periodo !"));
    DBGrid1_->verticalHeader()->setDefaultSectionSize(18);
    QPalette pal = DBGrid1_->palette();
    pal.setColor(QPalette::Highlight, QColor(0xF7, 0xDE, 0x9C));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    DBGrid1_->setPalette(pal);
    // Indexed by the model's column number, so it needs an entry for each of
    // ModeloBalancete::Colunas; -1 leaves the view's own default width.
    const int larguras[] = {134, 23, -1, 217, -1, 28, 118, 120, 117, 118, -1, -1};
    for (int c = 0; c < ModeloBalancete::Colunas; ++c)
        if (larguras[c] > 0) DBGrid1_->setColumnWidth(c, larguras[c]);
    // The amount columns hold the largest amount whole, in the bold of the
    // synthetic accounts, within the cell's margins.
    {
        QFont negrito = DBGrid1_->font();
        negrito.setBold(true);
        // The style's margin plus one pixel on both sides, and one more pixel: a style margin of 2
        // gives 2 * (2 + 1) + 1 = 7.
        const int margens =
            2 * (DBGrid1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1_) + 1) + 1;
        const int largura = larguraDoMaiorValorBalancete(QFontMetrics(negrito)) + margens;
        for (int c = ModeloBalancete::SaldoInicial; c <= ModeloBalancete::SaldoFinal; ++c)
            DBGrid1_->setColumnWidth(c, std::max(DBGrid1_->columnWidth(c), largura));
    }
    lay->addWidget(DBGrid1_, 1);

    // ---- bottom: totals and commands, the legend below them ---------------
    // Each total is as wide as the largest amount, so the strip keeps its
    // place whatever it shows; on the smallest screen the strip, the legend
    // and the commands do not fit one row.
    auto* baixo = new QHBoxLayout;
    lay->addLayout(baixo);
    panelTotal_ = new QFrame(aba);
    panelTotal_->setObjectName(QStringLiteral("panelTotal"));
    auto* lt = new QHBoxLayout(panelTotal_);
    lt->setContentsMargins(0, 0, 0, 0);
    // Backgrounds in the order mostraTotais fills: the debit and credit totals are coloured, the
    // opening and closing balances keep the window's own look.
    const char* cores[] = {nullptr, "#A6CAF0", "#C0DCC0", nullptr};
    for (int i = 0; i < 4; ++i) {
        totais_[i] = new QLabel(panelTotal_);
        totais_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais_[i]->setMargin(3);
        totais_[i]->setMinimumWidth(larguraDoMaiorValorBalancete(totais_[i]->fontMetrics()) +
                                    2 * totais_[i]->margin());
        if (cores[i])
            totais_[i]->setStyleSheet(
                QStringLiteral("background:%1; color:black;").arg(QLatin1String(cores[i])));
        lt->addWidget(totais_[i]);
    }
    baixo->addWidget(panelTotal_);
    baixo->addStretch(1);
    auto* legenda = new QVBoxLayout;
    auto* l1 = new QHBoxLayout;
    auto* quadrado = new QLabel(aba);
    quadrado->setFixedSize(12, 12);
    quadrado->setStyleSheet(QStringLiteral("background:red;"));
    l1->addWidget(quadrado);
    l1->addWidget(rotulo(
        QStringLiteral("(Contas em vermelho)->Saldos finais invertidos em relação a sua natureza."), aba));
    legenda->addLayout(l1);
    legenda->addWidget(
        rotulo(QStringLiteral("Analise as contas em vermelho antes de transmitir o balancete."), aba));
    legenda->addWidget(rotulo(
        QStringLiteral("Clique duas vezes sobre uma linha em vermelho para ver os lançamentos."), aba));
    lay->addLayout(legenda);
    BitBtn3_ = new QPushButton(QStringLiteral("&Imprimir"), aba);
    BitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
    btncancel_ = new QPushButton(QStringLiteral("Fecha&r"), aba);
    btncancel_->setObjectName(QStringLiteral("btncancel"));
    baixo->addWidget(BitBtn3_);
    baixo->addWidget(btncancel_);

    // ---- "VALIDAÇÕES" -----------------------------------------------------
    auto* abaVal = new QWidget(abas_);
    abas_->addTab(abaVal, QStringLiteral("VALIDAÇÕES"));
    auto* lv = new QVBoxLayout(abaVal);
    lv->addWidget(rotulo(QStringLiteral("   Inconsistências entre as Contas"), abaVal));
    Memo1_ = new QPlainTextEdit(abaVal);
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setReadOnly(true);
    lv->addWidget(Memo1_, 1);
    auto* lv2 = new QHBoxLayout;
    lv2->addStretch();
    auto* imprimeVal = new QPushButton(QStringLiteral("&Imprimir"), abaVal);
    auto* fechaVal = new QPushButton(QStringLiteral("Fecha&r"), abaVal);
    lv2->addWidget(imprimeVal);
    lv2->addWidget(fechaVal);
    lv->addLayout(lv2);

    // ---- wiring -----------------------------------------------------------
    connect(COMBOTIPO_, &QComboBox::activated, this, [this] { COMBOTIPOChange(); });
    connect(RzMes_, &QComboBox::activated, this, [this] { RzMesChange(); });
    voxa::ui::aoSair(editempresa_, [this] { editempresaExit2(); });
    connect(btnconsultapre_, &QToolButton::clicked, this, [this] { btnconsultaPreClick2(); });
    voxa::ui::aoSair(edgrupo_, [this] { EdgrupoExit(); });
    connect(spgrupo_, &QToolButton::clicked, this, [this] { SpGrupoClick(); });
    connect(btnvisualizar_, &QPushButton::clicked, this, [this] { btnvisualizarClick(); });
    connect(btnrecalcular_, &QPushButton::clicked, this, [this] { btnrecalcularClick(); });
    connect(btncancel_, &QPushButton::clicked, this, [this] { btncancelClick(); });
    connect(BitBtn3_, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(fechaVal, &QPushButton::clicked, this, [this] { btncancelClick(); });
    // textChanged also fires when code clears the box, which is why the places that clear it block
    // the signal first.
    connect(edfiltraconta_, &QLineEdit::textChanged, this, [this] { edfiltracontaChange(); });
    connect(combogrupo_, &QComboBox::activated, this, [this] { combogrupoChange(); });
    connect(checkEntidade_, &QCheckBox::clicked, this, [this] { checkEntidadeClick(); });
    connect(btnlocconta_, &QToolButton::clicked, this, [this] { btnloccontaClick(); });
    connect(DBGrid1_, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    for (QWidget* w : {static_cast<QWidget*>(editempresa_), static_cast<QWidget*>(edgrupo_),
                       static_cast<QWidget*>(Edit1_), static_cast<QWidget*>(edfiltraconta_)})
        w->installEventFilter(this);
}

// Gives the four edit boxes their keys: Enter and the arrows move between fields, and the account
// boxes take only accepted characters. Returning true ends the key here; otherwise QDialog would
// also press its default button on Enter.
bool TfrmBalanceteAUDESP::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool caixaConta = o == Edit1_ || o == edfiltraconta_;
    // Keys without text, Backspace, Enter and the paste shortcut are let through before the
    // character test; a key refused by it is dropped by returning true, without reaching the box.
    if (caixaConta && !k->text().isEmpty() && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Return &&
        k->key() != Qt::Key_Enter && !k->matches(QKeySequence::Paste) && !caractereAceito(k->text().at(0)))
        return true; // dropped
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Down || (enter && !caixaConta)) {
        focusNextChild();
        return true;
    }
    if (k->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    if (enter && caixaConta) {
        btnloccontaClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmBalanceteAUDESP::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show places the window and runs FormShow; showing it again after a hide keeps
    // its position and content.
    if (!mostrada_) {
        mostrada_ = true;
        // Centres the window in the screen's free area: for 1920 x 1040 at the origin and a window
        // of 1020 x 650 the corner goes to (959 - 509, 519 - 324) = (450, 195).
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        voxa::ui::exibeNoTamanho(*this, [this] { FormShow(); });
    }
}

// Runs ler on the worker, in a read-only transaction of the worker's own connection, and gives
// back its result. No value means that other work was running or the read did not succeed, so
// "nothing found" has to be expressed inside T, as with the nested optional in DBGrid1DblClick.
template <class T>
std::optional<T> TfrmBalanceteAUDESP::leNoTrabalhador(std::function<T(db::Transaction&)> ler) {
    // Must come before the disconnect below, which would otherwise cut off the end handler of a
    // job still running.
    if (execucao_->emAndamento()) return std::nullopt;
    // The read tells its own end: the handler of the window's last view or
    // calculation is not this read's.
    QObject::disconnect(execucao_, &db::Execucao::terminou, this, nullptr);
    std::optional<T> lido = voxa::ui::leNoTrabalhador<T>(
        *execucao_, this, con_.params(), [ler = std::move(ler)](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            return ler(tx);
        });
    // A step waiting for the end of a view would otherwise survive the failed read and run after
    // some later, unrelated view.
    if (!lido) aposVisao_ = nullptr;
    return lido;
}

std::optional<ConfiguracaoBalancete> TfrmBalanceteAUDESP::configuracao() {
    return leNoTrabalhador<ConfiguracaoBalancete>(leConfiguracao);
}

std::optional<int> TfrmBalanceteAUDESP::entidadeEscolhida() const {
    return codigoDigitado(editempresa_->text());
}

void TfrmBalanceteAUDESP::FormShow() {
    setWindowTitle(QStringLiteral("Zazuva Zozur (") + VERSAO_EXE(QString()) + QLatin1Char(')'));
    PULA_MSG_ = false;
    // COMBOTIPOChange empties the grid, so it has to run before the view. On a plain opening both
    // lists stand at -1 and no view is started; that takes a month and type set beforehand, at
    // positions above 0.
    COMBOTIPOChange();
    if (RzMes_->currentIndex() > 0 && COMBOTIPO_->currentIndex() > 0) btnvisualizarClick();
}

void TfrmBalanceteAUDESP::COMBOTIPOChange() {
    const std::optional<ConfiguracaoBalancete> lida = configuracao();
    if (!lida) return;
    const ConfiguracaoBalancete& cfg = *lida;
    Painelempresa_->setVisible(false);
    checkEntidade_->setVisible(false);
    int tipo = COMBOTIPO_->currentIndex();
    PAINELGRUPO_->setVisible(cfg.ba() && tipo == Consolidado);
    // The entity belongs to the isolated type alone; clearing it keeps a hidden code out of
    // entidadeEscolhida for the other types.
    if (tipo != Isolado) editempresa_->clear();
    if (tipo == Isolado) Painelempresa_->setVisible(true);
    if (tipo >= 0) {
        const Habilitacao h = aoMudarTipo(cfg, tipo);
        if (!h.mensagem.isEmpty()) showWarning(h.mensagem);
        btnrecalcular_->setEnabled(h.habilitado);
        // aoMudarTipo may answer with another type. The list is set to it and the method starts
        // over, reading the settings again, until the type it gets back is the one shown; the
        // return keeps the rest from running with the old type.
        if (h.tipo != tipo) {
            COMBOTIPO_->setCurrentIndex(h.tipo);
            COMBOTIPOChange();
            return;
        }
    }
    checkEntidade_->setVisible(tipo == Consolidado);
    modelo_->limpa();
    checkEntidade_->setChecked(true);
}

void TfrmBalanceteAUDESP::RzMesChange() {
    if (RzMes_->currentIndex() < 0) {
        RzMes_->setCurrentIndex(0);
        const std::optional<ConfiguracaoBalancete> cfg = configuracao();
        if (!cfg) return;
        // Before the entity is filled in, as COMBOTIPOChange clears that box for any type but
        // Isolado.
        COMBOTIPOChange();
        editempresa_->setText(cfg->empresa ? QString::number(cfg->empresa) : QString());
        editempresaExit2();
    } else if (!editempresa_->text().trimmed().isEmpty()) {
        // What the entity allows is asked for a given month (aoVerificarEntidade), so a change of
        // month checks the typed entity again.
        editempresaExit2();
    }
}

bool TfrmBalanceteAUDESP::RzMesDropDown() {
    // Reset first, so that after a failed read the delegate does not paint the lock of an earlier
    // opening.
    MESTRAVA_ = -1;
    const std::optional<ConfiguracaoBalancete> cfg = configuracao();
    if (!cfg) return false;
    MESTRAVA_ = mesTravado(*cfg);
    return true;
}

void TfrmBalanceteAUDESP::abreEntidades() {
    std::optional<Escolha> e;
    if (pesquisaEntidade) {
        e = pesquisaEntidade(this);
    } else {
        voxa::ui::TFrmPesquisaEmpresa f(con_, this);
        if (f.exec() == QDialog::Accepted) e = Escolha{f.empresa(), f.nome()};
    }
    if (e) {
        editempresa_->setText(e->codigo);
        LABELEMPRESA_->setText(e->nome);
    }
    if (editempresa_->isEnabled()) editempresa_->setFocus();
}

void TfrmBalanceteAUDESP::btnconsultaPreClick2() {
    abreEntidades();
}

// Four outcomes: an empty box clears the name; a failed read clears it and stops; an unknown code
// opens the lookup; a known one shows its name and sets the recalculation button by what the
// entity allows.
void TfrmBalanceteAUDESP::editempresaExit2() {
    if (editempresa_->text().trimmed().isEmpty()) {
        LABELEMPRESA_->clear();
        return;
    }
    const std::optional<int> codigo = entidadeEscolhida();
    std::optional<EntidadeDoBalancete> lida;
    if (codigo) {
        // Taken here because widgets belong to the main thread and the function below runs on the
        // worker.
        const int mes = RzMes_->currentIndex();
        lida = leNoTrabalhador<EntidadeDoBalancete>([c = *codigo, mes](db::Transaction& tx) {
            EntidadeDoBalancete e;
            e.nome = nomeEntidade(tx, c);
            if (e.nome) e.habilitacao = aoVerificarEntidade(tx, leConfiguracao(tx), c, mes);
            return e;
        });
        if (!lida) {
            // Not read (its end has been told): the name is not known.
            LABELEMPRESA_->clear();
            return;
        }
    }
    if (!lida || !lida->nome) {
        // A code that is not a number or names no entity: the lookup, and
        // the field keeps the focus (a command clicked does not act).
        LABELEMPRESA_->clear();
        abreEntidades();
        voxa::ui::voltaFoco(editempresa_);
        return;
    }
    LABELEMPRESA_->setText(*lida->nome);
    if (const std::optional<Habilitacao>& h = lida->habilitacao) {
        btnrecalcular_->setEnabled(h->habilitado);
        if (!h->mensagem.isEmpty()) showWarning(h->mensagem);
    }
}

void TfrmBalanceteAUDESP::EdgrupoExit() {
    if (edgrupo_->text().trimmed().isEmpty()) {
        LBLGRUPO_->clear();
        return;
    }
    std::optional<QString> descricao;
    if (const auto g = codigoDigitado(edgrupo_->text())) {
        // The group's entities are read with it and kept for the filters.
        struct GrupoLido {
            std::optional<QString> descricao;
            std::vector<int> entidades;
        };
        const std::optional<GrupoLido> lido = leNoTrabalhador<GrupoLido>([g = *g](db::Transaction& tx) {
            GrupoLido r;
            r.descricao = descricaoGrupo(tx, g);
            if (r.descricao) r.entidades = entidadesDoGrupo(tx, g);
            return r;
        });
        if (!lido) {
            LBLGRUPO_->clear();
            return;
        }
        descricao = lido->descricao;
        // Keyed by the group's code: entidadesDoGrupoEscolhido uses the list again only while the
        // box holds the same code.
        if (descricao) grupoLido_ = std::make_pair(*g, lido->entidades);
    }
    if (descricao) {
        LBLGRUPO_->setText(*descricao);
    } else {
        LBLGRUPO_->clear();
        SpGrupoClick();
        voxa::ui::voltaFoco(edgrupo_);
    }
}

// Sets code and description but not grupoLido_; since that is keyed by code, a newly chosen group
// is read when its entities are first needed.
void TfrmBalanceteAUDESP::SpGrupoClick() {
    std::optional<Escolha> e;
    if (pesquisaGrupo) {
        e = pesquisaGrupo(this);
    } else {
        TFLocalizaEmpGrupo f(con_, this);
        if (f.exec() == QDialog::Accepted) e = Escolha{f.grupo(), f.descricao()};
    }
    if (e) {
        edgrupo_->setText(e->codigo);
        LBLGRUPO_->setText(e->nome);
    }
    if (edgrupo_->isEnabled()) edgrupo_->setFocus();
}

// Gives the entities of the typed group. False means only that they could not be read; true with
// entidades unset means no limit by group: the panel is hidden, there is no group code, or the
// group has no entities. avisa shows a message in that last case, releia reads even if the group
// is kept.
bool TfrmBalanceteAUDESP::entidadesDoGrupoEscolhido(bool avisa, bool releia,
                                                    std::optional<std::vector<int>>& entidades) {
    entidades.reset();
    // The panel's own visible setting, whichever tab is in front.
    if (PAINELGRUPO_->isHidden()) return true;
    const auto g = codigoDigitado(edgrupo_->text());
    if (!g) return true;
    // With group 3 kept and "3" typed, nothing is read unless releia is set; with "4" typed the
    // new group is read and takes its place.
    if (releia || !grupoLido_ || grupoLido_->first != *g) {
        const std::optional<std::vector<int>> lidas = leNoTrabalhador<std::vector<int>>(
            [g = *g](db::Transaction& tx) { return entidadesDoGrupo(tx, g); });
        if (!lidas) return false;
        grupoLido_ = std::make_pair(*g, *lidas);
    }
    const std::vector<int>& e = grupoLido_->second;
    if (e.empty()) {
        if (avisa)
            showMessage(
                QStringLiteral("Atenção"),
                QStringLiteral(
                    "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros "
                    "auxiliares, "
                    "Grupo de Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo "
                    "com o nome Administração Direta, e insira nesse grupo somente as entidades pertencentes "
                    "a Administração Direta!"));
        return true;
    }
    entidades = e;
    return true;
}

// Reads how entities are grouped for the type and entity chosen and keeps it in agrupamento_,
// where the view, the calculation and the ledger's scope take it from. False leaves the former
// value in place, and the caller must stop.
bool TfrmBalanceteAUDESP::decideAgrupamento(bool mostraMensagem) {
    const int tipo = COMBOTIPO_->currentIndex();
    const std::optional<int> entidade = entidadeEscolhida();
    const std::optional<Agrupamento> a = leNoTrabalhador<Agrupamento>([tipo, entidade](db::Transaction& tx) {
        return trialbalance::decideAgrupamento(tx, leConfiguracao(tx), tipo, entidade);
    });
    if (!a) return false;
    agrupamento_ = *a;
    if (mostraMensagem && !agrupamento_.mensagem.isEmpty()) showWarning(agrupamento_.mensagem);
    return true;
}

// Checks month, then type, then entity, and stops at the first one missing with a warning or the
// lookup. A recalculation passes sempreFoco to have the focus put on the empty list; a view leaves
// the focus where it is.
bool TfrmBalanceteAUDESP::verificaEscolhas(bool sempreFoco) {
    if (RzMes_->currentIndex() < 0) {
        showWarning(QStringLiteral("Especifique o Mês de Referência!"));
        if (sempreFoco || RzMes_->hasFocus()) RzMes_->setFocus();
        return false;
    }
    if (COMBOTIPO_->currentIndex() < 0) {
        showWarning(QStringLiteral("Especifique o tipo de balancete!"));
        if (sempreFoco) COMBOTIPO_->setFocus();
        return false;
    }
    if (COMBOTIPO_->currentIndex() == Isolado && editempresa_->text().trimmed().isEmpty()) {
        showWarning(QStringLiteral("Especifique a Entidade Contabil!"));
        return false;
    }
    if (COMBOTIPO_->currentIndex() == Isolado && !entidadeEscolhida()) {
        // Not a number: the entity lookup instead of a failing statement.
        abreEntidades();
        return false;
    }
    return true;
}

void TfrmBalanceteAUDESP::mostraTotais(const TotaisBalancete& t) {
    totais_[0]->setText(formataValorTela(t.saldoInicial));
    totais_[1]->setText(formataValorTela(t.debito));
    totais_[2]->setText(formataValorTela(t.credito));
    totais_[3]->setText(formataValorTela(t.saldoFinal));
}

EscolhaAbertura TfrmBalanceteAUDESP::perguntaPadrao() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("BALANCETE"), kTextoAbertura,
                    QMessageBox::NoButton, this);
    auto* abertura = box.addButton(QStringLiteral("&Abertura"), QMessageBox::AcceptRole);
    auto* xml = box.addButton(QStringLiteral("&XML"), QMessageBox::AcceptRole);
    auto* cancelar = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(abertura), static_cast<QAbstractButton*>(xml),
                               static_cast<QAbstractButton*>(cancelar)})
        b->setFixedWidth(80);
    box.exec();
    if (box.clickedButton() == abertura) return EscolhaAbertura::Abertura;
    if (box.clickedButton() == xml) return EscolhaAbertura::Xml;
    // Reached with the cancel button and also with Esc or the box's close button, for which
    // QMessageBox reports the reject button.
    return EscolhaAbertura::Cancelar;
}

void TfrmBalanceteAUDESP::btnvisualizarClick() {
    // A view no longer known is read again all the same.
    if (voxa::ui::ReleituraDaJanela::da(*this).emDia()) visualiza();
}

// Starts a view: resets the filters, checks the choices, makes the short reads, then hands the
// long one to the worker and returns before there are rows. mostraVisao fills the grid at its end.
// A failed check or read on the way returns with the former rows still there.
void TfrmBalanceteAUDESP::visualiza() {
    // A view that does not end well (its reads here, or its reading on the
    // worker) leaves the grid as it was, no longer known: the next action
    // views again.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    panelTotal_->setVisible(true);
    {
        // Without the block, clearing the box would run edfiltracontaChange, which filters the old
        // rows and may start a read of the group.
        const QSignalBlocker b(edfiltraconta_);
        edfiltraconta_->clear();
    }
    modelo_->setFiltro({});
    impressao::DETALHA_CREDOR() = false;
    if (!verificaEscolhas(false)) return;
    const int mes = RzMes_->currentIndex();
    const int tipo = COMBOTIPO_->currentIndex();
    const std::optional<ConfiguracaoBalancete> lida = configuracao();
    if (!lida) return;
    const ConfiguracaoBalancete cfg = *lida;
    // mes is the list's index counted from 0, so 15 is the sixteenth item.
    if (mes == 15 && cfg.sp())
        showMessage(
            QStringLiteral("Informativo"),
            QStringLiteral("Esse balancete é apenas para conferência de valores! Não é para ser transmitido "
                           "pelo coletor AUDESP!"),
            DialogKind::Warning);
    // PULA_MSG_ is set while btnrecalcularClick starts its view: the grouping was decided, and its
    // message shown, before the calculation, and agrupamento_ still holds it.
    if (!PULA_MSG_ && !decideAgrupamento(true)) return;

    PedidoVisao pedido;
    pedido.mes = mes;
    pedido.tipo = tipo;
    pedido.entidade = tipo == Isolado ? entidadeEscolhida() : std::nullopt;
    pedido.agrupamento = agrupamento_;
    // The group is read afresh for a view, even if kept, as its entities may have changed; an
    // empty one is told to the user and the view goes on without a group.
    if (tipo != Isolado && !entidadesDoGrupoEscolhido(true, true, pedido.entidadesGrupo)) return;

    // The reading (a consolidated December is long) on the worker; the grid
    // is filled here at its end, then the checks run on the worker too.
    auto visao = std::make_shared<Visao>();
    // The worker can ask this in the middle of its read. Qt's dialogs belong to the main thread,
    // so the question is passed there and r, captured by reference, brings the answer back.
    const auto pergunta = [this] {
        EscolhaAbertura r = EscolhaAbertura::Cancelar;
        executaNaThreadPrincipal([&] { r = perguntaAbertura ? perguntaAbertura() : perguntaPadrao(); });
        return r;
    };
    // The work gets copies of the settings and the request, so it does not read the widgets from
    // the worker; visao is shared, filled by the work and emptied by the end handler, which runs
    // only if the work succeeded.
    emSegundoPlano(
        QStringLiteral("Lendo o balancete..."),
        [=](db::Connection& con) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            *visao = lerVisao(tx, cfg, pedido, pergunta);
        },
        [this, visao, pedido, tipo] { mostraVisao(std::move(*visao), pedido, tipo); });
}

void TfrmBalanceteAUDESP::mostraVisao(Visao v, const PedidoVisao& pedido, int tipo) {
    // A cancelled view leaves the grid, the totals and the ledger's scope of the former one
    // together, so this test stays ahead of any change.
    if (v.cancelada) return;
    // The scope of the ledger's closing dates.
    escopoRazao_.clear();
    // Isolated entity 5 gives {5}, or the whole of agrupamento_.entidades when mesmoCodigo is set;
    // other types give the group's entities, or an empty scope without a group.
    if (tipo == Isolado)
        escopoRazao_ =
            agrupamento_.mesmoCodigo ? agrupamento_.entidades : std::vector<int>{pedido.entidade.value_or(0)};
    else if (pedido.entidadesGrupo)
        escopoRazao_ = *pedido.entidadesGrupo;
    // Kept for BitBtn3Click, so the print takes legend, totals and group from the view itself, not
    // from the boxes as they are by then.
    legenda_ = v.legenda;
    totaisVisao_ = v.totais;
    grupoVisao_ = pedido.entidadesGrupo;
    const bool vazio = v.linhas.empty();
    modelo_->setLinhas(std::move(v.linhas));
    mostraTotais(v.totais);

    if (vazio) {
        showWarning(QStringLiteral("Clique em recalcular! Pois nada foi encontrado para o mês escolhido!"));
    } else if (inconsistencias) {
        // The checks see the grid just filled (their totals are the grid's).
        inconsistencias(pedido, [this, tipo](const QStringList& achados) {
            if (!achados.isEmpty()) {
                Memo1_->setPlainText(achados.join(QLatin1Char('\n')));
                showWarning(QStringLiteral("Algumas inconsistências precisam ser corrigidas!"));
                abas_->setCurrentIndex(1);
            }
            concluiVisao(tipo);
        });
        return;
    }
    concluiVisao(tipo);
}

// Last step of a view, reached once the grid is filled and the checks, if connected, have
// reported. It reapplies the entity filter to a consolidated view and then runs the step a
// recalculation left in aposVisao_.
void TfrmBalanceteAUDESP::concluiVisao(int tipo) {
    // The box's own visible setting: its page may be hidden behind the
    // "VALIDAÇÕES" tab that the checks just brought to the front.
    if (tipo == Consolidado && !checkEntidade_->isHidden()) checkEntidadeClick();
    if (aposVisao_) {
        // Taken out and cleared before the call: the step runs once, and whatever it starts finds
        // aposVisao_ free.
        auto f = std::move(aposVisao_);
        aposVisao_ = nullptr;
        f();
    }
}

void TfrmBalanceteAUDESP::btnrecalcularClick() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    impressao::DETALHA_CREDOR() = false;
    panelTotal_->setVisible(true);
    {
        const QSignalBlocker b(edfiltraconta_);
        edfiltraconta_->clear();
    }
    if (!verificaEscolhas(true)) return;
    const int mes = RzMes_->currentIndex();
    const int tipo = COMBOTIPO_->currentIndex();
    if (!askYesNo(QStringLiteral("Recalcular ") + COMBOTIPO_->currentText() +
                  QStringLiteral(" Referente a ") + RzMes_->currentText() + QLatin1Char('?')))
        return;
    if (!decideAgrupamento(true)) return;

    Memo1_->clear();
    // The calculation on the worker with its own attachment.
    auto semConta = std::make_shared<QStringList>();
    // semConta, ok and titulos are shared by the work, which fills them on the worker, and the end
    // handler, which reads them on the main thread after the work is over.
    auto ok = std::make_shared<bool>(false);
    auto titulos = std::make_shared<std::vector<LancamentoTitulo>>();
    // Set for the isolated type alone, while the calculation takes a plain number: with "5" typed
    // for Isolado the two are 5 and 5; for another type with the box empty they are nothing and 0.
    const std::optional<int> entidade = tipo == Isolado ? entidadeEscolhida() : std::nullopt;
    const int entidadeCalculo = entidadeEscolhida().value_or(0);
    const Agrupamento agrupamento = agrupamento_;
    emSegundoPlano(
        QStringLiteral("Calculando o balancete..."),
        [=](db::Connection& con) {
            {
                // The braces end this read before the calculation starts to use the same
                // connection.
                db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                *semConta = lancamentosSemConta(tx, tipo, entidade, agrupamento);
            }
            // Launches without an account stop the work before anything is calculated; the end
            // handler then lists them in Memo1.
            if (!semConta->isEmpty()) return;
            BalanceteCalculo calculo(con);
            *ok = calculo.CALCULA_BALANCETE(mes, tipo, entidadeCalculo).ok();
            if (!*ok) return;
            // The month's balances are replaced and stand, whatever cancel
            // came while they committed.
            db::Execucao::concluiTrabalho();
            // The launches on synthetic accounts, told once the grid is shown.
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            *titulos = lancamentosEmTitulos(tx);
        },
        [this, semConta, ok, titulos, tipo] {
            if (!semConta->isEmpty()) {
                Memo1_->setPlainText(semConta->join(QLatin1Char('\n')));
                abas_->setCurrentIndex(1);
                return;
            }
            if (!*ok) return; // its warning has been shown; nothing was replaced
            // Set before the view starts, as concluiVisao runs it when that view is on screen. A
            // read that fails on the way drops it.
            aposVisao_ = [this, titulos, tipo] {
                showWarning(QStringLiteral("Calculo efetuado!"));
                if (!TFRMCHECKTITULO::mostraLancamentos(std::move(*titulos), mostraTitulos))
                    showWarning(kMsgTitulos);
                if (tipo == Consolidado && !checkEntidade_->isHidden()) checkEntidadeClick();
            };
            // Raised only around the call: visualiza tests it before handing its read to the
            // worker, so it can be lowered although the rows are not there yet.
            PULA_MSG_ = true;
            btnvisualizarClick();
            PULA_MSG_ = false;
        });
}

// Runs trabalho on the worker with the window's controls disabled, and depois on the main thread
// if the work ended well. False means another job is running and nothing was started. An
// abandoned, cancelled or failed run restores the controls, drops aposVisao_ and warns instead of
// calling depois.
bool TfrmBalanceteAUDESP::emSegundoPlano(const QString& texto, std::function<void(db::Connection&)> trabalho,
                                         std::function<void()> depois) {
    if (execucao_->emAndamento()) return false;
    static const char* const kHabilitado = "habilitadoAntesDaExecucao";
    // Direct children are enough, as disabling a widget disables what it contains without changing
    // the inner widgets' own settings.
    const QList<QWidget*> controles = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : controles) {
        if (w->isWindow()) continue;
        // The former state is kept on the widget itself, so one that was disabled before the work
        // is still disabled after it.
        w->setProperty(kHabilitado, w->isEnabled());
        w->setEnabled(false);
    }
    const db::ConnectionParams parametros = con_.params();
    // Handlers add up on a signal; without this the end of this job would also run the previous
    // job's handler with its old depois.
    QObject::disconnect(execucao_, &db::Execucao::terminou, this, nullptr);
    connect(execucao_, &db::Execucao::terminou, this,
            [this, controles, depois = std::move(depois)](db::Execucao::Fim fim) {
                // The children are looked up again rather than taken from the list above, since
                // one may have been deleted during the work; those without the property were not
                // disabled here and are skipped.
                for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (!w->isWindow() && w->property(kHabilitado).isValid()) {
                        w->setEnabled(w->property(kHabilitado).toBool());
                        w->setProperty(kHabilitado, QVariant());
                    }
                if (fim == db::Execucao::Fim::Abandonada) {
                    aposVisao_ = nullptr;
                    showWarning(voxa::ui::AguardeExecucao::mensagemAbandonada(
                        *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_)));
                    return;
                }
                if (fim == db::Execucao::Fim::Cancelada) {
                    aposVisao_ = nullptr;
                    showWarning(QStringLiteral("Operação cancelada pelo usuário!"));
                    return;
                }
                if (execucao_->erro()) {
                    aposVisao_ = nullptr;
                    voxa::ui::AguardeExecucao::avisaFimSemSucesso(
                        *execucao_, voxa::ui::GravacaoDaExecucao::alteracao(*execucao_));
                    return;
                }
                if (depois) depois();
            });
    // Started after the connection above, so even a very short run meets its end handler.
    execucao_->inicia(naPropriaAnexacao(parametros, std::move(trabalho)));
    new voxa::ui::AguardeExecucao(execucao_, texto, this);
    return true;
}

void TfrmBalanceteAUDESP::btncancelClick() {
    // Goes back to the first tab so that the window, if shown again, does not open on the checks.
    abas_->setCurrentIndex(0);
    close();
}

// Builds the grid's filter from the prefixes, the type and the entity box, and hides the totals
// when the filter says so. Filtering by prefix and by system exclude each other, so the system
// list is emptied.
void TfrmBalanceteAUDESP::edfiltracontaChange() {
    combogrupo_->setCurrentIndex(-1);
    EntradaFiltro e;
    e.prefixos = edfiltraconta_->text();
    e.tipo = COMBOTIPO_->currentIndex();
    e.porEntidade = checkEntidade_->isChecked();
    if (e.tipo == Consolidado) {
        // The entities kept since the group was chosen; read (once) on the
        // worker only when the box names another group.
        // Not read (its end has been told): the filter without the group.
        const QPointer<QWidget> foco = focusWidget();
        // This runs while the user types, so it asks for no message and no new read of a group
        // already kept. The result is not tested: a failed read leaves entidadesGrupo unset.
        entidadesDoGrupoEscolhido(false, false, e.entidadesGrupo);
        // A read can move the focus away; it is given back so that typing goes on, unless the
        // widget was deleted (the QPointer is then null) or disabled.
        if (foco && foco != focusWidget() && foco->isEnabled()) foco->setFocus();
    }
    const FiltroGrade f = filtroPorPrefixo(e);
    panelTotal_->setVisible(f.mostraTotais);
    modelo_->setFiltro(f);
}

void TfrmBalanceteAUDESP::combogrupoChange() {
    {
        // Clearing the box with its signal on would run edfiltracontaChange, which sets this list
        // back to -1 and loses the system just chosen.
        const QSignalBlocker b(edfiltraconta_);
        edfiltraconta_->clear();
    }
    modelo_->setFiltro(
        filtroPorSistema(combogrupo_->currentIndex() > 0 ? combogrupo_->currentText() : QString()));
}

void TfrmBalanceteAUDESP::checkEntidadeClick() {
    edfiltracontaChange();
}

void TfrmBalanceteAUDESP::btnloccontaClick() {
    if (!modelo_->aberto()) return;
    const int r = modelo_->localiza(Edit1_->text());
    if (r < 0) {
        showWarning(QStringLiteral("Conta não localizada!"));
        return;
    }
    DBGrid1_->setCurrentIndex(modelo_->index(r, 0));
    DBGrid1_->scrollTo(modelo_->index(r, 0));
}

void TfrmBalanceteAUDESP::DBGrid1DblClick() {
    if (!modelo_->aberto() || !voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const QModelIndex i = DBGrid1_->currentIndex();
    if (!i.isValid()) return;
    const int mes = RzMes_->currentIndex();
    // The row is copied, as are the other values, because the worker must not read the model or
    // the widgets.
    const LinhaBalancete linha = modelo_->linha(i.row());
    const QString entidade = editempresa_->text();
    const std::vector<int> escopo = escopoRazao_;
    const std::optional<std::optional<PedidoRazao>> p =
        leNoTrabalhador<std::optional<PedidoRazao>>([mes, linha, entidade, escopo](db::Transaction& tx) {
            return pedidoRazao(tx, leConfiguracao(tx), mes, linha, entidade, escopo);
        });
    // The outer optional tells whether the read succeeded, the inner one whether pedidoRazao gave
    // a request. The ledger opens only with both and a connected abreRazao.
    if (p && *p && abreRazao) abreRazao(**p);
}

void TfrmBalanceteAUDESP::BitBtn3Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    impressao::PedidoImpressao p;
    p.aberto = modelo_->aberto();
    // Rows are taken from the model as it now stands, while totaisVisao_ below holds the totals of
    // the last view, whatever filter came after it.
    for (int i = 0; i < modelo_->rowCount(); ++i)
        p.linhas.push_back(modelo_->linha(i));
    p.totais = totaisVisao_;
    p.legenda = legenda_;
    p.filtroConta = edfiltraconta_->text().trimmed();
    p.prefixos = modelo_->filtro().prefixos;
    p.caixaEntidade = editempresa_->text();
    p.painelEntidade = Painelempresa_->isVisibleTo(this);
    p.rotuloEntidade = LABELEMPRESA_->text();
    p.mes = RzMes_->currentIndex();
    p.textoMes = RzMes_->currentText();
    p.tipo = COMBOTIPO_->currentIndex();
    p.textoTipo = COMBOTIPO_->currentText();
    p.entidadesGrupo = grupoVisao_;
    abas_->setCurrentIndex(0);
    impressao::ImpressaoBalancete imp(con_, this);
    // The print's reads on the window's worker (the read tells its own end).
    QObject::disconnect(execucao_, &db::Execucao::terminou, this, nullptr);
    // Set before preparaImpressao, whose callbacks copy the executor when they are made; a later
    // change would not reach them.
    imp.executor = voxa::ui::LeituraNoTrabalhador::executor(*execucao_, this, con_.params());
    if (preparaImpressao) preparaImpressao(imp);
    imp.imprime(p);
}

} // namespace voxa::trialbalance::ui
