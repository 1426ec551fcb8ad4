// Statement::textoLongoDemais: a bound text that its parameter's declared
// CHAR or VARCHAR cannot hold, found before the statement runs, with the
// column it was meant for, so the caller can name the record and the field
// instead of Firebird's bare "string right truncation".
#include "core/db/FbInternal.h"

#include <ibase.h>

#include <QRegularExpression>

namespace voxa::db {

namespace {

// The most bytes one character takes in a Firebird character set.
int bytesPorCaractere(unsigned charset) {
    switch (charset & 0xFF) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default:
        return 1;
    }
}

// The commas at parenthesis depth 0 split `texto` into its items.
QStringList itens(const QString& texto) {
    QStringList r;
    int nivel = 0;
    bool aspas = false;
    QString atual;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\'')) aspas = !aspas;
        if (!aspas && c == QLatin1Char('(')) ++nivel;
        if (!aspas && c == QLatin1Char(')')) --nivel;
        if (!aspas && nivel == 0 && c == QLatin1Char(',')) {
            r << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    r << atual.trimmed();
    return r;
}

// The column of each parameter of "INSERT INTO T (A, B) VALUES (?, ?)";
// empty when the statement has another form.
QStringList colunasDosParametros(const QString& sql) {
    static const QRegularExpression insert(
        QStringLiteral(
            "^\\s*(?:UPDATE\\s+OR\\s+)?INSERT\\s+INTO\\s+\\S+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*)\\)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch()) return {};
    const QStringList colunas = itens(m.captured(1));
    const QStringList valores = itens(m.captured(2));
    if (colunas.size() != valores.size()) return {};
    QStringList r;
    for (qsizetype i = 0; i < valores.size(); ++i)
        for (qsizetype n = valores[i].count(QLatin1Char('?')); n > 0; --n)
            r << colunas[i];
    return r;
}

} // namespace

std::optional<Statement::TextoLongo> Statement::textoLongoDemais() const {
    const Impl& d = *d_;
    for (std::size_t i = 0; i < d.declared.size(); ++i) {
        const Wire& w = d.declared[i];
        if ((w.type != SQL_TEXT && w.type != SQL_VARYING) || !d.bound[i]) continue;
        const Value& v = d.values[i];
        if (v.type() != Value::Type::Text) continue;
        const QString texto = v.toString();
        qsizetype n = texto.size();
        while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
            --n;
        const qsizetype cabem = qsizetype(w.length) / bytesPorCaractere(w.charset);
        if (n <= cabem) continue;
        return TextoLongo{int(i), colunasDosParametros(d.sql).value(qsizetype(i)), n, cabem};
    }
    return std::nullopt;
}

} // namespace voxa::db
