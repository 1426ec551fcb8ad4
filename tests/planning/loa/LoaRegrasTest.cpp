// The LOA rules: the indicator columns by program type and year column, the
// goal search of the initial file, the goal of the updated file, the six
// amounts of a set of launches and the demonstrative's entries, the
// percentage and the file names.
#include "planning/loa/LoaRegras.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;
using namespace voxa::planning::loa;

namespace {

// The result of parse is dereferenced unchecked, so pass only literals that parse as an amount.
Money m(const char* texto) {
    return *Money::parse(texto);
}

// For a continued program the recent index is the column of the year before and the future index
// that of the year itself: ANO3 reads Ano2 and Ano3. ANO1 has no earlier year in the plan, so its
// recent index falls back to IndiceR. A program that is not continued reads IndiceR and IndiceF
// whatever the year.
TEST(LoaRegras, ColunasDoIndicadorPorTipoEAno) {
    using C = ColunaIndice;
    const struct {
        QString campo;
        bool naoContinuado;
        C recente, futuro;
    } casos[] = {
        {u"ANO1"_s, false, C::IndiceR, C::Ano1},   {u"ANO2"_s, false, C::Ano1, C::Ano2},
        {u"ANO3"_s, false, C::Ano2, C::Ano3},      {u"ANO4"_s, false, C::Ano3, C::Ano4},
        {u"ANO1"_s, true, C::IndiceR, C::IndiceF}, {u"ANO2"_s, true, C::IndiceR, C::IndiceF},
        {u"ANO3"_s, true, C::IndiceR, C::IndiceF}, {u"ANO4"_s, true, C::IndiceR, C::IndiceF},
    };
    for (const auto& c : casos) {
        // Each year column occurs twice in the table, so the trace needs the program type to tell
        // the two rows apart.
        SCOPED_TRACE(c.campo.toStdString() + (c.naoContinuado ? " não continuado" : " continuado"));
        const auto k = indiceDoAno(c.campo);
        // Stops here on an unknown column, since *k below needs a value.
        ASSERT_TRUE(k);
        const ColunasIndicador cols = colunasIndicador(c.naoContinuado, *k);
        EXPECT_EQ(cols.recente, c.recente);
        EXPECT_EQ(cols.futuro, c.futuro);
    }
    // The values behind the columns.
    const std::array<Money, 4> anos{m("1"), m("2"), m("3"), m("4")};
    // All six amounts differ, so reading the wrong column cannot pass by coincidence.
    EXPECT_EQ(valorIndice(C::IndiceR, m("10.5"), m("20"), anos), m("10.5"));
    EXPECT_EQ(valorIndice(C::IndiceF, m("10.5"), m("20"), anos), m("20"));
    EXPECT_EQ(valorIndice(C::Ano3, m("10.5"), m("20"), anos), m("3"));
    // No column outside the plan's four years (nor the no-plan "0000").
    EXPECT_FALSE(indiceDoAno(QString()));
    EXPECT_FALSE(indiceDoAno(u"0000"_s));
    // The text comes without the "ERRO: " prefix: the memo line of the failed initial file carries
    // it, the warning box does not.
    EXPECT_EQ(erroAnoLdo(2019, 2014), u"O exercício da LDO (2019) não pertence ao PPA iniciado em 2014!"_s);
}

// The three tiers of the goal search, then the chosen action's alterations.
TEST(LoaRegras, BuscaDaMetaDoAnoNasTresCamadas) {
    // One amount per plan year. Only the fourth is ever filled, which is the year read below with
    // index 3.
    const std::array<Money, 4> zero{};
    const std::array<Money, 4> dez{m("0"), m("0"), m("0"), m("10")};
    const std::array<Money, 4> tres{m("0"), m("0"), m("0"), m("3")};
    const std::array<Money, 4> alt{m("0"), m("0"), m("0"), m("4")};
    // In tier 1, action 1 is passed over because its goal is zero, and 2 wins over 3 by its lower
    // code; its goal is 10 + 4 of alterations = 14. In tier 2, action 4 has the larger goal but
    // its law is not in force, so 5 is taken with 3. In tier 3, action 8 has no goal of its own
    // and gives 0 + 4 = 4, while action 1, without alterations, is passed over.
    const struct {
        const char* nome;
        std::vector<AcaoCandidata> acoes;
        std::optional<int> codacao;
        Money meta4;
    } casos[] = {
        {"camada 1: a ação do plano de menor código com meta",
         {{1, u"NV"_s, true, zero, {}, false},
          {2, u"NV"_s, true, dez, alt, false},
          {3, u"NV"_s, true, tres, {}, false}},
         2,
         m("14")},
        {"camada 2: a ação incluída por lei em vigor",
         {{1, u"NV"_s, true, zero, {}, false},
          {4, u"IN"_s, false, dez, {}, false},
          {5, u"IN"_s, true, tres, {}, false}},
         5,
         m("3")},
        {"camada 3: só a alteração traz a meta",
         {{1, u"NV"_s, true, zero, {}, false}, {8, u"NV"_s, true, zero, alt, true}},
         8,
         m("4")},
        {"camada 3 pede a lei da ação em vigor",
         {{9, u"IN"_s, false, zero, alt, true}},
         std::nullopt,
         m("0")},
        {"nenhuma ação", {}, std::nullopt, m("0")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const MetaEscolhida e = escolheAcao(c.acoes);
        EXPECT_EQ(e.codacao, c.codacao);
        // With no action chosen the goal is zero, not an error.
        EXPECT_EQ(metaDoAno(e, 3), c.meta4);
    }
}

// SOMA_METAS true sums the actions' goals; false takes the lowest action
// with a goal, "0.00" when none has one.
TEST(LoaRegras, MetaDaAcaoNaLoaAtualizada) {
    // Summed, the two actions give 10 + 5 = 15; otherwise action 1 gives its 10. When action 1 has
    // a zero goal the search moves on to action 6 and its 2.5.
    const std::vector<SaldoMeta> duas{{1, m("10")}, {6, m("5")}};
    const std::vector<SaldoMeta> primeiraSemMeta{{1, m("0")}, {6, m("2.5")}};
    const std::vector<SaldoMeta> semMeta{{1, m("0")}};
    EXPECT_EQ(quantidadeMetaAtualizada(true, duas), u"15"_s);
    EXPECT_EQ(quantidadeMetaAtualizada(false, duas), u"10"_s);
    EXPECT_EQ(quantidadeMetaAtualizada(false, primeiraSemMeta), u"2.5"_s);
    // The texts for "no goal" differ by mode: the search that finds none writes "0.00", while the
    // sum of an empty list writes "0".
    EXPECT_EQ(quantidadeMetaAtualizada(false, semMeta), u"0.00"_s);
    EXPECT_EQ(quantidadeMetaAtualizada(false, {}), u"0.00"_s);
    EXPECT_EQ(quantidadeMetaAtualizada(true, {}), u"0"_s);
}

// A line with an appropriation is supplementary even without a type. With a zero appropriation the
// type decides: OR is still supplementary, ES or an empty type is special, and EX belongs to no
// class.
TEST(LoaRegras, ClasseDaDotacao) {
    EXPECT_EQ(classeDotacao(m("100"), QString()), ClasseDotacao::Suplementar);
    EXPECT_EQ(classeDotacao(m("0"), u"OR"_s), ClasseDotacao::Suplementar);
    EXPECT_EQ(classeDotacao(m("0"), QString()), ClasseDotacao::Especial);
    EXPECT_EQ(classeDotacao(m("0"), u"ES"_s), ClasseDotacao::Especial);
    EXPECT_EQ(classeDotacao(m("0"), u"EX"_s), ClasseDotacao::Nenhuma);
}

// Each launch alone, and what it adds to the six amounts.
TEST(LoaRegras, LancamentosNosSeisValores) {
    using K = ClasseDotacao;
    // The number after the description picks the source: 1 annulment, 2 excess, 3 surplus. A
    // negative amount of source 2 or 3 moves to the annulment of the same class with its sign
    // turned, so -30 of excess becomes 30 annulled; a negative annulment adds nothing. Amounts not
    // named in the expected value stay at their default, so a launch that also reached another
    // amount would fail.
    const struct {
        const char* nome;
        Lancamento l;
        SeisValores v;
    } casos[] = {
        {"anulação suplementar", {u"1"_s, 2017, {}, 1, m("150"), K::Suplementar}, {.suplAnulacao = m("150")}},
        {"anulação negativa não conta", {u"1"_s, 2017, {}, 1, m("-150"), K::Suplementar}, {}},
        {"excesso suplementar", {u"1"_s, 2017, {}, 2, m("80"), K::Suplementar}, {.suplExcesso = m("80")}},
        {"excesso redutor vai à anulação",
         {u"1"_s, 2017, {}, 2, m("-30"), K::Suplementar},
         {.suplAnulacao = m("30")}},
        {"superávit suplementar", {u"1"_s, 2017, {}, 3, m("60"), K::Suplementar}, {.suplSuperavit = m("60")}},
        {"superávit redutor especial", {u"1"_s, 2017, {}, 3, m("-5"), K::Especial}, {.espAnulacao = m("5")}},
        {"anulação especial", {u"1"_s, 2017, {}, 1, m("120"), K::Especial}, {.espAnulacao = m("120")}},
        {"excesso especial", {u"1"_s, 2017, {}, 2, m("7"), K::Especial}, {.espExcesso = m("7")}},
        {"superávit especial", {u"1"_s, 2017, {}, 3, m("8"), K::Especial}, {.espSuperavit = m("8")}},
        {"linha de nenhuma classe", {u"1"_s, 2017, {}, 2, m("45"), K::Nenhuma}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(seisValores({c.l}), c.v);
    }
}

// One entry per decree and launch year with its own launches, by year then
// decree number; a launch without decree in no entry, while the totals of
// all launches count it.
TEST(LoaRegras, EntradasDoDemonstrativo) {
    using K = ClasseDotacao;
    const std::vector<Lancamento> lancamentos{
        {u"15"_s, 2017, u"Crédito suplementar"_s, 1, m("150"), K::Suplementar},
        {u"15"_s, 2017, u"Crédito suplementar"_s, 1, m("-150"), K::Suplementar},
        {u"16"_s, 2017, u"Pela LOA"_s, 2, m("80"), K::Suplementar},
        {u"16"_s, 2017, u"Pela LOA"_s, 2, m("-30"), K::Suplementar},
        {u"9"_s, 2017, u"Especial"_s, 1, m("120"), K::Especial},
        {QString(), 2017, QString(), 2, m("25"), K::Suplementar},
        {u"15"_s, 2016, u"Crédito suplementar"_s, 2, m("10"), K::Suplementar},
        {u"20"_s, 2017, u"Só redução"_s, 1, m("-5"), K::Suplementar},
    };
    // The eight launches hold five pairs of decree and year but give four entries: decree 20 has
    // only a negative annulment, so all its amounts are zero and it is left out.
    const std::vector<EntradaDemonstrativo> e = entradasDemonstrativo(lancamentos);
    // The indexed checks below need all four entries to exist.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].decreto, u"15"_s);
    EXPECT_EQ(e[0].ano, 2016);
    EXPECT_EQ(e[0].valores, (SeisValores{.suplExcesso = m("10")}));
    // Decrees sort as numbers within the year: as text, "15" would come before "9".
    EXPECT_EQ(e[1].decreto, u"9"_s);
    EXPECT_EQ(e[1].valores, (SeisValores{.espAnulacao = m("120")}));
    EXPECT_EQ(e[2].decreto, u"15"_s);
    EXPECT_EQ(e[2].ano, 2017);
    // The -150 is ignored rather than netted, so the annulment stays 150 and not 0.
    EXPECT_EQ(e[2].valores, (SeisValores{.suplAnulacao = m("150")}));
    EXPECT_EQ(e[3].decreto, u"16"_s);
    // The excess of 80 is not reduced by the -30, which is reported apart as an annulment.
    EXPECT_EQ(e[3].valores, (SeisValores{.suplAnulacao = m("30"), .suplExcesso = m("80")}));
    // Annulment is 150 + 30 = 180. Excess is 80 + 10 + 25 = 115, where the 25 is the launch
    // without decree; the entries alone would add up to 90.
    EXPECT_EQ(seisValores(lancamentos),
              (SeisValores{.suplAnulacao = m("180"), .suplExcesso = m("115"), .espAnulacao = m("120")}));
}

TEST(LoaRegras, PercentualENomesDosArquivos) {
    // A percentage is written with two decimals, but a missing one as a bare "0".
    EXPECT_EQ(textoPercentual(m("15")), u"15.00"_s);
    EXPECT_EQ(textoPercentual(m("12.5")), u"12.50"_s);
    EXPECT_EQ(textoPercentual(std::nullopt), u"0"_s);
    EXPECT_EQ(nomeArquivoLoaInicial(2017), u"AUDESP_LOA_INICIAL_2017_A.XML"_s);
    EXPECT_EQ(nomeArquivoLoaAtualizada(2017, Quadrimestre::Primeiro),
              u"AUDESP_LOA_ATUALIZADO_2017_01QUAD_A.XML"_s);
}

} // namespace
