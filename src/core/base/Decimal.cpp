// Exact decimals of quantities, percentages, unit prices and index values.
#include "core/base/Decimal.h"

#include "core/base/LeituraDecimal.h"

#include <algorithm>
#include <limits>

namespace voxa {

Decimal Decimal::fromScaled(std::int64_t mantissa, int scale) {
    if (scale < 0) scale = 0;
    // The upper bound keeps 10^scale within 64 bits, which operator< relies on; 10^19 would not
    // fit.
    if (scale > kMaxScale) scale = kMaxScale;
    return Decimal(mantissa, scale);
}

Decimal Decimal::normalized() const {
    if (mantissa_ == 0) return Decimal();
    std::int64_t m = mantissa_;
    int s = scale_;
    // 1500 at scale 3 becomes 15 at scale 1. Stopping at scale 0 keeps the zeros of a whole number
    // such as 100.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal(m, s);
}

bool operator<(const Decimal& a, const Decimal& b) {
    // Whole parts first; equal ones leave two fractions of the same sign
    // (or zero), each below 10^18 once brought to the larger scale.
    const auto potencia = [](int n) {
        std::int64_t p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    };
    const std::int64_t pa = potencia(a.scale_), pb = potencia(b.scale_);
    const std::int64_t ia = a.mantissa_ / pa, ib = b.mantissa_ / pb;
    if (ia != ib) return ia < ib;
    const int escala = std::max(a.scale_, b.scale_);
    return (a.mantissa_ % pa) * potencia(escala - a.scale_) <
           (b.mantissa_ % pb) * potencia(escala - b.scale_);
}

namespace detail {

// Reads the text in one pass, with point and comma both taken as the separator: "-2,5" goes
// through m = -2 at scale 0 to m = -25 at scale 1. A second separator is refused, so grouped
// thousands such as "1.234,5" give nothing.
std::optional<DecimalLido> leDecimal(std::string_view s, int maxScale, bool ignoraExcesso) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Digits accumulate as a negative number, so the lowest mantissa fits.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t m = 0;
    int scale = -1; // -1: no separator seen yet
    bool digits = false;
    for (char c : s) {
        if (c == '.' || c == ',') {
            if (scale >= 0) return std::nullopt;
            scale = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        // With ignoraExcesso the digits past maxScale are dropped, not rounded, though they must
        // still be digits.
        if (scale >= maxScale) {
            if (!ignoraExcesso) return std::nullopt;
            continue;
        }
        const int d = c - '0';
        // Tested before multiplying, since signed overflow is undefined. The division rounds
        // towards zero, so the bound is exact: a mantissa ending in ...5808 still passes, ...5809
        // does not.
        if (m < (lowest + d) / 10) return std::nullopt;
        m = m * 10 - d;
        if (scale >= 0) ++scale;
    }
    // A lone sign or separator ends here.
    if (!digits) return std::nullopt;
    if (!negative) {
        // The lowest value has no positive counterpart in 64 bits, so it is accepted only with a
        // minus sign.
        if (m == lowest) return std::nullopt;
        m = -m;
    }
    return DecimalLido{m, scale < 0 ? 0 : scale};
}

} // namespace detail

std::optional<Decimal> Decimal::parse(std::string_view s) {
    const auto lido = detail::leDecimal(s, kMaxScale, false);
    if (!lido) return std::nullopt;
    return Decimal(lido->mantissa, lido->scale);
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return parse(std::string_view(latin.constData(), static_cast<size_t>(latin.size())));
}

} // namespace voxa
