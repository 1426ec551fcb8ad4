/*
 * Shows the available accounts on the left and the ones chosen for detail on the right, with
 * filters above each grid and move buttons between them. The first show starts the reading, whose
 * result fills the kind boxes once and both grids each time. A filter change only refills the
 * grids from memory. A move first makes sure the lists are current, then lets SelecaoDetalhe write
 * and read again, and refills the grids when that succeeds. Suffix 1 stands for the left side and
 * 2 for the right throughout.
 */
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace voxa::trialbalance::impressao {

namespace {

// Plain pointers handed back to the constructor. The Qt parents own the widgets and the model, so
// copying or dropping a Lado frees nothing.
struct Lado {
    QGroupBox* caixa;
    QLineEdit* conta;
    QLineEdit* nome;
    QComboBox* tipos;
    QTableView* grade;
    QStandardItemModel* modelo;
};

// Builds one side of the window. The suffix completes the object names (EdConta1, DBGrid2) and
// also picks the caption of the kind filter.
Lado montaLado(QWidget* pai, const QString& titulo, const QString& sufixo) {
    Lado l;
    l.caixa = new QGroupBox(titulo, pai);
    auto* v = new QVBoxLayout(l.caixa);
    auto* filtros = new QHBoxLayout;
    // Stacks a caption over its widget and adds the pair to the filter row, so the order of the
    // calls is the order on screen.
    auto campo = [&](const QString& rotulo, QWidget* w) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(rotulo, l.caixa));
        c->addWidget(w);
        filtros->addLayout(c);
    };
    l.conta = new QLineEdit(l.caixa);
    l.conta->setObjectName(QStringLiteral("EdConta") + sufixo);
    l.nome = new QLineEdit(l.caixa);
    l.nome->setObjectName(QStringLiteral("EdNome") + sufixo);
    l.tipos = new QComboBox(l.caixa);
    l.tipos->setObjectName(QStringLiteral("ComboBox") + sufixo);
    campo(QStringLiteral("Filtrar conta"), l.conta);
    campo(QStringLiteral("Filtrar nome"), l.nome);
    campo(sufixo == QLatin1String("1") ? QStringLiteral("Filtrar TAGs (Disponíveis)")
                                       : QStringLiteral("Filtrar TAGs"),
          l.tipos);
    v->addLayout(filtros);
    // Column 0 must stay the account code: atual() reads it to know which account to move.
    l.modelo = new QStandardItemModel(0, 3, l.caixa);
    l.modelo->setHorizontalHeaderLabels(
        {QStringLiteral("balco"), QStringLiteral("TITCO"), QStringLiteral("ESPECIFIC")});
    // The grid shows the proxy, not the model, so its row numbers follow the order on screen.
    // Cells compare as text, which puts "10" before "9".
    auto* ordem = new QSortFilterProxyModel(l.caixa);
    ordem->setSourceModel(l.modelo);
    l.grade = new QTableView(l.caixa);
    l.grade->setObjectName(QStringLiteral("DBGrid") + sufixo);
    l.grade->setModel(ordem);
    voxa::ui::mantemLinhaAtual(l.grade);
    l.grade->setSortingEnabled(true); // a click on a column title orders by it
    // Enabling sorting already sorts by the header's current indicator; this call then sets the
    // starting order to code, ascending.
    l.grade->sortByColumn(0, Qt::AscendingOrder);
    l.grade->verticalHeader()->hide();
    l.grade->setColumnWidth(0, 90);
    l.grade->setColumnWidth(1, 190);
    l.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    l.grade->setSelectionMode(QAbstractItemView::SingleSelection);
    l.grade->setAlternatingRowColors(true);
    l.grade->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #F7F7EF; "
                                          "selection-background-color: #F7DE9C; selection-color: black; }"));
    l.grade->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(l.grade);
    return l;
}

void preencheModelo(QStandardItemModel* m, const std::vector<ContaDetalhavel>& contas) {
    // Removing the rows keeps the column titles, which clear() would drop as well. The model owns
    // the new items and deletes them here at the next refill.
    m->removeRows(0, m->rowCount());
    for (const ContaDetalhavel& c : contas)
        m->appendRow(
            {new QStandardItem(c.balco), new QStandardItem(c.titco), new QStandardItem(c.especific)});
}

} // namespace

