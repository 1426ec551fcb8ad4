// The demo plan's PPA and LDO rows (see DemoPpaLdo.h).
#include "DemoPpaLdo.h"

#include "DemoMunicipality.h"

namespace voxa::demo {

using db::Value;

void insertPpaLdo(Linhas& ins) {
    // The fiscal goals: code 1 comes from DemoSubsystems.cpp.
    ins("LDO_META", {{"COD", 3}, {"VCRRA", dinheiro(31500000)}});
    ins("LDO_META", {{"COD", 5}, {"VCRRA", dinheiro(-250000, -50)}});
    ins("LDO_META", {{"COD", 6}, {"VCRRA", dinheiro(180000)}});
    ins("LDO_AUDESP", {{"CODIGO", u8("1")}, {"VALOR", dinheiro(4200000)}});
    ins("LDO_AUDESP", {{"CODIGO", u8("2")}, {"VALOR", dinheiro(650000, 75)}});

    // The revenue estimate in the codes of the plan's revenue table.
    const struct {
        const char* codigo;
        const char* descricao;
        const char* adm;
        long long ano1;
    } receitas[] = {
        {"2", "RECEITA TRIBUTÁRIA", "D", 9000000},
        {"59", "DEDUÇÕES DA RECEITA PARA O FUNDEB", "D", 1500000},
        {"68", "ALIENAÇÃO DE BENS MÓVEIS", "I", 80000},
        {"70", "ALIENAÇÃO DE BENS IMÓVEIS", "D", 250000},
    };
    for (const auto& r : receitas) {
        ins("PPA_CADREC", {{"CODIGO", u8(r.codigo)}, {"DESCRICAO", u8(r.descricao)}, {"NIVEL", 1}});
        ins("PPA_RECEITA", {{"CODIGO", u8(r.codigo)},
                            {"ADM", u8(r.adm)},
                            {"TIPO", u8("C")},
                            {"ANO1", dinheiro(r.ano1)},
                            {"ANO2", dinheiro(r.ano1 * 105 / 100)},
                            {"ANO3", dinheiro(r.ano1 * 110 / 100)},
                            {"ANO4", dinheiro(r.ano1 * 115 / 100)}});
    }

    // A second record of the education action (same entity, organ, unit,
    // program and project/activity) with goals of its own.
    ins("PPA_ACOES", {{"CODACAO", 8},
                      {"CODPROG", 2},
                      {"CODLEI", 1},
                      {"TIPO_LANC", u8("NV")},
                      {"PROJATIV", u8("2002")},
                      {"EMPRESA", DemoFacts::kPrefeitura},
                      {"PODER", u8("02")},
                      {"ORGAO", u8("03")},
                      {"UNIDADE", u8("01")},
                      {"CODLO", u8("020301")},
                      {"FUNCAO", u8("12")},
                      {"SUBFUNCAO", u8("361")},
                      {"ANO1", dinheiro(400000)},
                      {"ANO2", dinheiro(420000)},
                      {"ANO3", dinheiro(440000)},
                      {"ANO4", dinheiro(460000)},
                      {"META1", dinheiro(15)},
                      {"META2", dinheiro(15)},
                      {"META3", dinheiro(20)},
                      {"META4", dinheiro(20)}});
    // An alteration of that action by the law of the third quadrimester.
    ins("PPA_ACAOALT", {{"CODACAO", 2},
                        {"CODPROG", 2},
                        {"CODLEI", 5},
                        {"SITUACAO", u8("AL")},
                        {"ANO1", dinheiro(0)},
                        {"ANO2", dinheiro(0)},
                        {"ANO3", dinheiro(0)},
                        {"ANO4", dinheiro(120000)},
                        {"META1", dinheiro(0)},
                        {"META2", dinheiro(0)},
                        {"META3", dinheiro(0)},
                        {"META4", dinheiro(5)}});
}

} // namespace voxa::demo
