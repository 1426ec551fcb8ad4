// The family string cipher (see Cipher.h).
//
// Algorithm, on bytes (mod 256 throughout):
//   K0..K3  the key's four Windows-1252 bytes
//   s       a running state, first K0 + K1 + K2 + K3
//   for the byte p at position i (from 0):
//       k = K[i mod 4]
//       c = (p XOR k) + s          -> written as two hexadecimal digits
//       s = 5*s + c + k + i
// Deciphering reads c, recovers p = (c - s) XOR k and moves s the same way,
// since s depends only on the key, the position and the enciphered bytes.
// The state makes a repeated character encipher differently at each place.
#include "core/config/Cipher.h"

#include "core/base/Cp1252.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace voxa::cipher {

namespace {

struct KeyState {
    std::array<std::uint8_t, 4> k{};
    std::uint8_t s = 0;

    explicit KeyState(const QString& key) {
        if (key.size() != 4) throw std::invalid_argument("the string cipher takes a key of 4 characters");
        const QByteArray bytes = toCp1252(key);
        for (int i = 0; i < 4; ++i) {
            k[i] = static_cast<std::uint8_t>(bytes.at(i));
            s = static_cast<std::uint8_t>(s + k[i]);
        }
    }

    void advance(std::uint8_t c, std::size_t i) { s = static_cast<std::uint8_t>(5 * s + c + k[i % 4] + i); }
};

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

QString encipher(const QString& text, const QString& key) {
    KeyState st(key);
    const QByteArray plain = toCp1252(text);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(plain.size() * 2);
    for (qsizetype n = 0; n < plain.size(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        const auto p = static_cast<std::uint8_t>(plain.at(n));
        const auto c = static_cast<std::uint8_t>((p ^ st.k[i % 4]) + st.s);
        out += QLatin1Char(kDigits[c >> 4]);
        out += QLatin1Char(kDigits[c & 0x0F]);
        st.advance(c, i);
    }
    return out;
}

QString decipher(const QString& hex, const QString& key, bool* ok) {
    KeyState st(key);
    if (ok) *ok = false;
    if (hex.size() % 2 != 0) return {};
    QByteArray plain;
    plain.reserve(hex.size() / 2);
    for (qsizetype n = 0; n < hex.size() / 2; ++n) {
        const int hi = hexDigit(hex.at(2 * n));
        const int lo = hexDigit(hex.at(2 * n + 1));
        if (hi < 0 || lo < 0) return {};
        const auto i = static_cast<std::size_t>(n);
        const auto c = static_cast<std::uint8_t>(hi * 16 + lo);
        plain.append(static_cast<char>(static_cast<std::uint8_t>(c - st.s) ^ st.k[i % 4]));
        st.advance(c, i);
    }
    if (ok) *ok = true;
    return fromCp1252(plain);
}

} // namespace voxa::cipher
