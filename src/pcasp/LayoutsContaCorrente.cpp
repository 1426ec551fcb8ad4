// The conta-corrente key layouts of the states (see LayoutsContaCorrente.h).
// Each table below is kept row for row as the court's layouts of the state
// define it; the rule, the state substitutions and "less aliases" are
// applied to the names when a form is asked for.
#include "pcasp/LayoutsContaCorrente.h"

#include <QRegularExpression>

#include <optional>

namespace voxa::pcasp::contacorrente {

namespace {

using Tipo = Forma::Tipo;

// Splits a comma-separated literal into trimmed names. Empty pieces are kept, so "UG, BALCO,
// FORN_TIPO, FORN_IDENT, , " gives six entries, the last two empty; expande skips those when it
// builds a select or group list. Names are decoded as Latin-1, which is enough for plain column
// names.
QStringList nomes(const char* lista) {
    QStringList out;
    for (const QString& n : QString::fromLatin1(lista).split(QLatin1Char(',')))
        out.append(n.trimmed());
    return out;
}
// A form without data of its own: itensDaForma builds it from the row's "A" names when it is asked
// for, so changing those names changes this form too.
Forma regra() {
    return {Tipo::Regra, {}, {}, 0};
}
// A list that differs from the row's "A" names. Its entries still go through expande: "UG" becomes
// CONDIA_TCE.UG, while an entry with a dot, a space or a parenthesis stays as written.
Forma itens(QStringList lista) {
    return {Tipo::Itens, std::move(lista), {}, 0};
}
// One finished expression. It skips expande and semAlias, so table prefixes and aliases have to be
// written in the text exactly as the query needs them.
Forma texto(const char* t) {
    return {Tipo::Texto, {}, QString::fromLatin1(t), 0};
}
// Points to the row's S form, resolved at lookup. As a group form it suits rows whose S items
// carry no alias, because GROUP BY does not accept "AS name".
Forma igualS() {
    return {Tipo::IgualS, {}, {}, 0};
}
// Points to the row's G form. In the MG rows that form may itself point to S, so one TCEG request
// can pass through three forms: TCEG, G, then S.
Forma igualG() {
    return {Tipo::IgualG, {}, {}, 0};
}
// The S list with trailing aliases cut off. Needed for grouping when an item is computed:
// "COALESCE(...) AS ISF" is selected, "COALESCE(...)" is grouped.
Forma semAliasesS() {
    return {Tipo::SemAliasesS, {}, {}, 0};
}
// Same cut applied to the TCES list, for rows where that list differs from S and grouping by S
// would not match what is selected.
Forma semAliasesTces() {
    return {Tipo::SemAliasesTces, {}, {}, 0};
}
// Stands for a GROUP BY clause over positions 1 to n. The number must fit the select list of the
// query that receives the clause, since a position beyond its last column is an SQL error.
Forma agrupa(int n) {
    return {Tipo::AgrupaPosicoes, {}, {}, n};
}

// The entry's own surplus indicator, else the account's.
const char* const kIsf = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";
// The expression of kIsf without its alias, for use where the indicator is the whole group key
// (PB, type 1).
const char* const kIsfSemAlias = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";
// The expense classification joined with its subdesdobro (MT and PA).
const char* const kCatecSubdesdobro =
    "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC";
// One key instead of a list of columns: unit, account and indicator run together. In SQL a null
// operand makes the whole concatenation null, and the COALESCE covers that just for the indicator,
// when the account has one.
const char* const kPadraoG =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

// Expressions written in full in the layouts.
const char* const kPiContaTipo = "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN "
                                 "'0'   ELSE COALESCE(CONDIA_TCE.CONTA_TIPO, '1') END AS CONTA_TIPO";
const char* const kMtCatecSemAlias = "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')";
// The range is closed below and open above: 8000 and 8999 give '2', 9000 gives '1'. A null
// FICHA_DES fails the comparison and also gives '1'. The column has no table prefix, so its name
// must be unambiguous in the query.
const char* const kAmTipoRecurso =
    "CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO";
// ANO_RESTO equal to CADCLI.MEXER gives '10000'; another year is prefixed with '2', so 2019 gives
// '22019'. The subquery is used as a single value, so CADCLI has to yield one row. The two spaces
// before the alias do not matter to semAlias, which accepts a run of blanks.
const char* const kMgTipoRecurso = "CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM CADCLI) THEN "
                                   "'10000' ELSE '2'||CONDIA_TCE.ANO_RESTO END AS  TIPORECURSO";
// CODLO is filled with zeros on the right and NDOC on the left: '02' and 123 give '02000' and
// '0000123', joined as '020000000123'. A null CODLO becomes 'XXXXX', which keeps the width of five
// and stops the null from wiping out the whole key.
const char* const kPbA =
    "COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)";
// Takes eight characters of the revenue code before the dots go: '1.1.1.2.01' is cut to '1.1.1.2.'
// and becomes '1112'. The source code follows twice, so with '01' the key is '11120101'. Used
// after 2016.
const char* const kPbB =
    "REPLACE(LEFT(CONDIA_TCE.CODRE,8),'.','')||VINCODIGO.VINCODIGO_TCE||VINCODIGO.VINCODIGO_TCE";
// The account number is brought to 13 characters and the indicator follows: 4567 with 'F' gives
// '0000000004567F'. RIGHT would cut the leading characters of a longer number. Used up to 2016.
const char* const kPbC = "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, "
                         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ";
// Longer bank key used after 2016: bank, agency without hyphen in six places, account in 13, one
// digit for the kind of account, then the indicator. Agency '1234-5' becomes '012345'. BALCO_TCE
// '111115000' gives digit 2 and '111115099' digit 7; a value not listed, or null, gives 1. The
// query must join DESCON and DESCON_DETALHE.
const char* const kPbD =
    "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', "
    "''),6)||RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' "
    "THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 "
    "WHEN '111115099' THEN 7 ELSE 1 END|| COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ";
const char* const kPbE = "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_"
                         "TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE."
                         "CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','') ";
const char* const kPbF =
    "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)||RIGHT('"
    "000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE."
    "CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE";
// The identifier is brought to 14 characters, so '12345678' becomes '00000012345678'. A null
// identifier gives 14 zeros rather than a null key.
const char* const kPbG = "COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), "
                         "'00000000000000')||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ";
// Year, CODLO in five places, document and liquidation in seven each, then the indicator. 2017,
// '02000', 15, 3 and 'F' give '20170200000000150000003F'. The year comes first here, and a null
// year or document number makes the key null.
const char* const kPbH = "CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('"
                         "0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||COALESCE("
                         "CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";
// CODLO is filled on the left here, unlike in kPbA: '02' gives '00002', not '02000'. NDOC and the
// year follow with their own widths, so this key has no fixed length.
const char* const kPbI =
    "COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC ";
// The year leads the key, although the row's "A" names list it last. The three parts are joined as
// stored, without filling or a substitute for null.
const char* const kPbJ = "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV ";
// Translates the indicator while joining the key: 'F' gives '1', 'P' gives '2', and another value
// or a null on both sides gives '99'. The key can therefore end in one character or in two.
const char* const kPeA = "CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, "
                         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, "
                         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END  AS ISF ";
// The translated indicator alone, without UG and BALCO and without an alias, as the group key of
// PE type 1.
const char* const kPeB =
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN "
    "coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END";
// Function, subfunction, nine characters of the category and the source code of VINCODIGO, with
// the dots removed at the end. '04', '122', '3.3.90.30.01' and '110' give '04122339030110'. Used
// up to 2014 and needs VINCODIGO in the query.
const char* const kPeC = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
                         "from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') ";
// The key of kPeC for years after 2014: the source is taken from the entry's own VINGRUPO and
// VINCODIGO columns, so the VINCODIGO table is not read by this expression.
const char* const kPeD = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
                         "from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ";
// Three zeros are appended and the last 11 characters kept, so '11120431' gives '11120431000'. The
// 11 places are counted before the dots are removed, which makes a dotted code shorter in the key.
// The source code follows inside the REPLACE and loses its dots too.
const char* const kPeE = "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')";
// The revenue part is the same as in kPeE; after 2014 the source is VINGRUPO joined with
// VINCODIGO.
const char* const kPeF =
    "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')";
const char* const kPeG = "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||"
                         "SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') ";
// The key of kPeG for years after 2014, with the source from VINGRUPO and VINCODIGO.
const char* const kPeH =
    "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
    "from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') ";
// Holds the same parts as kPeG but puts the year last: '041223390301102013' instead of
// '201304122339030110'. Types 4 and 5 differ in this order, so the two texts cannot be exchanged.
const char* const kPeI = "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
                         "from 1 for 9)||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') ";
// The key of kPeI for years after 2014, again with VINGRUPO and VINCODIGO as the source and the
// year at the end.
const char* const kPeJ =
    "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
    "9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') ";
// Bank, agency, agency digit, account and account digit take 3, 5, 1, 11 and 1 places, followed by
// the translated indicator. '001', '1234', '5', '98765', '0' and 'F' give
// '0010123450000009876501'. The account number comes from CONTA_XML, not from CONTA.
const char* const kPeK =
    "REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || "
    "RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
    "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || CASE   WHEN coalesce(CONDIA_TCE.ISF, "
    "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, "
    "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END),'.','') ";
// The whole key of PE type 7 after 2014. Two columns are joined into one expression, so this
// groups by their combined text and not by two separate columns.
const char* const kPeL = "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ";

// The fallback for a state without a table of its own. Its single row serves every type number, so
// its names must make sense for whatever type is asked.
Tabela padrao() {
    Tabela t{.uf = {}, .nome = QStringLiteral("padrão")};
    // Makes linhaDoTipo return the first row before it looks at the type. The 0 to 0 range below
    // therefore does not limit anything, and even a negative type gets this row.
    t.todoTipo = true;
    // S yields three separate columns, while G yields one concatenated key, so a caller cannot
    // expect the same number of columns from the two.
    t.linhas = {{.de = 0, .ate = 0, .a = nomes("UG, BALCO, ISF"), .s = regra(), .g = texto(kPadraoG)}};
    return t;
}

// Covers types 0 to 35 without a gap. This table also serves BA up to 2015 through a base pointer,
// so a change to one of the shared rows changes both states.
Tabela sp() {
    Tabela t{.uf = QStringLiteral("SP"), .nome = QStringLiteral("SP")};
    // Type 8 has two rows, split at 2013: that year still gets 14 names ending in DATA_XML, while
    // 2014 gets 16, with NUMEROATO and TIPOATO added. The split affects the "A" and S forms, so
    // these rows leave soG out. Ranges such as 15 to 17 or 22 to 24 share one row.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, ISF"), .s = regra()},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO"), .s = regra()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"),
         .s = regra()},
        {.de = 3, .ate = 3, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"), .s = regra()},
        {.de = 4, .ate = 4, .a = nomes("UG, BALCO, CODRE"), .s = regra()},
        {.de = 5, .ate = 5, .a = nomes("UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"), .s = regra()},
        {.de = 6, .ate = 6, .a = nomes("UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES"), .s = regra()},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO"),
         .s = regra()},
        {.de = 8,
         .ate = 8,
         .corte = Corte::AteAno,
         .ano = 2013,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML"),
         .s = regra()},
        {.de = 8,
         .ate = 8,
         .corte = Corte::AposAno,
         .ano = 2013,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO"),
         .s = regra()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, "
                    "REGIMEDESPESA, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 10, .ate = 11, .a = nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"), .s = regra()},
        {.de = 12,
         .ate = 12,
         .a = nomes("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES"),
         .s = regra()},
        {.de = 13, .ate = 13, .a = nomes("UG, BALCO"), .s = regra()},
        {.de = 14, .ate = 14, .a = nomes("UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC"), .s = regra()},
        {.de = 15, .ate = 17, .a = nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"), .s = regra()},
        {.de = 18, .ate = 18, .a = nomes("UG, BALCO, CODRE, FONGRUPO, VINGRUPO, DATA_XML"), .s = regra()},
        {.de = 19,
         .ate = 19,
         .a = nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO"),
         .s = regra()},
        {.de = 20,
         .ate = 21,
         .a = nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 22,
         .ate = 24,
         .a = nomes("UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 25,
         .ate = 25,
         .a = nomes("UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 26,
         .ate = 26,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO, PROCESSO, DATA_XML"),
         .s = regra()},
        {.de = 27,
         .ate = 27,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO"),
         .s = regra()},
        {.de = 28, .ate = 28, .a = nomes("UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC"), .s = regra()},
        {.de = 29, .ate = 29, .a = nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"), .s = regra()},
        {.de = 30, .ate = 30, .a = nomes("UG, BALCO, ORGAORECEBEDOR"), .s = regra()},
        {.de = 31,
         .ate = 31,
         .a =
             nomes("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO"),
         .s = regra()},
        {.de = 32, .ate = 32, .a = nomes("UG, BALCO, ORGAOCONCESSOR"), .s = regra()},
        {.de = 33,
         .ate = 33,
         .a = nomes("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES"),
         .s = regra()},
        {.de = 34,
         .ate = 34,
         .a = nomes("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, "
                    "CODCONTRIBUICAO"),
         .s = regra()},
        {.de = 35,
         .ate = 35,
         .a = nomes("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, "
                    "FORN_IDENT, DATA_XML"),
         .s = regra()},
    };
    // Tables are returned by value; pointers to their rows are taken later, once the table has its
    // final place inside Tabelas.
    return t;
}

// Up to 2015 BA keeps SP's layouts of the types it uses, and its type 99.
Tabela baAte2015(const Tabela& sp) {
    // The state code stays BA even when a row comes from SP, because substitutions follow the
    // table passed to formaDoModo and not the table that holds the row.
    Tabela t{.uf = QStringLiteral("BA"), .nome = QStringLiteral("BA até 2015")};
    t.linhas = {{.de = 99, .ate = 99, .a = nomes("UG, BALCO, FICHA_DES"), .s = regra()}};
    // Keeps a pointer, not a copy. The SP table has to stay at the same address as long as this
    // one is used; Tabelas ensures it by holding both.
    t.base = &sp;
    // Types 9 to 18 and 26 are left out on purpose of these ranges and get no row. A type inside
    // them is searched in SP with the same exercise, so type 8 in 2014 still takes the longer row
    // of the 2013 split.
    t.tiposDaBase = {{0, 8}, {19, 25}, {27, 35}};
    return t;
}

// The numbering is not that of the table up to 2015: type 1 was the source of funds there and is
// the surplus indicator here, and the source of funds moves to type 3. Types 0, 12, 13, 15 and 16
// have no row.
Tabela baApos2015() {
    Tabela t{.uf = QStringLiteral("BA"), .nome = QStringLiteral("BA após 2015")};
    // Type 9 spells out its S items with the table prefix. Such items are not simple names, so ISF
    // is read straight from CONDIA_TCE there, while type 1, under the rule, falls back to the
    // account's indicator when the entry has none.
    t.linhas = {
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, ISF"), .s = regra()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"),
         .s = regra()},
        {.de = 3, .ate = 3, .a = nomes("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO"), .s = regra()},
        {.de = 4,
         .ate = 4,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO"),
         .s = regra()},
        {.de = 5, .ate = 5, .a = nomes("UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"), .s = regra()},
        {.de = 6, .ate = 7, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"), .s = regra()},
        {.de = 8, .ate = 8, .a = nomes("UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC"), .s = regra()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, FONGRUPO, ISF"),
         .s = itens({"CONDIA_TCE.UG", "CONDIA_TCE.BALCO", "CONDIA_TCE.FONGRUPO", "CONDIA_TCE.ISF"})},
        {.de = 10, .ate = 11, .a = nomes("UG, BALCO, FONGRUPO"), .s = regra()},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET"),
         .s = regra()},
        {.de = 17, .ate = 18, .a = nomes("UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO"), .s = regra()},
        {.de = 99, .ate = 99, .a = nomes("UG, BALCO, FICHA_DES"), .s = regra()},
    };
    return t;
}

// A short table: types 0, 2, 3, 9, 14 and 15. Another type finds no row and has no base table to
// fall back on.
Tabela pr() {
    Tabela t{.uf = QStringLiteral("PR"), .nome = QStringLiteral("PR")};
    // Type 0 selects five items although its "A" list has three names: VINGRUPO and VINCODIGO are
    // added to S. Types 0 and 3 group without aliases because both contain ISF, which expands to
    // an aliased COALESCE.
    t.linhas = {
        {.de = 0,
         .ate = 0,
         .a = nomes("UG, BALCO, ISF"),
         .s = itens({"UG", "BALCO", "VINGRUPO", "VINCODIGO", "ISF"}),
         .g = semAliasesS()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, CONTA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, "
                    "VINGRUPO, VINCODIGO"),
         .s = regra()},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, VINGRUPO, VINCODIGO, ISF"),
         .s = regra(),
         .g = semAliasesS()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, "
                    "REGIMEDESPESA, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 14, .ate = 14, .a = nomes("UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC"), .s = regra()},
        {.de = 15, .ate = 15, .a = nomes("UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC"), .s = regra()},
    };
    return t;
}

