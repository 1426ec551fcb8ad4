// The Brazilian forms in which windows and reports show amounts and dates.
#include "core/base/FormatoTela.h"

#include <gtest/gtest.h>

namespace voxa {
namespace {

// Rounding comes before grouping and sign: 999.995 becomes 1000.00 and so gains a thousands point,
// while -0.004 becomes zero and loses its minus.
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

// A point is read by what follows it: three digits make it a thousands mark (1.500 is 1500), two
// make it a decimal mark (1.50 is 1.5). Blank text is read as zero here, unlike in
// leNumeroDigitado.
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
    // A null date shows as blank, not as a row of zeros.
    EXPECT_EQ(formataDataTela(QDate()), QString());
    EXPECT_EQ(QDate(2024, 12, 31).toString(formatoDataTela()), QStringLiteral("31/12/2024"));
}

// Separators may be left out only when day, month and year fill eight digits; 0103202 has seven
// and is refused. Two-digit years are refused instead of being given a century.
TEST(FormatoTela, TypedDatesAreReadAsTypedOrRefused) {
    const struct {
        const char* digitado;
        QDate data; // null: blank (read) or refused
        bool recusado;
    } casos[] = {
        {"01/03/2024", QDate(2024, 3, 1), false},
        {"01032024", QDate(2024, 3, 1), false},
        {"1/3/2024", QDate(2024, 3, 1), false},
        {" 29/02/2024 ", QDate(2024, 2, 29), false},
        {"15012024", QDate(2024, 1, 15), false},
        {"", QDate(), false},
        {"  ", QDate(), false},
        {"31/02/2024", QDate(), true},
        {"00/00/0000", QDate(), true},
        {"00000000", QDate(), true},
        {"29/02/2023", QDate(), true},
        {"32/01/2024", QDate(), true},
        {"01/13/2024", QDate(), true},
        {"01/03/24", QDate(), true},
        {"0103202", QDate(), true},
        {"01/03/1899", QDate(), true},
        {"ab/cd/efgh", QDate(), true},
    };
    for (const auto& c : casos) {
        const Digitado<QDate> lido = leDataDigitada(QString::fromLatin1(c.digitado));
        EXPECT_EQ(lido.recusado(), c.recusado) << c.digitado;
        // Blank and refused input both come out as a null date here, so only the recusado check
        // above tells them apart.
        EXPECT_EQ(lido.valor.value_or(QDate()), c.data) << c.digitado;
        if (c.recusado) {
            // The message must quote what was typed, without outer spaces, and name the expected
            // form.
            EXPECT_TRUE(lido.erro.contains(QString::fromLatin1(c.digitado).trimmed()))
                << lido.erro.toStdString();
            EXPECT_TRUE(lido.erro.contains(QStringLiteral("DD/MM/AAAA"))) << c.digitado;
        }
    }
}

TEST(FormatoTela, TypedNumbersAreOneValueAtTheFieldsScaleOrRefused) {
    const struct {
        const char* digitado;
        int casas;
        const char* mostrado; // nullptr: refused; "": blank
    } casos[] = {
        {"1.234,56", 2, "1234.56"},
        {"1234,56", 2, "1234.56"},
        {"1234.56", 2, "1234.56"},
        {"-0,01", 2, "-0.01"},
        {"99999999999999,99", 2, "99999999999999.99"},
        {"1.500", 2, "1500.00"},
        {"1.234.567", 2, "1234567.00"},
        {"1.234.567,8", 2, "1234567.80"},
        {"1,500", 2, "1.50"},
        {",5", 2, "0.50"},
        {"12", 2, "12.00"},
        {"+7", 0, "7"},
        {"-0", 2, "0.00"},
        {"", 2, ""},
        {"1.234", 4, "1.2340"},
        {"0,123456", 6, "0.123456"},
        {"10.123456", 6, "10.123456"},
        {"1.2300", 2, "1.23"},
        {"1.234.56", 2, nullptr},
        {"1.23456", 2, nullptr},
        {"1,23456", 2, nullptr},
        {"12.34,56", 2, nullptr},
        {"12,3,4", 2, nullptr},
        {"abc", 2, nullptr},
        {"1e5", 2, nullptr},
        {"-", 2, nullptr},
        {".", 2, nullptr},
        {"1 234", 2, nullptr},
        {"1,5", 0, nullptr},
        {"99999999999999999999", 2, nullptr},
    };
    for (const auto& c : casos) {
        const Digitado<Decimal> lido = leNumeroDigitado(QString::fromLatin1(c.digitado), c.casas);
        // A refusal must carry both an error and no value, so a caller cannot pick up a half-read
        // number.
        if (!c.mostrado) {
            EXPECT_TRUE(lido.recusado()) << c.digitado;
            EXPECT_FALSE(lido.valor.has_value()) << c.digitado;
            EXPECT_TRUE(
                lido.erro.startsWith(QStringLiteral("Valor inválido: \"") + QString::fromLatin1(c.digitado)))
                << lido.erro.toStdString();
            continue;
        }
        EXPECT_FALSE(lido.recusado()) << c.digitado << ": " << lido.erro.toStdString();
        // Blank input is accepted yet holds no value; it maps to an empty string here and so
        // matches the blank rows of the table.
        EXPECT_EQ(lido.valor ? formataNumeroCampo(*lido.valor, c.casas) : QString(),
                  QString::fromLatin1(c.mostrado))
            << c.digitado;
    }
    // 1,234 has three decimals after its comma, and the message must state the field's limit.
    EXPECT_TRUE(
        leNumeroDigitado(QStringLiteral("1,234"), 2).erro.contains(QStringLiteral("no máximo 2 casas")));
    // The amount reader must refuse this mix of points too: the last group has two digits, so the
    // points are neither all thousands marks nor a single decimal mark.
    EXPECT_EQ(leValorTela(QStringLiteral("1.234.56")), std::nullopt);
}

} // namespace
} // namespace voxa
