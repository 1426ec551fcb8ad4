// The statements of the balancete consistency checks, kept in one place.
// Every value (month, dates, entity, account codes of the rule lists, system
// letters, years) is a bound parameter; the entity conditions are the fixed
// pieces below, chosen by package. The account prefixes that a statement
// always tests are part of its fixed text. catalogoInconsistencias() lists
// every statement with the entity condition that can follow it, for the test
// that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>

namespace voxa::trialbalance::inconsistencias::sql {

// ---- settings --------------------------------------------------------------
inline constexpr QLatin1String kCliente{"SELECT FIRST 1 MEXER, EST, CGC, ADP_TIPOBALANC FROM CADCLI"};
// The header of the printed report.
inline constexpr QLatin1String kCabecalho{"SELECT FIRST 1 CLNT1, ENDERE, CGC, MEXER, EST FROM CADCLI"};
// Reads the CODAUDESP of one entity, the kind of value that kEntCodigo binds to take in every
// entity sharing that code.
inline constexpr QLatin1String kCodAudesp{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};

// ---- entity conditions: "%1" is a column from a fixed list ----------------
inline constexpr QLatin1String kEntIgual{" AND %1 = ?"};
// The bound value is the CODAUDESP, not the entity number. If entities 5 and 8 both carry code
// 300, binding 300 keeps the rows of both, while kEntIgual with 5 keeps only the first. A null
// code matches no entity.
inline constexpr QLatin1String kEntCodigo{
    " AND %1 IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP = ?)"};
// Takes no bound value, so nothing may be added to the value list for it. A row whose column is
// null is dropped too, since null <> 0 is not true.
inline constexpr QLatin1String kEntNaoZero{" AND %1 <> 0"};
inline constexpr QLatin1String kEntZero{" AND %1 = 0"};

// ---- rule families (the account list "?, ?" goes between the pieces) -------
// One row per account of the list that has rows in the month; ordered by the
// account so that the reference of the identical-balance rule is fixed.
inline constexpr QLatin1String kContasLista{
    "SELECT B.BALCO, B.TITCO, SUM(A.SALDO_INICIAL) SALDO_INICIAL, SUM(A.CREDI) CREDITO,"
    " SUM(A.DEBIT) DEBITO, SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A"
    " INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE A.MES = ? AND B.BALCO IN ("};
// Must come last, after kFechaLista and the entity condition, because that condition still belongs
// to the WHERE clause.
inline constexpr QLatin1String kContasListaFim{" GROUP BY B.BALCO, B.TITCO ORDER BY B.BALCO"};
// The totals of a list.
inline constexpr QLatin1String kTotaisLista{
    "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL, SUM(A.CREDI) CREDITO, SUM(A.DEBIT) DEBITO,"
    " SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A"
    " INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE A.MES = ? AND B.BALCO IN ("};
// Closes the IN list opened by kContasLista or kTotaisLista, and has to precede the entity
// condition, which would otherwise land inside the list. The list needs at least one "?", as
// Firebird rejects an empty IN. kAnoEmpenho does not use this piece, since kAnoEmpenhoAno brings
// its own bracket.
inline constexpr QLatin1String kFechaLista{")"};

// ---- system sums: values GRUPO, month ---------------------------------------
inline constexpr QLatin1String kSomaSistema{
    "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL, SUM(A.CREDI) CREDI, SUM(A.DEBIT) DEBIT,"
    " SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE B.TIPO = 'A' AND B.GRUPO = ? AND A.MES = ?"};

// ---- 9.5.17 -----------------------------------------------------------------
inline constexpr QLatin1String kAbertura9517{
    "SELECT A.BALCO, B.TITCO, SUM(A.SALDO_INICIAL) SALDO_INICIAL, SUM(A.CREDI) CREDI, SUM(A.DEBIT) DEBIT"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE B.TIPO = 'A' AND B.BALCO NOT LIKE '218919903%' AND B.ENCERRA = '1' AND A.MES = ?"};
// Merges the rows that several entities have for one account into a single line. There is no
// HAVING, so accounts whose sums are all zero are returned as well.
inline constexpr QLatin1String kAbertura9517Fim{" GROUP BY A.BALCO, B.TITCO ORDER BY A.BALCO"};

// ---- inverted balances --------------------------------------------------------
inline constexpr QLatin1String kLinhaConta{
    "SELECT A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, B.D_C, A.BALCO, B.TITCO"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE B.TIPO = 'A' AND A.MES = ?"};
// Tests each month row by itself, not the sum of an account. A zero or null balance matches
// neither branch.
inline constexpr QLatin1String kInvertidas{
    " AND ((B.D_C = 'C' AND A.SALDO_FINAL > 0) OR (B.D_C = 'D' AND A.SALDO_FINAL < 0))"};
// The same test after rounding to cents: a 'C' account with 0.004 passes kInvertidas but becomes
// 0.00 here and is left out, while 0.005 becomes 0.01 and stays.
inline constexpr QLatin1String kInvertidasCentavos{
    " AND ((B.D_C = 'C' AND CAST(A.SALDO_FINAL AS NUMERIC(14,2)) > 0)"
    " OR (B.D_C = 'D' AND CAST(A.SALDO_FINAL AS NUMERIC(14,2)) < 0))"};
// An account with no INVERTE_SALDO counts as allowed to invert. The null has to be named, because
// comparing it with 'S' would not be true and the row would vanish from the result.
inline constexpr QLatin1String kPodeInverter{
    " AND (B.INVERTE_SALDO IS NULL OR B.INVERTE_SALDO = '' OR B.INVERTE_SALDO = 'S')"};
// Never overlaps kPodeInverter: an account without a setting is picked up there and not here.
inline constexpr QLatin1String kNaoPodeInverter{" AND B.INVERTE_SALDO = 'N'"};
// The outer brackets are essential. AND binds tighter than OR, so without them rows of the later
// prefixes would come back for any month, account type and entity.
inline constexpr QLatin1String kContasRestos{
    " AND (A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE '5322%' OR A.BALCO LIKE '5327%'"
    " OR A.BALCO LIKE '6311%' OR A.BALCO LIKE '6312%' OR A.BALCO LIKE '6313%' OR A.BALCO LIKE '6321%')"};
// Credit and debit are tested separately, so a row with 100.00 on both sides counts as movement
// although its net is zero. Amounts that round to 0.00 do not count, and neither does a null.
inline constexpr QLatin1String kMovimento9535{
    " AND (A.BALCO LIKE '11%' OR A.BALCO LIKE '121%' OR A.BALCO LIKE '122%' OR A.BALCO LIKE '123%'"
    " OR A.BALCO LIKE '124%' OR A.BALCO LIKE '21%' OR A.BALCO LIKE '22%' OR A.BALCO LIKE '53%'"
    " OR A.BALCO LIKE '63%' OR A.BALCO LIKE '71%' OR A.BALCO LIKE '73%' OR A.BALCO LIKE '7912%'"
    " OR A.BALCO LIKE '792%' OR A.BALCO LIKE '81%' OR A.BALCO LIKE '83%' OR A.BALCO LIKE '8912%'"
    " OR A.BALCO LIKE '892%')"
    " AND (CAST(A.CREDI AS NUMERIC(14,2)) <> 0 OR CAST(A.DEBIT AS NUMERIC(14,2)) <> 0)"};
// Goes after all conditions on kLinhaConta. Nothing is grouped, so an account with rows in two
// entities appears twice, side by side.
inline constexpr QLatin1String kOrdemConta{" ORDER BY A.BALCO"};

// ---- sums of the month (SALDO_MES, SALDO_FINAL): value month -----------------
inline constexpr QLatin1String kSomaCredoraIni{
    "SELECT SUM(A.CREDI - A.DEBIT) SALDO_MES, SUM(A.SALDO_FINAL) SALDO_FINAL"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE B.TIPO = 'A' AND A.MES = ?"};
// Mirror of kSomaCredoraIni, with both columns reversed. A row with CREDI 30, DEBIT 100 and
// SALDO_FINAL -70 gives 70 and 70 here, and -70 and -70 there. As with the other sums, no matching
// row yields one row of nulls, not zeros.
inline constexpr QLatin1String kSomaDevedoraIni{
    "SELECT SUM(A.DEBIT - A.CREDI) SALDO_MES, SUM(A.SALDO_FINAL) * (-1) SALDO_FINAL"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE B.TIPO = 'A' AND A.MES = ?"};
// Reverses the month's movement only; the final balance keeps its stored sign. The row with CREDI
// 30, DEBIT 100 and SALDO_FINAL -70 gives 70 and -70.
inline constexpr QLatin1String kSomaDevedoraSemSinalIni{
    "SELECT SUM(A.DEBIT - A.CREDI) SALDO_MES, SUM(A.SALDO_FINAL) SALDO_FINAL"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE B.TIPO = 'A' AND A.MES = ?"};
// Account conditions of those sums.
inline constexpr QLatin1String kEquacaoAtivo{
    " AND B.GRUPO = 'P' AND (A.BALCO LIKE '1%' OR A.BALCO LIKE '3%')"};
// Shares GRUPO 'P' with kEquacaoAtivo but no account prefix, so a row can enter only one of the
// two sums.
inline constexpr QLatin1String kEquacaoPassivo{
    " AND B.GRUPO = 'P' AND (A.BALCO LIKE '2%' OR A.BALCO LIKE '4%')"};
// The row's own ISF decides, and the account's indicator is used only when ISF is null: a row
// marked otherwise stays out even if its account says 'F'.
inline constexpr QLatin1String kPassivoF{
    " AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' AND (A.BALCO LIKE '2%' OR A.BALCO LIKE '1135%')"};
// The pattern has no wildcard, so longer codes that begin with these digits remain in the sum.
inline constexpr QLatin1String kSemConta21891029500{" AND A.BALCO NOT LIKE '21891029500'"};
// The 'F' indicator is required of the 2188 accounts alone; the other prefixes count whatever
// their indicator is.
inline constexpr QLatin1String kControleLiquidacao{
    " AND ((COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' AND A.BALCO LIKE '2188%')"
    " OR A.BALCO LIKE '6221302%' OR A.BALCO LIKE '6221303%' OR A.BALCO LIKE '63120%' OR A.BALCO LIKE '63172%'"
    " OR A.BALCO LIKE '63130%' OR A.BALCO LIKE '63210%' OR A.BALCO LIKE '63270%')"};
// Takes the whole 6311 branch, which is where it differs from kAtivoFinanceiro. The 'F' test
// covers only the accounts starting with 1 or 2.
inline constexpr QLatin1String kAtivoFinanceiroMT{
    " AND ((COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' AND (A.BALCO LIKE '1%' OR A.BALCO LIKE '2%'))"
    " OR (A.BALCO LIKE '6221301%' OR A.BALCO LIKE '6311%'))"};
// Narrower on 6311 but with 631710 added: 631110000 is matched by kAtivoFinanceiroMT only,
// 631710000 by this condition only.
inline constexpr QLatin1String kAtivoFinanceiro{
    " AND ((COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' AND (A.BALCO LIKE '1%' OR A.BALCO LIKE '2%'))"
    " OR (A.BALCO LIKE '6221301%' OR A.BALCO LIKE '631100%' OR A.BALCO LIKE '631710%'))"};
inline constexpr QLatin1String kDisponibilidadeDestinacao{" AND A.BALCO LIKE '82111%'"};
// Needs exactly three account codes, bound after the month because the parameters are positional.
// The codes are compared whole, not as prefixes.
inline constexpr QLatin1String kCon43Contas{" AND A.BALCO IN (?, ?, ?)"};
inline constexpr QLatin1String kCon43Conta82114{" AND A.BALCO LIKE '82114%'"};
inline constexpr QLatin1String kBv12Contas7211{" AND A.BALCO LIKE '7211%'"};
inline constexpr QLatin1String kBv12Contas8211{" AND (A.BALCO LIKE '82114%' OR A.BALCO LIKE '82115%')"};
// Reads ISF without falling back on the account's indicator, unlike kPassivoF, so a row with a
// null ISF is left out.
inline constexpr QLatin1String kAtivoF{" AND A.BALCO LIKE '1%' AND A.ISF = 'F'"};

// ---- liquidação × obrigação: values month --------------------------------------
inline constexpr QLatin1String kAjusteLiquidacao{
    "SELECT SUM(COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0)) SALDO_FINAL FROM CONDIA_TCE A"
    " INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE B.TIPO = 'A'"
    " AND A.BALCO LIKE '2%' AND A.BALCO NOT LIKE '2188%' AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F'"
    " AND A.IE = 10 AND A.EVENTO IN ('3.R.099', '3.R.0991', '3.R.0992') AND EXTRACT(MONTH FROM A.DATAE) <= "
    "?"};
// Signs are set so that the two sides of a document cancel. A credit of 100 on a '2%' account adds
// 100, and a credit of 100 on 6221303 adds 0 - 100, giving 0; with only 80 on the control account,
// 20 remains. The month is matched exactly, whereas kAjusteLiquidacao accumulates up to it.
inline constexpr QLatin1String kEmpenhosLiquidacao{
    "SELECT A.UG, A.DATAE, A.NDOC, A.ANO_DOC, SUM(CASE WHEN (A.BALCO LIKE '2%' OR A.BALCO LIKE '1135%')"
    " THEN COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0) ELSE COALESCE(A.DEBIT, 0) - COALESCE(A.CREDI, 0) END)"
    " SALDO_FINAL FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE B.TIPO = 'A'"
    " AND (A.BALCO LIKE '6221302%' OR A.BALCO LIKE '6221303%' OR A.BALCO LIKE '6312%' OR A.BALCO LIKE "
    "'63130%'"
    " OR A.BALCO LIKE '63210%' OR ((A.BALCO LIKE '2%' OR A.BALCO LIKE '1135%') AND A.BALCO NOT LIKE '2188%'"
    " AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F')) AND A.IE = 4 AND EXTRACT(MONTH FROM A.DATAE) = "
    "?"};
// The HAVING repeats the sum of kEmpenhosLiquidacao, so a change to one copy must be made in the
// other. The numbers refer to UG, DATAE, NDOC and ANO_DOC, in that order. As the date is part of
// the group, +100 on one day and -100 on the next are reported as two rows, not cancelled.
inline constexpr QLatin1String kEmpenhosLiquidacaoFim{
    " GROUP BY 1, 2, 3, 4 HAVING CAST(SUM(CASE WHEN (A.BALCO LIKE '2%' OR A.BALCO LIKE '1135%')"
    " THEN COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0) ELSE COALESCE(A.DEBIT, 0) - COALESCE(A.CREDI, 0) END)"
    " AS NUMERIC(14,2)) <> 0 ORDER BY 1, 2, 3, 4"};

// ---- restos a pagar and revenue totals ------------------------------------------
inline constexpr QLatin1String kSaldoRestosProc{
    "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE (B.BALCO LIKE '63210000%' OR B.BALCO LIKE '632700%') AND A.MES = ?"};
// A.BALCO and B.BALCO are equal through the join, so it makes no difference which of them a prefix
// is tested on.
inline constexpr QLatin1String kSaldoRestosNaoProc{
    "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE (B.BALCO LIKE '631100%' OR A.BALCO LIKE '631200%' OR B.BALCO LIKE '631300%'"
    " OR B.BALCO LIKE '631700%') AND A.MES = ?"};
// Bound to a date, not to a month index like the balance sums around it. The result is null, not
// zero, when no such launch exists.
inline constexpr QLatin1String kZera195{
    "SELECT SUM(A.CREDI - A.DEBIT) SALDO_FINAL FROM CONDIA_TCE A WHERE A.BALCO LIKE '631300%'"
    " AND A.EVENTO = 'ZERA195' AND A.IE = 13 AND A.DATAE <= ?"};
inline constexpr QLatin1String kSaldoReceita{
    "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE (B.BALCO LIKE '6212%' OR B.BALCO LIKE '6213%') AND B.TIPO = 'A' AND A.MES = ?"};
// The argument of CALCULA_APAGAR is the first parameter, so an entity value is bound after it.
// DESDIS has the alias A so that the entity condition can name its column.
inline constexpr QLatin1String kApagarProc{
    "SELECT SUM(B.APAGAR) APAGAR FROM CALCULA_APAGAR(?) B INNER JOIN DESDIS A ON A.FICHA = B.FICHA"
    " WHERE A.RPROC = 'S'"};
// A null RPROC counts as not processed. Only 3211 accounts are taken, a limit that kApagarProc
// does not have.
inline constexpr QLatin1String kApagarNaoProc{
    "SELECT SUM(B.APAGAR) APAGAR FROM CALCULA_APAGAR(?) B INNER JOIN DESDIS A ON A.FICHA = B.FICHA"
    " WHERE (A.RPROC IS NULL OR A.RPROC = 'N') AND A.BALCO LIKE '3211%'"};
// The join to RECDIS supplies both the EXTRA test and the alias A for the entity condition. The
// bound date is included.
inline constexpr QLatin1String kReceitaContas{
    "SELECT SUM(RECEIT.VAREC) TOTAL FROM RECEIT INNER JOIN RECDIS A ON A.FICHA = RECEIT.FICHA"
    " WHERE A.EXTRA = 'N' AND RECEIT.DTLAN <= ?"};

// ---- cash against the Contas module ----------------------------------------------
inline constexpr QLatin1String kMesEncerramento{
    "SELECT FIRST 1 EXTRACT(MONTH FROM A.DATAE) AS MES FROM CONDIA_TCE A WHERE A.IE IN (33, 34)"};
// The earliest closing launch is the one meant by "the first".
inline constexpr QLatin1String kMesEncerramentoFim{" ORDER BY A.DATAE, A.SEQUENCIA"};
// There is no WHERE: an appended entity condition extends the ON clause, which for an inner join
// filters just the same. Only the launches of the one bound day are summed.
inline constexpr QLatin1String kCaixaAbertura{
    "SELECT SUM(ORDCAI.CREDI) - SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI INNER JOIN DESCON A"
    " ON A.CONTA = ORDCAI.CONTA AND ORDCAI.DTLAN = ?"};
// Accumulates by month: with 3 bound, launches of January to March are added up.
inline constexpr QLatin1String kCaixaMes{
    "SELECT SUM(ORDCAI.CREDI) - SUM(ORDCAI.DEBIT) SALDO FROM ORDCAI INNER JOIN DESCON A"
    " ON A.CONTA = ORDCAI.CONTA AND EXTRACT(MONTH FROM ORDCAI.DTLAN) <= ?"};
// The 'F' indicator must hold for every alternative, including accounts found only through
// ESPECIFIC, so the inner brackets around the ORs have to stay. The row's ISF is not consulted
// here.
inline constexpr QLatin1String kCaixaDiario{
    "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
    " WHERE B.TIPO = 'A' AND ((A.BALCO LIKE '111%' OR B.ESPECIFIC LIKE '%DOMICILIO%' OR A.BALCO LIKE '114%'"
    " OR A.BALCO LIKE '1135101%') AND B.IDENTIFICADOR_SUP_FINAN = 'F') AND A.MES = ?"};

// ---- per-empenho listings: the rows of each side, summed in code ------------------
// The diário rows up to a date, summed per document and document year
// (credit minus debit) in code: the entity's account index serves them,
// and no sort of the engine is needed.
inline constexpr QLatin1String kDiarioDocumentos{
    "SELECT A.NDOC, A.ANO_DOC, A.CREDI, A.DEBIT FROM CONDIA_TCE A WHERE A.DATAE <= ?"};
inline constexpr QLatin1String kDiarioRestosProc{" AND A.BALCO LIKE '6321%'"};
// Has no prefix in common with kDiarioRestosProc, so no launch is counted in both listings.
inline constexpr QLatin1String kDiarioRestosNaoProc{
    " AND (A.BALCO LIKE '6311%' OR A.BALCO LIKE '6312%' OR A.BALCO LIKE '6313%' OR A.BALCO LIKE '6317%')"};
inline constexpr QLatin1String kDiarioRestosTotal{
    " AND (A.BALCO LIKE '5312%' OR A.BALCO LIKE '5317%' OR A.BALCO LIKE '5322%' OR A.BALCO LIKE '5327%')"};
// The Contas module's empenhos up to a date, one row each (PKEMP is the key).
inline constexpr QLatin1String kContasEmpenhos{
    "SELECT DESPES.PKEMP, DESPES.NEMPG, DESPES.ANO_RESTO, DESPES.VADEM VALOR"
    " FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.FICHA > 0"
    " AND DESDIS.BALCO LIKE '3211%' AND DESPES.DATAE <= ?"};
inline constexpr QLatin1String kRestosProcessados{" AND DESDIS.RPROC = 'S'"};
// A null RPROC matches neither this nor kRestosProcessados, whereas kApagarNaoProc counts it as
// not processed.
inline constexpr QLatin1String kRestosNaoProcessados{" AND DESDIS.RPROC = 'N'"};

// ---- updated appropriation against the disbursement schedule: values month -------
inline constexpr QLatin1String kDotacaoAtualizada{
    "SELECT A.EMPRESA, CAST(SUM(A.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z"
    " INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EMPRESA = A.EMPRESA"
    " AND EXTRACT(MONTH FROM Z.DTLAN) <= ?), 0) AS NUMERIC(14,2)) VALOR FROM DESDIS A WHERE A.EXTRA = 'N'"};
// Groups by A.EMPRESA, the column the inner sum of DESALD is tied to, so the two must stay
// together. The month is bound first, inside the select list, and an entity value after it.
inline constexpr QLatin1String kDotacaoAtualizadaFim{" GROUP BY 1"};
// IE below 30 keeps out the closing launches, which kMesEncerramento finds under 33 and 34. The
// result is a single total without a GROUP BY, cast to cents like the appropriation, and null when
// nothing matches.
inline constexpr QLatin1String kCronograma{
    "SELECT CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2)) AS VALOR FROM CONDIA_TCE A"
    " WHERE A.BALCO LIKE '8221101%' AND EXTRACT(MONTH FROM A.DATAE) <= ? AND A.IE < 30"};

// ---- optional rules --------------------------------------------------------------
// Diário launches whose document year is not the exercise: the account list
// ("?, ?") goes between the pieces; values: accounts, year, entity.
inline constexpr QLatin1String kAnoEmpenho{"SELECT A.NDOC, A.ANO_DOC FROM CONDIA_TCE A WHERE A.BALCO IN ("};
// Closes the account list, so the year is bound after all the accounts. Launches with a null
// ANO_DOC are not returned, because null <> 2020 is not true.
inline constexpr QLatin1String kAnoEmpenhoAno{") AND A.ANO_DOC <> ?"};
// Launches are not grouped: a document with several of them comes back several times, on adjacent
// rows.
inline constexpr QLatin1String kAnoEmpenhoFim{" ORDER BY A.ANO_DOC, A.NDOC"};
// Balances per account of a month (value month).
inline constexpr QLatin1String kSaldoPorConta{
    "SELECT A.BALCO, B.TITCO, SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A"
    " INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE B.TIPO = 'A' AND A.MES = ?"};
// Judges the summed balance: 50 in one entity and -50 in another make the account disappear. The
// sum is not rounded, so a remainder of 0.004 still brings it back.
inline constexpr QLatin1String kSaldoPorContaFim{
    " GROUP BY A.BALCO, B.TITCO HAVING SUM(A.SALDO_FINAL) <> 0 ORDER BY A.BALCO"};
inline constexpr QLatin1String kEncerraveisAbertura{
    " AND (B.ENCERRA IN ('12', '13', '14') OR A.BALCO LIKE '3%' OR A.BALCO LIKE '4%' OR A.BALCO LIKE '521%'"
    " OR A.BALCO LIKE '522%' OR A.BALCO LIKE '621%' OR A.BALCO LIKE '622%' OR A.BALCO LIKE '7221%'"
    " OR A.BALCO = '780000000' OR A.BALCO = '791100000' OR A.BALCO LIKE '82114%' OR A.BALCO LIKE '822%'"
    " OR A.BALCO = '832400000' OR A.BALCO = '832500000' OR A.BALCO = '842200000' OR A.BALCO = '880000000'"
    " OR A.BALCO LIKE '8911%')"};
// Wider than kEncerraveisAbertura, which names 780000000, 791100000 and 880000000 as single
// accounts where this takes the whole branches 78, 7911 and 88. For example, 781000000 is caught
// by its prefix only here.
inline constexpr QLatin1String kEncerraveisFim{
    " AND (B.ENCERRA IN ('12', '13', '14') OR A.BALCO LIKE '3%' OR A.BALCO LIKE '4%' OR A.BALCO LIKE '521%'"
    " OR A.BALCO LIKE '522%' OR A.BALCO LIKE '621%' OR A.BALCO LIKE '622%' OR A.BALCO LIKE '7221%'"
    " OR A.BALCO LIKE '78%' OR A.BALCO LIKE '7911%' OR A.BALCO LIKE '82114%' OR A.BALCO LIKE '822%'"
    " OR A.BALCO = '832400000' OR A.BALCO = '832500000' OR A.BALCO = '842200000' OR A.BALCO LIKE '88%'"
    " OR A.BALCO LIKE '8911%')"};
// The balance test applies to single rows, before any grouping, so rows of 50 and -50 both pass
// even though they add up to zero.
inline constexpr QLatin1String kAdiantamentos{" AND A.BALCO LIKE '89431%' AND A.SALDO_FINAL <> 0"};
// Liquidations and budgetary payments against the Contas module (value month, then date).
inline constexpr QLatin1String kSaldoMes{
    "SELECT SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE A.MES = ?"};
inline constexpr QLatin1String kLiquidacoes{" AND (B.BALCO LIKE '622920103%' OR B.BALCO LIKE '622920104%')"};
// An alternative to kLiquidacoes on kSaldoMes, not an addition: no account satisfies both, so
// joining them would leave the sum null.
inline constexpr QLatin1String kLiquidacoesAte2014{" AND B.BALCO LIKE '622910300%'"};
inline constexpr QLatin1String kPagamentos{" AND (B.BALCO LIKE '8911200%' OR B.BALCO LIKE '8911900%')"};
// The cut-off is the date of the VIEWLIQ row, not that of the empenho. DESPES is joined only to
// reach DESDIS, which holds EXTRA and the entity.
inline constexpr QLatin1String kLiquidacoesContas{
    "SELECT SUM(VIEWLIQ.VADEM) TOTAL FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP"
    " INNER JOIN DESDIS A ON A.FICHA = DESPES.FICHA WHERE A.EXTRA = 'N' AND VIEWLIQ.DATAE <= ?"};
// Same path as kLiquidacoesContas, but cut off by the payment date DTPAG, the bound day included.
inline constexpr QLatin1String kPagamentosContas{
    "SELECT SUM(VIEWVAPAG.VAPAG) TOTAL FROM VIEWVAPAG INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP"
    " INNER JOIN DESDIS A ON A.FICHA = DESPES.FICHA WHERE A.EXTRA = 'N' AND VIEWVAPAG.DTPAG <= ?"};

// A statement or condition added above has to be entered in this catalogue too, or the test that
// prepares them all will not cover it.
db::SqlCatalog catalogoInconsistencias();

} // namespace voxa::trialbalance::inconsistencias::sql
