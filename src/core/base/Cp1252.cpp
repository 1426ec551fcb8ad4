/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text. Both directions share one table for
 * 0x80..0x9F and take the other byte values as the code points of the same number, so bytes
 * decoded and encoded again come back unchanged. The check for fitting text uses the encoder's own
 * per-character step, so the two agree on what can be held.
 */
#include "core/base/Cp1252.h"

#include <QStringDecoder>

namespace voxa {

namespace {

// 0x80..0x9F; 0 marks the five undefined positions (kept as C1 controls).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the byte, or -1 when there is none: U+20AC is found at index 0 and gives 0x80, while
// U+0080 itself gives -1 because its position is taken.
int encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    if (c >= 0x80 && c < 0xA0) // undefined positions round-trip as themselves
        return kHigh[c - 0x80] == 0 ? c : -1;
    return -1;
}

} // namespace

QString fromCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        auto b = static_cast<unsigned char>(data[i]);
        char16_t c = b;
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) c = kHigh[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

QByteArray toCp1252(const QString& text, bool* lossless) {
    QByteArray out;
    out.reserve(text.size());
    bool ok = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        int e = encodeChar(c.unicode());
        if (e < 0) {
            ok = false;
            e = '?';
            // Neither half of a pair can be encoded, so without this skip one character would give
            // two marks.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i; // one '?' for the whole pair
        }
        out.append(static_cast<char>(e));
    }
    if (lossless) *lossless = ok;
    return out;
}

bool fitsCp1252(const QString& text) {
    for (QChar c : text)
        if (encodeChar(c.unicode()) < 0) return false;
    return true;
}

QString fromUtf8OrCp1252(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // One invalid sequence has the whole input read again: 0xE7 followed by 'a' is not UTF-8 and
    // becomes "ça".
    if (utf8.hasError()) text = fromCp1252(bytes.data(), bytes.size());
    return text;
}

} // namespace voxa
