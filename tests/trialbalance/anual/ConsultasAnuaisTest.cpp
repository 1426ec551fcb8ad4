// The balance queries of the yearly balances on the small diário and budget
// fixture: one case per function and restriction, with the edges each
// query has (entries of 01.01, HAVING without a row, the final closing,
// the 6311/6317 part of the financial liabilities, the level-6 parent).
#include "trialbalance/anual/ConsultasAnuais.h"

#include "FixtureAnual.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <map>

using namespace voxa;
using namespace voxa::trialbalance::anual;
using sql::Restricao;

namespace {

test::TestDatabase& base() {
    static test::TestDatabase db =
        test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureAnual));
    return db;
}

std::optional<Money> m(std::int64_t reais) {
    return Money::fromUnits(reais);
}
const std::optional<Money> nulo;

struct CasoConsulta {
    const char* nome;
    Funcao funcao;
    Escopo escopo;
    Linhas esperado;
};

const Escopo ent1{Restricao::Entidade, 1};
const Escopo ent2{Restricao::Entidade, 2};
const Escopo ent4{Restricao::Entidade, 4};
const Escopo cod100{Restricao::Codigo, 100};
const Escopo todas{};

TEST(ConsultasAnuais, EveryBalanceFunctionOnTheFixture) {
    const CasoConsulta casos[] = {
        // the opening entries of 01.01; an account without its level-6 parent is left out
        {"saldo anterior da entidade", Funcao::SaldoAnteriorContas, ent1, {m(1000)}},
        {"saldo anterior de outra entidade", Funcao::SaldoAnteriorContas, ent2, {m(300)}},
        {"saldo anterior do codigo", Funcao::SaldoAnteriorContas, cod100, {m(1300)}},
        {"saldo anterior de todas", Funcao::SaldoAnteriorContas, todas, {m(1300)}},
        {"saldo anterior sem lancamentos", Funcao::SaldoAnteriorContas, ent4, {m(0)}},
        // the final closing is left out
        {"saldo seguinte", Funcao::SaldoExercicioSeguinte, ent1, {m(1700)}},
        {"receita orcamentaria", Funcao::ReceitaOrcamentaria, ent1, {m(750)}},
        {"receita orcamentaria sem lancamentos", Funcao::ReceitaOrcamentaria, ent4, {nulo}},
        // 01.01 counts in the first part only
        {"restos receita", Funcao::RestosPagarReceita, ent1, {m(150), m(40), m(25)}},
        {"restos receita sem lancamentos", Funcao::RestosPagarReceita, ent4, {nulo, nulo, nulo}},
        {"despesa orcamentaria", Funcao::DespesaOrcamentaria, ent1, {m(600)}},
        {"despesa orcamentaria zero: nenhuma linha", Funcao::DespesaOrcamentaria, ent4, {}},
        // 01.01 counts in the second part only; the third part takes any launch type
        {"restos despesa", Funcao::RestosPagarDespesa, ent1, {m(70), m(33), m(15)}},
        // an entry's own mark wins over the account's
        {"ativo financeiro", Funcao::AtivoFinanceiro, ent1, {m(88)}},
        {"ativo permanente", Funcao::AtivoPermanente, ent1, {m(900)}},
        {"ativo permanente zero: nenhuma linha", Funcao::AtivoPermanente, ent4, {}},
        {"passivo financeiro", Funcao::PassivoFinanceiro, ent1, {m(1470)}},
        // the first part vanishes, the 6311/6317 part stays
        {"passivo financeiro so 6317", Funcao::PassivoFinanceiro, ent4, {m(45)}},
        // the 23 accounts are left out
        {"passivo permanente", Funcao::PassivoPermanente, ent1, {m(300)}},
        {"passivo permanente zero: nenhuma linha", Funcao::PassivoPermanente, ent4, {}},
        {"variacoes ativas", Funcao::VariacoesAtivas, ent1, {m(1139)}},
        {"variacoes ativas do codigo", Funcao::VariacoesAtivas, cod100, {m(1214)}},
        {"variacoes passivas", Funcao::VariacoesPassivas, ent1, {m(820)}},
    };
    TdmAuxiliar dm(base().connection());
    for (const CasoConsulta& c : casos)
        EXPECT_EQ(dm.consulta(c.funcao, 2016, c.escopo), c.esperado) << c.nome;
}

TEST(ConsultasAnuais, BudgetRowsByCodeOnlyBudgetRecordsUpToTheYearsEnd) {
    TdmAuxiliar dm(base().connection());
    using Mapa = std::map<QString, std::optional<Money>>;
    const auto mapa = [](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        return Mapa{{QStringLiteral("1"), m(a)},
                    {QStringLiteral("2"), m(b)},
                    {QStringLiteral("3"), m(c)},
                    {QStringLiteral("4"), m(d)}};
    };
    // extra-budget records, their changes and collections, and anything
    // dated after 31.12 stay out; the appropriation too takes budget records only
    EXPECT_EQ(dm.receita_despesa(ent1, 2016), mapa(5250, 4200, 4150, 3500));
    EXPECT_EQ(dm.receita_despesa(cod100, 2016), mapa(6250, 5000, 5050, 3500));
    EXPECT_EQ(dm.receita_despesa(ent4, 2016), mapa(0, 0, 200, 0));
    EXPECT_EQ(dm.receita_despesa(todas, 2016), mapa(6250, 5000, 5250, 3500));
}

TEST(ConsultasAnuais, AudespCodeOnlyOfEntitiesWithBudgetData) {
    TdmAuxiliar dm(base().connection());
    const std::pair<const char*, int> casos[] = {{"1", 100}, {"4", 200}, {"3", 0},       {"", 0},
                                                 {"0", 0},   {"99", 0},  {"1 OR 1=1", 0}};
    for (const auto& [e, codigo] : casos)
        EXPECT_EQ(dm.RETORNA_ENTIDADE(QString::fromLatin1(e)), codigo) << e;
}

TEST(ConsultasAnuais, MonthNamesAndBankCodes) {
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(1), QStringLiteral("JANEIRO"));
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(3), QStringLiteral("MARCO"));
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(12), QStringLiteral("DEZEMBRO"));
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(13), QStringLiteral("ENCERRAMENTO"));
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(0), QString());
    EXPECT_EQ(TdmAuxiliar::RETORNA_NOME_MES(14), QString());
    const std::pair<const char*, bool> bancos[] = {{"", true},    {"001", true},       {"757", true},
                                                   {"341", true}, {"999", false},      {"00", false},
                                                   {"1", false},  {"001 - 003", false}};
    for (const auto& [codigo, valido] : bancos)
        EXPECT_EQ(TdmAuxiliar::VALIDA_BANCO(QString::fromLatin1(codigo)), valido) << codigo;
}

} // namespace
