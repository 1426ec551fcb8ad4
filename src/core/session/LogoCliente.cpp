// The client's logo for the prints (see LogoCliente.h).
#include "core/session/LogoCliente.h"

#include "core/db/Firebird.h"
#include "core/session/Sql.h"

namespace voxa {

// Reads the first row of the logo query, column 0 being the picture and column 1 the show flag,
// and returns the bytes only when neither is null, the trimmed flag is exactly "S" and the picture
// has content.
std::optional<QByteArray> logoDoCliente(db::Transaction& tx) {
    db::Statement st(tx, dm::sql::kLogo);
    auto rs = st.query();
    if (!rs.next() || rs.isNull(0) || rs.isNull(1)) return std::nullopt;
    if (rs.toString(1).trimmed() != QLatin1String("S")) return std::nullopt;
    QByteArray bytes = rs.value(0).toBytes();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace voxa
