// A shared in-memory row list: what a client dataset of the central data
// module becomes. It is filled by one query (in a read transaction of its
// own, or in the caller's), keeps its rows and their changes in memory, and
// applies the changes back in the caller's transaction as UPDATE statements
// with bound parameters, keyed by the original values of its key columns.
//
//   DataSet& ds = DM->CdsAux;
//   ds.setCommandText("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ?");
//   ds.open(DM->Conexao, {7});
//   QString nome = ds.value(0, "NOME").toString();
//
// A Qt item model over a DataSet for grids is DataSetModel.h.
#pragma once

#include "core/db/Firebird.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace voxa {

class DataSet {
public:
    DataSet() = default;
    explicit DataSet(QString commandText)
        : commandText_(std::move(commandText)) {}

    const QString& commandText() const { return commandText_; }
    void setCommandText(const QString& sql) { commandText_ = sql; }

    // Reads every row of the command (parameters bound positionally). The
    // first form reads in a read-committed transaction of its own.
    void open(db::Connection& con, const std::vector<db::Value>& params = {});
    void open(db::Transaction& tx, const std::vector<db::Value>& params = {});
    void close();
    bool active() const { return active_; }

    int rowCount() const { return linhas_; }
    bool isEmpty() const { return linhas_ == 0; }
    const QStringList& columns() const { return columns_; }
    // -1 when missing (case-insensitive). A name given as a Latin-1 literal
    // costs no allocation.
    int columnIndex(QAnyStringView name) const;

    const db::Value& value(int row, int col) const;
    const db::Value& value(int row, QAnyStringView col) const;
    // Changes a value in memory; the row is then marked changed.
    void setValue(int row, const QString& col, const db::Value& v);
    bool isChanged(int row) const { return changed_.at(static_cast<std::size_t>(row)); }
    bool hasChanges() const;
    // Index of the first row whose column equals the value (compared as
    // text), or -1.
    int locate(const QString& col, const db::Value& v) const;

    // Where changes go: the table, its key columns and the columns never
    // written (computed columns, aliases).
    void setUpdateTable(const QString& table, const QStringList& keyColumns,
                        const QStringList& readOnly = {});

    // Writes the changed rows with UPDATE statements in `tx`. A row whose
    // statement fails is passed to `onError` (when given) with the error and
    // counts as an error; its change stays in memory. Answers the number of
    // errors. Rows applied are marked unchanged.
    using ErrorHandler = std::function<void(int row, const db::FbError& error)>;
    int applyUpdates(db::Transaction& tx, const ErrorHandler& onError = {});
    // Forgets every change (values back to those read).
    void cancelUpdates();

    // Free use by the owner (the body datasets use 1 to collect changes into
    // one apply).
    int Tag = 0;

private:
    void fill(db::Statement& st);
    // The values of a row: columns_.size() of them from there.
    db::Value* linha(int row) {
        return blocos_[std::size_t(row) >> deslocamento_].data() +
               (std::size_t(row) & mascara_) * std::size_t(columns_.size());
    }
    const db::Value* linha(int row) const { return const_cast<DataSet*>(this)->linha(row); }

    QString commandText_;
    bool active_ = false;
    QStringList columns_;
    // The rows' values, row after row, in blocks of 2^deslocamento_ rows of
    // some tens of kilobytes: a query of a hundred thousand rows allocates
    // a block for every few dozen rows, never one for each row, and never
    // moves the rows it holds.
    std::vector<std::vector<db::Value>> blocos_;
    unsigned deslocamento_ = 0;
    std::size_t mascara_ = 0;
    int linhas_ = 0;
    // The values as read of each row changed since (by row), kept from
    // its first change: what its update is keyed by and what a cancel
    // puts back. A row never changed keeps no copy.
    std::map<int, std::vector<db::Value>> originais_;
    std::vector<bool> changed_;
    QString updateTable_;
    QStringList keyColumns_;
    QStringList readOnly_;
};

} // namespace voxa