// Covers types 0 to 21. Its G forms follow the S items: rows with FONGRUPO or ISF use semAliasesS,
// since those names expand to aliased expressions, and rows of plain columns use igualS. Adding
// one of the two names to an igualS row would put an alias into the group list.
Tabela pi() {
    Tabela t{.uf = QStringLiteral("PI"), .nome = QStringLiteral("PI")};
    // Types 11, 15 and 16 are split at 2015 in more than G, so soG is left out. For type 11 both
    // halves name NUMLIQ under "A", but S includes it just after 2015. In type 2, kPiContaTipo
    // gives '0' for accounts starting with 111110100, else the stored type or '1'.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO"), .s = regra()},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, FONGRUPO, ISF"), .s = regra(), .g = semAliasesS()},
        {.de = 2,
         .ate = 2,
         .a =
             nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF, FONGRUPO"),
         .s = itens({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", kPiContaTipo,
                     "ISF", "FONGRUPO"}),
         .g = semAliasesS()},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, ISF"),
         .s = itens({"UG", "BALCO", "FORN_IDENT", "ISF"}),
         .g = semAliasesS()},
        {.de = 4, .ate = 4, .a = nomes("UG, BALCO, CODRE, FONGRUPO, ISF"), .s = regra(), .g = semAliasesS()},
        {.de = 5, .ate = 6, .a = nomes("UG, BALCO, CODRE, FONGRUPO"), .s = regra(), .g = semAliasesS()},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO"),
         .s = regra(),
         .g = semAliasesS()},
        {.de = 8,
         .ate = 8,
         .a = nomes("UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
                    "CDPROJATIV, FONGRUPO, DECRETO_TIPOALT"),
         .s = regra(),
         .g = semAliasesS()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "NDOC"}),
         .g = igualS()},
        {.de = 10,
         .ate = 10,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC"}),
         .g = igualS()},
        {.de = 11,
         .ate = 11,
         .corte = Corte::AteAno,
         .ano = 2015,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC"}),
         .g = igualS()},
        {.de = 11,
         .ate = 11,
         .corte = Corte::AposAno,
         .ano = 2015,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "NUMLIQ"}),
         .g = igualS()},
        {.de = 12,
         .ate = 12,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, "
                    "BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "NDOC", "ORDPGSEQ", "FONGRUPO", "VINGRUPO", "VINCODIGO",
                     "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO",
                     "FORN_IDENT"}),
         .g = semAliasesS()},
        {.de = 13,
         .ate = 13,
         .a = nomes("UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DTREF", "NDOC", "ANO_DOC", "NDOC_TIPO"}),
         .g = igualS()},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "NDOC_TIPO"}),
         .g = igualS()},
        {.de = 15,
         .ate = 15,
         .corte = Corte::AteAno,
         .ano = 2015,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}),
         .g = igualS()},
        {.de = 15,
         .ate = 15,
         .corte = Corte::AposAno,
         .ano = 2015,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOC_TIPO, NUMLIQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "NDOC_TIPO", "NUMLIQ"}),
         .g = igualS()},
        {.de = 16,
         .ate = 16,
         .corte = Corte::AteAno,
         .ano = 2015,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
                    "DVCONTA_XML, CONTA_TIPO, ORDPGSEQ"),
         .s = regra(),
         .g = igualS()},
        {.de = 16,
         .ate = 16,
         .corte = Corte::AposAno,
         .ano = 2015,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, "
                    "CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA",
                     "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "NDOC_TIPO",
                     "FORN_IDENT"}),
         .g = igualS()},
        {.de = 17,
         .ate = 17,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, DATAE, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "DATAE", "NDOC", "FORN_IDENT"}),
         .g = igualS()},
        {.de = 18, .ate = 18, .a = nomes("UG, BALCO, ORGAORECEBEDOR"), .s = regra(), .g = igualS()},
        {.de = 19, .ate = 19, .a = nomes("UG, BALCO, ORGAOCONCESSOR"), .s = regra(), .g = igualS()},
        {.de = 20,
         .ate = 20,
         .a = nomes("UG, BALCO, ISF, ANO_DOC"),
         .s = itens({"UG", "BALCO", "ISF", "NDOC", "ANO_DOC", "CODLO", "ANO_DOC"}),
         .g = semAliasesS()},
        {.de = 21, .ate = 21, .a = nomes("UG, BALCO, ISF"), .s = regra(), .g = semAliasesS()},
    };
    return t;
}

