// The demo municipality's data beyond the accounting core: suppliers of each
// document kind, convênios, planning (PPA, LDO, LOA and their legislation),
// the procurement (DemoProcurement.cpp), the resend marks, and the row
// counts per subsystem.
#include "DemoSubsystems.h"

#include "DemoLoa.h"
#include "DemoMunicipality.h"
#include "DemoPlanejamento.h"
#include "DemoPpaLdo.h"
#include "DemoRows.h"

#include "core/base/Money.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <map>
#include <memory>

namespace voxa::demo {

namespace {

using db::Transaction;
using db::Value;

// Suppliers: CNPJ ("01"), CPF ("02"), a foreign supplier with a special
// identification ("03") and a generic registration ("09").
struct Fornecedor {
    // Key the other steps use to name a supplier: the convênio points at 107, and the
    // administrator and partner rows at 101, 104 and 105. Renumbering an entry means changing
    // those literals too.
    int codif;
    const char* codtip;
    // Kept with its punctuation, as it goes into INSMF; insertSuppliers derives the bare form from
    // it.
    const char* insmf;
    const char* nome;
    // "S" or "N". An "S" also makes insertSuppliers copy the bare number into ESTRANGEIRO_DOC,
    // which stays null for the others.
    const char* estrangeiro;
};
const Fornecedor kFornecedores[] = {
    {101, "01", "11.222.333/0001-81", "CONSTRUTORA VILA NOVA LTDA", "N"},
    {102, "01", "22.333.444/0001-05", "DISTRIBUIDORA DE MATERIAIS ESCOLARES PAULISTA LTDA", "N"},
    {103, "01", "33.444.555/0001-29", "INFORMÁTICA E SERVIÇOS DE TI DEMONSTRAÇÃO S.A.", "N"},
    {104, "02", "123.456.789-09", "ANTÔNIO CARLOS PEREIRA", "N"},
    {105, "02", "987.654.321-00", "MARIA JOSÉ DOS SANTOS", "N"},
    {106, "03", "X1234567", "GLOBAL MEDICAL SUPPLIES INC.", "S"},
    {107, "09", "000123", "INSTITUTO NACIONAL DO SEGURO SOCIAL - RETENÇÕES", "N"},
};

// Writes one DESFOR row and one FCADORC row per entry of the table above, then ties the two people
// with a CPF to company 101. It comes before the steps that cite suppliers by CODIF.
void insertSuppliers(Linhas& ins, int year) {
    for (const Fornecedor& f : kFornecedores) {
        // Strips everything but digits and capital letters, so "11.222.333/0001-81" becomes
        // "11222333000181" while the foreign "X1234567" keeps its letter. A lowercase letter in
        // insmf would be dropped.
        const QString numero =
            QString::fromUtf8(f.insmf).remove(QRegularExpression(QStringLiteral("[^0-9A-Z]")));
        // The same columns are named for each supplier, with a null Value where one does not
        // apply, so the SQL text stays equal and Linhas reuses a single prepared statement.
        // NOM_FANT is cut after decoding, hence at 40 characters and not bytes: supplier 102 ends
        // in "ESCOLARES PAU". NUMERO is just a distinct house number, 303 for supplier 101.
        ins("DESFOR", {{"CODIF", f.codif},
                       {"CODTIP", u8(f.codtip)},
                       {"INSMF", u8(f.insmf)},
                       {"NOME", u8(f.nome)},
                       {"NOMEFOR", u8(f.nome)},
                       {"NOM_FANT", u8(f.nome).left(40)},
                       {"ENDER", u8("AVENIDA DAS NAÇÕES")},
                       {"NUMERO", QString::number(f.codif * 3)},
                       {"BAIRRO", u8("CENTRO")},
                       {"CEPCI", u8("VILA DEMONSTRAÇÃO")},
                       {"UF", u8("SP")},
                       {"CEP", u8("13010-000")},
                       {"DOC_XML", numero},
                       {"AUDESP_TIPO", u8(f.codtip)},
                       {"AUDESP_NUMERO", numero},
                       {"ESTRANGEIRO", u8(f.estrangeiro)},
                       {"ESTRANGEIRO_DOC",
                        QString::fromUtf8(f.estrangeiro) == QLatin1String("S") ? Value(numero) : Value()},
                       // The resend marks of March: one inclusion, one alteration.
                       {"REENVIO", f.codif == 101   ? Value(3)
                                   : f.codif == 104 ? Value(3)
                                                    : Value()},
                       {"TIPOREENVIO", f.codif == 101   ? Value(u8("ALTERACAO"))
                                       : f.codif == 104 ? Value(u8("INCLUSAO"))
                                                        : Value()}});
        ins("FCADORC", {{"CODIF", f.codif}});
    }
    ins("CADPAT", {{"CODIF", 101}});
    // Person 104 is both administrator and partner of company 101, while 105 is a partner only, so
    // the two roles can be told apart in the data.
    ins("DESFOR_ADMIN", {{"CODIF", 101}, {"CODIF_ADMIN", 104}});
    ins("DESFOR_SOCIOS", {{"CODIF", 101}, {"CODIF_SOCIO", 104}});
    ins("DESFOR_SOCIOS", {{"CODIF", 101}, {"CODIF_SOCIO", 105}});
    (void)year;
}

// Writes convênio 1 and its single amendment. Both CODIF and CODIF_CONC cite supplier 107, which
// insertSuppliers has to have written already.
void insertConvenios(Linhas& ins, int year) {
    // The dates follow the demo year, but PRAZO is a constant: moving DATA or DTVENC means
    // adjusting the 365 by hand. REENVIO holds a number here, as in DESFOR, while the planning
    // tables below hold the text "S".
    ins("CADCONV", {{"CONVENIO", 1},
                    {"EMPRESA", DemoFacts::kPrefeitura},
                    {"NUMCONV", u8("000045")},
                    {"ANO", QString::number(year)},
                    {"NOME", u8("TRANSPORTE ESCOLAR")},
                    {"TIPO", u8("01")},
                    {"DATA", QDate(year, 2, 10)},
                    {"DTVENC", QDate(year + 1, 2, 9)},
                    {"DTPUB", QDate(year, 2, 15)},
                    {"PRAZO", 365},
                    {"VALOR", dinheiro(850000)},
                    {"CODIF", 107},
                    {"CODIF_CONC", 107},
                    {"FONGRUPO", u8("02")},
                    {"FONCODIGO", u8("000002")},
                    {"VINGRUPO", u8("110")},
                    {"VINCODIGO", u8("000")},
                    {"LEGISLACAOTIPO", u8("03")},
                    {"LEGISLACAONUM", u8("1234")},
                    {"PROCESSO", u8("000987/") + QString::number(year)},
                    {"ESPECIF", u8("Convênio com o Estado para o transporte de alunos da rede municipal.")},
                    {"REENVIO", 5},
                    {"TIPOREENVIO", u8("ALTERACAO")}});
    // The amount is 10% of the 850,000 above, as DESCRICAO says, so the three change together.
    // TERMO takes the last two digits of the year: 2025 gives "00001/25".
    ins("CADCONVADITAMENTO", {{"CONVENIO", 1},
                              {"TERMO", u8("00001/") + QString::number(year).right(2)},
                              {"DTLAN", QDate(year, 8, 1)},
                              {"DESCRICAO", u8("Acréscimo de 10% no valor do convênio.")},
                              {"VALOR", dinheiro(85000)}});
}

// Fills the plan from the top down: laws, programs, actions, goals, then the rows of law 3 that
// alter them, and last the budget laws, decrees and credits. Rows are tied by the literal codes in
// the local tables, so a code changed in one place has to be followed through the others. The
// transaction is passed besides ins for the updates of DESDIS near the end.
void insertPlanning(Linhas& ins, Transaction& tx, int year) {
    // The plan starts the year before the demo year, so a demo of 2025 has a plan from 2024 and
    // its law dated November 2023.
    const int ppaIni = year - 1;
    struct Lei {
        // Cited by number further down: programs, actions and goals belong to law 1, and the
        // alteration rows to law 3.
        int codlei;
        const char* lei;
        const char* modulo;
        const char* tipoLanc;
        QDate data;
    };
    const Lei leis[] = {
        {1, "3456", "PPA", "NV", QDate(ppaIni - 1, 11, 20)},
        {2, "3789", "LDO", "NV", QDate(year - 1, 6, 30)},
        {3, "3901", "ALT", "AL", QDate(year, 4, 15)},
    };
    // VIGINI is 1 January after the law's own year. For 2025, law 1 of November 2023 starts in
    // 2024, law 2 of June 2024 in 2025, and law 3 of April 2025 in 2026. Law 3 alone also gets
    // DTINIALT, its own date, because it alters a plan already running.
    for (const Lei& l : leis)
        ins("PPA_CADASTRO", {{"CODLEI", l.codlei},
                             {"CODIGO", l.codlei},
                             {"LEI", u8(l.lei)},
                             {"DTLEI", l.data},
                             {"DTPUBL", l.data.addDays(2)},
                             {"VIGINI", QDate(l.data.year() + 1, 1, 1)},
                             {"DTINIALT", l.codlei == 3 ? Value(l.data) : Value()},
                             {"MODULO", u8(l.modulo)},
                             {"TIPO_LANC", u8(l.tipoLanc)},
                             {"ANOINI", ppaIni}});
    ins("PPAPROG", {{"CODIGO", 1}});

    struct Programa {
        // Number the plan's tables use for the program; the budget lines carry the text code in
        // the next field instead, and insertLdoActionsOfBudgetLines translates between the two.
        int codprog;
        const char* programa;
        const char* nome;
        const char* tipo;
    };
    const Programa programas[] = {
        {1, "0001", "GESTÃO ADMINISTRATIVA", "04"},
        {2, "0002", "EDUCAÇÃO DE QUALIDADE PARA TODOS", "01"},
        {3, "0003", "SAÚDE DA FAMÍLIA", "01"},
    };
    for (const Programa& p : programas) {
        ins("TABPROGRAMA", {{"PROGRAMA", u8(p.programa)},
                            {"NOME", u8(p.nome)},
                            {"OBJETIVO", u8("Objetivo do programa ") + u8(p.nome)},
                            {"TIPO", u8(p.tipo)},
                            {"CLASSIF", u8("01")},
                            {"REENVIO", p.codprog == 2 ? Value(u8("S")) : Value()},
                            {"TIPOREENVIO", p.codprog == 2 ? Value(u8("I")) : Value()}});
        // LDO = 'S' matters beyond this row: insertLdoActionsOfBudgetLines considers only programs
        // marked so, both when it looks for existing actions and when it picks a CODPROG.
        ins("PPA_PROGRAMA", {{"CODPROG", p.codprog},
                             {"PROGRAMA", u8(p.programa)},
                             {"JUSTIF", u8("Justificativa do programa ") + u8(p.nome)},
                             {"TIPO_LANC", u8("NV")},
                             {"CODLEI", 1},
                             {"PPA", u8("S")},
                             {"LDO", u8("S")}});
    }
    ins("PPA_PROGALT", {{"CODPROG", 3}, {"CODLEI", 3}, {"SITUACAO", u8("AL")}});

    struct Acao {
        // Serves three purposes: the action's key, the number of its goal in PPA_METAS, and the
        // multiplier of its yearly costs.
        int codacao;
        // Must be a codprog of the programs above; programs 1 and 3 have one action each and
        // program 2 has two.
        int codprog;
        const char* projativ;
        const char* nome;
        const char* poder;
        const char* orgao;
        const char* funcao;
        int empresa;
    };
    const Acao acoes[] = {
        {1, 1, "2001", "MANUTENÇÃO DOS SERVIÇOS ADMINISTRATIVOS", "02", "01", "04", DemoFacts::kPrefeitura},
        {2, 2, "2002", "MANUTENÇÃO DO ENSINO FUNDAMENTAL", "02", "03", "12", DemoFacts::kPrefeitura},
        {3, 2, "1001", "CONSTRUÇÃO DE CRECHE", "02", "03", "12", DemoFacts::kPrefeitura},
        {4, 3, "2003", "ATENÇÃO BÁSICA À SAÚDE", "02", "04", "10", DemoFacts::kPrefeitura},
    };
    for (const Acao& a : acoes) {
        // The first digit of the code decides TIPO: "1001" gives "01", and the codes starting with
        // 2 give "02".
        ins("TABPROJATIV", {{"PROJATIV", u8(a.projativ)},
                            {"TIPO", u8(a.projativ).left(1) == QLatin1String("1") ? u8("01") : u8("02")},
                            {"NOME", u8(a.nome)},
                            {"INDICADOR", u8("Atendimentos realizados")},
                            {"UNIDADE", u8("UNIDADE")}});
        // CODLO joins power, body and the fixed unit "01", so action 2 gets "020301". Costs scale
        // with the action's number: action 3 runs 3,000,000, 3,150,000, 3,300,000 and 3,450,000.
        // Company, power, body, unit, function, subfunction and PROJATIV are also what
        // insertLdoActionsOfBudgetLines compares, so a change here can make it add another action
        // for the same budget line.
        ins("PPA_ACOES", {{"CODACAO", a.codacao},
                          {"CODPROG", a.codprog},
                          {"CODLEI", 1},
                          {"TIPO_LANC", u8("NV")},
                          {"PROJATIV", u8(a.projativ)},
                          {"EMPRESA", a.empresa},
                          {"PODER", u8(a.poder)},
                          {"ORGAO", u8(a.orgao)},
                          {"UNIDADE", u8("01")},
                          {"CODLO", u8(a.poder) + u8(a.orgao) + u8("01")},
                          {"FUNCAO", u8(a.funcao)},
                          {"SUBFUNCAO", u8("122")},
                          {"ANO1", dinheiro(1000000 * a.codacao)},
                          {"ANO2", dinheiro(1050000 * a.codacao)},
                          {"ANO3", dinheiro(1100000 * a.codacao)},
                          {"ANO4", dinheiro(1150000 * a.codacao)},
                          {"META1", dinheiro(100)},
                          {"META2", dinheiro(110)},
                          {"META3", dinheiro(120)},
                          {"META4", dinheiro(130)}});
        // Each action gets a goal with its own number, padded to four digits for CODTCE: 4 becomes
        // "0004". Percentages pass through dinheiro as well, which here serves only to scale a
        // plain number to the same fixed-point form as the amounts.
        ins("PPA_METAS", {{"CODMETA", a.codacao},
                          {"CODTCE", QStringLiteral("%1").arg(a.codacao, 4, 10, QLatin1Char('0'))},
                          {"CODPROG", a.codprog},
                          {"DESCRICAO", u8("Indicador de ") + u8(a.nome)},
                          {"UNIDADE", u8("PERCENTUAL")},
                          {"INDICER", dinheiro(50)},
                          {"INDICEF", dinheiro(80)},
                          {"ANO1", dinheiro(60)},
                          {"ANO2", dinheiro(65)},
                          {"ANO3", dinheiro(70)},
                          {"ANO4", dinheiro(80)},
                          {"TIPO_LANC", u8("NV")},
                          {"CODLEI", 1},
                          {"REENVIO", a.codacao == 4 ? Value(u8("S")) : Value()}});
    }
    // A second indicator of the administrative program, which keeps one
    // when the third quadrimester's law excludes the first.
    ins("PPA_METAS", {{"CODMETA", 10},
                      {"CODTCE", u8("0010")},
                      {"CODPROG", 1},
                      {"DESCRICAO", u8("Processos administrativos concluídos no prazo")},
                      {"UNIDADE", u8("PERCENTUAL")},
                      {"INDICER", dinheiro(70)},
                      {"INDICEF", dinheiro(95)},
                      {"ANO1", dinheiro(75)},
                      {"ANO2", dinheiro(80)},
                      {"ANO3", dinheiro(90)},
                      {"ANO4", dinheiro(95)},
                      {"TIPO_LANC", u8("NV")},
                      {"CODLEI", 1}});
    // Law 3 brings the costs of action 3 forward: 3,500,000 and 3,600,000 replace 3,000,000 and
    // 3,150,000, and the last two years fall to zero. The zeros are written out as values, since a
    // null would not say that the year was emptied. The PPA_ACOES row keeps the first law's
    // figures.
    ins("PPA_ACAOALT", {{"CODACAO", 3},
                        {"CODPROG", 2},
                        {"CODLEI", 3},
                        {"SITUACAO", u8("AL")},
                        {"ANO1", dinheiro(3500000)},
                        {"ANO2", dinheiro(3600000)},
                        {"ANO3", dinheiro(0)},
                        {"ANO4", dinheiro(0)},
                        {"META1", dinheiro(1)},
                        {"META2", dinheiro(1)},
                        {"META3", dinheiro(0)},
                        {"META4", dinheiro(0)}});
    // Goal 3 is the one created with action 3 above. Its range widens from 50 to 80 into 40 to 90,
    // and the later years rise from 65, 70 and 80 to 70, 80 and 90.
    ins("PPA_METAALT", {{"CODMETA", 3},
                        {"CODLEI", 3},
                        {"SITUACAO", u8("AL")},
                        {"INDICER", dinheiro(40)},
                        {"INDICEF", dinheiro(90)},
                        {"ANO1", dinheiro(60)},
                        {"ANO2", dinheiro(70)},
                        {"ANO3", dinheiro(80)},
                        {"ANO4", dinheiro(90)}});
    // The counter picks the revenue and also multiplies its amounts, so IPTU starts at 4,500,000
    // and the FPM share at 9,000,000. A third pass would repeat the second code, because the
    // choices only test for 1.
    for (int k = 1; k <= 2; ++k) {
        const QString codigo = k == 1 ? u8("1.1.1.2.50.0.1") : u8("1.7.1.1.51.0.1");
        ins("PPA_CADREC",
            {{"CODIGO", codigo}, {"DESCRICAO", k == 1 ? u8("IPTU") : u8("COTA-PARTE DO FPM")}, {"NIVEL", 7}});
        ins("PPA_RECEITA", {{"CODIGO", codigo},
                            {"ADM", u8("01")},
                            {"TIPO", u8("01")},
                            {"ANO1", dinheiro(4500000 * k)},
                            {"ANO2", dinheiro(4700000 * k)},
                            {"ANO3", dinheiro(4900000 * k)},
                            {"ANO4", dinheiro(5100000 * k)}});
    }
    // The same 32,000,000 appears in all three rows, which keeps total revenue and total expense
    // of the LDO in balance.
    ins("LDO_META", {{"COD", 1}, {"VCRRA", dinheiro(32000000)}});
    ins("LDO_AUDESP", {{"CODIGO", u8("RECEITA_TOTAL")}, {"VALOR", dinheiro(32000000)}});
    ins("LDO_AUDESP", {{"CODIGO", u8("DESPESA_TOTAL")}, {"VALOR", dinheiro(32000000)}});

    // Budget legislation: the LOA and LDO laws and a supplementation decree
    // of May (the first quadrimester has no decree).
    const QString y = QString::number(year);
    // Law 3900 is passed and published in the December before the demo year, hence ANO is year -
    // 1. PARAMORC and both decrees cite it by this number, with 18 December as its date.
    ins("LEGIS_AUDESP", {{"NUMERO", u8("3900")},
                         {"ANO", QString::number(year - 1)},
                         {"TIPO", u8("03 - LEI")},
                         {"DTPUBL", QDate(year - 1, 12, 20)},
                         {"DTVIGE", QDate(year, 1, 1)},
                         {"DESCRICAO", u8("Lei Orçamentária Anual")}});
    // The same LDO law as code 2 of the plan's laws: number 3789, dated 30 June and published two
    // days later. Number and dates are repeated here by hand.
    ins("LEGIS_AUDESP", {{"NUMERO", u8("3789")},
                         {"ANO", QString::number(year - 1)},
                         {"TIPO", u8("03 - LEI")},
                         {"DTPUBL", QDate(year - 1, 7, 2)},
                         {"DTVIGE", QDate(year, 1, 1)},
                         {"DESCRICAO", u8("Lei de Diretrizes Orçamentárias")},
                         {"REENVIO", u8("S")},
                         {"TIPOREENVIO", u8("A")}});
    ins("LEGIS_AUDESP", {{"NUMERO", u8("125")},
                         {"ANO", y},
                         {"TIPO", u8("06 - DECRETO")},
                         {"DTPUBL", QDate(year, 5, 10)},
                         {"DTVIGE", QDate(year, 5, 10)},
                         {"DESCRICAO", u8("Abre crédito adicional suplementar")}});
    ins("PARAMORC", {{"LEI", u8("3900")},
                     {"DTLEI", QDate(year - 1, 12, 18)},
                     {"DTPUBLICACAO", QDate(year - 1, 12, 20)},
                     {"DTVIGENCIA", QDate(year, 1, 1)},
                     {"PERCE", Value(db::Decimal{200000, 4})}});
    // Decree 125 covers the pair of entries on cards 1 and 2 below, which carry its number and
    // date.
    ins("CADDECRETO", {{"DECRETO", u8("125")},
                       {"DTLAN", QDate(year, 5, 10)},
                       {"DATAPUB", QDate(year, 5, 10)},
                       {"LEI", u8("3900")},
                       {"DTLEI", QDate(year - 1, 12, 18)},
                       {"HISTORICO", u8("Suplementação por anulação de dotações")}});
    // Decree 210 covers the entry on card 3, again with the same number and date.
    ins("CADDECRETO", {{"DECRETO", u8("210")},
                       {"DTLAN", QDate(year, 6, 5)},
                       {"DATAPUB", QDate(year, 6, 5)},
                       {"LEI", u8("3900")},
                       {"DTLEI", QDate(year - 1, 12, 18)},
                       {"HISTORICO", u8("Crédito especial por excesso de arrecadação")}});
    // Appropriation changes: supplementation (IE 1), reduction (IE 2) and
    // excess (IE 3) on the first cards, and the kind of credit of the cards.
    ins("DESALD", {{"NLANC", 0},
                   {"FICHA", 1},
                   {"VALOR", dinheiro(50000)},
                   {"DTLAN", QDate(year, 5, 10)},
                   {"IE", 1},
                   {"DECRETO", u8("125")}});
    // The reduction is stored as a negative amount, so it cancels the 50,000 added to card 1 and
    // decree 125 leaves the total appropriation unchanged.
    ins("DESALD", {{"NLANC", 0},
                   {"FICHA", 2},
                   {"VALOR", dinheiro(-50000)},
                   {"DTLAN", QDate(year, 5, 10)},
                   {"IE", 2},
                   {"DECRETO", u8("125")}});
    // Unlike the pair above, this one raises the total. No other card pays for it; the RECALP row
    // below has the same amount and date.
    ins("DESALD", {{"NLANC", 0},
                   {"FICHA", 3},
                   {"VALOR", dinheiro(120000)},
                   {"DTLAN", QDate(year, 6, 5)},
                   {"IE", 3},
                   {"DECRETO", u8("210")}});
    // These updates need the cards to exist in DESDIS already: on a missing card they change
    // nothing and raise no error.
    tx.execute(QStringLiteral("UPDATE DESDIS SET CREDITO = 'OR' WHERE FICHA IN (1, 2)"));
    tx.execute(QStringLiteral("UPDATE DESDIS SET CREDITO = 'ES' WHERE FICHA = 3"));
    // Card 4 is kFicha, the one the procurement rows draw on.
    tx.execute(QStringLiteral("UPDATE DESDIS SET CREDITO = 'EX' WHERE FICHA = 4"));
    // Revenue side of the excess credit: 120,000 on 5 June, equal to the entry on card 3, so the
    // two are to be changed together.
    ins("RECALP", {{"NLANC", 1}, {"FICHA", 1}, {"VALOR", dinheiro(120000)}, {"DTLAN", QDate(year, 6, 5)}});
}

// Every budget line's classification has its action in the plan's LDO: the
// administrative action of the units other than the mayor's office, in the
// plan's first law, with its costs and goals. The lines carry their
// functional-programmatic text (function.subfunction.program.action).
void insertLdoActionsOfBudgetLines(Transaction& tx) {
    // Fills the text only where it is null, so lines that already have one keep it. A line of
    // function 04, subfunction 122, program 0001 and action 2001 becomes "04.122.0001.2001". In
    // SQL a null part makes the whole concatenation null, so such a line stays unfilled. The table
    // name is put in with arg because a name cannot be a bound parameter.
    for (const char* tabela : {"DESORC", "DESDIS"})
        tx.execute(QStringLiteral("UPDATE %1 SET CFPRO = FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || "
                                  "PROJATIV WHERE CFPRO IS NULL")
                       .arg(QLatin1String(tabela)));
    // One classification found in the budget lines without an action in the plan.
    struct Classificacao {
        std::vector<Value> colunas; // EMPRESA ... PROJATIV
        QString programa;
    };
    // The gaps are gathered first and inserted after the query's statement is gone, since the
    // inserts write to PPA_ACOES, which the query itself reads.
    std::vector<Classificacao> faltam;
    {
        // DISTINCT reduces many budget lines to one row per classification. A null in a compared
        // column never equals anything in SQL, so such a line counts as having no action. CODLO is
        // selected to be copied but takes no part in the match. The ordering keeps the numbers
        // given below steady from one run to the next.
        db::Statement st(
            tx, QStringLiteral(
                    "SELECT DISTINCT A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.CODLO, A.FUNCAO, A.SUBFUNCAO, "
                    "A.PROJATIV, A.PROGRAMA FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM PPA_ACOES C JOIN "
                    "PPA_PROGRAMA P ON P.CODPROG = C.CODPROG WHERE P.LDO = 'S' AND C.EMPRESA = A.EMPRESA AND "
                    "C.PODER = A.PODER AND C.ORGAO = A.ORGAO AND C.UNIDADE = A.UNIDADE AND C.PROJATIV = "
                    "A.PROJATIV AND C.FUNCAO = A.FUNCAO AND C.SUBFUNCAO = A.SUBFUNCAO AND P.PROGRAMA = "
                    "A.PROGRAMA) ORDER BY 1, 2, 3, 4, 8, 9"));
        for (auto r = st.query(); r.next();) {
            Classificacao c;
            // The first eight columns are copied as they come, in the order the INSERT below lists
            // them; the ninth, the program's text code, is kept apart because it has to be turned
            // into a CODPROG.
            for (int i = 0; i < 8; ++i)
                c.colunas.push_back(r.value(i));
            c.programa = r.toString(8);
            faltam.push_back(std::move(c));
        }
    }
    // Numbering goes on from the highest action present: with 4 as the maximum the first new one
    // is 5, and an empty table starts at 1. Actions with fixed numbers therefore have to be
    // inserted before this step.
    int codacao = tx.scalar(QStringLiteral("SELECT COALESCE(MAX(CODACAO), 0) FROM PPA_ACOES")).toInt();
    for (Classificacao& c : faltam) {
        ++codacao;
        // MIN settles on one program when several rows share the text code. It also returns a row
        // when none matches, and CODPROG is then passed as null.
        const Value codprog = tx.scalar(
            QStringLiteral("SELECT MIN(CODPROG) FROM PPA_PROGRAMA WHERE LDO = 'S' AND PROGRAMA = ?"), {c.programa});
        // Values are bound by position: 2 keys, 8 copied columns, 4 costs and 4 goals make the 18
        // placeholders, while CODLEI and TIPO_LANC are literals in the SQL. A column added to the
        // query needs its place in the INSERT as well.
        std::vector<Value> v{codacao, codprog};
        v.insert(v.end(), c.colunas.begin(), c.colunas.end());
        for (long long ano : {400000LL, 420000LL, 440000LL, 460000LL})
            v.push_back(dinheiro(ano));
        for (int meta : {1, 1, 1, 1})
            v.push_back(dinheiro(meta));
        tx.execute(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, "
                                  "CODLO, FUNCAO, SUBFUNCAO, PROJATIV, ANO1, ANO2, ANO3, ANO4, META1, META2, "
                                  "META3, META4, CODLEI, TIPO_LANC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, 1, 'NV')"),
                   v);
    }
}

// The resend marks of the cadastres that the other steps do not set.
void insertResendMarks(Transaction& tx) {
    tx.execute(QStringLiteral("UPDATE DESCON SET REENVIO = 3, TIPOREENVIO = 'ALTERACAO' WHERE CONTA = '2'"));
    // Without a WHERE clause this marks each row of VINCODIGO present at that moment; rows added
    // later would stay unmarked.
    tx.execute(QStringLiteral("UPDATE VINCODIGO SET REENVIO = 3, TIPOREENVIO = 'INCLUSAO'"));
}

} // namespace

