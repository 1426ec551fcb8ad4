/*
 * Checks a money type that counts ten-thousandths in an integer: parsing, rounding, exact sums and
 * conversion from scaled database integers.
 */
#include "core/base/Money.h"

#include <gtest/gtest.h>

using voxa::Money;

TEST(Money, FormatsRoundingHalfAwayFromZero)
{
    struct Case { const char* in; int decimals; const char* out; };
    // Exact halves move away from zero, so 2.675 gives 2.68 and -1.005 gives -1.01. A negative
    // that rounds to zero prints no minus.
    const Case cases[] = {
        {"2.675", 2, "2.68"},   {"0.125", 2, "0.13"},   {"-0.125", 2, "-0.13"},
        {"1.0049", 2, "1.00"},  {"-1.005", 2, "-1.01"}, {"1234567.89", 2, "1234567.89"},
        {"0", 2, "0.00"},       {"-0.004", 2, "0.00"},  {"12,5", 2, "12.50"},
        {"7.5", 0, "8"},        {"-7.5", 0, "-8"},      {"0.00005", 4, "0.0001"},
        {"+3", 4, "3.0000"},    {"922337203685477.58", 2, "922337203685477.58"},
    };
    for (const auto& c : cases) {
        auto m = Money::parse(std::string_view(c.in));
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->toStdString(c.decimals), c.out) << c.in;
    }
}

TEST(Money, RejectsText)
{
    // With four decimals kept in 64 bits, the largest amount is 922337203685477.5807: the .58
    // above fits, .59 does not.
    for (const char* bad : {"", "abc", "1.2.3", "1,2.3", "--1", "1e5", ".", "922337203685478",
                            "-999999999999999999", "922337203685477.59"})
        EXPECT_FALSE(Money::parse(std::string_view(bad)).has_value()) << bad;
}

TEST(Money, SumsExactlyWhereDoublesDrift)
{
    Money sum;
    double dsum = 0;
    // A million cents must make exactly 10000; the double beside it gathers binary rounding error.
    for (int i = 0; i < 1000000; ++i) {
        sum += Money::fromScaled(1, 2); // 0.01
        dsum += 0.01;
    }
    EXPECT_EQ(sum, Money::fromUnits(10000));
    EXPECT_EQ(sum.toString(), QStringLiteral("10000.00"));
    EXPECT_NE(dsum, 10000.0); // the reason this type exists
}

TEST(Money, ScalesFromDatabaseDecimals)
{
    EXPECT_EQ(Money::fromScaled(123456789, 2).toStdString(), "1234567.89");
    EXPECT_EQ(Money::fromScaled(-15, 1).raw(), -15000);
    EXPECT_EQ(Money::fromScaled(123456, 6).raw(), 1235);  // 0.123456 -> 0.1235
    EXPECT_EQ(Money::fromScaled(-123450, 6).raw(), -1235); // half away from zero
    EXPECT_EQ(Money::fromScaled(42, 0).raw(), 420000);
    EXPECT_EQ((Money::fromUnits(5) - Money::fromScaled(1, 4)).toStdString(4), "4.9999");
    EXPECT_LT(Money::fromUnits(-1), Money());
    // Rounding to two places keeps the raw scale: 26750 becomes 26800, not 268.
    EXPECT_EQ(Money::parse(std::string_view("2.675"))->rounded(2).raw(), 26800);
}