// Covers types 0 to 34, and is also the base of the 2015 table. Where CDCATEC is directly followed
// by SUBDESDOBRO, the rule joins the two into one item, so keep the pair together and in this
// order.
Tabela mt() {
    Tabela t{.uf = QStringLiteral("MT"), .nome = QStringLiteral("MT")};
    // Type 11 has 13 names under "A" but 12 select items, because of the joined pair. In type 6
    // the "=" entries produce ORGAORECEBEDOR and ORGAOCONCESSOR without the table prefix. Type 24
    // uses the ready-made category expression, so its S list does not mention SUBDESDOBRO.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, ISF"), .s = regra()},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO"), .s = regra()},
        {.de = 2,
         .ate = 2,
         .a =
             nomes("UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 3, .ate = 3, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"), .s = regra()},
        {.de = 4,
         .ate = 4,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 5, .ate = 5, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, MES, EXERC_COMPET"), .s = regra()},
        {.de = 6,
         .ate = 6,
         .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR"),
         .s = itens({"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "=ORGAORECEBEDOR",
                     "=ORGAOCONCESSOR"})},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES, MES, EXERC_COMPET"),
         .s = regra()},
        {.de = 8, .ate = 8, .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"), .s = regra()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES"),
         .s = regra()},
        {.de = 10,
         .ate = 10,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DECRETO_TIPOALT"),
         .s = regra()},
        {.de = 11,
         .ate = 11,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 12, .ate = 12, .a = nomes("UG, BALCO, CODLO, NDOC, ANO_DOC"), .s = regra()},
        {.de = 13, .ate = 13, .a = nomes("UG, BALCO, CODRE"), .s = regra()},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, MES"),
         .s = regra()},
        {.de = 15,
         .ate = 15,
         .a = nomes("UG, BALCO, GRUPO_PAT, CHAPA_PAT"),
         .s = itens({"UG", "BALCO", "CODRE", "GRUPO_PAT", "CHAPA_PAT"})},
        {.de = 16,
         .ate = 16,
         .a = nomes("UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO"),
         .s = regra()},
        {.de = 17,
         .ate = 17,
         .a = nomes("UG, BALCO, NUMCONV, ANO_CONV, CONVENIO_ADIT, CONVENIO_ADIT_ANO"),
         .s = regra()},
        {.de = 18, .ate = 18, .a = nomes("UG, BALCO, DOC_FIN, DOC_FIN_TIPO, ORDPGSEQ"), .s = regra()},
        {.de = 19, .ate = 19, .a = nomes("UG, BALCO, CODLO, NDOC, ANO_DOC"), .s = regra()},
        {.de = 20, .ate = 20, .a = nomes("UG, BALCO, CODLO, NDOC, ANO_DOC, EXERC_COMPET, MES"), .s = regra()},
        {.de = 21, .ate = 21, .a = nomes("UG, BALCO, GRUPO_PAT, CHAPA_PAT"), .s = regra()},
        {.de = 22,
         .ate = 22,
         .a = nomes("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET"),
         .s = regra()},
        {.de = 23, .ate = 23, .a = nomes("UG, BALCO, OBRA_NUMERO, OBRA_ANO"), .s = regra()},
        {.de = 24,
         .ate = 24,
         .a = nomes("UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                     "CDPROJATIV", kMtCatecSemAlias, "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO",
                     "FORN_TIPO", "FORN_IDENT"})},
        {.de = 25,
         .ate = 25,
         .a = nomes("UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 26,
         .ate = 26,
         .a = nomes("UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 27,
         .ate = 27,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 28, .ate = 28, .a = nomes("UG, BALCO, CODDIVIDA_FUNDADA, PROCESSO"), .s = regra()},
        {.de = 29, .ate = 29, .a = nomes("UG, BALCO, CODDIVIDA_FUNDADA"), .s = regra()},
        {.de = 30,
         .ate = 30,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT"),
         .s = regra()},
        {.de = 31,
         .ate = 31,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 32,
         .ate = 32,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, FONRO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 33, .ate = 33, .a = nomes("UG, BALCO, NDOC, ANO_DOC"), .s = regra()},
        {.de = 34,
         .ate = 34,
         .a = nomes("UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
    };
    return t;
}

// The exercise 2015 has layouts of its own for some types, the general ones
// for others, and none for types 28 onward.
Tabela mt2015(const Tabela& geral) {
    // Carries the code MT, as the general table does, so the joining of category and subdesdobro
    // works the same for its own rows and for those from the base.
    Tabela t{.uf = QStringLiteral("MT"), .nome = QStringLiteral("MT 2015")};
    // These rows are looked up before the base. In types 3, 4, 5 and 27 the S list leaves out
    // FORN_TIPO, which the general table selects, although the "A" names still contain it. Type 10
    // has another key altogether here.
    t.linhas = {
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "FORN_IDENT"})},
        {.de = 4,
         .ate = 4,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = itens({"UG", "BALCO", "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"})},
        {.de = 5,
         .ate = 5,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, MES, EXERC_COMPET"),
         .s = itens({"UG", "BALCO", "FORN_IDENT", "MES", "EXERC_COMPET"})},
        {.de = 10,
         .ate = 10,
         .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES, MES, EXERC_COMPET"),
         .s = regra()},
        {.de = 11,
         .ate = 11,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO"),
         .s = regra()},
        {.de = 12,
         .ate = 12,
         .a = nomes("UG, BALCO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "NDOC", "ANO_DOC", "FORN_IDENT", "FORN_TIPO"})},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = regra()},
        {.de = 24,
         .ate = 24,
         .a = nomes("UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                     "CDPROJATIV", kMtCatecSemAlias, "FORN_TIPO", "FORN_IDENT"})},
        {.de = 25,
         .ate = 25,
         .a = nomes("UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FORN_TIPO, FORN_IDENT"),
         .s = regra()},
        {.de = 27,
         .ate = 27,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO"),
         .s = itens({"UG", "BALCO", "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"})},
    };
    // The general table must already be built and must not move afterwards, because its address is
    // kept here.
    t.base = &geral;
    // Together with the ten own types these ranges cover 0 to 27 without overlap. Type 28 is in
    // neither group, so linhaDoTipo returns no row for it even though the general table has one.
    t.tiposDaBase = {{0, 2}, {6, 9}, {13, 13}, {15, 23}, {26, 26}};
    return t;
}

// Covers types 0 to 33. Many S lists have other columns than the "A" names, so the two must be
// maintained separately: type 2 selects UG, which its "A" list does not name.
Tabela am() {
    Tabela t{.uf = QStringLiteral("AM"), .nome = QStringLiteral("AM")};
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, CODLO, ISF"), .s = regra()},
        {.de = 1,
         .ate = 1,
         .a = nomes("UG, CODLO, FONCODIGO"),
         .s = itens({"UG", "FONCODIGO"}),
         .g = igualS()},
        {.de = 2,
         .ate = 2,
         .a = nomes("FONCODIGO, BANCO, AGENCIA, CONTA"),
         .s = itens({"UG", "FONCODIGO", "BANCO", "AGENCIA", "CONTA"}),
         .g = igualS()},
        {.de = 3,
         .ate = 3,
         .a = nomes("BANCO, AGENCIA, CONTA"),
         .s = itens({"UG", "BANCO", "AGENCIA", "CONTA"}),
         .g = igualS()},
        {.de = 4, .ate = 4, .a = nomes("CODLO, CDCATEC"), .s = itens({"UG", "CDCATEC"}), .g = igualS()},
        {.de = 5, .ate = 5, .a = nomes("CODRE"), .s = itens({"UG", "CODRE"}), .g = igualS()},
        {.de = 6,
         .ate = 6,
         .a = nomes("UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF"),
         .s = itens({"UG", "FORN_IDENT", "FORN_TIPO", "DESFOR.NOME AS DESFOR_NOME", "CODIF"}),
         .g = semAliasesS()},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, NUMLIC, LICIT"),
         .s = itens({"UG", "FORN_IDENT", "FORN_TIPO", "DESFOR.NOME AS DESFOR_NOME", "LICIT", "NUMLIC",
                     "ANO_DOC", "NDOC", "CODIF"}),
         .g = semAliasesS()},
        {.de = 8,
         .ate = 9,
         .a = nomes("UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML"),
         .s = itens({"UG", "FORN_IDENT", "FORN_TIPO", "DESFOR.NOME AS DESFOR_NOME", "DATA_XML"}),
         .g = semAliasesS()},
        {.de = 10,
         .ate = 11,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF"),
         .s = itens({"UG", "FORN_IDENT", "FORN_TIPO", "DESFOR.NOME AS DESFOR_NOME"}),
         .g = semAliasesS()},
        {.de = 12,
         .ate = 12,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC"),
         .s = itens(
             {"UG", "FORN_IDENT", "FORN_TIPO", "DESFOR.NOME AS DESFOR_NOME", "ANO_DOC", "NDOC", "CODIF"}),
         .g = semAliasesS()},
        {.de = 13,
         .ate = 13,
         .a = nomes(
             "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO, CODIF"),
         .s = itens({"UG", "CONTRATO", "ANO_CONTRATO", "CONTRATO_TIPO", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO",
                     "FORN_IDENT", "FORN_TIPO", "DESFOR.NOME AS DESFOR_NOME"}),
         .g = semAliasesS()},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO"),
         .s =
             itens({"UG", "CONTRATO", "ANO_CONTRATO", "CONTRATO_TIPO", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO"}),
         .g = igualS()},
        {.de = 15,
         .ate = 15,
         .a = nomes("UG, BALCO, CODRE"),
         .s = itens({"UG", "CODRE", "RECTAB.NOMRE AS RECTAB_NOME"}),
         .g = semAliasesS()},
        {.de = 16,
         .ate = 16,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF"),
         .s = itens({"UG", "FORN_TIPO", "FORN_IDENT", "DESFOR.NOME AS DESFOR_NOME", "CODIF"}),
         .g = semAliasesS()},
        {.de = 17,
         .ate = 17,
         .a = nomes("UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, FONCODIGO"),
         .s = itens({"UG", "FORN_IDENT", "CODIF", "FONCODIGO"}),
         .g = igualS()},
        {.de = 18,
         .ate = 18,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF"),
         .s = itens({"UG", "FORN_IDENT", "CODIF"}),
         .g = igualS()},
        {.de = 19,
         .ate = 19,
         .a = nomes("UG, BALCO, CODLO, FONCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, ANO_DOC, NDOC"),
         .s = itens({"UG", "FONCODIGO", "CDFUNCAO", "CDSUBFUNCAO",
                     "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS CATEC_GRUPO", "ANO_DOC", "NDOC",
                     kAmTipoRecurso}),
         .g = semAliasesS()},
        {.de = 20,
         .ate = 25,
         .a = nomes("UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "ANO_CONV", "NUMCONV", "DESFOR.NOME AS DESFOR_NOME"}),
         .g = semAliasesS()},
        {.de = 26,
         .ate = 27,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "FORN_TIPO", "FORN_IDENT", "DESFOR.NOME AS DESFOR_NOME"}),
         .g = semAliasesS()},
        {.de = 28,
         .ate = 28,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC"),
         .s = itens({"UG", "DESFOR.NOME AS DESFOR_NOME", "ANO_DOC", "NDOC"}),
         .g = semAliasesS()},
        {.de = 29,
         .ate = 29,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "FORN_TIPO", "FORN_IDENT", "DESFOR.NOME AS DESFOR_NOME"}),
         .g = semAliasesS()},
        {.de = 30,
         .ate = 30,
         .a = nomes("UG, BALCO, CODRE"),
         .s = itens({"UG", "CODRE", "RECTAB.NOMRE AS RECTAB_NOME"}),
         .g = semAliasesS()},
        {.de = 31,
         .ate = 32,
         .a = nomes("UG, BALCO, CODRE"),
         .s = itens({"UG", "RECTAB.NOMRE AS RECTAB_NOME"}),
         .g = semAliasesS()},
        {.de = 33,
         .ate = 33,
         .a = nomes("UG, BALCO, CODLO, CDPROGRAMA, CDPROJATIV, CDACAO"),
         .s = itens({"UG", "CDPROGRAMA", "CDPROJATIV", "CDACAO"}),
         .g = igualS()},
    };
    return t;
}

