// The demo plan's quadrimesters (see DemoPlanejamento.h).
#include "DemoPlanejamento.h"

#include "DemoMunicipality.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"

#include <QDate>
#include <QFile>

namespace voxa::demo {

using db::Value;

namespace {
// Extends the demo's multi-year plan so that its content changes from one quadrimester to the
// next. Two alteration laws come first, then the programs, actions and indicators that carry the
// laws' codes, then changes and exclusions of older plan rows, and last a decree with its own law.
// Rows are tied together by plain numbers (CODLEI, CODPROG, CODACAO, CODMETA) written out in the
// local tables, so changing one means changing each place that repeats it. A separate function
// registers the PPA/LDO module in the INI file and leaves a marker file for it.
const char* const kExecutavelPpaLdo = "PPALDO.EXE";
}

// The base plan must be in place first: the UPDATE reaches only programs already in TABPROGRAMA,
// and the alterations further down refer to indicators 1 and 2 and action 1, which are not
// inserted here. Programs 0004 and 0005 are added after that UPDATE and bring their own TIPO.
void insertPlanejamento(Linhas& ins, db::Transaction& tx, int year) {
    // The register types of the court: 'A' (finalistic) and 'P' (support).
    tx.execute(
        QStringLiteral("UPDATE TABPROGRAMA SET TIPO = CASE WHEN PROGRAMA = '0001' THEN 'P' ELSE 'A' END"));
    // The older program table was converted long ago.
    tx.execute(QStringLiteral("DELETE FROM PPAPROG"));

    // Alteration laws effective in the second and third quadrimesters (the
    // first one's is law 3901 of DemoSubsystems.cpp).
    struct Lei {
        int codlei;
        const char* lei;
        QDate data;
        QDate vigencia;
    };
    // The effective date, not the signing date, places a law in its quadrimester: 15 June falls in
    // May to August, 1 October in September to December.
    const Lei leis[] = {
        {4, "3950", QDate(year, 6, 1), QDate(year, 6, 15)},
        {5, "3990", QDate(year, 9, 20), QDate(year, 10, 1)},
    };
    // The plan starts the year before the exercise, so for 2024 ANOINI is 2023 and the exercise is
    // the plan's second year. This is why the new actions have 0 in ANO1 and their first amounts
    // in ANO2.
    const int ppaIni = year - 1;
    for (const Lei& l : leis)
        ins("PPA_CADASTRO", {{"CODLEI", l.codlei},
                             {"CODIGO", l.codlei},
                             {"LEI", u8(l.lei)},
                             {"DTLEI", l.data},
                             {"DTPUBL", l.data.addDays(2)},
                             {"VIGINI", l.vigencia},
                             {"DTINIALT", l.vigencia},
                             {"MODULO", u8("ALT")},
                             {"TIPO_LANC", u8("AL")},
                             {"ANOINI", ppaIni}});

    // Programs included by them.
    struct Programa {
        // codprog links the program to its actions and indicators, while the text code in programa
        // is the key shared by TABPROGRAMA and PPA_PROGRAMA. codlei must be one of the laws above.
        int codprog;
        const char* programa;
        const char* nome;
        const char* tipo;
        const char* classif;
        int codlei;
    };
    const Programa programas[] = {
        {4, "0004", "ESPORTE E LAZER NOS BAIRROS", "A", "02", 4},
        {5, "0005", "MODERNIZAÇÃO DA CÂMARA", "P", "03", 5},
    };
    for (const Programa& p : programas) {
        ins("TABPROGRAMA", {{"PROGRAMA", u8(p.programa)},
                            {"NOME", u8(p.nome)},
                            {"OBJETIVO", u8("Objetivo do programa ") + u8(p.nome)},
                            {"TIPO", u8(p.tipo)},
                            {"CLASSIF", u8(p.classif)}});
        // Entry type 'IN' together with CODLEI marks the program as included by that law: 0004 by
        // law 3950, 0005 by law 3990.
        ins("PPA_PROGRAMA", {{"CODPROG", p.codprog},
                             {"PROGRAMA", u8(p.programa)},
                             {"JUSTIF", u8("Justificativa do programa ") + u8(p.nome)},
                             {"TIPO_LANC", u8("IN")},
                             {"CODLEI", p.codlei},
                             {"PPA", u8("S")},
                             {"LDO", u8("S")}});
    }

    // Their actions: one project of the prefeitura's education secretariat
    // and the câmara, one activity of the câmara.
    struct Acao {
        int codacao;
        int codprog;
        int codlei;
        const char* projativ;
        const char* nome;
        const char* indicador;
        int empresa;
        const char* poder;
        const char* orgao;
    };
    // Actions 5 and 6 are the same project, 1002, carried out by two entities, so they differ in
    // code, entity, poder and orgao.
    const Acao acoes[] = {
        {5, 4, 4, "1002", "CONSTRUÇÃO DE QUADRAS", "Quadras construídas", DemoFacts::kPrefeitura, "02", "03"},
        {6, 4, 4, "1002", "CONSTRUÇÃO DE QUADRAS", "Quadras construídas", DemoFacts::kCamara, "01", "01"},
        {7, 5, 5, "2005", "INFORMATIZAÇÃO DO PLENÁRIO", "Sessões transmitidas", DemoFacts::kCamara, "01",
         "01"},
    };
    for (const Acao& a : acoes) {
        // Project 1002 was already registered by action 5, and inserting it again for action 6
        // would duplicate it. A new action that reuses a projativ needs the same exception. The
        // first digit sets TIPO: 1002 gives "01", 2005 gives "02".
        if (a.codacao != 6)
            ins("TABPROJATIV", {{"PROJATIV", u8(a.projativ)},
                                {"TIPO", u8(a.projativ).left(1) == QLatin1String("1") ? u8("01") : u8("02")},
                                {"NOME", u8(a.nome)},
                                {"INDICADOR", u8(a.indicador)},
                                {"UNIDADE", u8("UNIDADE")}});
        // Amounts grow with the action code so that each action has its own: ANO2 is 1,250,000 for
        // action 5 and 1,750,000 for action 7. CODLO joins poder, orgao and unit, giving 020301
        // for action 5. Function and subfunction follow the program: 27.812 for program 4, 01.031
        // for the other.
        ins("PPA_ACOES", {{"CODACAO", a.codacao},
                          {"CODPROG", a.codprog},
                          {"CODLEI", a.codlei},
                          {"TIPO_LANC", u8("IN")},
                          {"PROJATIV", u8(a.projativ)},
                          {"EMPRESA", a.empresa},
                          {"PODER", u8(a.poder)},
                          {"ORGAO", u8(a.orgao)},
                          {"UNIDADE", u8("01")},
                          {"CODLO", u8(a.poder) + u8(a.orgao) + u8("01")},
                          {"FUNCAO", u8(a.codprog == 4 ? "27" : "01")},
                          {"SUBFUNCAO", u8(a.codprog == 4 ? "812" : "031")},
                          {"ANO1", dinheiro(0)},
                          {"ANO2", dinheiro(250000 * a.codacao)},
                          {"ANO3", dinheiro(260000 * a.codacao)},
                          {"ANO4", dinheiro(270000 * a.codacao)},
                          {"META1", dinheiro(0)},
                          {"META2", dinheiro(2)},
                          {"META3", dinheiro(2)},
                          {"META4", dinheiro(1)}});
    }

    // The indicators of the two programs; the sports program's stands in
    // the plan from its start, as the budget carries the program's line
    // from January.
    ins("PPA_METAS", {{"CODMETA", 5},
                      {"CODTCE", u8("0005")},
                      {"CODPROG", 4},
                      {"DESCRICAO", u8("Praças esportivas por habitante")},
                      {"UNIDADE", u8("INDICE")},
                      {"INDICER", Value(db::Decimal{125, 2})},
                      {"INDICEF", Value(db::Decimal{250, 2})},
                      {"ANO1", dinheiro(0)},
                      {"ANO2", Value(db::Decimal{150, 2})},
                      {"ANO3", Value(db::Decimal{200, 2})},
                      {"ANO4", Value(db::Decimal{250, 2})},
                      {"TIPO_LANC", u8("NV")},
                      {"CODLEI", 1}});
    // Unlike the sports indicator, which is entered as 'NV' under law 1, this one arrives with its
    // program under law 5. Its targets start in the third plan year, 50 and then 100.
    ins("PPA_METAS", {{"CODMETA", 6},
                      {"CODTCE", u8("0006")},
                      {"CODPROG", 5},
                      {"DESCRICAO", u8("Sessões com transmissão")},
                      {"UNIDADE", u8("PERCENTUAL")},
                      {"INDICER", dinheiro(0)},
                      {"INDICEF", dinheiro(100)},
                      {"ANO1", dinheiro(0)},
                      {"ANO2", dinheiro(0)},
                      {"ANO3", dinheiro(50)},
                      {"ANO4", dinheiro(100)},
                      {"TIPO_LANC", u8("IN")},
                      {"CODLEI", 5}});

    // 'AL' and 'EX' alterations: a goal raised in the second quadrimester,
    // the administrative action and its indicator excluded in the third.
    ins("PPA_METAALT", {{"CODMETA", 2},
                        {"CODLEI", 4},
                        {"SITUACAO", u8("AL")},
                        {"INDICER", dinheiro(0)},
                        {"INDICEF", dinheiro(5)},
                        {"ANO1", dinheiro(0)},
                        {"ANO2", dinheiro(5)},
                        {"ANO3", dinheiro(5)},
                        {"ANO4", dinheiro(5)}});
    // An exclusion needs no figures here; the indicator, the law and 'EX' are enough.
    ins("PPA_METAALT", {{"CODMETA", 1}, {"CODLEI", 5}, {"SITUACAO", u8("EX")}});
    // Action 1 goes out under the same law as its indicator, so both exclusions take effect on 1
    // October. Its four yearly amounts are written as 0.
    ins("PPA_ACAOALT", {{"CODACAO", 1},
                        {"CODPROG", 1},
                        {"CODLEI", 5},
                        {"SITUACAO", u8("EX")},
                        {"ANO1", dinheiro(0)},
                        {"ANO2", dinheiro(0)},
                        {"ANO3", dinheiro(0)},
                        {"ANO4", dinheiro(0)}});

    // A decree of the second quadrimester under a law of its own.
    ins("CADDECRETO", {{"DECRETO", u8("245")},
                       {"DTLAN", QDate(year, 7, 12)},
                       {"DATAPUB", QDate(year, 7, 13)},
                       {"LEI", u8("3.960")},
                       {"DTLEI", QDate(year, 7, 1)},
                       {"HISTORICO", u8("Crédito especial para o programa de esporte")}});
    // The law of decree 245, dated 1 July and in force from the 2nd, before the decree of 12 July.
    // Its number has no dot here, while the decree's LEI reads 3.960, so the two texts agree only
    // once the dot is dropped.
    ins("LEGIS_AUDESP", {{"NUMERO", u8("3960")},
                         {"ANO", QString::number(year)},
                         {"TIPO", u8("03 - LEI")},
                         {"DTPUBL", QDate(year, 7, 2)},
                         {"DTVIGE", QDate(year, 7, 2)},
                         {"DESCRICAO", u8("Autoriza crédito especial")}});
}

// Only sets the key in memory; the caller still has to save the INI file.
void escreveModuloPpaLdo(IniFile& voxa, const QString& pastaPrograma) {
    voxa.writeString(VoxaIni::kSection, VoxaIni::kExecutavelPpa, QString::fromLatin1(kExecutavelPpaLdo));
    // The folder must end with '/', since the name is simply appended: "/tmp/muni/" gives
    // "/tmp/muni/PPALDO.EXE", but without the slash the file would land beside the folder.
    QFile marcador(pastaPrograma + QString::fromLatin1(kExecutavelPpaLdo));
    // A file already there under that name is kept as it is. The marker holds one line of text and
    // is not a program.
    if (!marcador.exists() && marcador.open(QIODevice::WriteOnly))
        marcador.write("Módulo PPA/LDO de demonstração\n");
}

} // namespace voxa::demo
