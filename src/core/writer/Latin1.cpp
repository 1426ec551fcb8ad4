// Look-alike table and encoder for ISO-8859-1 output.
#include "core/writer/Latin1.h"

namespace voxa {

namespace {

// Works on UTF-16 units; both halves of a surrogate pair lie above 0xFF, so a character beyond
// U+FFFF fails the test too.
bool isLatin1Only(QStringView s) {
    for (QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

QString describe(char32_t cp) {
    const QString hex =
        QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    char32_t one[1] = {cp};
    return QStringLiteral("caractere \"") + QString::fromUcs4(one, 1) + QStringLiteral("\" (U+") + hex +
           QLatin1Char(')');
}

} // namespace

// Tries three sources in order: the character itself, the fixed table, then its Unicode
// decomposition. When it answers false `out` keeps its former content, so callers that reuse one
// string must not read it then.
bool latin1LookAlike(char32_t cp, QString& out) {
    if (cp <= 0xFF) {
        char32_t one[1] = {cp};
        out = QString::fromUcs4(one, 1);
        return true;
    }
    switch (cp) {
    // single quotes and primes
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x2035:
        out = QStringLiteral("'");
        return true;
    // double quotes
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
    case 0x2036:
        out = QStringLiteral("\"");
        return true;
    // hyphens, dashes and the minus sign
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
        out = QStringLiteral("-");
        return true;
    case 0x2026:
        out = QStringLiteral("...");
        return true;
    case 0x20AC:
        out = QStringLiteral("EUR");
        return true;
    case 0x2022: // bullet: the middle dot
        out = QString(QChar(0xB7));
        return true;
    case 0x02C6:
        out = QStringLiteral("^");
        return true;
    case 0x02DC:
        out = QStringLiteral("~");
        return true;
    case 0x0152:
        out = QStringLiteral("OE");
        return true;
    case 0x0153:
        out = QStringLiteral("oe");
        return true;
    case 0x0192:
        out = QStringLiteral("f");
        return true;
    // blanks of other widths
    case 0x2000:
    case 0x2001:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        out = QStringLiteral(" ");
        return true;
    // invisible joiners and the byte-order mark
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
        // An empty replacement is still a success: the character vanishes from the file and is not
        // reported as a problem.
        out.clear();
        return true;
    default:
        break;
    }
    // A letter with a diacritic ISO-8859-1 lacks (Š, ā, ő ...): the base
    // letter, recomposed with the marks ISO-8859-1 has when possible.
    char32_t one[1] = {cp};
    const QString decomposed = QString::fromUcs4(one, 1).normalized(QString::NormalizationForm_D);
    // Fewer than two units means there was no mark to take off. The letter test keeps symbols from
    // losing their meaning: U+2260 (not equal) decomposes to "=" and a stroke, and is refused here
    // instead of becoming "=".
    if (decomposed.size() < 2 || !decomposed.at(0).isLetter() || decomposed.at(0).unicode() > 0xFF)
        return false;
    const QString composed = decomposed.normalized(QString::NormalizationForm_C);
    // Catches code points that are only another spelling of an ISO-8859-1 letter: the angstrom
    // sign U+212B decomposes to "A" and a ring, and recomposes to U+00C5.
    if (isLatin1Only(composed) && composed.size() == 1) {
        out = composed;
        return true;
    }
    QString base;
    // Drops the combining marks and keeps what they stood on: "Š" is "S" and U+030C, so "S"
    // remains.
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        base.append(c);
    }
    if (base.size() == 1 && isLatin1Only(base)) {
        out = base;
        return true;
    }
    return false;
}

QString paraLatin1(const QString& text, bool* ok) {
    bool good = true;
    if (isLatin1Only(text)) {
        if (ok) *ok = true;
        return text;
    }
    // Composing comes first because a combining mark on its own has no look-alike: "e" followed by
    // U+0301 becomes "é" here, and would otherwise come out as "e?".
    const QString nfc = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(nfc.size());
    QString rep;
    // Goes by code points, not UTF-16 units, so a character stored as a surrogate pair yields one
    // "?" rather than two.
    for (char32_t cp : nfc.toUcs4()) {
        if (latin1LookAlike(cp, rep)) {
            out.append(rep);
        } else {
            good = false;
            out.append(QLatin1Char('?'));
        }
    }
    if (ok) *ok = good;
    return out;
}

// Each character is upper-cased on its own so that its capital can be turned down without touching
// its neighbours: "é" becomes "É", but "ß" would become "SS" and "ÿ" would become U+0178, so both
// stay.
QString maiusculasLatin1(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (char32_t cp : text.toUcs4()) {
        char32_t one[1] = {cp};
        const QString ch = QString::fromUcs4(one, 1);
        const QString capital = ch.toUpper();
        const QList<uint> pontos = capital.toUcs4();
        // One character, and within the code page when the letter was.
        const bool serve = pontos.size() == 1 && (cp > 0xFF || pontos.front() <= 0xFF);
        out.append(serve ? capital : ch);
    }
    return out;
}

QString cortaNoLimite(const QString& original, qsizetype limit, Caixa caixa) {
    // Capitals come before look-alikes and the cut, so the limit sees the final text: "œ" becomes
    // "Œ", then "OE", and takes two places.
    const QString text = caixa == Caixa::Alta ? maiusculasLatin1(original) : original;
    QString out;
    if (isLatin1Only(text)) {
        out = text;
    } else {
        const QString nfc = text.normalized(QString::NormalizationForm_C);
        out.reserve(nfc.size() + 8);
        QString rep;
        for (char32_t cp : nfc.toUcs4()) {
            if (latin1LookAlike(cp, rep)) {
                out.append(rep);
            } else {
                char32_t one[1] = {cp};
                // Kept instead of turned into "?", so that latin1XmlLine still meets the character
                // and can describe it in its problems.
                out.append(QString::fromUcs4(one, 1));
            }
        }
    }
    // With a limit of 5, "ab€cd" has already grown to "abEURcd" and is cut to "abEUR".
    if (limit >= 0 && out.size() > limit) {
        // A character kept whole: never half of a surrogate pair.
        if (limit > 0 && out.at(limit - 1).isHighSurrogate()) --limit;
        out.truncate(limit);
    }
    return out;
}

qsizetype tamanhoNoArquivo(const QString& text) {
    // The limit of -1 turns the cut off, so this measures exactly the text cortaNoLimite would
    // cut: "ab€" counts 5.
    return cortaNoLimite(text, -1).size();
}

// `problems` may be null; the "?" is then still written, with no description.
QByteArray latin1XmlLine(const QString& line, QStringList* problems) {
    if (isLatin1Only(line)) return line.toLatin1();
    const QString nfc = line.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(nfc.size() + 8);
    // Starts outside a tag on each call, so a line has to hold its tags whole, and any "<" or ">"
    // belonging to the text has to arrive already escaped.
    bool inTag = false;
    QString rep;
    for (char32_t cp : nfc.toUcs4()) {
        if (cp == '<')
            inTag = true;
        else if (cp == '>')
            inTag = false;
        if (cp <= 0xFF) {
            out.append(static_cast<char>(cp));
            continue;
        }
        if (!latin1LookAlike(cp, rep)) {
            if (problems) problems->append(describe(cp));
            out.append('?');
            continue;
        }
        // Only a replaced quote gets here, since the markup's own quotes were copied by the branch
        // for codes up to 0xFF. A curly quote inside an attribute would otherwise end the value
        // early; between tags a plain quote does no harm.
        if (inTag && rep == QStringLiteral("\""))
            out.append("&quot;");
        else
            out.append(rep.toLatin1());
    }
    return out;
}

} // namespace voxa