// Has rows for types 0, 11 to 21 and 24. It is the table whose rows also fill the TCES and TCEG
// forms.
Tabela mg() {
    Tabela t{.uf = QStringLiteral("MG"), .nome = QStringLiteral("MG")};
    // For most rows TCES repeats S and TCEG repeats G. Types 11 and 20 differ: type 11 selects
    // TABUNIDADE.CODTCE in place of CODLO, and type 20 replaces NDOC and ANO_DOC by the computed
    // TIPORECURSO. Both therefore take TCEG from TCES; taking it from G would group by other
    // columns than those selected.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, ISF"), .s = regra()},
        {.de = 11,
         .ate = 11,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, "
                    "FONGRUPO, FONCODIGO"),
         .s = regra(),
         .g = semAliasesS(),
         .tces = itens({"UG", "BALCO", "CDCATEC", "TABUNIDADE.CODTCE", "CDFUNCAO", "CDSUBFUNCAO",
                        "CDPROGRAMA", "CDPROJATIV", "CDACAO", "FONGRUPO", "FONCODIGO"}),
         .tceg = semAliasesTces()},
        {.de = 12,
         .ate = 12,
         .a = nomes("UG, BALCO, CODRE, FONGRUPO, FONCODIGO"),
         .s = regra(),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 13,
         .ate = 13,
         .a = nomes("UG, BALCO, CDPROGRAMA, CDPROJATIV, CDACAO"),
         .s = regra(),
         .g = igualS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, "
                    "FONGRUPO, FONCODIGO, NDOC, ANO_DOC"),
         .s = itens({"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
                     "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO", "FONGRUPO", "FONCODIGO", "NDOC",
                     "ANO_DOC"}),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 15,
         .ate = 15,
         .a = nomes("UG, BALCO, ISF"),
         .s = itens({"UG", "BALCO", "ISF", "IE"}),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 16,
         .ate = 16,
         .a = nomes("UG, BALCO, ISF, FONGRUPO, FONCODIGO"),
         .s = regra(),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 17,
         .ate = 17,
         .a = nomes("UG, BALCO, ISF, FONGRUPO, FONCODIGO, CONTA"),
         .s = regra(),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 18,
         .ate = 18,
         .a = nomes("UG, BALCO, FONGRUPO, FONCODIGO"),
         .s = regra(),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 19,
         .ate = 19,
         .a = nomes("UG, BALCO, FORN_IDENT, FORN_TIPO"),
         .s = itens({"UG", "BALCO", "FORN_IDENT"}),
         .g = igualS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 20,
         .ate = 20,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDACAO, "
                    "FONGRUPO, FONCODIGO, FORN_IDENT, FORN_TIPO, NDOC, ANO_DOC"),
         .s = regra(),
         .g = semAliasesS(),
         .tces =
             itens({"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
                    "CDACAO", "FONGRUPO", "FONCODIGO", "FORN_IDENT", "FORN_TIPO", kMgTipoRecurso}),
         .tceg = semAliasesTces()},
        {.de = 21,
         .ate = 21,
         .a = nomes("UG, BALCO, FONGRUPO, FONCODIGO, FORN_IDENT, FORN_TIPO"),
         .s = itens({"UG", "BALCO", "FORN_IDENT", "FORN_TIPO", "FONGRUPO", "FONCODIGO"}),
         .g = semAliasesS(),
         .tces = igualS(),
         .tceg = igualG()},
        {.de = 24,
         .ate = 24,
         .a = nomes("UG, BALCO"),
         .s = regra(),
         .g = igualS(),
         .tces = igualS(),
         .tceg = igualG()},
    };
    return t;
}

