/*
 * Turns decimal text and scaled integers into ten-thousandths and back to text, with integer
 * arithmetic only. Text passes through leDecimal and a range test before fromScaled brings it to
 * four decimals. Wherever digits are lost in fromScaled, rounded or toStdString, divRoundHalfAway
 * decides the last one, so they all round alike.
 */
#include "core/base/Money.h"

#include "core/base/LeituraDecimal.h"

#include <cstdlib>
#include <limits>

namespace voxa {

std::int64_t divRoundHalfAway(std::int64_t a, std::int64_t b) {
    // Division truncates toward zero: -15 / 10 gives -1, remainder -5, and the half moves it to
    // -2.
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    // |2r| >= |b| means the remainder is at least half: move away from zero.
    if (r != 0 && 2 * (r < 0 ? -r : r) >= (b < 0 ? -b : b)) q += ((a < 0) != (b < 0)) ? -1 : 1;
    return q;
}

Money Money::fromScaled(std::int64_t mantissa, int scale) {
    if (scale == kScale) return Money(mantissa);
    if (scale < kScale) {
        int up = kScale - scale;
        return Money(mantissa * kPow10[up]);
    }
    // Mantissa 1234550 with scale 6 is divided by 100 and gives 12346, that is 1.2346.
    return Money(divRoundHalfAway(mantissa, kPow10[scale - kScale]));
}

std::optional<Money> Money::parse(std::string_view s) {
    // Decimals far beyond our resolution are ignored after the rounding digit.
    const auto lido = detail::leDecimal(s, 8, true);
    if (!lido) return std::nullopt;
    // A value beyond the range of the scaled integer is not a number we hold.
    if (lido->scale < kScale) {
        // Tested before fromScaled multiplies: with scale 2 the factor is 100, so the mantissa may
        // reach a hundredth of the 64-bit maximum.
        const std::int64_t limite = std::numeric_limits<std::int64_t>::max() / kPow10[kScale - lido->scale];
        if (lido->mantissa > limite || lido->mantissa < -limite) return std::nullopt;
    }
    return fromScaled(lido->mantissa, lido->scale);
}

std::optional<Money> Money::parse(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return parse(std::string_view(latin.constData(), static_cast<size_t>(latin.size())));
}

Money Money::rounded(int decimals) const {
    if (decimals >= kScale) return *this;
    if (decimals < 0) decimals = 0;
    std::int64_t step = kPow10[kScale - decimals];
    // Multiplying back restores the scale: 12345 to two decimals gives 123, then 12300.
    return Money(divRoundHalfAway(raw_, step) * step);
}

std::string Money::toStdString(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > kScale) decimals = kScale;
    std::int64_t v = divRoundHalfAway(raw_, kPow10[kScale - decimals]);
    // The sign is read after rounding, so -0.004 prints as "0.00".
    bool negative = v < 0;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    std::uint64_t u = negative ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    std::uint64_t div = static_cast<std::uint64_t>(kPow10[decimals]);
    std::string out = std::to_string(u / div);
    if (decimals > 0) {
        std::string frac = std::to_string(u % div);
        out += '.';
        // Restores the zeros to_string drops: a remainder of 5 prints as "05".
        out.append(static_cast<size_t>(decimals) - frac.size(), '0');
        out += frac;
    }
    if (negative) out.insert(out.begin(), '-');
    return out;
}

QString Money::toString(int decimals) const {
    return QString::fromLatin1(toStdString(decimals));
}

} // namespace voxa
