// The shared in-memory row list (see DataSet.h).
#include "core/session/DataSet.h"

#include "core/config/AppError.h"

#include <algorithm>

namespace voxa {

namespace {
// Reads the rows of one query into memory, lets callers read and change them, and writes the
// changes back as UPDATE statements. fill packs the values into blocks of equal row count, and
// linha finds a row in them by shift and mask. setValue copies a row before its first change;
// applyUpdates compares the row with that copy, and cancelUpdates moves the copy back. A dataset
// must be opened before values can be set, and setUpdateTable must have named a table and keys
// before changes are applied. Reads outside the rows or columns answer a reference to kNulo.
const db::Value kNulo;
// The size of a block of rows: well below the size from which the C
// library maps each allocation apart, so blocks freed by one dataset serve
// the next.
constexpr std::size_t kBytesPorBloco = std::size_t(64) << 10;
} // namespace

// The transaction lasts only for the read: the values are copied into the blocks, so they stay
// usable after the commit.
void DataSet::open(db::Connection& con, const std::vector<db::Value>& params) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    open(tx, params);
    tx.commit();
}

void DataSet::open(db::Transaction& tx, const std::vector<db::Value>& params) {
    if (commandText_.trimmed().isEmpty())
        throw AppError(QStringLiteral("Nenhum comando SQL definido para a consulta."));
    // Closing after the check keeps the old rows when the command is empty. A query that fails
    // later finds them already gone and active_ false.
    close();
    db::Statement st(tx, commandText_);
    st.bindAll(params);
    fill(st);
}

void DataSet::fill(db::Statement& st) {
    auto rs = st.query();
    columns_ = rs.columnNames();
    const int colunas = static_cast<int>(columns_.size());
    // As many rows a block as fit in 64 KiB (a power of two, at least one).
    const std::size_t porLinha = std::max<std::size_t>(1, std::size_t(colunas)) * sizeof(db::Value);
    deslocamento_ = 0;
    // Doubles the block while twice its rows still fit. With 1000 bytes a row, 64 rows take 64000
    // of the 65536 bytes and 128 would not fit, so the shift ends at 6 and the mask at 63. A row
    // above 32 KiB gets a block of its own.
    while ((std::size_t(2) << deslocamento_) * porLinha <= kBytesPorBloco)
        ++deslocamento_;
    mascara_ = (std::size_t(1) << deslocamento_) - 1;
    while (rs.next()) {
        // True at each multiple of the block size, such as rows 0, 64 and 128 with a mask of 63.
        // Reserving the whole block up front means push_back never moves values already stored.
        if ((std::size_t(linhas_) & mascara_) == 0) {
            blocos_.emplace_back();
            blocos_.back().reserve((mascara_ + 1) * std::size_t(colunas));
        }
        std::vector<db::Value>& bloco = blocos_.back();
        for (int c = 0; c < colunas; ++c)
            bloco.push_back(rs.value(c));
        ++linhas_;
    }
    changed_.assign(static_cast<std::size_t>(linhas_), false);
    // Set last, so an exception while reading leaves the dataset inactive.
    active_ = true;
}

// Drops pending changes along with the rows. The command text and the update table stay, so the
// dataset can be opened again.
void DataSet::close() {
    active_ = false;
    columns_.clear();
    blocos_.clear();
    linhas_ = 0;
    originais_.clear();
    changed_.clear();
}