// Types 0 to 4, used for exercises up to and including 2016. FONCODIGO and FONRO are given
// substitutes for null by the RO rules in substituicao.
Tabela roAte2016() {
    Tabela t{.uf = QStringLiteral("RO"), .nome = QStringLiteral("RO até 2016")};
    // Type 1 is the source-of-funds key and type 3 the supplier key in this period; the table
    // after 2016 assigns these numbers differently.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, ISF"), .s = regra()},
        {.de = 1,
         .ate = 1,
         .a = nomes("UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF"),
         .s = regra()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF"),
         .s = regra()},
        {.de = 3, .ate = 3, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, ISF"), .s = regra()},
        {.de = 4, .ate = 4, .a = nomes("UG, BALCO, CODRE, ISF"), .s = regra()},
    };
    return t;
}

// Used from 2017. The source-of-funds key moves from type 1 to type 3 and the supplier key from
// type 3 to type 6, so a type number has no meaning without its exercise.
Tabela roApos2016() {
    Tabela t{.uf = QStringLiteral("RO"), .nome = QStringLiteral("RO após 2016")};
    // Types 0 and 1 share the short row with the indicator. Types 5, 7, 8 and 12 have no row and
    // give no form, while 9 to 11 and 13 repeat the names of type 3.
    t.linhas = {
        {.de = 0, .ate = 1, .a = nomes("UG, BALCO, ISF"), .s = regra()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF"),
         .s = regra()},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF"),
         .s = regra()},
        {.de = 4, .ate = 4, .a = nomes("UG, BALCO, CODRE, ISF"), .s = regra()},
        {.de = 6, .ate = 6, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, ISF"), .s = regra()},
        {.de = 9,
         .ate = 11,
         .a = nomes("UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF"),
         .s = regra()},
        {.de = 13,
         .ate = 13,
         .a = nomes("UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF"),
         .s = regra()},
    };
    return t;
}

// EVTCE and HISTOTCE appear under "A" in many rows, but expande drops them for PA, so they do not
// reach a select list made by the rule. Type 16 has no row.
Tabela pa() {
    Tabela t{.uf = QStringLiteral("PA"), .nome = QStringLiteral("PA")};
    // Type 0 shows the effect: four names under "A", two items in S. Types 4 and 13 have the
    // category followed by SUBDESDOBRO and get the joined item; in type 8 CODLO follows the
    // category, so it stays a plain column. The empty names at the end of type 7 do not reach its
    // S list, which is written out.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, EVTCE, HISTOTCE"), .s = regra()},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, ISF, EVTCE, HISTOTCE"), .s = regra()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, CONTA_XML, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, CONTA_XML, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 4,
         .ate = 4,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 5,
         .ate = 5,
         .a = nomes("UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 6, .ate = 6, .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT"), .s = regra()},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, , "),
         .s = itens({"UG", "BALCO", "FORN_IDENT"})},
        {.de = 8,
         .ate = 8,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "FONINDUSO, FONGRUPO, FONCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, "
                    "REGIMEDESPESA, FORN_TIPO, FORN_IDENT, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, ISF, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 10,
         .ate = 11,
         .a = nomes("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 12, .ate = 12, .a = nomes("UG, BALCO, EVTCE, HISTOTCE"), .s = regra()},
        {.de = 13,
         .ate = 13,
         .a = nomes("UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                    "CDCATEC, SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 14,
         .ate = 14,
         .a =
             nomes("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET, EVTCE, HISTOTCE"),
         .s = regra()},
        {.de = 15, .ate = 15, .a = nomes("UG, BALCO, ISF, EVTCE, HISTOTCE"), .s = regra()},
        {.de = 17, .ate = 18, .a = nomes("UG, BALCO, ISF, EVTCE, HISTOTCE"), .s = regra()},
    };
    return t;
}

// Covers types 0 to 21 and resembles PI, without splits by exercise. The numbers do not match
// throughout: the bank and payment-order key is type 15 here and type 16 in PI, so rows cannot be
// carried over by number.
Tabela rr() {
    Tabela t{.uf = QStringLiteral("RR"), .nome = QStringLiteral("RR")};
    // As in PI, rows with FONGRUPO or ISF group through semAliasesS and rows of plain columns
    // through igualS. FONGRUPO becomes a CAST with its own inner AS, which the alias removal
    // leaves in place.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO"), .s = regra()},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, FONGRUPO, ISF"), .s = regra(), .g = semAliasesS()},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF"),
         .s = regra(),
         .g = semAliasesS()},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, FORN_TIPO, FORN_IDENT, ISF"),
         .s = itens({"UG", "BALCO", "FORN_IDENT", "ISF"}),
         .g = semAliasesS()},
        {.de = 4, .ate = 4, .a = nomes("UG, BALCO, CODRE, FONGRUPO, ISF"), .s = regra(), .g = semAliasesS()},
        {.de = 5, .ate = 6, .a = nomes("UG, BALCO, CODRE, FONGRUPO"), .s = regra(), .g = semAliasesS()},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO"),
         .s = regra(),
         .g = semAliasesS()},
        {.de = 8,
         .ate = 8,
         .a = nomes("UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
                    "CDPROJATIV, FONGRUPO, DECRETO_TIPOALT"),
         .s = regra(),
         .g = semAliasesS()},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "NDOC"}),
         .g = igualS()},
        {.de = 10,
         .ate = 10,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC"}),
         .g = igualS()},
        {.de = 11,
         .ate = 11,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC"}),
         .g = igualS()},
        {.de = 12,
         .ate = 12,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, "
                    "BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "NDOC", "ORDPGSEQ", "FONGRUPO", "VINGRUPO", "VINCODIGO",
                     "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"}),
         .g = semAliasesS()},
        {.de = 13,
         .ate = 13,
         .a = nomes("UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DTREF", "NDOC", "ANO_DOC"}),
         .g = igualS()},
        {.de = 14,
         .ate = 14,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}),
         .g = igualS()},
        {.de = 15,
         .ate = 15,
         .a = nomes("UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
                    "DVCONTA_XML, CONTA_TIPO, ORDPGSEQ"),
         .s = regra(),
         .g = igualS()},
        {.de = 16,
         .ate = 16,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}),
         .g = igualS()},
        {.de = 17,
         .ate = 17,
         .a = nomes("UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT"),
         .s = itens({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "FORN_IDENT"}),
         .g = igualS()},
        {.de = 18, .ate = 18, .a = nomes("UG, BALCO, ORGAORECEBEDOR"), .s = regra(), .g = igualS()},
        {.de = 19, .ate = 19, .a = nomes("UG, BALCO, ORGAOCONCESSOR"), .s = regra(), .g = igualS()},
        {.de = 20,
         .ate = 20,
         .a = nomes("UG, BALCO, ISF"),
         .s = itens({"UG", "BALCO", "ISF", "NDOC", "ANO_DOC", "CODLO"}),
         .g = semAliasesS()},
        {.de = 21, .ate = 21, .a = nomes("UG, BALCO, ISF"), .s = regra(), .g = semAliasesS()},
    };
    return t;
}