// The executor given to selecao_ is built from *leituras_, so leituras_ must be declared before
// selecao_ in the class: members are initialised in declaration order.
TFrmBalanceteDetalha::TFrmBalanceteDetalha(db::Connection& con, const QString& estado, QWidget* parent)
    : QDialog(parent)
    , leituras_(new db::Execucao(this))
    , selecao_(std::make_unique<SelecaoDetalhe>(
          con, estado, voxa::ui::LeituraNoTrabalhador::executor(*leituras_, this, con.params()))) {
    // The lists read again before the next move once one was left
    // uncertain, or a reading of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] { carrega(); });
    setObjectName(QStringLiteral("TFrmBalanceteDetalha"));
    setWindowTitle(QStringLiteral("Detalhar Conta no balancete"));
    resize(965, 444);

    const Lado esq = montaLado(this, QStringLiteral("CONTAS DISPONÍVEIS"), QStringLiteral("1"));
    const Lado dir = montaLado(this, QStringLiteral("CONTAS QUE MOSTRARÃO DETALHAMENTO  NO BALANCETE"),
                               QStringLiteral("2"));
    EdConta1_ = esq.conta;
    EdNome1_ = esq.nome;
    ComboBox1_ = esq.tipos;
    DBGrid1_ = esq.grade;
    modelo1_ = esq.modelo;
    EdConta2_ = dir.conta;
    EdNome2_ = dir.nome;
    ComboBox2_ = dir.tipos;
    DBGrid2_ = dir.grade;
    modelo2_ = dir.modelo;
    for (QLineEdit* e : {EdNome1_, EdNome2_})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) e->setText(t.toUpper());
        });

    auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QToolButton(this);
        b->setText(texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(40);
        return b;
    };
    QToolButton* todos = botao(QStringLiteral(">>"), "SpeedButton1");
    QToolButton* nenhum = botao(QStringLiteral("<<"), "SpeedButton2");
    // The numbers in the names do not follow the order of the column: ">" is SpeedButton4 and "<"
    // is SpeedButton3, and the click handlers keep the same numbers.
    QToolButton* um = botao(QStringLiteral(">"), "SpeedButton4");
    QToolButton* tira = botao(QStringLiteral("<"), "SpeedButton3");
    auto* meio = new QVBoxLayout;
    meio->addStretch();
    for (QToolButton* b : {todos, nenhum, um, tira})
        meio->addWidget(b);
    meio->addStretch();

    auto* fecha = new QPushButton(QStringLiteral("Fecha&r"), this);
    fecha->setObjectName(QStringLiteral("btncancel"));
    auto* corpo = new QHBoxLayout;
    // Equal stretch on both boxes shares the width between the two sides; the button column
    // between them has none.
    corpo->addWidget(esq.caixa, 1);
    corpo->addLayout(meio);
    corpo->addWidget(dir.caixa, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(
        QStringLiteral("Contas localizadas do lado direito serão detalhadas na impressão do balancete!"),
        this));
    baixo->addStretch();
    baixo->addWidget(fecha);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(corpo);
    raiz->addLayout(baixo);

    // Each filter replaces the list's previous one.
    connect(EdConta1_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The other boxes keep their text when a filter is replaced. After "31" here and then
        // "BANCO" in the name box, "31" is still displayed but only the name is filtered.
        selecao_->disponiveis().filtraConta(t);
        preenche();
    });
    connect(EdNome1_, &QLineEdit::textChanged, this, [this](const QString& t) {
        selecao_->disponiveis().filtraNome(t);
        preenche();
    });
    connect(ComboBox1_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        selecao_->disponiveis().filtraEspecific(t);
        preenche();
    });
    connect(EdConta2_, &QLineEdit::textChanged, this, [this](const QString& t) {
        selecao_->detalhadas().filtraConta(t);
        preenche();
    });
    connect(EdNome2_, &QLineEdit::textChanged, this, [this](const QString& t) {
        selecao_->detalhadas().filtraNome(t);
        preenche();
    });
    connect(ComboBox2_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        selecao_->detalhadas().filtraEspecific(t);
        preenche();
    });
    connect(todos, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(nenhum, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(tira, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(um, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    // Closing has nothing to save or undo, as each successful move is already committed by then.
    connect(fecha, &QPushButton::clicked, this, &QDialog::accept);
}

// Destroying the unique_ptr needs the full type of SelecaoDetalhe, which must be visible where
// this destructor is defined.
TFrmBalanceteDetalha::~TFrmBalanceteDetalha() = default;

void TFrmBalanceteDetalha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can be shown more than once, but the lists are loaded on the first show only. The
    // flag is set before the call, so another show event arriving during it does not start a
    // second load.
    if (!mostrada_) {
        mostrada_ = true;
        voxa::ui::exibeNoTamanho(*this, [this] { carrega(); });
    }
}

// Runs on the first show and whenever ReleituraDaJanela asks for a new reading.
void TFrmBalanceteDetalha::carrega() {
    // Not read (its end has been told): the lists show what they showed,
    // and the next move reads them again instead of moving.
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    if (!selecao_->le()) return;
    // The kinds as first read, as each list's filter keeps them.
    if (ComboBox1_->count() == 0)
        for (QComboBox* c : {ComboBox1_, ComboBox2_}) {
            // Adding the first item to an empty box changes its current text. Unblocked, that
            // signal would call filtraEspecific with an empty value and switch off a filter
            // already typed.
            const QSignalBlocker semFiltro(c);
            // The blank first entry is the choice that shows all kinds.
            c->addItem(QString());
            c->addItems(selecao_->especifics());
        }
    preenche();
}

// Refills both grids whichever side changed, since a move takes an account from one list and puts
// it in the other. It reads only memory, so it can run at each keystroke.
void TFrmBalanceteDetalha::preenche() {
    DBGrid1_->setUpdatesEnabled(false);
    preencheModelo(modelo1_, selecao_->disponiveis().visiveis());
    preencheModelo(modelo2_, selecao_->detalhadas().visiveis());
    DBGrid1_->setUpdatesEnabled(true);
}

// Gives the code in the current row, whichever column was clicked. With no current row it takes
// the first one shown in the present sort order, so a move button works without a selection.
QString TFrmBalanceteDetalha::atual(QTableView* grade) const {
    QModelIndex i = grade->currentIndex();
    if (!i.isValid()) i = grade->model()->index(0, 0);
    // Still invalid means the grid has no rows. The empty code returned makes adiciona and remove
    // return true without touching the database.
    if (!i.isValid()) return {};
    return grade->model()->index(i.row(), 0).data().toString();
}

// Each move first reads the lists again where the window no longer knows
// them; not moved, the lists show what they showed.
void TFrmBalanceteDetalha::SpeedButton1Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // Asked only after the lists are known to be current, so the answer concerns the accounts now
    // on screen.
    if (!askYesNo(QStringLiteral("Adicionar todas as contas para detalhamento?"))) return;
    if (selecao_->adicionaTodas()) preenche();
}

void TFrmBalanceteDetalha::SpeedButton2Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    if (!askYesNo(QStringLiteral("Deseja retirar detalhamento de todas as contas?"))) return;
    // Deletes the accounts the right list shows under its filter; hidden ones stay chosen. On
    // failure the grids are left alone.
    if (selecao_->removeTodas()) preenche();
}

void TFrmBalanceteDetalha::SpeedButton3Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // The row is looked up after emDia(), because a new reading there refills the grids and may
    // change which row is current.
    if (selecao_->remove(atual(DBGrid2_))) preenche();
}

void TFrmBalanceteDetalha::SpeedButton4Click() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // Takes the account from the left grid, as the "<" handler takes it from the right. Neither
    // asks for confirmation, since one click on the opposite button reverses the move for an
    // account of an offered type.
    if (selecao_->adiciona(atual(DBGrid1_))) preenche();
}

} // namespace voxa::trialbalance::impressao
