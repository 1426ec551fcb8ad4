// The legislation editor (see FrmCadLegis.h).
#include "planning/ui/FrmCadLegis.h"

#include "core/db/Execucao.h"
#include "core/errors/ExceptionHandler.h"
#include "gui/LeituraNoTrabalhador.h"
#include "gui/LinhaAtual.h"
#include "gui/ReleituraDaJanela.h"
#include "gui/TamanhoDaJanela.h"
#include "gui/widgets/CamposDigitados.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::ui {

namespace {

// These values are the column numbers shared by data(), setData(), the delegates and the titles in
// headerData(), so a column moved here must move in the titles as well. NColunas stays last, where
// its value, 6, is the number of columns.
enum ColunaLegis { Tipo, Numero, Ano, DtPubl, DtVige, Descricao, NColunas };

// The act kind, chosen from the list.
class DelegadoTipo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The combo box is not editable, so a kind can be picked but not typed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(parent);
        c->addItems(reenvio::tiposLegislacao());
        return c;
    }
    // A text that is not in the list, such as the empty kind of a new row, leaves the first item
    // current, and setModelData() then hands that item over.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

// The model keeps a reference and no rows of its own, so whoever changes the rows of legis_ must
// call recarrega() for the grid to follow.
ModeloLegislacao::ModeloLegislacao(reenvio::CadLegis& legis, QObject* parent)
    : QAbstractTableModel(parent)
    , legis_(legis) {}

// The rows have already changed in legis_ by now; the empty reset just makes the views read them
// again. A reset also drops the grid's current cell, so callers note the row beforehand or set one
// afterwards.
void ModeloLegislacao::recarrega() {
    beginResetModel();
    endResetModel();
}

// A valid parent means the children of a cell, and a table has none.
int ModeloLegislacao::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : legis_.quantidade();
}

int ModeloLegislacao::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NColunas;
}

// The row is checked against the present count because a view may still hold an index from before
// the list got shorter.
QVariant ModeloLegislacao::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= legis_.quantidade()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const reenvio::RegistroLegislacao& r = legis_.registro(index.row());
    switch (index.column()) {
    case Tipo:
        return r.tipo;
    case Numero:
        return r.numero;
    case Ano:
        return r.ano;
    case DtPubl:
        // The editor receives the date itself, while the grid shows the formatted text. Giving the
        // text to both would make the date editor parse it back.
        return role == Qt::EditRole ? QVariant(r.dtPubl) : QVariant(formataDataTela(r.dtPubl));
    case DtVige:
        return role == Qt::EditRole ? QVariant(r.dtVige) : QVariant(formataDataTela(r.dtVige));
    case Descricao:
        return r.descricao;
    }
    return {};
}

// edita() is called before the column is looked at, so any value handed over puts the row in edit,
// even one equal to the old. The change waits in that row until posta().
bool ModeloLegislacao::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    reenvio::RegistroLegislacao& r = legis_.edita(index.row());
    switch (index.column()) {
    case Tipo:
        r.tipo = value.toString();
        break;
    case Numero:
        // Longer text is cut without notice: of 16 characters typed, the first 15 stay. Ano and
        // Descricao are cut the same way, at 4 and 255.
        r.numero = value.toString().left(15);
        break;
    case Ano:
        r.ano = value.toString().left(4);
        break;
    case DtPubl:
        // A value that cannot be read as a date becomes a null QDate.
        r.dtPubl = value.toDate();
        break;
    case DtVige:
        r.dtVige = value.toDate();
        break;
    case Descricao:
        r.descricao = value.toString().left(255);
        break;
    }
    emit dataChanged(index, index);
    return true;
}

// The key columns can be edited like the rest, which is why the update statement needs the old key
// as well as the new one.
Qt::ItemFlags ModeloLegislacao::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant ModeloLegislacao::headerData(int section, Qt::Orientation orientation, int role) const {
    // Same order as ColunaLegis. value() gives an empty title for a section outside the list,
    // where an index operator would fail.
    static const QStringList titulos{u"Tipo"_s,     u"Núm.Legis."_s,  u"Ano"_s,
                                     u"Dt.Publ."_s, u"Dt.Vigência"_s, u"Descrição"_s};
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) return titulos.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