// Covers types 0 to 10. S gives separate columns, while G is a single text in the court's format,
// so G cannot be derived from S and both have to be changed by hand.
Tabela pb() {
    Tabela t{.uf = QStringLiteral("PB"), .nome = QStringLiteral("PB")};
    // Types 4, 5 and 6 have two rows split at 2016. They are marked soG because "A" and S are
    // equal in both halves; keep them equal, since for those modes the first half is returned
    // without asking the exercise. Type 0 groups by a constant text, which puts its rows into one
    // group.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO"), .s = regra(), .g = texto("'Sem conta corrente'")},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, ISF"), .s = regra(), .g = texto(kIsfSemAlias)},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, CODLO, NDOC, ANO_DOC"),
         .s = itens({"UG", "BALCO", "CODLO", "NDOC"}),
         .g = texto(kPbA)},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")},
        {.de = 4,
         .ate = 4,
         .corte = Corte::AteAno,
         .ano = 2016,
         .soG = true,
         .a = nomes("UG, BALCO, CODRE, VINCODIGO_TCE"),
         .s = itens({"UG", "BALCO", "CODRE", "VINCODIGO.VINCODIGO_TCE"}),
         .g = texto("REPLACE(CONDIA_TCE.CODRE,'.','')")},
        {.de = 4,
         .ate = 4,
         .corte = Corte::AposAno,
         .ano = 2016,
         .soG = true,
         .a = nomes("UG, BALCO, CODRE, VINCODIGO_TCE"),
         .s = itens({"UG", "BALCO", "CODRE", "VINCODIGO.VINCODIGO_TCE"}),
         .g = texto(kPbB)},
        {.de = 5,
         .ate = 5,
         .corte = Corte::AteAno,
         .ano = 2016,
         .soG = true,
         .a = nomes("UG, BALCO, CONTA, ISF"),
         .s = regra(),
         .g = texto(kPbC)},
        {.de = 5,
         .ate = 5,
         .corte = Corte::AposAno,
         .ano = 2016,
         .soG = true,
         .a = nomes("UG, BALCO, CONTA, ISF"),
         .s = regra(),
         .g = texto(kPbD)},
        {.de = 6,
         .ate = 6,
         .corte = Corte::AteAno,
         .ano = 2016,
         .soG = true,
         .a =
             nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, VINCODIGO_TCE"),
         .s = itens({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
                     "VINCODIGO.VINCODIGO_TCE"}),
         .g = texto(kPbE)},
        {.de = 6,
         .ate = 6,
         .corte = Corte::AposAno,
         .ano = 2016,
         .soG = true,
         .a =
             nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, VINCODIGO_TCE"),
         .s = itens({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
                     "VINCODIGO.VINCODIGO_TCE"}),
         .g = texto(kPbF)},
        {.de = 7, .ate = 7, .a = nomes("UG, BALCO, FORN_IDENT, ISF"), .s = regra(), .g = texto(kPbG)},
        {.de = 8,
         .ate = 8,
         .a = nomes("UG, BALCO, CODLO, NDOC, NUMLIQ, ISF"),
         .s = itens({"UG", "BALCO", "CODLO", "ANO_DOC", "NDOC", "NUMLIQ", "ISF"}),
         .g = texto(kPbH)},
        {.de = 9, .ate = 9, .a = nomes("UG, BALCO, CODLO, NDOC, ANO_DOC"), .s = regra(), .g = texto(kPbI)},
        {.de = 10,
         .ate = 10,
         .a = nomes("UG, BALCO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET"),
         .s = regra(),
         .g = texto(kPbJ)},
    };
    return t;
}

// Covers types 0 to 7, with G as one ready-made expression per row and S built from the "A" names.
Tabela pe() {
    Tabela t{.uf = QStringLiteral("PE"), .nome = QStringLiteral("PE")};
    // Types 2 to 5 and 7 are split at 2014, where the source changes from VINCODIGO_TCE to
    // VINGRUPO with VINCODIGO. In 2014 type 2 uses kPeC, in 2015 kPeD. soG is set because the
    // names and the select list are the same on both sides.
    t.linhas = {
        {.de = 0, .ate = 0, .a = nomes("UG, BALCO, ISF"), .s = regra(), .g = texto(kPeA)},
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, ISF"), .s = regra(), .g = texto(kPeB)},
        {.de = 2,
         .ate = 2,
         .corte = Corte::AteAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeC)},
        {.de = 2,
         .ate = 2,
         .corte = Corte::AposAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeD)},
        {.de = 3,
         .ate = 3,
         .corte = Corte::AteAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, CODRE, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeE)},
        {.de = 3,
         .ate = 3,
         .corte = Corte::AposAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, CODRE, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeF)},
        {.de = 4,
         .ate = 4,
         .corte = Corte::AteAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeG)},
        {.de = 4,
         .ate = 4,
         .corte = Corte::AposAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeH)},
        {.de = 5,
         .ate = 5,
         .corte = Corte::AteAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeI)},
        {.de = 5,
         .ate = 5,
         .corte = Corte::AposAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeJ)},
        {.de = 6,
         .ate = 6,
         .a = nomes("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF"),
         .s = regra(),
         .g = texto(kPeK)},
        {.de = 7,
         .ate = 7,
         .corte = Corte::AteAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto("VINCODIGO.VINCODIGO_TCE")},
        {.de = 7,
         .ate = 7,
         .corte = Corte::AposAno,
         .ano = 2014,
         .soG = true,
         .a = nomes("UG, BALCO, VINGRUPO, VINCODIGO"),
         .s = regra(),
         .g = texto(kPeL)},
    };
    return t;
}

