// The list model of the resend windows.
#include "lookups/ui/ModeloLista.h"

#include "core/base/FormatoTela.h"
#include "gui/LinhaAtual.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace voxa::pesquisas::ui {

// Serves a copied lookup list to a table view and builds the grid that shows it. define takes the
// list and works out which list columns appear; the view then pulls cells and titles through data
// and headerData. Since visiveis is read only in define, it must be set before that call, while
// titulos and the row callbacks are consulted at each request. gradeLista puts a sorting proxy
// between model and grid, so grid rows differ from model rows once sorted, and linhaAtual
// translates back.
void ModeloLista::define(const ListaCadastro* lista) {
    beginResetModel();
    // A null list leaves the model with a default-constructed one; the copy means later changes to
    // the caller's list don't show until define runs again.
    lista_ = lista ? *lista : ListaCadastro{};
    mapa_.clear();
    if (visiveis.isEmpty()) {
        for (int i = 0; i < static_cast<int>(lista_.colunas.size()); ++i)
            mapa_.push_back(i);
    } else {
        // With list columns A, B and visiveis B, X, A, the map becomes 1, 0.
        for (const QString& nome : visiveis)
            if (const int i = lista_.coluna(nome); i >= 0) mapa_.push_back(i);
    }
    endResetModel();
}

int ModeloLista::colunaDaLista(int coluna) const {
    return coluna >= 0 && coluna < static_cast<int>(mapa_.size()) ? mapa_[coluna] : -1;
}

int ModeloLista::rowCount(const QModelIndex& p) const {
    // A flat table: cells have no children, so a valid parent has no rows.
    return p.isValid() ? 0 : static_cast<int>(lista_.linhas.size());
}

int ModeloLista::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : static_cast<int>(mapa_.size());
}

QVariant ModeloLista::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Neither subscript is checked, so the index must come from this model, not from the proxy.
    const db::Value& v = lista_.linhas[index.row()][mapa_[index.column()]];
    switch (role) {
    case Qt::DisplayRole:
        if (v.isNull()) return QString();
        if (v.type() == db::Value::Type::Date) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Amounts in the Brazilian form; whole numbers stored as decimals
        // (keys, codes) as they are.
        if (v.type() == db::Value::Type::Decimal && v.toDecimal().scale > 0)
            return formataValorTela(v.toMoney());
        return v.toString();
    case Qt::TextAlignmentRole:
        if (v.type() == db::Value::Type::Decimal || v.type() == db::Value::Type::Double)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole: // a text longer than its column's widest shows whole in the tip
        if (v.type() == db::Value::Type::Date || v.isNull()) return {};
        // The limit of 60 matches the width cap in ajustaColunas.
        if (const QString t = v.toString(); t.size() > 60) return t;
        return {};
    case Qt::UserRole: // the sort key
        // Sorting on the displayed text would put 02/01/2024 before 10/12/2023.
        return v.toVariant();
    case Qt::BackgroundRole: // record numbers count from 1
        // An empty optional falls through to the alternating colours.
        if (fundo)
            if (const auto f = fundo(lista_, index.row())) return QBrush(*f);
        // Row 0 is record 1, hence the odd colour; the row is the model's, so sorting carries each
        // colour along with its record.
        return QBrush(index.row() % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239));
    case Qt::ForegroundRole:
        return QBrush(corTexto ? corTexto(lista_, index.row()) : QColor(Qt::black));
    case Qt::FontRole:
        if (negrito && negrito(lista_, index.row())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloLista::headerData(int section, Qt::Orientation o, int role) const {
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 &&
        section < static_cast<int>(mapa_.size())) {
        const QString& nome = lista_.colunas[mapa_[section]];
        return titulos.value(nome, nome);
    }
    return QAbstractTableModel::headerData(section, o, role);
}

QTableView* gradeLista(QWidget* dono, ModeloLista* modelo, const QString& nome) {
    auto* grade = new QTableView(dono);
    grade->setObjectName(nome);
    auto* ordena = new QSortFilterProxyModel(grade);
    ordena->setSourceModel(modelo);
    ordena->setSortRole(Qt::UserRole);
    grade->setModel(ordena);
    voxa::ui::mantemLinhaAtual(grade);
    grade->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's indicator; column -1 puts back the list's own
    // order until a title is clicked.
    grade->sortByColumn(-1, Qt::AscendingOrder);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(247, 222, 156); selection-color: black; }"));
    // One line of text a row, so that the list shows as many rows as it can.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    return grade;
}

void ajustaColunas(QTableView* grade) {
    grade->resizeColumnsToContents();
    // A long text (a history of 255 characters) does not take the whole
    // width: its cell's tip shows it whole.
    const int maximo = grade->fontMetrics().horizontalAdvance(QString(60, u'A'));
    // Only narrows: columns already under the cap keep their fitted width.
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->columnWidth(c) > maximo) grade->setColumnWidth(c, maximo);
}

int linhaAtual(QTableView* grade) {
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid()) return -1;
    // The cast is unchecked, so the grid must be one made by gradeLista.
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(grade->model());
    return proxy->mapToSource(i).row();
}

} // namespace voxa::pesquisas::ui
