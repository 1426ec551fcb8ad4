// Search-box filters for SQL: a condition text with '?' placeholders and the
// values to bind to them, in order. What the user typed never enters the SQL
// text; only the field (a column name chosen by the program) does.
//
//   FiltroSql f = FILTRO_LIKE_OU(QStringLiteral("NOME"), edit->text());
//   Statement st(tx, "SELECT ... WHERE " + f.condicao);
//   bindAll(st, f.valores);
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace voxa {

// A search text's parameter: Firebird describes "COLUNA LIKE ?" (and
// "COLUNA = ?") with the column's own length, and a longer text (a whole
// formatted CNPJ and its '%' against a VARCHAR(18)) fails with "string right
// truncation". Cast, the parameter takes any text a search box accepts (up
// to 8191 characters, within Firebird's limit in any character set).
inline constexpr QLatin1String kParametroTexto{"CAST(? AS VARCHAR(8191))"};
inline constexpr qsizetype kMaxParametroTexto = 8191;

struct FiltroSql {
    QString condicao;     // empty: no condition
    QVariantList valores; // one per '?', in order (QString values)
    bool vazio() const { return condicao.isEmpty(); }
};

// "a;b" on NOME: "( (Upper(NOME) like ?) OR  (Upper(NOME) like ?))" with
// "A%", "B%". The list is split at ";"; every piece but the last is trimmed;
// each is upper-cased (a-z only) with "%" appended; a list ending in ";" adds
// a piece "%" that matches every row.
FiltroSql FILTRO_LIKE_OU(const QString& campo, const QString& lista);

// The same pieces, the first as "TEXT%" and the later ones as "%TEXT%",
// joined with " AND " and not wrapped.
FiltroSql FILTRO_LIKE_E(const QString& campo, const QString& texto);

// The whole value of a text column typed in a search box: "CAMPO = " and
// the cast parameter, so that a text longer than the column (a quote, a
// pasted paragraph) simply finds nothing. A text no parameter holds finds
// nothing as well ("1 = 0", no value).
FiltroSql FILTRO_IGUAL(const QString& campo, const QString& texto);

// A part of a text column: "CAMPO LIKE " and the cast parameter, with
// "%" + text + "%" (a "%" or "_" typed is a wildcard); a text no parameter
// holds finds nothing ("1 = 0", no value).
FiltroSql FILTRO_PARTE(const QString& campo, const QString& texto);

// A part of a text column, whatever its case: "CAMPO CONTAINING " and the
// cast parameter; a text no parameter holds finds nothing ("1 = 0").
FiltroSql FILTRO_CONTEM(const QString& campo, const QString& texto);

// The whole value of a number column typed in a search box: "CAMPO = " and
// the whole number as a BIGINT parameter; a text that is no whole number (letters, a sign
// alone, digits beyond 64 bits) finds nothing ("1 = 0", no value), as the
// database would find no row, never its conversion error.
FiltroSql FILTRO_NUMERO(const QString& campo, const QString& texto);

// The checked items of a check list: "(  CAMPO = ? or   CAMPO = ?)"; an empty
// item gives " CAMPO IS NULL" (no value); empty when nothing is checked.
FiltroSql FILTRO_CHECKLIST(const QStringList& itensMarcados, const QString& campo);

} // namespace voxa
