// An exact decimal of any scale up to 18 digits after the point: the
// planning files' quantities and indices, which those files carry as they
// are (0.0035, 1.125), never rounded to two places like an amount. Held as a
// 64-bit mantissa and a scale, as the database hands NUMERIC values over;
// there is no constructor from double.
#pragma once

#include "core/base/Money.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace voxa {

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;

    // mantissa / 10^scale; a scale outside 0..18 is taken as the nearest
    // bound (a caller's fault, never a value of the database).
    static Decimal fromScaled(std::int64_t mantissa, int scale);
    static Decimal fromInt(std::int64_t value) { return fromScaled(value, 0); }
    // The amount's exact value (four decimals).
    static Decimal fromMoney(Money value) { return fromScaled(value.raw(), Money::kScale); }
    // "1.125", "-0.0035", "+3", "2,5", blanks around; nothing for anything
    // else, for more than 18 digits after the point or a mantissa beyond 64
    // bits.
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString& text);

    constexpr std::int64_t mantissa() const { return mantissa_; }
    constexpr int scale() const { return scale_; }
    constexpr bool isZero() const { return mantissa_ == 0; }

    // The same value with the trailing zeros of its decimals dropped (the
    // form in which two equal values have equal fields).
    Decimal normalized() const;

    friend bool operator==(const Decimal& a, const Decimal& b) {
        const Decimal x = a.normalized(), y = b.normalized();
        return x.mantissa_ == y.mantissa_ && x.scale_ == y.scale_;
    }
    // By value, whatever the scales ("1.5" < "1.50001", "-0.5" < "0").
    friend bool operator<(const Decimal& a, const Decimal& b);

private:
    constexpr Decimal(std::int64_t mantissa, int scale)
        : mantissa_(mantissa)
        , scale_(scale) {}
    std::int64_t mantissa_ = 0;
    int scale_ = 0;
};

} // namespace voxa