FrmCadLegis::FrmCadLegis(db::Connection& conexao, QWidget* parent)
    : QDialog(parent)
    , legis_(conexao)
    , leituras_(new db::Execucao(this)) {
    // The rows read again before the next action on them once a write of
    // them was left uncertain, or a reading of them did not end well.
    new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] { le(); });
    // Has to be set before the first le(), which runs when the window is shown, so that its
    // reading goes through leituras_.
    legis_.setExecutor(voxa::ui::LeituraNoTrabalhador::executor(*leituras_, this, conexao.params()));
    setObjectName(u"FrmCadLegis"_s);
    setWindowTitle(u"Acerto de Legislação"_s);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"Pesquisa Legislação"_s, this));
    modelo_ = new ModeloLegislacao(legis_, this);
    grade_ = new QTableView(this);
    grade_->setObjectName(u"grade"_s);
    grade_->setModel(modelo_);
    voxa::ui::mantemLinhaAtual(grade_);
    // A view does not take ownership of its delegates, so the grid is passed as their parent to
    // have them deleted with it.
    grade_->setItemDelegateForColumn(Tipo, new DelegadoTipo(grade_));
    grade_->setItemDelegateForColumn(DtPubl, new voxa::ui::DelegadoData(grade_));
    grade_->setItemDelegateForColumn(DtVige, new voxa::ui::DelegadoData(grade_));
    grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grade_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grade_, 1);

    auto* nav = new QHBoxLayout;
    // In a dialog, push buttons are auto-default and Enter would press one of them; turning that
    // off keeps Enter for the grid's cells.
    const auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        nav->addWidget(b);
        return b;
    };
    // Moving over rows no longer known reads them again instead.
    const auto navega = [this](const std::function<int()>& linha) {
        // The target row is worked out at the click and after emDia(), not when the button is
        // connected, so it follows the current cell and count. The function is copied into the
        // slot because the parameter is gone by then.
        return [this, linha] {
            if (voxa::ui::ReleituraDaJanela::da(*this).emDia()) vaiPara(linha());
        };
    };
    connect(botao(u"nbFirst"_s, u"|<"_s), &QPushButton::clicked, this, navega([] { return 0; }));
    // On the first row this asks for row -1, and the next button on the last of 3 rows asks for
    // row 3; vaiPara() ignores both, so the buttons need no enabling or disabling.
    connect(botao(u"nbPrior"_s, u"<"_s), &QPushButton::clicked, this,
            navega([this] { return grade_->currentIndex().row() - 1; }));
    connect(botao(u"nbNext"_s, u">"_s), &QPushButton::clicked, this,
            navega([this] { return grade_->currentIndex().row() + 1; }));
    connect(botao(u"nbLast"_s, u">|"_s), &QPushButton::clicked, this,
            navega([this] { return legis_.quantidade() - 1; }));
    connect(botao(u"nbInsert"_s, u"+"_s), &QPushButton::clicked, this, &FrmCadLegis::insere);
    connect(botao(u"nbDelete"_s, u"-"_s), &QPushButton::clicked, this, &FrmCadLegis::apaga);
    connect(botao(u"nbPost"_s, u"✓"_s), &QPushButton::clicked, this, &FrmCadLegis::posta);
    nav->addStretch();
    auto* confirmar = new QPushButton(u"&Confirmar"_s, this);
    confirmar->setObjectName(u"btnConfirmar"_s);
    confirmar->setAutoDefault(false);
    auto* cancelar = new QPushButton(u"Cancela&r"_s, this);
    cancelar->setObjectName(u"btnCancelar"_s);
    cancelar->setAutoDefault(false);
    nav->addWidget(confirmar);
    nav->addWidget(cancelar);
    v->addLayout(nav);
    connect(confirmar, &QPushButton::clicked, this, &FrmCadLegis::confirmar);
    // reject() ends in done(), so cancelling also posts a row still in edit and does not discard
    // it.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving a row being edited posts it; a refused post keeps the row.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // Checking that the row left is the one in edit also stops a loop. Say row 2 is in
                // edit and the user clicks row 5: when the post is refused, vaiPara(2) fires this
                // slot again with 5 as the row left, which is not the edited one, and it returns.
                const auto editando = legis_.emEdicao();
                if (!editando || *editando != anterior.row() || atual.row() == anterior.row()) return;
                if (!posta()) vaiPara(anterior.row());
            });
    resize(760, 420);
}

