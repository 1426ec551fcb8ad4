/*
 * Exercises a decimal number held as an integer mantissa and a count of decimal places. Values
 * built from scaled integers, money or text are written out by formataDecimalXml, which is also
 * how the parsing test sees what was read. A last table checks ordering. The tables lean on the
 * ends of the 64-bit mantissa and on scale 18, where sign changes and rescaling can overflow.
 */
#include "core/base/Decimal.h"
#include "core/base/FormatoXml.h"

#include <gtest/gtest.h>

using voxa::Decimal;

// Quantities, percentages, unit prices and index values keep every digit of
// the value and no trailing zero; the text never has an exponent.
TEST(Decimal, WritesTheExactValueShortest) {
    struct Case {
        Decimal in;
        const char* out;
    };
    // The mantissa is divided by ten to the scale: 35 at scale 4 is 0.0035, and 300 at scale 2
    // loses its zeros to become 3. INT64_MIN has no positive counterpart in 64 bits, so its sign
    // cannot be removed by plain negation.
    const Case cases[] = {
        {Decimal::fromScaled(35, 4), "0.0035"},
        {Decimal::fromScaled(1125, 3), "1.125"},
        {Decimal::fromScaled(300, 2), "3"},
        {Decimal::fromScaled(250, 2), "2.5"},
        {Decimal::fromScaled(-25, 1), "-2.5"},
        {Decimal::fromScaled(-35, 4), "-0.0035"},
        {Decimal::fromScaled(0, 6), "0"},
        {Decimal::fromScaled(1, 18), "0.000000000000000001"},
        {Decimal::fromScaled(12000000000, 0), "12000000000"},
        {Decimal::fromScaled(INT64_MIN, 0), "-9223372036854775808"},
        {Decimal::fromScaled(INT64_MIN, 18), "-9.223372036854775808"},
        {Decimal::fromMoney(voxa::Money::fromRaw(12345)), "1.2345"},
        {Decimal::fromMoney(voxa::Money::fromUnits(7)), "7"},
        {Decimal::fromInt(-40), "-40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voxa::formataDecimalXml(c.in), QString::fromLatin1(c.out))
            << c.in.mantissa() << "e-" << c.in.scale();
}

TEST(Decimal, ReadsEveryFormItWritesAndRefusesTheRest) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"0.0035", "0.0035"},
        {"1.125", "1.125"},
        {" +3 ", "3"},
        {"2,50", "2.5"},
        {"-0.10", "-0.1"},
        {"007", "7"},
        {"-0", "0"},
        {".5", "0.5"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"0.000000000000000001", "0.000000000000000001"},
    };
    for (const auto& c : cases) {
        const auto d = Decimal::parse(std::string_view(c.in));
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(voxa::formataDecimalXml(*d), QString::fromLatin1(c.out)) << c.in;
    }
    // 9223372036854775808 is one above INT64_MAX, though the same digits with a minus sign are
    // accepted above. The long fraction needs 19 decimal places, one more than the smallest value
    // accepted.
    for (const char* bad :
         {"", "abc", "1.2.3", "1e5", ".", "-", "9223372036854775808", "0.0000000000000000001", "1 2"})
        EXPECT_FALSE(Decimal::parse(std::string_view(bad)).has_value()) << bad;
    // The trailing zero must not affect equality: 2.50 equals 25 at scale 1.
    EXPECT_EQ(*Decimal::parse(std::string_view("2.50")), Decimal::fromScaled(25, 1));
}

// The bounds of a field (a percentage from 0 to 100) compare whatever the
// scales, signs and sizes of the two values.
TEST(Decimal, OrdersByValueWhateverTheScales) {
    struct Case {
        Decimal a, b;
        bool menor;
    };
    // Mantissas alone mislead: 1500 at scale 3 and 15 at scale 1 are both 1.5, so neither is less,
    // and both directions are tried. Bringing INT64_MAX at scale 0 to scale 18 would need far more
    // than 64 bits.
    const Case cases[] = {
        {Decimal::fromScaled(15, 1), Decimal::fromScaled(150001, 5), true},
        {Decimal::fromScaled(150001, 5), Decimal::fromScaled(15, 1), false},
        {Decimal::fromScaled(1500, 3), Decimal::fromScaled(15, 1), false},
        {Decimal::fromScaled(15, 1), Decimal::fromScaled(1500, 3), false},
        {Decimal::fromScaled(-5, 1), Decimal::fromInt(0), true},
        {Decimal::fromScaled(-5, 1), Decimal::fromScaled(5, 1), true},
        {Decimal::fromScaled(-15, 1), Decimal::fromScaled(-14, 1), true},
        {Decimal::fromScaled(10001, 2), Decimal::fromInt(100), false},
        {Decimal::fromInt(100), Decimal::fromScaled(10001, 2), true},
        {Decimal::fromScaled(-1, 18), Decimal::fromInt(0), true},
        {Decimal::fromScaled(INT64_MIN, 18), Decimal::fromScaled(INT64_MAX, 0), true},
        {Decimal::fromScaled(INT64_MAX, 0), Decimal::fromScaled(INT64_MAX, 18), false},
        {Decimal::fromScaled(1, 18), Decimal::fromScaled(2, 18), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a < c.b, c.menor)
            << c.a.mantissa() << "e-" << c.a.scale() << " < " << c.b.mantissa() << "e-" << c.b.scale();
}
