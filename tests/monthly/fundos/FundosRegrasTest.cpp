// The value forms of the fund files, the categories and their elements.
#include <gtest/gtest.h>

#include "monthly/fundos/FundosRegras.h"

namespace voxa::monthly::fundos {
namespace {

// The quantity comes out with six decimals, padded or rounded. 1234.5678901 gives "1234.567890"
// with its last zero kept, and 0.1234565 goes up to "0.123457". A negative that rounds to nothing
// loses its sign, so -0.0000001 gives "0.000000".
TEST(FundosRegras, QuotaQuantitiesKeepSixDecimals)
{
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {1234.5678901, "1234.567890"}, {0.1234565, "0.123457"}, {12.5, "12.500000"},
        {0, "0.000000"},               {-2.0000004, "-2.000000"}, {-0.0000001, "0.000000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(quantidadeCotas(c.valor), QLatin1String(c.texto)) << c.valor;
}

TEST(FundosRegras, PlainNumbersUseAsManyDecimalsAsNeededWithAPoint)
{
    // 1e7 must come out as "10000000", without an exponent, and -0.0 as "0", without a sign.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {12.5, "12.5"}, {3, "3"}, {0.000125, "0.000125"}, {1.23456789012, "1.23456789012"},
        {1e7, "10000000"}, {-0.0, "0"}, {-4.25, "-4.25"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(numeroSimples(c.valor), QLatin1String(c.texto)) << c.valor;
}

TEST(FundosRegras, CategoriesFallIntoTheirElements)
{
    // The codes sit on both sides of each limit: 13/14, 20/21 and 22/23. Code 0 still counts as
    // RendaFixa, although it has no label.
    const struct {
        int codigo;
        GrupoCategoria grupo;
    } casos[] = {
        {0, GrupoCategoria::RendaFixa},      {1, GrupoCategoria::RendaFixa},     {13, GrupoCategoria::RendaFixa},
        {14, GrupoCategoria::RendaVariavel}, {20, GrupoCategoria::RendaVariavel}, {21, GrupoCategoria::Imoveis},
        {22, GrupoCategoria::Imoveis},       {23, GrupoCategoria::Nenhum},
    };
    for (const auto& c : casos)
        EXPECT_EQ(grupoCategoria(c.codigo), c.grupo) << c.codigo;
}

TEST(FundosRegras, EveryCategoryHasItsLabel)
{
    // The codes are counted from 1, and 0 and 23 must give an empty label, so kNumCategorias
    // cannot go past 22.
    for (int c = 1; c <= kNumCategorias; ++c)
        EXPECT_FALSE(rotuloCategoria(c).isEmpty()) << c;
    EXPECT_TRUE(rotuloCategoria(0).isEmpty());
    EXPECT_TRUE(rotuloCategoria(23).isEmpty());
    EXPECT_EQ(rotuloCategoria(8), QStringLiteral("Renda Fixa: Poupança    - Art 7º , V \"a\""));
    // The label holds a no-break space (U+00A0) after an ordinary one; typing a plain space in its
    // place breaks the comparison.
    EXPECT_EQ(rotuloCategoria(17), QStringLiteral("Renda Variável: Fundos de investimentos \u00a0Multimercado"));
    EXPECT_TRUE(rotuloCategoria(15).contains(QStringLiteral("-\u00a0IBOVESPA")));
    EXPECT_TRUE(semRisco(1));
    EXPECT_TRUE(semRisco(8));
    EXPECT_FALSE(semRisco(4));
}

TEST(FundosRegras, FileNames)
{
    EXPECT_EQ(nomeArquivoCadastro(2017, QStringLiteral("03"), 1),
              QLatin1String("FUNDO_INVESTIMENTO_CADASTRO_2017_03_ENT_1.XML"));
    EXPECT_EQ(nomeArquivoMovimento(2024, QStringLiteral("11"), 3),
              QLatin1String("FUNDO_INVESTIMENTO_MOVIMENTO_2024_11_ENT_3.XML"));
}

} // namespace
} // namespace voxa::monthly::fundos
