// Typed database values from the text of a fund window's field: a field left
// blank, or one that does not read as its kind, is stored as null.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace voxa::monthly::fundos::valorcampo {

inline bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}
inline db::Value txt(const QString& s) {
    return vazio(s) ? db::Value() : db::Value(s.trimmed());
}
inline db::Value inteiro(const QString& s) {
    bool ok = false;
    const std::int64_t v = s.trimmed().toLongLong(&ok);
    return ok ? db::Value(v) : db::Value();
}
inline db::Value valor(const QString& s) {
    const auto m = Money::parse(s.trimmed());
    return m ? db::Value(*m) : db::Value();
}
// A plain number; a decimal comma is read as a point.
inline db::Value real(const QString& s) {
    bool ok = false;
    const double v = QString(s.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? db::Value(v) : db::Value();
}
inline db::Value data(const QString& s) {
    const QDate d = QDate::fromString(s.trimmed(), Qt::ISODate);
    return d.isValid() ? db::Value(d) : db::Value();
}

// A text column of a result row, trimmed; null when the column is null.
inline QString textoDe(const db::ResultSet& rs, const char* col) {
    const int i = rs.columnIndex(QString::fromLatin1(col));
    return rs.isNull(i) ? QString() : rs.value(i).toString().trimmed();
}

} // namespace voxa::monthly::fundos::valorcampo