// S and G hold other things here than in the remaining tables: S is a complete GROUP BY clause by
// position, and G is the list of columns. A caller that treats AC like another state would put the
// clause where a select list belongs.
Tabela ac() {
    Tabela t{.uf = QStringLiteral("AC"), .nome = QStringLiteral("AC")};
    // For type 6, S gives "GROUP BY 1, 2, ..., 14 " and G gives CONDIA_TCE.FONRO. The counts are
    // larger than the lists beside them, so they depend on further columns of the receiving query
    // and must be adjusted when its select list changes. Types 3 to 9 share the same "A" names.
    t.linhas = {
        {.de = 1, .ate = 1, .a = nomes("UG, BALCO, ISF"), .s = agrupa(15), .g = itens({"ISF", "FONRO"})},
        {.de = 2,
         .ate = 2,
         .a = nomes("UG, BALCO, CODLO, NDOC, ANO_DOC"),
         .s = agrupa(15),
         .g = itens({"FORN_IDENT", "FORN_TIPO"})},
        {.de = 3,
         .ate = 3,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(21),
         .g = itens({"CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "FONRO", "CDORGAO",
                     "TABUNIDADE.CODAUDESP"})},
        {.de = 4,
         .ate = 4,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(25),
         .g = itens({"CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "FONRO",
                     "TABUNIDADE.CODAUDESP", "CDORGAO", "ANO_DOC", "TPEM_NDOC", "FORN_IDENT", "FORN_TIPO"})},
        {.de = 5,
         .ate = 5,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(19),
         .g = itens({"BANCO", "AGENCIA", "CONTA", "CONTA_TIPO", "DOC_FIN", "DOC_FIN_TIPO"})},
        {.de = 6,
         .ate = 6,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(14),
         .g = itens({"FONRO"})},
        {.de = 7,
         .ate = 7,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(19),
         .g = itens({"CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO", "ANO_DOC", "TPEM_NDOC"})},
        {.de = 8,
         .ate = 8,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(17),
         .g = itens({"CONTRATO", "ANO_CONTRATO", "ANO_DOC", "TPEM_NDOC"})},
        {.de = 9,
         .ate = 9,
         .a = nomes("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC"),
         .s = agrupa(15),
         .g = itens({"CONTRATO", "ANO_CONTRATO"})},
    };
    return t;
}

// Holds the tables together so that the base pointers between them stay valid. Members are
// initialised in the order of declaration, and that order matters for the two tables that take
// another one. Copying the struct would leave the copy's base pointers aimed at the source object.
struct Tabelas {
    // The namespace prefix is needed because the member has the same name as the function and
    // hides it inside the struct.
    Tabela padrao = contacorrente::padrao();
    Tabela sp = contacorrente::sp();
    // The argument is the member declared just above, already built at this point. Moving this
    // line before it would pass a table that does not exist yet.
    Tabela baAte2015 = contacorrente::baAte2015(sp);
    Tabela baApos2015 = contacorrente::baApos2015();
    Tabela pr = contacorrente::pr();
    Tabela pi = contacorrente::pi();
    Tabela mt = contacorrente::mt();
    // Takes the member mt as its base, so it must stay below it.
    Tabela mt2015 = contacorrente::mt2015(mt);
    Tabela am = contacorrente::am();
    Tabela mg = contacorrente::mg();
    Tabela roAte2016 = contacorrente::roAte2016();
    Tabela roApos2016 = contacorrente::roApos2016();
    Tabela pa = contacorrente::pa();
    Tabela rr = contacorrente::rr();
    Tabela pb = contacorrente::pb();
    Tabela pe = contacorrente::pe();
    Tabela ac = contacorrente::ac();
};

const Tabelas& tabelas() {
    // Built at the first call, with the initialisation guarded by the language against concurrent
    // callers, and kept until the program ends. Pointers handed out by tabelaDoPlano and
    // linhaDoTipo rely on that lifetime.
    static const Tabelas t;
    return t;
}

// State items that replace CONDIA_TCE.<name> under the rule.
QString substituicao(const QString& nome, const QString& uf) {
    // MG turns a null FONGRUPO into 1 and a null FONCODIGO into '00', and casts them to a fixed
    // type. Every computed replacement carries the column's own name as alias, so the result can
    // still be read by that name.
    if (uf == QLatin1String("MG")) {
        if (nome == QLatin1String("FONGRUPO"))
            return QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,1) AS INTEGER) AS FONGRUPO");
        if (nome == QLatin1String("FONCODIGO"))
            return QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONCODIGO,'00') AS VARCHAR(2)) AS FONCODIGO");
    } else if (uf == QLatin1String("RO")) {
        // The texts for RO have no blank between the parenthesis and AS. That is valid SQL, and
        // semAlias has a branch for it.
        if (nome == QLatin1String("FONCODIGO"))
            return QStringLiteral("COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO");
        if (nome == QLatin1String("FONRO")) return QStringLiteral("COALESCE(CONDIA_TCE.FONRO,0)AS FONRO");
    } else if (uf == QLatin1String("RR") || uf == QLatin1String("PI")) {
        // RR and PI use 0 for a null FONGRUPO, where MG uses 1, so the two cases cannot be merged.
        if (nome == QLatin1String("FONGRUPO"))
            return QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO");
    } else if (uf == QLatin1String("PB")) {
        // VINCODIGO_TCE is a column of the VINCODIGO table; without this replacement the rule
        // would look for it in CONDIA_TCE. No alias is added, so the item can be grouped as it is.
        if (nome == QLatin1String("VINCODIGO_TCE")) return QStringLiteral("VINCODIGO.VINCODIGO_TCE");
    }
    // An empty result means that there is no replacement, and itemDoNome then adds the usual table
    // prefix.
    return {};
}

// Tells a column name from an expression: capitals, digits and underscores count as a name.
// "CONDIA_TCE.UG" contains a dot and is an expression, so it is not prefixed a second time. A name
// in lower case would also be taken for an expression.
bool nomeSimples(const QString& item) {
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9_]+$"));
    return re.match(item).hasMatch();
}

// The states whose category and subdesdobro are selected as one item. The default '00' inside that
// item keeps the category from becoming null when there is no subdesdobro.
bool pareiaCatec(const QString& uf) {
    return uf == QLatin1String("MT") || uf == QLatin1String("PA");
}

// The items of a list: plain names by the rule's items, "=NAME" a bare
// column without the table, anything else as written.
QStringList expande(const QStringList& lista, const QString& uf) {
    // The result can be shorter than the input, because names are skipped or joined; positions in
    // the two lists do not correspond.
    QStringList out;
    for (int i = 0; i < lista.size(); ++i) {
        const QString& nome = lista.at(i);
        // Empty names come from consecutive commas in a literal. Passing them on would add an
        // empty column between two commas.
        if (nome.isEmpty()) continue;
        // The bound is tested before the next name is read, so a CDCATEC at the end of the list is
        // handled as an ordinary column. SUBDESDOBRO standing elsewhere in the list is not joined
        // either.
        if (pareiaCatec(uf) && nome == QLatin1String("CDCATEC") && i + 1 < lista.size() &&
            lista.at(i + 1) == QLatin1String("SUBDESDOBRO")) {
            out.append(QString::fromLatin1(kCatecSubdesdobro));
            // Consumes SUBDESDOBRO as well; without this step it would be selected again as a
            // column of its own.
            ++i;
            continue;
        }
        // Applies to lists written out as well as to those made by the rule. The names remain in
        // the "A" form, which does not pass through here.
        if (uf == QLatin1String("PA") &&
            (nome == QLatin1String("EVTCE") || nome == QLatin1String("HISTOTCE")))
            continue;
        out.append(itemDoNome(nome, uf));
    }
    return out;
}

// Turns a form into its items by following references within the same row. The answer is nullopt
// for a missing form, which formaDoModo reports as an empty QVariant; an empty list would mean a
// form that exists but has no items.
std::optional<QStringList> itensDaForma(const Tabela& tabela, const Layout& l, const Forma& f,
                                        int profundidade = 0) {
    // Stops rows whose forms refer to each other. The longest chain in these tables starts at
    // TCEG, passes G and ends at S, which is depth 2, so the limit leaves room for one more step.
    if (profundidade > 3) return std::nullopt;
    // Works on its own copy of the list and hands a missing form on unchanged, so an alias removal
    // over a form that does not exist is also missing.
    const auto semAliases = [](std::optional<QStringList> itens) -> std::optional<QStringList> {
        if (!itens) return std::nullopt;
        for (QString& i : *itens)
            i = semAlias(i);
        return itens;
    };
    switch (f.tipo) {
    case Tipo::Nenhuma:
        return std::nullopt;
    case Tipo::Regra:
        // Uses the names of the row and the state of the table. For a row from a base table the
        // state is that of the table asked, not of the base.
        return itensDaRegra(l.a, tabela.uf);
    case Tipo::Itens:
        return expande(f.itens, tabela.uf);
    case Tipo::Texto:
        // The text becomes a list of one item, so the later join returns it unchanged, commas
        // inside it included.
        return QStringList{f.texto};
    case Tipo::IgualS:
        return itensDaForma(tabela, l, l.s, profundidade + 1);
    // No alias is removed on this path; the row's author has to choose SemAliasesS when S contains
    // computed items.
    case Tipo::IgualG:
        return itensDaForma(tabela, l, l.g, profundidade + 1);
    case Tipo::SemAliasesS:
        return semAliases(itensDaForma(tabela, l, l.s, profundidade + 1));
    case Tipo::SemAliasesTces:
        return semAliases(itensDaForma(tabela, l, l.tces, profundidade + 1));
    case Tipo::AgrupaPosicoes:
        // The complete clause travels as a single item, because joining its positions as separate
        // items would lose the GROUP BY in front.
        return QStringList{agrupaPosicoes(f.n)};
    }
    // Reached when the value is none of the listed kinds; it is treated like a missing form.
    return std::nullopt;
}

