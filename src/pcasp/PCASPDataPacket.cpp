// Reading a query result handed between the PCASP engine and its data access.
#include "pcasp/IPCASP.h"

namespace voxa::pcasp {

// Reads cells from a query packet by position or by column name. Each name overload resolves
// through columnIndex and hands on -1 for an unknown name, which value turns into an invalid
// QVariant and text into a null string.
int PCASPDataPacket::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant PCASPDataPacket::value(int row, int column) const {
    if (row < 0 || row >= rows.size()) return {};
    const QVariantList& r = rows.at(row);
    // Checked against this row's own length, so a row shorter than columns still reads as empty.
    if (column < 0 || column >= r.size()) return {};
    return r.at(column);
}

QVariant PCASPDataPacket::value(int row, const QString& name) const {
    return value(row, columnIndex(name));
}

QString PCASPDataPacket::text(int row, int column) const {
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

QString PCASPDataPacket::text(int row, const QString& name) const {
    return text(row, columnIndex(name));
}

} // namespace voxa::pcasp
