// Exact money: a scaled 64-bit integer with four decimals (the resolution of
// the accounting database's currency type). There is no constructor from
// double; rounding to two decimals happens only at the named points below,
// half away from zero.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace voxa {

class Money {
public:
    static constexpr int kScale = 4;
    static constexpr std::int64_t kUnit = 10000;

    constexpr Money() = default;

    // A value given as an already scaled integer (units of 1/10000).
    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    // Whole units (e.g. reais).
    static constexpr Money fromUnits(std::int64_t units) { return Money(units * kUnit); }
    // A decimal as a mantissa and a scale (digits after the point), as the
    // database hands NUMERIC values over. Extra digits beyond four are rounded
    // half away from zero.
    static Money fromScaled(std::int64_t mantissa, int scale);
    // Parses "1234.56", "-0.5", "+3", "1234,56" (either separator, no thousands
    // groups); answers nothing for anything else, and for a value beyond the
    // range of the scaled integer.
    static std::optional<Money> parse(std::string_view text);
    static std::optional<Money> parse(const QString& text);
    static std::optional<Money> parse(const char* text) { return parse(std::string_view(text)); }

    constexpr std::int64_t raw() const { return raw_; }
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Rounded half away from zero to the given number of decimals (0..4).
    Money rounded(int decimals = 2) const;
    Money abs() const { return Money(raw_ < 0 ? -raw_ : raw_); }

    // "1234.57": rounded to `decimals` half away from zero, '.' as separator,
    // no thousands groups, never locale-dependent.
    QString toString(int decimals = 2) const;
    std::string toStdString(int decimals = 2) const;

    // The value as a double, for the few places that compute in floating point
    // on purpose.
    double toDouble() const { return static_cast<double>(raw_) / kUnit; }

    constexpr Money operator-() const { return Money(-raw_); }
    constexpr Money operator+(Money o) const { return Money(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return Money(raw_ - o.raw_); }
    constexpr Money& operator+=(Money o) {
        raw_ += o.raw_;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        raw_ -= o.raw_;
        return *this;
    }
    // Multiplication by an integer count; exact.
    constexpr Money operator*(std::int64_t n) const { return Money(raw_ * n); }

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t raw)
        : raw_(raw) {}
    std::int64_t raw_ = 0;
};

// Divides a by b rounding half away from zero (b != 0).
std::int64_t divRoundHalfAway(std::int64_t a, std::int64_t b);

// 10^0 .. 10^18, for scaling decimals held as integers.
inline constexpr std::int64_t kPow10[19] = {1,
                                            10,
                                            100,
                                            1000,
                                            10000,
                                            100000,
                                            1000000,
                                            10000000,
                                            100000000,
                                            1000000000,
                                            10000000000LL,
                                            100000000000LL,
                                            1000000000000LL,
                                            10000000000000LL,
                                            100000000000000LL,
                                            1000000000000000LL,
                                            10000000000000000LL,
                                            100000000000000000LL,
                                            1000000000000000000LL};

} // namespace voxa
