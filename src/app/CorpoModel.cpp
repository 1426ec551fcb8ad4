/*
 * Shows a dataset as a flat table and turns a typed code into a value for the write callback.
 * Nothing is cached: each cell is read from the dataset when the view asks, so a change made
 * elsewhere shows only after recarregar(). setData checks the text, calls gravar_ and, if that
 * fails, undoes the dataset's pending change.
 */
#include "app/CorpoModel.h"

#include "core/base/Dialogs.h"
#include "core/session/DataSet.h"
#include "gui/Excecao.h"

#include <QColor>

namespace voxa::ui {

// Keeps a reference to ds, which must outlive the model; its contents may be replaced in place.
CorpoModel::CorpoModel(DataSet& ds, QList<Coluna> colunas, Gravar gravar, QObject* parent)
    : QAbstractTableModel(parent)
    , ds_(ds)
    , colunas_(std::move(colunas))
    , gravar_(std::move(gravar)) {}

int CorpoModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !ds_.active() ? 0 : ds_.rowCount();
}

int CorpoModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant CorpoModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const QString& campo = colunas_.at(index.column()).campo;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const db::Value& v = ds_.value(index.row(), campo);
        return v.isNull() ? QVariant(QString()) : QVariant(v.toString().trimmed());
    }
    case Qt::BackgroundRole:
        // Odd record numbers (the first row is record 1) and even ones.
        return (index.row() % 2 == 0) ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    // The raw value, without the trimming and the blank for null that the displayed text gets.
    case Qt::UserRole:
        return ds_.value(index.row(), campo).toVariant();
    default:
        return {};
    }
}

QVariant CorpoModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < colunas_.size())
        return colunas_.at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CorpoModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && colunas_.at(index.column()).campo == QLatin1String("CODAUDESP"))
        f |= Qt::ItemIsEditable;
    return f;
}

bool CorpoModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString texto = value.toString().trimmed();
    // Stays null for blank text, which clears the code. " 42 " is stored as 42, while "4a" is
    // refused before anything is written.
    db::Value v;
    if (!texto.isEmpty()) {
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (!ok) {
            showError(QStringLiteral("'") + texto + QStringLiteral("' não é um código válido."),
                      QStringLiteral("Atenção"));
            return false;
        }
        v = db::Value(static_cast<std::int64_t>(n));
    }
    bool gravado = false;
    // An exception must not pass into Qt's event handling; it is reported here and gravado stays
    // false, as for a refused write.
    try {
        gravado = gravar_(index.row(), v);
    } catch (...) {
        tratarExcecao(std::current_exception());
    }
    if (!gravado) {
        // The grid keeps showing what the database holds.
        ds_.cancelUpdates();
        emit dataChanged(index, index);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

void CorpoModel::recarregar() {
    // The reset makes attached views drop their old rows and indexes and ask for everything again.
    beginResetModel();
    endResetModel();
}

} // namespace voxa::ui
