// Search-box filters with bound values.
#include "core/writer/Filtros.h"

#include "core/writer/Texto.h"

namespace voxa {

namespace {

// Split at ';', every piece but the last trimmed.
QStringList pedacos(const QString& texto) {
    // An empty text still splits into one empty piece, so the callers below get at least one
    // condition.
    QStringList parts = texto.split(QLatin1Char(';'));
    // The last piece keeps its blanks, as it may still be being typed: "ana ; silva " gives "ana"
    // and " silva ".
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        parts[i] = parts[i].trimmed();
    return parts;
}

// One piece's condition and its pattern; a pattern no parameter holds
// matches no row of any column here, and is not sent.
void like(const QString& campo, const QString& padrao, QStringList& conds, QVariantList& valores) {
    // The size counts the "%" signs the callers have added. This branch adds no value because its
    // condition has no "?", which keeps placeholders and values paired.
    if (padrao.size() > kMaxParametroTexto) {
        conds.append(QStringLiteral(" (1 = 0)"));
        return;
    }
    conds.append(QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + kParametroTexto +
                 QStringLiteral(")"));
    valores.append(padrao);
}

} // namespace

// A piece too long to send drops out of the OR and leaves the other alternatives working; in
// FILTRO_LIKE_E the same piece makes the whole AND false.
FiltroSql FILTRO_LIKE_OU(const QString& campo, const QString& lista) {
    FiltroSql f;
    QStringList conds;
    for (const QString& p : pedacos(lista))
        like(campo, maiusculasAZ(p) + QLatin1Char('%'), conds, f.valores);
    f.condicao = QLatin1Char('(') + conds.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return f;
}

FiltroSql FILTRO_LIKE_E(const QString& campo, const QString& texto) {
    FiltroSql f;
    QStringList conds;
    const QStringList parts = pedacos(texto);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString upper = maiusculasAZ(parts[i]);
        // Only the first piece is anchored to the start of the column: "ana;silva" gives "ANA%"
        // and "%SILVA%".
        like(campo, i == 0 ? upper + QLatin1Char('%') : QLatin1Char('%') + upper + QLatin1Char('%'), conds,
             f.valores);
    }
    f.condicao = conds.join(QStringLiteral(" AND "));
    return f;
}

FiltroSql FILTRO_IGUAL(const QString& campo, const QString& texto) {
    if (texto.size() > kMaxParametroTexto) return {QStringLiteral("1 = 0"), {}};
    return {campo + QStringLiteral(" = ") + kParametroTexto, {texto}};
}

FiltroSql FILTRO_PARTE(const QString& campo, const QString& texto) {
    // The two added "%" count against the parameter, so the longest text that is sent has 8189
    // characters.
    if (texto.size() + 2 > kMaxParametroTexto) return {QStringLiteral("1 = 0"), {}};
    return {campo + QStringLiteral(" LIKE ") + kParametroTexto,
            {QLatin1Char('%') + texto + QLatin1Char('%')}};
}

FiltroSql FILTRO_CONTEM(const QString& campo, const QString& texto) {
    // CONTAINING needs no "%" around the text, so all 8191 characters are available to it.
    if (texto.size() > kMaxParametroTexto) return {QStringLiteral("1 = 0"), {}};
    return {campo + QStringLiteral(" CONTAINING ") + kParametroTexto, {texto}};
}

FiltroSql FILTRO_NUMERO(const QString& campo, const QString& texto) {
    bool ok = false;
    // Blanks around the number are dropped and a sign is accepted: " -42 " binds -42, while "12a"
    // leaves ok false.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok) return {QStringLiteral("1 = 0"), {}};
    // Cast as the parameter of an INTEGER column would refuse a larger number.
    return {campo + QStringLiteral(" = CAST(? AS BIGINT)"), {n}};
}

FiltroSql FILTRO_CHECKLIST(const QStringList& itensMarcados, const QString& campo) {
    FiltroSql f;
    // With nothing checked there is no condition, so a caller must ask vazio() before it puts the
    // text after a WHERE or an AND.
    if (itensMarcados.isEmpty()) return f;
    QStringList conds;
    for (const QString& item : itensMarcados) {
        // In SQL "= ?" is not true for a NULL column, hence the separate test. The items "A", ""
        // and "B" give three conditions but only two values.
        if (item.isEmpty()) {
            conds.append(QStringLiteral("  ") + campo + QStringLiteral(" IS NULL"));
        } else {
            conds.append(QStringLiteral("  ") + campo + QStringLiteral(" = ?"));
            f.valores.append(item);
        }
    }
    f.condicao = QLatin1Char('(') + conds.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return f;
}

} // namespace voxa