// Runs the steps in the order their rows depend on each other. Suppliers precede the convênio that
// cites them, and the search for missing actions follows the planning steps, because it adds only
// what PPA_ACOES still lacks and numbers from its maximum. The marks come last, as they update
// rows already written. Nothing is committed in this body.
void fillSubsystems(Transaction& tx, const DemoOptions& options) {
    // Shared by the steps that insert by column name, so a column list used in more than one of
    // them is prepared once.
    Linhas ins(tx);
    insertSuppliers(ins, options.year);
    insertConvenios(ins, options.year);
    insertPlanning(ins, tx, options.year);
    insertPlanejamento(ins, tx, options.year);
    insertPpaLdo(ins);
    insertLoa(ins, tx, options.year);
    insertProcurement(ins, options.year);
    insertLdoActionsOfBudgetLines(tx);
    insertResendMarks(tx);
}

// Sums the rows per group of tables, in the order listed, and adds a last entry with the resend
// marks. It counts what the tables hold, whoever wrote it, so rows that were there before the demo
// was filled are included.
std::vector<SubsystemCount> countRows(Transaction& tx) {
    struct Grupo {
        const char* nome;
        std::vector<const char*> tabelas;
    };
    // Each name goes straight into a SELECT, so it must exist in the database or the query fails.
    // A table named in two groups would be counted twice.
    const Grupo grupos[] = {
        {"Núcleo (parâmetros e entidades)", {"CADCLI", "TABEMPRESA", "TABORGAO", "TABUNIDADE", "PCASP_LOG"}},
        {"Plano de contas", {"CONPLA_TCE", "TABCATEC", "TABELEMENTO"}},
        {"Diário", {"CONDIA_TCE"}},
        {"Orçamento", {"DESORC", "DESDIS", "RECTAB", "RECORC", "RECDIS"}},
        {"Cadastros",
         {"FONGRUPO", "VINGRUPO", "VINCODIGO", "BANCOS", "AGENCIA", "DESCON", "DESFOR", "DESFOR_ADMIN",
          "DESFOR_SOCIOS", "CADCONV", "CADCONVADITAMENTO"}},
        {"Planejamento",
         {"PPA_CADASTRO", "PPA_PROGRAMA", "PPA_PROGALT", "PPA_ACOES", "PPA_ACAOALT", "PPA_METAS",
          "PPA_METAALT", "PPA_RECEITA", "PPA_CADREC", "TABPROGRAMA", "TABPROJATIV", "LDO_META", "LDO_AUDESP",
          "LEGIS_AUDESP", "CADDECRETO", "PARAMORC", "DESALD", "RECALP"}},
        {"Licitações",
         {"CADLICITACAO",
          "CADLIC",
          "REGPRECO",
          "CADLIC_SESSAO",
          "CADPROLIC",
          "CADLOTELIC",
          "CADEST",
          "CADPRO",
          "CADPRO_STATUS",
          "CADPRO_FINAL",
          "CADPRO_PROPOSTA",
          "PROLICS",
          "CADPROLIC_DETALHE",
          "VCADORC",
          "CADORC",
          "PUBLICLIC",
          "INFOBRAS_TP_LIC",
          "INFOBRAS_LATLNG_LIC",
          "RECURSOLIC",
          "RECURSOCONVLIC",
          "PARECERLIC",
          "LICITCOMISS",
          "COMISSAO",
          "MEMBROS",
          "CADPRO_ATESTADODESEMP",
          "INDICESLIC",
          "RECURSO_INTERPOSICAO_LIC"}},
        {"Contratos e execução",
         {"AJUSTE_AUDESP",
          "CONTRATOS",
          "CONTRATOSITEMLICIT",
          "CONTRATOS_PUBLICACOES",
          "CPFCONTRATOS",
          "CONTRATOSADITAMENTO",
          "DESPES",
          "DESPESITEM",
          "CADOBRA",
          "CONTRATOS_OBRA",
          "CADOBRA_LICENCA",
          "AJUSTE_AUDESP_EXECUCAO",
          "AJUSTE_EXEC_RESP",
          "VIEWLIQ",
          "DESSUB",
          "DESCSUB",
          "VIEWLIQ_DOCFISCAL",
          "NOTA",
          "ORDPAG",
          "SUBORD",
          "VIEWVAPAG"}},
    };
    std::vector<SubsystemCount> out;
    for (const Grupo& g : grupos) {
        SubsystemCount c{QString::fromUtf8(g.nome), 0};
        // One COUNT per table, added as 64-bit; an empty table simply adds 0.
        for (const char* t : g.tabelas)
            c.rows += tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt64();
        out.push_back(c);
    }
    // Resend marks of the monthly cadastres and of the planning cadastres.
    std::int64_t marcas = 0;
    // Testing for not null covers both kinds of mark, the month numbers such as 3 in DESFOR and
    // the "S" of the planning tables. Each table listed must have a REENVIO column.
    // insertSuppliers contributes two marks, for 101 and 104.
    for (const char* t :
         {"DESFOR", "DESCON", "VINCODIGO", "DESPES", "CADCONV", "CONTRATOS", "CONTRATOSADITAMENTO",
          "CADCONVADITAMENTO", "TABPROGRAMA", "TABPROJATIV", "LEGIS_AUDESP", "PPA_METAS"})
        marcas += tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t) +
                            QStringLiteral(" WHERE REENVIO IS NOT NULL"))
                      .toInt64();
    // These rows are already counted in their own groups, so this entry is not to be added to a
    // grand total.
    out.push_back({QStringLiteral("Marcas de reenvio"), marcas});
    return out;
}

} // namespace voxa::demo
