// The pure rules of the contas-correntes file: natures, the inverted-nature
// test, the windows of each month, the "Parte" boxes and the file names.
#include "monthly/contascorrentes/RegrasCC.h"

#include <gtest/gtest.h>

namespace voxa::monthly::contascorrentes {
namespace {

// Dereferences the parse result without testing it, so every literal in the tables below has to be
// a well-formed amount.
Money m(const char* t) { return *Money::parse(t); }

TEST(RegrasContasCorrentes, NatureFollowsSignThenAccountClass)
{
    // The sign decides first: 10.00 on the class 2 account answers D and -0.01 on the class 1
    // account answers C, whatever the class. Only a zero balance falls back on the first digit,
    // where 1, 3, 5 and 7 give D and 2, 4, 6 and 8 give C. The last three cases are the ones
    // outside those classes.
    struct Caso {
        const char* conta;
        const char* valor;
        const char* padrao;
        const char* natureza;
    } casos[] = {
        {"111110100", "10.00", "", "D"},  {"211110100", "10.00", "", "D"}, {"111110100", "-0.01", "", "C"},
        {"811110100", "-5", "", "C"},     {"111110100", "0", "", "D"},     {"211110100", "0", "", "C"},
        {"311110100", "0", "", "D"},      {"411110100", "0", "", "C"},     {"511110100", "0", "", "D"},
        {"611110100", "0", "", "C"},      {"711110100", "0", "", "D"},     {"811110100", "0", "", "C"},
        // Another class keeps the nature given, and never gives an empty one.
        {"911110100", "0", "C", "C"},     {"911110100", "0", "", "D"},     {"", "0", "", "D"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.conta) + " " + c.valor);
        EXPECT_EQ(retornaNatureza(QString::fromLatin1(c.conta), m(c.valor), QString::fromLatin1(c.padrao)),
                  QString::fromLatin1(c.natureza));
    }
    // The sign goes and the decimals stay: -12.3456 becomes 12.3456, not 12.35.
    EXPECT_EQ(valorAbsoluto(m("-12.3456")), m("12.3456"));
    EXPECT_EQ(valorAbsoluto(m("7")), m("7"));
}

TEST(RegrasContasCorrentes, InvertedNatureOnlyFromTwoThousandFourteenAndForRealBalances)
{
    // The balance counts at two decimals: 0.004 rounds to 0.00 and is not inverted, 0.005 rounds
    // to 0.01 and is. An account without a D/C mark has nothing to be compared with, so its answer
    // is false even at 10.00.
    struct Caso {
        int exercicio;
        const char* dc;
        const char* natureza;
        const char* saldo;
        bool invertida;
    } casos[] = {
        {2024, "D", "C", "10.00", true},  {2024, "D", "D", "10.00", false}, {2013, "D", "C", "10.00", false},
        {2024, "D", "C", "0.004", false}, {2024, "D", "C", "0.005", true},  {2024, "", "C", "10.00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saldo);
        EXPECT_EQ(naturezaInvertida(c.exercicio, QString::fromLatin1(c.dc), QString::fromLatin1(c.natureza),
                                    m(c.saldo)),
                  c.invertida);
    }
}

TEST(RegrasContasCorrentes, WindowsOfEachMonth)
{
    const QDate fim(2024, 12, 31);
    struct Caso {
        int mes;
        // Exclusive bound. Month 1 uses 2 January so that the entries of 1 January are the
        // opening; months 13 and 14 use 1 January of the next year so that 31 December still
        // counts.
        QDate aberturaAntes;
        int ieMaxAbertura;
        // A null start means no lower date bound, as in months 1, 13 and 14. The end is inclusive,
        // 29 February in the leap year 2024.
        QDate desde, ate;
        int ieMin, ieMax;
        bool detalha14;
        // False for months 1 and 14, whose movement window also takes in the opening entries:
        // month 14 opens with IE up to 33 and moves with IE 0 to 34. In month 13 the ranges do not
        // meet, 31 against 32 and 33.
        bool zera;
    } casos[] = {
        {1, QDate(2024, 1, 2), 31, QDate(), QDate(2024, 1, 31), 0, 31, false, false},
        {2, QDate(2024, 2, 1), 31, QDate(2024, 2, 1), QDate(2024, 2, 29), 0, 31, false, true},
        {12, QDate(2024, 12, 1), 31, QDate(2024, 12, 1), fim, 0, 31, false, true},
        {13, QDate(2025, 1, 1), 31, QDate(), fim, 32, 33, false, true},
        {14, QDate(2025, 1, 1), 33, QDate(), fim, 0, 34, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        // The closing date is passed for every month, yet months 1 to 12 must end on their own
        // last day.
        const PeriodoCC p = periodoContaCorrente(2024, c.mes, fim);
        EXPECT_EQ(p.aberturaAntes, c.aberturaAntes);
        EXPECT_EQ(p.ieMaxAbertura, c.ieMaxAbertura);
        EXPECT_EQ(p.movimentoDesde, c.desde);
        EXPECT_EQ(p.movimentoAte, c.ate);
        EXPECT_EQ(p.ieMinMovimento, c.ieMin);
        EXPECT_EQ(p.ieMaxMovimento, c.ieMax);
        EXPECT_EQ(p.soDetalha14, c.detalha14);
        EXPECT_EQ(zeraMovimentoAnterior(c.mes), c.zera);
    }
    // The required-detail check of the closing months covers the closing
    // entries up to the closing date.
    const PeriodoCC p13 = periodoContaCorrente(2024, 13, fim);
    EXPECT_EQ(p13.verificaAte, fim);
    EXPECT_EQ(p13.verificaIE, (std::vector<int>{32, 33}));
    // Month 14 checks IE 34 alone, and an ordinary month checks none.
    EXPECT_EQ(periodoContaCorrente(2024, 14, fim).verificaIE, (std::vector<int>{34}));
    EXPECT_TRUE(periodoContaCorrente(2024, 5, fim).verificaIE.empty());
}

TEST(RegrasContasCorrentes, PartsRuleAndFileNames)
{
    using Caixas = std::array<bool, 7>;
    // Part 0 stands for the whole file and needs all seven boxes; a single box gives its position
    // counted from 1. No box, or two of them, gives no part.
    EXPECT_EQ(parteEscolhida(Caixas{true, true, true, true, true, true, true}), 0);
    EXPECT_EQ(parteEscolhida(Caixas{false, false, true, false, false, false, false}), 3);
    EXPECT_EQ(parteEscolhida(Caixas{true, false, false, false, false, false, false}), 1);
    EXPECT_EQ(parteEscolhida(Caixas{}), std::nullopt);
    EXPECT_EQ(parteEscolhida(Caixas{false, false, true, false, true, false, false}), std::nullopt);

    const QString pacote = QStringLiteral("BALANCETE-ISOLADO");
    EXPECT_EQ(nomeArquivoContasCorrentes(pacote, QStringLiteral("2024"), 3, QStringLiteral("Março"), 0),
              QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML"));
    // The part goes after the extension, so the name of a partial file no longer ends in .XML.
    EXPECT_EQ(nomeArquivoContasCorrentes(pacote, QStringLiteral("2024"), 3, QStringLiteral("Março"), 3),
              QStringLiteral("BALANCETE-ISOLADO_2024_03_Março_CONTAS-CORRENTES_A.XML_Parte3"));
    EXPECT_EQ(nomesAntigosContasCorrentes(pacote, QStringLiteral("2024"), QStringLiteral("Março")),
              (QStringList{QStringLiteral("BALANCETE-ISOLADO_CONTASCORRENTES_2024_AMarço.XML"),
                           QStringLiteral("BALANCETE-ISOLADO_2024_Março_CONTAS-CORRENTES_A.XML")}));
    EXPECT_EQ(tipoDocumentoContasCorrentes(pacote, 2), QStringLiteral("BALANCETE-ISOLADO-CONTA-CORRENTE"));
    EXPECT_EQ(tipoDocumentoContasCorrentes(pacote, 13),
              QStringLiteral("BALANCETE-ISOLADO-ENCERRAMENTO-13-CONTA-CORRENTE"));
    EXPECT_EQ(tipoDocumentoContasCorrentes(pacote, 14),
              QStringLiteral("BALANCETE-ISOLADO-ENCERRAMENTO-14-CONTA-CORRENTE"));

    // Every type number of the file belongs to exactly one part.
    std::vector<int> todos;
    for (const auto& p : tiposPorParte())
        todos.insert(todos.end(), p.begin(), p.end());
    // The numbers are joined in part order without sorting, so a type listed in a part out of
    // sequence breaks the order check even when the total stays at 34.
    EXPECT_EQ(todos.size(), 34u);
    EXPECT_TRUE(std::is_sorted(todos.begin(), todos.end()));
}

TEST(RegrasContasCorrentes, ComparisonSwitchAndCodeOfApplicationOptions)
{
    // In January the comparison depends on both other arguments; from month 2 on it is made even
    // with the two values that switch January off.
    EXPECT_TRUE(verificaSaldoAnterior(1, QString(), true));
    EXPECT_FALSE(verificaSaldoAnterior(1, QStringLiteral("S"), true));
    EXPECT_FALSE(verificaSaldoAnterior(1, QString(), false));
    EXPECT_TRUE(verificaSaldoAnterior(2, QStringLiteral("S"), false));

    // The three flags count as given in 2024, are all forced on in 2009 and all forced off in
    // 2007. Each call passes flags that the forced result contradicts.
    const OpcoesVinculo a = opcoesVinculo(2024, true, false, true);
    EXPECT_TRUE(a.vincAudesp && !a.vincCrodes && a.vincPrevRecOrc);
    const OpcoesVinculo b = opcoesVinculo(2009, false, false, false);
    EXPECT_TRUE(b.vincAudesp && b.vincCrodes && b.vincPrevRecOrc);
    const OpcoesVinculo c = opcoesVinculo(2007, true, true, true);
    EXPECT_FALSE(c.vincAudesp || c.vincCrodes || c.vincPrevRecOrc);
}

} // namespace
} // namespace voxa::monthly::contascorrentes