// Both ends of a range belong to it: {19, 25} contains 19 and 25 but not 26. An empty list of
// ranges contains no type.
bool naFaixa(int tipo, const std::vector<std::pair<int, int>>& faixas) {
    for (const auto& [de, ate] : faixas)
        if (tipo >= de && tipo <= ate) return true;
    return false;
}

} // namespace

QString itemDoNome(const QString& nome, const QString& uf) {
    // Tested first, because "=" makes the text fail the simple-name test and it would then be
    // returned with the sign. "=ORGAORECEBEDOR" gives ORGAORECEBEDOR.
    if (nome.startsWith(QLatin1Char('='))) return nome.mid(1);
    // Expressions leave here before the ISF and state replacements, so a list that writes
    // "CONDIA_TCE.ISF" gets exactly that and no fallback to the account.
    if (!nomeSimples(nome)) return nome;
    // AC writes its columns as they are, the surplus indicator included.
    if (nome == QLatin1String("ISF") && uf != QLatin1String("AC")) return QString::fromLatin1(kIsf);
    // For FONGRUPO this gives the CAST expression with MG and plain CONDIA_TCE.FONGRUPO with SP.
    const QString s = substituicao(nome, uf);
    return s.isEmpty() ? QStringLiteral("CONDIA_TCE.") + nome : s;
}

QStringList itensDaRegra(const QStringList& nomes, const QString& uf) {
    // The rule is the same expansion as for written lists, applied to the "A" names.
    return expande(nomes, uf);
}

QString semAlias(const QString& item) {
    // A trailing " AS name" (also written ")AS name"); "CAST(x AS INTEGER)"
    // ends with its parenthesis and keeps its AS.
    static const QRegularExpression re(QStringLiteral("(?:(?<=\\))|\\s+)AS\\s+[A-Za-z0-9_]+\\s*$"));
    // Works on a copy. "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO" becomes
    // "COALESCE(CONDIA_TCE.FONRO,0)", and "CONDIA_TCE.UG" has nothing to remove and comes back
    // unchanged. The pattern is tied to the end of the text, so one alias at most is cut and an AS
    // inside a CAST survives.
    QString out = item;
    out.remove(re);
    return out;
}

QString agrupaPosicoes(int n) {
    // SQL positions start at 1, hence the loop from 1 to n inclusive: 3 gives "GROUP BY 1, 2, 3 ".
    // The blank at the end separates the clause from text a caller appends.
    QStringList numeros;
    for (int i = 1; i <= n; ++i)
        numeros.append(QString::number(i));
    return QStringLiteral("GROUP BY ") + numeros.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// Chooses the table by exact state code; an unknown code gets the default table, so the result is
// not null. The exercise arrives as a function and is called just for RO and BA, which spares the
// other states that request.
const Tabela* tabelaDoPlano(const QString& uf, const std::function<int()>& exercicio,
                            const QString& exercicioTexto) {
    const Tabelas& t = tabelas();
    if (uf == QLatin1String("AM")) return &t.am;
    if (uf == QLatin1String("MG")) return &t.mg;
    // 2016 still belongs to the first table and 2017 is the first year of the second.
    if (uf == QLatin1String("RO")) return exercicio() > 2016 ? &t.roApos2016 : &t.roAte2016;
    // MT compares the exercise as text, so the function is not called. Text other than exactly
    // "2015", an empty one included, selects the general table.
    if (uf == QLatin1String("MT")) return exercicioTexto == QLatin1String("2015") ? &t.mt2015 : &t.mt;
    if (uf == QLatin1String("PA")) return &t.pa;
    if (uf == QLatin1String("PB")) return &t.pb;
    if (uf == QLatin1String("AC")) return &t.ac;
    if (uf == QLatin1String("PI")) return &t.pi;
    if (uf == QLatin1String("RR")) return &t.rr;
    if (uf == QLatin1String("PE")) return &t.pe;
    if (uf == QLatin1String("SP")) return &t.sp;
    // The limit is one year below that of RO: 2015 uses the table based on SP, 2016 the separate
    // one.
    if (uf == QLatin1String("BA")) return exercicio() > 2015 ? &t.baApos2015 : &t.baAte2015;
    if (uf == QLatin1String("PR")) return &t.pr;
    return &t.padrao;
}

// The list is written by hand and has an entry for each of the 17 members of Tabelas. A table
// added there has to be added here as well, or code that goes through this list will miss it.
std::vector<const Tabela*> todasAsTabelas() {
    const Tabelas& t = tabelas();
    return {&t.padrao, &t.sp,        &t.baAte2015,  &t.baApos2015, &t.pr, &t.pi, &t.mt, &t.mt2015, &t.am,
            &t.mg,     &t.roAte2016, &t.roApos2016, &t.pa,         &t.rr, &t.pb, &t.pe, &t.ac};
}

// Finds the row in three steps: own rows whose range contains the type, else the base table, else
// nothing. If the first row found is split by exercise, the year decides between the halves. A
// null result means the type has no layout in this table.
const Layout* linhaDoTipo(const Tabela& tabela, int tipo, const QString& modo,
                          const std::function<int()>& exercicio) {
    if (tabela.todoTipo) return tabela.linhas.empty() ? nullptr : &tabela.linhas.front();
    // Placed after the test for the default table, which accepts a negative type too.
    if (tipo < 0) return nullptr;
    // Collects pointers into the table's rows; they stay valid because the tables do not change
    // once built.
    std::vector<const Layout*> candidatas;
    for (const Layout& l : tabela.linhas)
        if (tipo >= l.de && tipo <= l.ate) candidatas.push_back(&l);
    // An own row takes precedence over the base even when the type also lies in a base range. The
    // mode and exercise go along, so a split in the base table is decided by the same rules.
    if (candidatas.empty()) {
        if (tabela.base && naFaixa(tipo, tabela.tiposDaBase))
            return linhaDoTipo(*tabela.base, tipo, modo, exercicio);
        return nullptr;
    }
    // The first match settles how the type is treated: its corte and soG speak for the other
    // halves too, so rows of one split must carry the same soG. If it is unsplit, a later row with
    // an overlapping range is not considered.
    const Layout* primeira = candidatas.front();
    if (primeira->corte == Corte::Nenhum) return primeira;
    // The forms other than "G" are equal on both sides of such a split.
    if (primeira->soG && modo != QLatin1String("G")) return primeira;
    // Asked this late so that types without a split, and modes that do not depend on it, do not
    // call the function.
    const int ano = exercicio();
    // For PI type 11 with 2015, the AteAno row matches because 2015 <= 2015; with 2016 it fails
    // and the AposAno row matches. The two tests share the boundary year without overlap.
    for (const Layout* l : candidatas) {
        if (l->corte == Corte::AteAno && ano <= l->ano) return l;
        if (l->corte == Corte::AposAno && ano > l->ano) return l;
    }
    // Reached when a split has no half for the year, for example if a row after a limit were
    // entered without its partner.
    return nullptr;
}

// The table has to be the one given to linhaDoTipo, even if the row came from its base, because
// its state code decides the replacements. The mode is compared exactly, capitals included.
QVariant formaDoModo(const Tabela& tabela, const Layout& linha, const QString& modo) {
    // Returned as a QStringList of bare names, without prefix, joining or dropping; the other
    // modes return text. Callers have to handle the two types separately.
    if (modo == QLatin1String("A")) return linha.a;
    const Forma* f = nullptr;
    if (modo == QLatin1String("S"))
        f = &linha.s;
    else if (modo == QLatin1String("G"))
        f = &linha.g;
    else if (modo == QLatin1String("TCES"))
        f = &linha.tces;
    else if (modo == QLatin1String("TCEG"))
        f = &linha.tceg;
    // An unknown mode ends here with an invalid QVariant, the same answer as for a form the row
    // does not have.
    if (!f) return {};
    const std::optional<QStringList> itens = itensDaForma(tabela, linha, *f);
    if (!itens) return {};
    // PB type 1 in mode S gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF,
    // CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF". The commas inside expressions look like the
    // separators, so this text cannot be split back into its items.
    return itens->join(QStringLiteral(", "));
}

} // namespace voxa::pcasp::contacorrente
