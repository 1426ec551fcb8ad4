// The SQL text of the bank-reconciliation file, kept in one place. Texts
// that end in an entity condition take " AND D.EMPRESA IN (?, ...)" from the
// run's scope; catalogo() lists every statement with a one-entity condition
// for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QString>

namespace voxa::monthly::conciliacao::sql {

// Accounts of the scope (D) that are reconciled: never those of BALCO 3111.
inline constexpr QLatin1String kContaConciliavel{"(D.BALCO IS NULL OR D.BALCO NOT STARTING WITH '3111')"};

// Whether an account of the scope was already sent for the month.
// Parameter: month; then the entity condition.
QString contasEnviadas(const QString& condicao);
// The accounts the balance procedure reconciles at the date that are chosen
// for the month, in account order. Parameters: date, month; then the condition.
QString contasDoMes(const QString& condicao);
// The account's bank (group 0) and book (group 5) balances at the date.
// Parameters: date, account.
inline constexpr QLatin1String kSaldos{
    "SELECT CAST(SUM(CASE WHEN P.GRUPO = 0 THEN P.SALDO ELSE 0 END) AS NUMERIC(14,2)),"
    " CAST(SUM(CASE WHEN P.GRUPO = 5 THEN P.SALDO ELSE 0 END) AS NUMERIC(14,2))"
    " FROM CONCILIA(?) P WHERE P.CONTA = ?"};
// The account in DESCON. Parameter: account.
inline constexpr QLatin1String kConta{"SELECT CONTA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, "
                                      "DVAGENCIA_XML FROM DESCON WHERE CONTA = ?"};
// The pending items of the account at the date, one per kind, date,
// document, name, payment order and transfer, in that order.
// Parameters: date, account.
inline constexpr QLatin1String kItens{
    "SELECT C.GRUPO, C.DTLAN, C.CHEQN, C.NOME, C.NOMEGRUPO, COALESCE(C.ORDPG, 0), COALESCE(C.NTRANSF, 0),"
    " F.INSMF, P.ORDPGSEQ, T.CONTAORIGEM, O.CONTA_XML, T.CONTADESTINO, X.CONTA_XML,"
    " SUM(CAST(COALESCE(C.CREDI, 0) AS NUMERIC(18,2))), SUM(CAST(COALESCE(C.DEBIT, 0) AS NUMERIC(18,2)))"
    " FROM CONCILIA_AUDESP(?) C"
    " LEFT JOIN ORDPAG P ON P.ORDPG = C.ORDPG LEFT JOIN DESFOR F ON F.CODIF = P.CODIF"
    " LEFT JOIN TRANSFERENCIA T ON T.NTRANSF = C.NTRANSF"
    " LEFT JOIN DESCON O ON O.CONTA = T.CONTAORIGEM LEFT JOIN DESCON X ON X.CONTA = T.CONTADESTINO"
    " WHERE C.CONTA = ? AND C.GRUPO NOT IN (0, 5)"
    " GROUP BY C.GRUPO, C.DTLAN, C.CHEQN, C.NOME, C.NOMEGRUPO, C.ORDPG, C.NTRANSF, F.INSMF, P.ORDPGSEQ,"
    " T.CONTAORIGEM, O.CONTA_XML, T.CONTADESTINO, X.CONTA_XML"
    " ORDER BY C.GRUPO, C.DTLAN, C.CHEQN, C.NOME, C.ORDPG, C.NTRANSF"};
// Staging of one account, year and month. Parameters: account, year, month.
inline constexpr QLatin1String kApagaItens{
    "DELETE FROM ADP_CONCILIAMOV WHERE CONTA_VOXA = ? AND EXERC = ? AND MES = ?"};
inline constexpr QLatin1String kApagaConta{
    "DELETE FROM ADP_CONCILIA WHERE CONTA_VOXA = ? AND EXERC = ? AND MES = ?"};
inline constexpr QLatin1String kInsereConta{
    "INSERT INTO ADP_CONCILIA (CONTA_VOXA, EXERC, MES, BANCO, CONTA_XML, DV_CONTA_XML, AGENCIA_XML,"
    " DV_AGENCIA_XML, SALDO_BANCO, SALDO_CONTABIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
inline constexpr QLatin1String kInsereItem{
    "INSERT INTO ADP_CONCILIAMOV (CODMOV, CONTA_VOXA, EXERC, MES, TIPO_TAG, HISTORICO, DATA, VALOR)"
    " VALUES (0, ?, ?, ?, ?, ?, ?, ?)"};
// One account's staged rows as kInsereConta and kInsereItem take them
// back. Parameters: account, year, month.
inline constexpr QLatin1String kCopiaConta{
    "SELECT CONTA_VOXA, EXERC, MES, BANCO, CONTA_XML, DV_CONTA_XML, AGENCIA_XML, DV_AGENCIA_XML, SALDO_BANCO,"
    " SALDO_CONTABIL FROM ADP_CONCILIA WHERE CONTA_VOXA = ? AND EXERC = ? AND MES = ?"};
inline constexpr QLatin1String kCopiaItens{
    "SELECT CONTA_VOXA, EXERC, MES, TIPO_TAG, HISTORICO, DATA, VALOR FROM ADP_CONCILIAMOV"
    " WHERE CONTA_VOXA = ? AND EXERC = ? AND MES = ? ORDER BY CODMOV"};
// The staged accounts of the year and month that are chosen for it.
// Parameters: year, month; then the condition.
QString contasStaged(const QString& condicao);
// The staged items of an account. Parameters: account, year, month.
inline constexpr QLatin1String kItensStaged{
    "SELECT TIPO_TAG, DATA, HISTORICO, VALOR FROM ADP_CONCILIAMOV"
    " WHERE CONTA_VOXA = ? AND EXERC = ? AND MES = ? ORDER BY TIPO_TAG, DATA, HISTORICO, CODMOV"};
// Marking an account sent and locking it. Parameters: account, month / date, account.
inline constexpr QLatin1String kMarcaEnviada{
    "UPDATE DESCON_CONCILIA SET SIT = 'E' WHERE CONTA = ? AND MES = ?"};
inline constexpr QLatin1String kTrava{"UPDATE DESCON SET TRAVA_CONCILIA = ? WHERE CONTA = ?"};

// ---- The reconciled-accounts window --------------------------------------
// The settings row: exercise, grouping and its entity.
inline constexpr QLatin1String kCliente{"SELECT FIRST 1 MEXER, ADP_TIPOBALANC, EMPRESA FROM CADCLI"};
// The available (escolhidas false) or chosen list of an entity and month.
// Parameters, in order: the month three times when comMovimento; the
// entity; the settings row's entity when exigeE; then for the available
// list the month's last day twice, for both lists the month "MM".
QString listaContas(bool escolhidas, bool agrupa, bool exigeE, bool comMovimento);
// The previous-month rule. Parameters: account, previous month "MM",
// DTINICIO, account, month number.
inline constexpr QLatin1String kPodeAdicionar{
    "SELECT FIRST 1 1 FROM DESCON D WHERE D.CONTA = ? AND ("
    "EXISTS (SELECT 1 FROM DESCON_CONCILIA C WHERE C.CONTA = D.CONTA AND C.MES = ? AND C.SIT = 'E')"
    " OR D.DTLAN >= ?"
    " OR (CAST(COALESCE(D.SALDOINICIAL, 0) AS NUMERIC(14,2)) = 0 AND CAST(COALESCE(D.SALDOBANCO, 0) AS "
    "NUMERIC(14,2)) = 0"
    " AND NOT EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = ? AND EXTRACT(MONTH FROM O.DTLAN) < ?"
    " AND (CAST(COALESCE(O.DEBIT, 0) AS NUMERIC(14,2)) <> 0 OR CAST(COALESCE(O.CREDI, 0) AS NUMERIC(14,2)) "
    "<> 0))))"};
// Parameters: account, month.
inline constexpr QLatin1String kEscolhe{"INSERT INTO DESCON_CONCILIA (CONTA, MES, SIT) VALUES (?, ?, 'S')"};
inline constexpr QLatin1String kRetira{
    "DELETE FROM DESCON_CONCILIA WHERE CONTA = ? AND MES = ? AND SIT = 'S'"};
// A later month already sent. Parameters: account, month.
inline constexpr QLatin1String kEnviadaDepois{
    "SELECT FIRST 1 1 FROM DESCON_CONCILIA WHERE CONTA = ? AND MES > ? AND SIT = 'E'"};
inline constexpr QLatin1String kVoltaEscolhida{
    "UPDATE DESCON_CONCILIA SET SIT = 'S' WHERE CONTA = ? AND MES = ?"};

db::SqlCatalog catalogo();

} // namespace voxa::monthly::conciliacao::sql
