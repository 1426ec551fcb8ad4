// The viewer's table model (see ModeloTabela.h).
#include "planning/visualiza/ModeloTabela.h"

namespace voxa::planning::visualiza {

// Presents one nested table as a flat grid: each record is a row, and each Coluna names the field
// read for its column, with the title, format and alignment to apply. The columns are fixed at
// construction, while mostra swaps the table inside a model reset so that attached views drop
// their old indexes. Sizes and cells are then read from the table on demand.
ModeloTabela::ModeloTabela(std::vector<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent)
    , colunas_(std::move(colunas)) {}

void ModeloTabela::mostra(const Tabela* tabela) {
    beginResetModel();
    tabela_ = tabela;
    endResetModel();
}

int ModeloTabela::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, which has no children in a flat grid; without a table there are 0
    // rows.
    return parent.isValid() || !tabela_ ? 0 : static_cast<int>(tabela_->registros.size());
}

int ModeloTabela::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloTabela::data(const QModelIndex& index, int role) const {
    if (!tabela_ || !index.isValid() || index.row() >= rowCount()) return {};
    const Coluna& c = colunas_.at(index.column());
    const QString v = tabela_->registros.at(index.row()).valor(c.campo);
    // The formatter receives the file's text, so a formatted column still keeps the record itself
    // unchanged.
    if (role == Qt::DisplayRole) return c.formato ? c.formato(v) : v;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(c.alinhamento);
    return {};
}

QString ModeloTabela::campo(int coluna) const {
    return coluna >= 0 && coluna < columnCount() ? colunas_.at(static_cast<size_t>(coluna)).campo : QString();
}

QVariant ModeloTabela::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(colunas_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const Coluna& c = colunas_.at(section);
    return c.titulo.isEmpty() ? c.campo : c.titulo;
}

} // namespace voxa::planning::visualiza
