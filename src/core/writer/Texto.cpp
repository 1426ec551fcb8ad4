// Text helpers: digits, padding, accents and the código de aplicação rule.
#include "core/writer/Texto.h"

#include "core/base/Cp1252.h"
#include "core/config/AppError.h"
#include "core/writer/Latin1.h"

#include <QHash>

#include <array>

namespace voxa {

namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// TIRA_ACENTOS: each character of a group becomes the group's replacement.
const QHash<char16_t, char16_t>& tabelaAcentos() {
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> t;
        const auto add = [&t](const QString& chars, char16_t to) {
            for (QChar c : chars)
                t.insert(c.unicode(), to);
        };
        add(QStringLiteral("*?!@#´`¨^~\"><§¢¬£³²¹',\f"), u' ');
        add(QStringLiteral("‡"), u'c');
        add(QStringLiteral("&"), u'E');
        add(QStringLiteral("âãáàäª"), u'a');
        add(QStringLiteral("êéèë"), u'e');
        add(QStringLiteral("îíìï"), u'i');
        add(QStringLiteral("ôõóòöº°"), u'o');
        add(QStringLiteral("ûúùü"), u'u');
        add(QStringLiteral("ç"), u'c');
        add(QStringLiteral("ÀÂÃÁÄ"), u'A');
        add(QStringLiteral("ÊÉÈË"), u'E');
        add(QStringLiteral("ÍÌÏ"), u'I');
        add(QStringLiteral("ÔÕÓÒÖ"), u'O');
        add(QStringLiteral("ÛÚÙÜ"), u'U');
        add(QStringLiteral("Ç"), u'C');
        return t;
    }();
    return table;
}

// The same table for the characters of ISO-8859-1, by their code: each
// one's replacement, or itself.
const std::array<char16_t, 256>& acentosLatin1() {
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> a{};
        for (std::size_t c = 0; c < a.size(); ++c)
            a[c] = tabelaAcentos().value(char16_t(c), char16_t(c));
        return a;
    }();
    return t;
}

bool caracterePermitido(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u' ')
        return true;
    static const QString outros = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" // letters
                                                 "º°ª#$%´¨^~`\"'"               // signs
                                                 ",.;:/?]}[{!@&*()+-|\\");      // punctuation
    return outros.contains(c);
}

} // namespace

QString maiusculasAZ(const QString& texto) {
    QString out = texto;
    for (QChar& c : out)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

QString SO_NUMEROS(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (isAsciiDigit(c)) out.append(c);
    return out;
}

bool EH_DIGITO(const QString& texto) {
    return !texto.isEmpty() && QStringLiteral("0123456789").contains(texto);
}

bool EM_BRANCO(const QString& texto) {
    for (QChar c : texto)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

QString DIREITA(const QString& texto, int n) {
    if (n <= 0) return QString();
    return texto.size() <= n ? texto : texto.right(n);
}

QString REPLICA(int n, QChar caractere) {
    return n <= 0 ? QString() : QString(n, caractere);
}

QString PREENCHE_ZEROS(int tamanho, const QString& texto) {
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

QString NUMERO_COM_ZEROS(const QString& texto, int tamanho) {
    return DIREITA(PREENCHE_ZEROS(tamanho, SO_NUMEROS(texto)), tamanho);
}

QString TROCA_ESPACOS(const QString& texto) {
    QString out = texto;
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    return out;
}

QString ULTIMO_CARACTER(const QString& texto) {
    return texto.isEmpty() ? QString() : maiusculasAZ(texto.right(1));
}

QString INCLUI_BARRA(const QString& texto) {
    if (texto.isEmpty() || texto.endsWith(QLatin1Char('/')) || texto.endsWith(QLatin1Char('\\')))
        return texto;
    return texto + QLatin1Char('/');
}

QString TIRA_ACENTOS(const QString& texto) {
    // First the look-alikes of the characters ISO-8859-1 lacks (curly quotes
    // become '"', dashes '-' ...), so that the table below sees them as the
    // file would: a curly quote is removed like a straight one. A character
    // without a look-alike stays when Windows-1252 holds it (the table has
    // one of those), else it becomes "?" (which the table turns into a blank).
    QString ansi;
    ansi.reserve(texto.size());
    QString rep;
    for (char32_t cp : texto.toUcs4()) {
        // A character of ISO-8859-1 is its own look-alike.
        if (cp <= 0xFF) {
            ansi.append(QChar(char16_t(cp)));
            continue;
        }
        char32_t one[1] = {cp};
        const QString ch = QString::fromUcs4(one, 1);
        if (latin1LookAlike(cp, rep))
            ansi.append(rep);
        else if (fitsCp1252(ch))
            ansi.append(ch);
        else
            ansi.append(QLatin1Char('?'));
    }
    const auto& table = tabelaAcentos();
    const auto& latin1 = acentosLatin1();
    for (QChar& c : ansi) {
        if (c.unicode() <= 0xFF) {
            c = QChar(latin1[c.unicode()]);
            continue;
        }
        const auto it = table.constFind(c.unicode());
        if (it != table.constEnd()) c = QChar(it.value());
    }
    return ansi;
}

QString FILTRA_CARACTERES(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto)
        if (caracterePermitido(c)) out.append(c);
    return out;
}

void AJUSTA_CODIGO_APLICACAO(const QString& codigo, QString& resultado) {
    if (codigo.trimmed().isEmpty()) return;
    const QString grupo = codigo.left(3);
    if (grupo != QStringLiteral("264") && grupo != QStringLiteral("265")) {
        resultado = codigo;
        return;
    }
    const QString resto = codigo.mid(3, 4).trimmed();
    bool ok = false;
    const int valor = resto.toInt(&ok, 10);
    if (!ok)
        throw ConversionError(QLatin1Char('\'') + resto + QStringLiteral("' não é um valor inteiro válido"));
    resultado = valor != 0 ? grupo + QLatin1Char('2') + resto : codigo;
}

} // namespace voxa