void FrmCadLegis::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (aberto_) return;
    // Set before the reading starts, so that a later show event, as after minimizing, does not
    // read again and move the user's row.
    aberto_ = true;
    voxa::ui::exibeNoTamanho(*this, [this] {
        try {
            le();
        } catch (...) {
            // An exception must not travel through Qt's event handling, so it is reported here.
            AppException(std::current_exception());
        }
    });
}

void FrmCadLegis::le() {
    const voxa::ui::ReleituraDaJanela::Leitura leitura(voxa::ui::ReleituraDaJanela::da(*this));
    // Taken before the reload, which drops the current cell.
    const int linha = grade_->currentIndex().row();
    // Not read (its end has been told): the rows as they were (none, on
    // opening), no longer known: the next action reads them again.
    if (!legis_.abre()) return;
    modelo_->recarrega();
    // Keeps the row within the new list: from row 4 with 3 rows left it goes to row 2, and with no
    // current row (-1) to row 0. An empty list gives -1, which vaiPara() ignores.
    vaiPara(std::min(std::max(linha, 0), legis_.quantidade() - 1));
}

// Rows out of range are ignored, and the callers rely on that for empty lists and for both ends of
// the grid. The column is kept, or 0 when there is no current cell.
void FrmCadLegis::vaiPara(int linha) {
    if (linha < 0 || linha >= legis_.quantidade()) return;
    const int coluna = std::max(grade_->currentIndex().column(), 0);
    grade_->setCurrentIndex(modelo_->index(linha, coluna));
}

void FrmCadLegis::insere() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    // One row is edited at a time: the one pending is posted first, and if it is refused nothing
    // is inserted and it stays open.
    if (legis_.emEdicao() && !posta()) return;
    const int i = legis_.insere();
    modelo_->recarrega();
    vaiPara(i);
}

void FrmCadLegis::apaga() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return;
    const int linha = grade_->currentIndex().row();
    if (linha < 0) return;
    if (legis_.apaga(linha)) {
        modelo_->recarrega();
        // The row that moved up into the gap becomes current. Deleting row 4 of 5, the last,
        // leaves 4 rows and goes to row 3.
        vaiPara(std::min(linha, legis_.quantidade() - 1));
    }
}

// False means the caller must not go on: insere() adds no row, confirmar() keeps the window open
// and a change of row is undone.
bool FrmCadLegis::posta() {
    if (!voxa::ui::ReleituraDaJanela::da(*this).emDia()) return false;
    // An editor still open hands its value over when it loses the focus.
    grade_->setFocus();
    const int linha = grade_->currentIndex().row();
    const bool ok = legis_.posta();
    // The grid is refreshed after a refusal too, so it shows what legis_ now holds.
    modelo_->recarrega();
    if (linha >= 0) grade_->setCurrentIndex(modelo_->index(std::min(linha, legis_.quantidade() - 1), 0));
    return ok;
}

// The post comes before the choice, so that escolhido() returns the key as last typed. With no
// current row the window stays open.
void FrmCadLegis::confirmar() {
    if (!posta() || !escolhido()) return;
    accept();
}

std::optional<reenvio::ChaveReenvio> FrmCadLegis::escolhido() const {
    const int linha = grade_->currentIndex().row();
    if (linha < 0 || linha >= legis_.quantidade()) return std::nullopt;
    const reenvio::RegistroLegislacao& r = legis_.registro(linha);
    // The order NUMERO, ANO, TIPO is the one the WHERE of kMarcaLegislacao binds.
    return reenvio::ChaveReenvio{r.numero, r.ano, r.tipo};
}

void FrmCadLegis::done(int resultado) {
    // Closing, by any way, posts the row still being edited; a refused post
    // keeps the window open so nothing typed is lost. Rows no longer known
    // are read again instead, the window still open.
    if (legis_.emEdicao() && (!voxa::ui::ReleituraDaJanela::da(*this).emDia() || !legis_.fecha())) {
        // Returning without calling QDialog::done() is what keeps the window open, and exec()
        // running with it.
        modelo_->recarrega();
        return;
    }
    QDialog::done(resultado);
}

void FrmCadLegis::closeEvent(QCloseEvent* event) {
    if (legis_.emEdicao() && (!voxa::ui::ReleituraDaJanela::da(*this).emDia() || !legis_.fecha())) {
        // Ignoring the event keeps the window open. When it goes on, QDialog::closeEvent() calls
        // reject() and so reaches done(), which checks for a pending row once more.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace voxa::planning::ui
