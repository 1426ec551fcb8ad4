// A grid model over one of the central data module's body datasets (entities,
// budget units, executing units): three columns, of which only CODAUDESP is
// editable; an edit goes through the data module, which saves it at once.
// Rows are coloured alternately as the configuration window draws them.
#pragma once

#include <QAbstractTableModel>
#include <functional>

namespace voxa {
class DataSet;
namespace db {
class Value;
}
} // namespace voxa

namespace voxa::ui {

class CorpoModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };
    // Writes the code typed for a row: false when it was not written (its
    // end already told), the row then showing what the database holds.
    using Gravar = std::function<bool(int row, const db::Value& valor)>;

    CorpoModel(DataSet& ds, QList<Coluna> colunas, Gravar gravar, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After the dataset was read again.
    void recarregar();

private:
    DataSet& ds_;
    QList<Coluna> colunas_;
    Gravar gravar_;
};

} // namespace voxa::ui
