// The Brazilian forms in which windows and reports show amounts and dates.
#include "core/base/FormatoTela.h"

#include <gtest/gtest.h>

namespace voxa {
namespace {

TEST(FormatoTela, AmountsInTheBrazilianForm) {
    const struct {
        const char* valor;
        int decimais;
        const char* tela;
    } casos[] = {
        {"1173484.75", 2, "1.173.484,75"},
        {"-1173484.75", 2, "-1.173.484,75"},
        {"0", 2, "0,00"},
        {"-0.004", 2, "0,00"},
        {"999.995", 2, "1.000,00"},
        {"123", 2, "123,00"},
        {"1234", 2, "1.234,00"},
        {"-12.5", 2, "-12,50"},
        {"1234567.891234", 4, "1.234.567,8912"},
        {"1000000", 0, "1.000.000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formataValorTela(*Money::parse(c.valor), c.decimais), QString::fromLatin1(c.tela))
            << c.valor;
}

TEST(FormatoTela, AmountsReadInTheBrazilianForm) {
    const struct {
        const char* tela;
        const char* valor; // nullptr: not an amount
    } casos[] = {
        {"1.500,50", "1500.5"},    {"1500,5", "1500.5"},  {"1500", "1500"},
        {" 1.500 ", "1500"},       {"1500.50", "1500.5"}, {"", "0"},
        {"-2.000,01", "-2000.01"}, {"12,3,4", nullptr},   {"abc", nullptr},
        {"1.50", "1.5"},
    };
    for (const auto& c : casos) {
        const std::optional<Money> lido = leValorTela(QString::fromLatin1(c.tela));
        if (!c.valor) {
            EXPECT_FALSE(lido.has_value()) << c.tela;
            continue;
        }
        ASSERT_TRUE(lido.has_value()) << c.tela;
        EXPECT_EQ(*lido, *Money::parse(c.valor)) << c.tela;
    }
}

TEST(FormatoTela, DatesDayMonthYear) {
    EXPECT_EQ(formataDataTela(QDate(2024, 3, 1)), QStringLiteral("01/03/2024"));
    EXPECT_EQ(formataDataTela(QDate()), QString());
    EXPECT_EQ(QDate(2024, 12, 31).toString(formatoDataTela()), QStringLiteral("31/12/2024"));
}

} // namespace
} // namespace voxa
