// Layout year and the court's layout names per exercise.
#include "core/session/Globals.h"
#include "core/session/LayoutNames.h"

#include <gtest/gtest.h>

#include <map>

namespace voxa {
namespace {

// Checks how the layout names follow from the exercise year, first as the list nomesLayout returns
// and then as the global variables aplicarNomesLayout fills. This helper turns the list into a map
// keyed by variable name, so the first test can look names up and also run one rule over all of
// them. The second test compares the globals one by one for 2017, then applies 2006 on top to see
// old values replaced. The globals keep their last values after that test, so code that reads them
// must apply its own year first.
std::map<QString, QString> porNome(const QString& ano)
{
    std::map<QString, QString> m;
    for (const auto& n : nomesLayout(ano))
        m[QString::fromLatin1(n.variavel)] = n.valor;
    return m;
}

// One expected result per exercise. An empty ppaInicial also says that the LDO and LOA initial
// names must be empty.
struct Caso {
    const char* ano;
    const char* anoSchema;
    const char* contasCorrentes;
    const char* balancos;
    const char* ppaInicial;
    const char* ajuste;
};

TEST(LayoutNames, PorExercicio)
{
    // The years sit on both sides of two limits. From 2006 to 2007 the initial planning names
    // appear, and up to 2014 the layout year stays at 2014. The balance-sheet name runs one year
    // ahead of the layout year: 2017 gives 2018, and 2006, which uses layout 2014, gives 2015.
    const Caso casos[] = {
        {"2006", "2014", "AUDESP_CONTASCORRENTES_2014_A", "AUDESP_BALANCOS_2015_A", "", "AUDESP4_AJUSTE_2014_A"},
        {"2007", "2014", "AUDESP_CONTASCORRENTES_2014_A", "AUDESP_BALANCOS_2015_A", "AUDESP_PPA_INICIAL_2014_A",
         "AUDESP4_AJUSTE_2014_A"},
        {"2013", "2014", "AUDESP_CONTASCORRENTES_2014_A", "AUDESP_BALANCOS_2015_A", "AUDESP_PPA_INICIAL_2014_A",
         "AUDESP4_AJUSTE_2014_A"},
        {"2014", "2014", "AUDESP_CONTASCORRENTES_2014_A", "AUDESP_BALANCOS_2015_A", "AUDESP_PPA_INICIAL_2014_A",
         "AUDESP4_AJUSTE_2014_A"},
        {"2017", "2017", "AUDESP_CONTASCORRENTES_2017_A", "AUDESP_BALANCOS_2018_A", "AUDESP_PPA_INICIAL_2017_A",
         "AUDESP4_AJUSTE_2017_A"},
        {"2024", "2024", "AUDESP_CONTASCORRENTES_2024_A", "AUDESP_BALANCOS_2025_A", "AUDESP_PPA_INICIAL_2024_A",
         "AUDESP4_AJUSTE_2024_A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        const QString ano = QString::fromLatin1(c.ano);
        EXPECT_EQ(anoSchemaDe(ano), QString::fromLatin1(c.anoSchema));
        auto m = porNome(ano);
        // Must come before the lookups, because operator[] on a map inserts an empty value for a
        // missing key. It also shows that the variable names are distinct, since a repeated one
        // would collapse into one entry.
        EXPECT_EQ(m.size(), 32u);
        EXPECT_EQ(m["SCHEMA_CONTASCORRENTES"], QString::fromLatin1(c.contasCorrentes));
        EXPECT_EQ(m["SCHEMA_BALANCOS"], QString::fromLatin1(c.balancos));
        EXPECT_EQ(m["SCHEMA_PPA_INICIAL"], QString::fromLatin1(c.ppaInicial));
        // The LDO and LOA names are compared here just for being empty or not; their suffix is
        // checked in the loop below.
        EXPECT_EQ(m["SCHEMA_LDO_INICIAL"].isEmpty(), QString::fromLatin1(c.ppaInicial).isEmpty());
        EXPECT_EQ(m["SCHEMA_LOA_INICIAL"].isEmpty(), QString::fromLatin1(c.ppaInicial).isEmpty());
        EXPECT_EQ(m["SCHEMA_AJUSTE"], QString::fromLatin1(c.ajuste));
        // Every other name is prefix + layout year + "_A".
        for (const auto& [nome, valor] : m) {
            // The balance-sheet name ends in the following year and the cleared names have no
            // suffix at all, so neither can meet the rule below.
            if (nome == QLatin1String("SCHEMA_BALANCOS") || valor.isEmpty())
                continue;
            EXPECT_TRUE(valor.endsWith(QLatin1Char('_') + QString::fromLatin1(c.anoSchema) + QLatin1String("_A")))
                << qPrintable(nome) << " = " << qPrintable(valor);
        }
    }
}

TEST(LayoutNames, TodosOsNomesDe2017)
{
    // Sets the global variables of the whole process; the expectations below read them, not a
    // returned list.
    aplicarNomesLayout(QStringLiteral("2017"));
    EXPECT_EQ(ANOSCHEMA, QLatin1String("2017"));
    // Holds the addresses of the globals, one entry for each of the 32 names counted in the test
    // above. The prefix is not uniform: names from SCHEMA_LIC_REG_SIM on start with AUDESP4_,
    // those before it with AUDESP_. A new layout variable needs a line here as well as a new count
    // there.
    const std::pair<const QString*, const char*> esperados[] = {
        {&SCHEMA_PPA_INICIAL, "AUDESP_PPA_INICIAL_2017_A"},
        {&SCHEMA_LDO_INICIAL, "AUDESP_LDO_INICIAL_2017_A"},
        {&SCHEMA_LOA_INICIAL, "AUDESP_LOA_INICIAL_2017_A"},
        {&SCHEMA_PPA_ATUALIZADO, "AUDESP_PPA_ATUALIZADO_2017_A"},
        {&SCHEMA_LDO_ATUALIZADA, "AUDESP_LDO_ATUALIZADA_2017_A"},
        {&SCHEMA_LOA_ATUALIZADA, "AUDESP_LOA_ATUALIZADA_2017_A"},
        {&SCHEMA_CADASTRO_PLANEJAMENTO, "AUDESP_CADASTRO_PLANEJAMENTO_2017_A"},
        {&SCHEMA_CADASTROSCONTABEIS, "AUDESP_CADASTROSCONTABEIS_2017_A"},
        {&SCHEMA_CONTASCORRENTES, "AUDESP_CONTASCORRENTES_2017_A"},
        {&SCHEMA_CONTASCONTABEIS, "AUDESP_CONTASCONTABEIS_2017_A"},
        {&SCHEMA_CONTASCONTABEIS_13, "AUDESP_CONTASCONTABEIS_13_2017_A"},
        {&SCHEMA_CONTASCORRENTES_13, "AUDESP_CONTASCORRENTES_13_2017_A"},
        {&SCHEMA_CONTASCONTABEIS_14, "AUDESP_CONTASCONTABEIS_14_2017_A"},
        {&SCHEMA_CONTASCORRENTES_14, "AUDESP_CONTASCORRENTES_14_2017_A"},
        {&SCHEMA_CONCILIACOESBANCARIASMENSAIS, "AUDESP_CONCILIACOESBANCARIASMENSAIS_2017_A"},
        {&SCHEMA_CONCILIACOESBANCARIAS, "AUDESP_CONCILIACOESBANCARIAS_2017_A"},
        {&SCHEMA_BALANCOS, "AUDESP_BALANCOS_2018_A"},
        {&SCHEMA_CONTRATOSCONCESSAO, "AUDESP_CONTRATOSCONCESSAO_2017_A"},
        {&SCHEMA_PRECATORIOS, "AUDESP_PRECATORIOS_2017_A"},
        {&SCHEMA_CADASTRO_FUNDOS_INVESTIMENTO, "AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_2017_A"},
        {&SCHEMA_FUNDOS_INVESTIMENTO, "AUDESP_FUNDOS_INVESTIMENTO_2017_A"},
        {&SCHEMA_LIC_REG_SIM, "AUDESP4_LIC_REG_SIM_2017_A"},
        {&SCHEMA_LIC_REG_NAO1, "AUDESP4_LIC_REG_NAO1_2017_A"},
        {&SCHEMA_LIC_REG_NAO2, "AUDESP4_LIC_REG_NAO2_2017_A"},
        {&SCHEMA_LIC_REG_NAO3, "AUDESP4_LIC_REG_NAO3_2017_A"},
        {&SCHEMA_AJUSTE, "AUDESP4_AJUSTE_2017_A"},
        {&SCHEMA_EMPENHO, "AUDESP4_EMPENHO_2017_A"},
        {&SCHEMA_TERMOADITIVO, "AUDESP4_TERMOADITIVO_2017_A"},
        {&SCHEMA_EXIGENCIASOBRAS, "AUDESP4_EXIGENCIASOBRAS_2017_A"},
        {&SCHEMA_EXECUCAO, "AUDESP4_EXECUCAO_2017_A"},
        {&SCHEMA_DOCUMENTOFISCAL, "AUDESP4_DOCUMENTOFISCAL_2017_A"},
        {&SCHEMA_PAGAMENTO, "AUDESP4_PAGAMENTO_2017_A"},
    };
    for (const auto& [global, valor] : esperados)
        EXPECT_EQ(*global, QString::fromLatin1(valor));

    // 2006: the initial planning names are cleared, the others use 2014.
    aplicarNomesLayout(QStringLiteral("2006"));
    // The call comes after the one for 2017, so this also shows that a second call replaces what
    // the first one left.
    EXPECT_EQ(ANOSCHEMA, QLatin1String("2014"));
    // Held AUDESP_PPA_INICIAL_2017_A a moment ago: a name without a value for the year must be
    // emptied, not skipped.
    EXPECT_TRUE(SCHEMA_PPA_INICIAL.isEmpty());
    EXPECT_EQ(SCHEMA_PAGAMENTO, QLatin1String("AUDESP4_PAGAMENTO_2014_A"));
}

} // namespace
} // namespace voxa