int DataSet::columnIndex(QAnyStringView name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (QAnyStringView::compare(columns_.at(i), name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const db::Value& DataSet::value(int row, int col) const {
    // Also catches the -1 of a failed column lookup. A closed dataset has no rows, so every read
    // from it ends here.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columns_.size()) return kNulo;
    return linha(row)[col];
}

const db::Value& DataSet::value(int row, QAnyStringView col) const {
    const int c = columnIndex(col);
    // An unknown name is an error only while the dataset is open; on a closed one it reads as
    // null.
    if (c < 0 && active_)
        throw AppError(QStringLiteral("Campo %1 não encontrado na consulta.").arg(col.toString()));
    return value(row, c);
}

void DataSet::setValue(int row, const QString& col, const db::Value& v) {
    const int c = columnIndex(col);
    if (c < 0 || row < 0 || row >= rowCount())
        throw AppError(QStringLiteral("Campo %1 não encontrado na consulta.").arg(col));
    // The row's values as read are kept from its first change on.
    db::Value* valores = linha(row);
    // A second change to the same row must not replace the copy, or the update would lose the key
    // values and differences as read.
    if (!originais_.contains(row))
        originais_.emplace(row, std::vector<db::Value>(valores, valores + columns_.size()));
    valores[c] = v;
    // Marked even when the new value equals the old one; applyUpdates sorts that out.
    changed_[static_cast<std::size_t>(row)] = true;
}

bool DataSet::hasChanges() const {
    for (bool c : changed_)
        if (c) return true;
    return false;
}

int DataSet::locate(const QString& col, const db::Value& v) const {
    const int c = columnIndex(col);
    if (c < 0) return -1;
    const QString procurado = v.toString();
    for (int r = 0; r < rowCount(); ++r) {
        const db::Value& x = value(r, c);
        // The null flags are compared apart from the text, so a null does not match an empty
        // string.
        if (x.isNull() == v.isNull() && x.toString() == procurado) return r;
    }
    return -1;
}

void DataSet::setUpdateTable(const QString& table, const QStringList& keyColumns,
                             const QStringList& readOnly) {
    updateTable_ = table;
    keyColumns_ = keyColumns;
    readOnly_ = readOnly;
}

// Leaves the commit to the caller. Rows that succeed forget their original values at once, so
// after a rollback the dataset no longer knows those changes.
int DataSet::applyUpdates(db::Transaction& tx, const ErrorHandler& onError) {
    if (!hasChanges()) return 0;
    if (updateTable_.isEmpty() || keyColumns_.isEmpty())
        throw AppError(QStringLiteral("A consulta não pode ser gravada (tabela não definida)."));
    // Every key column must be among the columns read: its original value
    // picks the row to update.
    std::vector<std::size_t> chaves;
    for (const QString& k : keyColumns_) {
        const int c = columnIndex(k);
        if (c < 0) throw AppError(QStringLiteral("Campo %1 não encontrado na consulta.").arg(k));
        chaves.push_back(static_cast<std::size_t>(c));
    }
    int erros = 0;
    for (int r = 0; r < rowCount(); ++r) {
        if (!changed_[static_cast<std::size_t>(r)]) continue;
        const db::Value* atual = linha(r);
        const std::vector<db::Value>& orig = originais_.at(r);
        QStringList sets;
        std::vector<db::Value> params;
        for (int c = 0; c < columns_.size(); ++c) {
            const QString& nome = columns_.at(c);
            if (readOnly_.contains(nome, Qt::CaseInsensitive)) continue;
            const auto& a = atual[static_cast<std::size_t>(c)];
            const auto& o = orig[static_cast<std::size_t>(c)];
            // Only columns whose null flag or text differs go into the SET list.
            if (a.isNull() == o.isNull() && a.toString() == o.toString()) continue;
            sets << nome + QStringLiteral(" = ?");
            params.push_back(a);
        }
        // The row was set back to its original values, so there is nothing to send.
        if (sets.isEmpty()) {
            changed_[static_cast<std::size_t>(r)] = false;
            continue;
        }
        QStringList where;
        for (qsizetype i = 0; i < keyColumns_.size(); ++i) {
            where << keyColumns_.at(i) + QStringLiteral(" = ?");
            // Key values follow the SET values because the markers are bound by position. Changing
            // NOME on the row with key EMPRESA 7 gives "SET NOME = ? WHERE EMPRESA = ?" with the
            // new name, then 7. Taking the key from orig still finds the row when the key itself
            // was changed.
            params.push_back(orig[chaves[static_cast<std::size_t>(i)]]);
        }
        const QString sql =
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(updateTable_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        try {
            tx.execute(sql, params);
            // The values written are the row's values as read from now on.
            originais_.erase(r);
            changed_[static_cast<std::size_t>(r)] = false;
        } catch (const db::FbError& e) {
            // A failed row keeps its mark and its copy, and the loop goes on with the next row.
            // Other exception types leave the method.
            ++erros;
            if (onError) onError(r, e);
        }
    }
    return erros;
}

void DataSet::cancelUpdates() {
    // Rows already applied have no copy here, so they keep the values written.
    for (auto& [row, orig] : originais_)
        std::move(orig.begin(), orig.end(), linha(row));
    originais_.clear();
    changed_.assign(changed_.size(), false);
}

} // namespace voxa
