// Search-box filters with bound values.
#include "core/writer/Filtros.h"

#include "core/writer/Texto.h"

namespace voxa {

namespace {

// Split at ';', every piece but the last trimmed.
QStringList pedacos(const QString& texto) {
    QStringList parts = texto.split(QLatin1Char(';'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        parts[i] = parts[i].trimmed();
    return parts;
}

QString like(const QString& campo) {
    return QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ") + kParametroTexto +
           QStringLiteral(")");
}

} // namespace

FiltroSql FILTRO_LIKE_OU(const QString& campo, const QString& lista) {
    FiltroSql f;
    QStringList conds;
    for (const QString& p : pedacos(lista)) {
        conds.append(like(campo));
        f.valores.append(maiusculasAZ(p) + QLatin1Char('%'));
    }
    f.condicao = QLatin1Char('(') + conds.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return f;
}

FiltroSql FILTRO_LIKE_E(const QString& campo, const QString& texto) {
    FiltroSql f;
    QStringList conds;
    const QStringList parts = pedacos(texto);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        conds.append(like(campo));
        const QString upper = maiusculasAZ(parts[i]);
        f.valores.append(i == 0 ? upper + QLatin1Char('%') : QLatin1Char('%') + upper + QLatin1Char('%'));
    }
    f.condicao = conds.join(QStringLiteral(" AND "));
    return f;
}

FiltroSql FILTRO_CHECKLIST(const QStringList& itensMarcados, const QString& campo) {
    FiltroSql f;
    if (itensMarcados.isEmpty()) return f;
    QStringList conds;
    for (const QString& item : itensMarcados) {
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
