// Computes the court's layout names of an exercise (see LayoutNames.h).
#include "core/session/LayoutNames.h"

#include "core/session/Globals.h"

namespace voxa {

namespace {

// Builds the layout names from one table, kEntradas, whose row order ties the functions together:
// nomesLayout emits one name per row, and aplicarNomesLayout writes name i through the destination
// pointer of row i. anoSchemaDe supplies the layout year, and the row's year rule decides how it
// is used. For exercise 2013, Schema and SoDesde2007 give 2014 and SchemaMaisUm gives 2015; for
// 2006, SoDesde2007 gives an empty name instead.
enum class Ano { Schema, SchemaMaisUm, SoDesde2007 };

// One table row. `destino` holds only the address of a global, so the table itself is constant
// while the strings it points to are overwritten each time the names are applied.
struct Entrada {
    const char* variavel;
    const char* prefixo;
    Ano ano;
    QString* destino;
};

// The names in the order they are set.
const Entrada kEntradas[] = {
    {"SCHEMA_PPA_INICIAL", "AUDESP_PPA_INICIAL_", Ano::SoDesde2007, &SCHEMA_PPA_INICIAL},
    {"SCHEMA_LDO_INICIAL", "AUDESP_LDO_INICIAL_", Ano::SoDesde2007, &SCHEMA_LDO_INICIAL},
    {"SCHEMA_LOA_INICIAL", "AUDESP_LOA_INICIAL_", Ano::SoDesde2007, &SCHEMA_LOA_INICIAL},
    {"SCHEMA_PPA_ATUALIZADO", "AUDESP_PPA_ATUALIZADO_", Ano::Schema, &SCHEMA_PPA_ATUALIZADO},
    {"SCHEMA_LDO_ATUALIZADA", "AUDESP_LDO_ATUALIZADA_", Ano::Schema, &SCHEMA_LDO_ATUALIZADA},
    {"SCHEMA_LOA_ATUALIZADA", "AUDESP_LOA_ATUALIZADA_", Ano::Schema, &SCHEMA_LOA_ATUALIZADA},
    {"SCHEMA_CADASTRO_PLANEJAMENTO", "AUDESP_CADASTRO_PLANEJAMENTO_", Ano::Schema,
     &SCHEMA_CADASTRO_PLANEJAMENTO},
    {"SCHEMA_CADASTROSCONTABEIS", "AUDESP_CADASTROSCONTABEIS_", Ano::Schema, &SCHEMA_CADASTROSCONTABEIS},
    {"SCHEMA_CONTASCORRENTES", "AUDESP_CONTASCORRENTES_", Ano::Schema, &SCHEMA_CONTASCORRENTES},
    {"SCHEMA_CONTASCONTABEIS", "AUDESP_CONTASCONTABEIS_", Ano::Schema, &SCHEMA_CONTASCONTABEIS},
    {"SCHEMA_CONTASCONTABEIS_13", "AUDESP_CONTASCONTABEIS_13_", Ano::Schema, &SCHEMA_CONTASCONTABEIS_13},
    {"SCHEMA_CONTASCORRENTES_13", "AUDESP_CONTASCORRENTES_13_", Ano::Schema, &SCHEMA_CONTASCORRENTES_13},
    {"SCHEMA_CONTASCONTABEIS_14", "AUDESP_CONTASCONTABEIS_14_", Ano::Schema, &SCHEMA_CONTASCONTABEIS_14},
    {"SCHEMA_CONTASCORRENTES_14", "AUDESP_CONTASCORRENTES_14_", Ano::Schema, &SCHEMA_CONTASCORRENTES_14},
    {"SCHEMA_CONCILIACOESBANCARIASMENSAIS", "AUDESP_CONCILIACOESBANCARIASMENSAIS_", Ano::Schema,
     &SCHEMA_CONCILIACOESBANCARIASMENSAIS},
    {"SCHEMA_CONCILIACOESBANCARIAS", "AUDESP_CONCILIACOESBANCARIAS_", Ano::Schema,
     &SCHEMA_CONCILIACOESBANCARIAS},
    {"SCHEMA_BALANCOS", "AUDESP_BALANCOS_", Ano::SchemaMaisUm, &SCHEMA_BALANCOS},
    {"SCHEMA_CONTRATOSCONCESSAO", "AUDESP_CONTRATOSCONCESSAO_", Ano::Schema, &SCHEMA_CONTRATOSCONCESSAO},
    {"SCHEMA_PRECATORIOS", "AUDESP_PRECATORIOS_", Ano::Schema, &SCHEMA_PRECATORIOS},
    {"SCHEMA_CADASTRO_FUNDOS_INVESTIMENTO", "AUDESP_CADASTRO_FUNDOS_INVESTIMENTO_", Ano::Schema,
     &SCHEMA_CADASTRO_FUNDOS_INVESTIMENTO},
    {"SCHEMA_FUNDOS_INVESTIMENTO", "AUDESP_FUNDOS_INVESTIMENTO_", Ano::Schema, &SCHEMA_FUNDOS_INVESTIMENTO},
    {"SCHEMA_LIC_REG_SIM", "AUDESP4_LIC_REG_SIM_", Ano::Schema, &SCHEMA_LIC_REG_SIM},
    {"SCHEMA_LIC_REG_NAO1", "AUDESP4_LIC_REG_NAO1_", Ano::Schema, &SCHEMA_LIC_REG_NAO1},
    {"SCHEMA_LIC_REG_NAO2", "AUDESP4_LIC_REG_NAO2_", Ano::Schema, &SCHEMA_LIC_REG_NAO2},
    {"SCHEMA_LIC_REG_NAO3", "AUDESP4_LIC_REG_NAO3_", Ano::Schema, &SCHEMA_LIC_REG_NAO3},
    {"SCHEMA_AJUSTE", "AUDESP4_AJUSTE_", Ano::Schema, &SCHEMA_AJUSTE},
    {"SCHEMA_EMPENHO", "AUDESP4_EMPENHO_", Ano::Schema, &SCHEMA_EMPENHO},
    {"SCHEMA_TERMOADITIVO", "AUDESP4_TERMOADITIVO_", Ano::Schema, &SCHEMA_TERMOADITIVO},
    {"SCHEMA_EXIGENCIASOBRAS", "AUDESP4_EXIGENCIASOBRAS_", Ano::Schema, &SCHEMA_EXIGENCIASOBRAS},
    {"SCHEMA_EXECUCAO", "AUDESP4_EXECUCAO_", Ano::Schema, &SCHEMA_EXECUCAO},
    {"SCHEMA_DOCUMENTOFISCAL", "AUDESP4_DOCUMENTOFISCAL_", Ano::Schema, &SCHEMA_DOCUMENTOFISCAL},
    {"SCHEMA_PAGAMENTO", "AUDESP4_PAGAMENTO_", Ano::Schema, &SCHEMA_PAGAMENTO},
};

// The year as a number; a text that is not a number counts as 0, which
// gives the layout year "2014" like every year before it.
int anoNumero(const QString& ano) {
    bool ok = false;
    // Blanks around the year are dropped before conversion. Text such as "20x5", or a number too
    // large for int, clears `ok` and ends up as 0.
    const int n = ano.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString anoSchemaDe(const QString& anoExercicio) {
    if (anoNumero(anoExercicio) <= 2014) return QStringLiteral("2014");
    // Returns the trimmed text itself, not the converted number. At this point it is known to
    // parse to a year above 2014.
    return anoExercicio.trimmed();
}

std::vector<LayoutName> nomesLayout(const QString& anoExercicio) {
    const QString ano = anoSchemaDe(anoExercicio);
    // The conversion cannot fail: `ano` is either "2014" or text that anoNumero has already
    // parsed.
    const QString anoMaisUm = QString::number(ano.toInt() + 1);
    // Tests the exercise year, not the layout year. The layout year is at least 2014, so a test on
    // it would be true even for exercise 2006.
    const bool desde2007 = anoNumero(anoExercicio) >= 2007;
    std::vector<LayoutName> nomes;
    nomes.reserve(std::size(kEntradas));
    for (const Entrada& e : kEntradas) {
        QString valor;
        switch (e.ano) {
        case Ano::Schema:
            valor = QString::fromLatin1(e.prefixo) + ano + QStringLiteral("_A");
            break;
        case Ano::SchemaMaisUm:
            valor = QString::fromLatin1(e.prefixo) + anoMaisUm + QStringLiteral("_A");
            break;
        case Ano::SoDesde2007:
            if (desde2007) valor = QString::fromLatin1(e.prefixo) + ano + QStringLiteral("_A");
            break;
        }
        // A name is added even when it is empty. This keeps the result aligned with the table, and
        // an exercise before 2007 clears names left from an earlier one.
        nomes.push_back({e.variavel, valor});
    }
    return nomes;
}

void aplicarNomesLayout(const QString& anoExercicio) {
    ANOSCHEMA = anoSchemaDe(anoExercicio);
    const std::vector<LayoutName> nomes = nomesLayout(anoExercicio);
    // The index pairs each name with its row, so nomesLayout must keep giving exactly one name per
    // row, in table order.
    for (std::size_t i = 0; i < nomes.size(); ++i)
        *kEntradas[i].destino = nomes[i].valor;
}

} // namespace voxa
