// The SQL text of the ledger print, the report signatures and the stored
// report layouts, kept in one place. The ledger's conditions are chosen from
// the fixed pieces below (alias A for the diário, B for the chart); every
// value is bound. catalogoRazao() lists every statement with each condition
// that can follow it, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::trialbalance::razao::sql {

// ---- the ledger -----------------------------------------------------------
// The launch types found in the diário (ordered so the list reads the same
// every time).
inline constexpr QLatin1String kTiposLancamento{"SELECT DISTINCT IE FROM CONDIA_TCE ORDER BY IE"};

// The balance before the period per account and ISF; the conditions follow.
inline constexpr QLatin1String kSaldoAnterior{
    "SELECT A.BALCO, COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN, '-') AS ISF,"
    " SUM(A.DEBIT) - SUM(A.CREDI) AS SALDO_ANTERIOR"
    " FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE A.BALCO IS NOT NULL"};
inline constexpr QLatin1String kSaldoAnteriorFim{" GROUP BY 1, 2 ORDER BY 1, 2"};

// The period's lines; the conditions follow. Ordered by account, ISF,
// entity and date, then by the launch's number so equal dates keep one order.
inline constexpr QLatin1String kLinhas{
    "SELECT A.BALCO, COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN, '-') AS ISF, A.UG, A.DATAE,"
    " B.D_C AS TIPO, B.TITCO, A.DISCRI, A.DEBIT, A.CREDI"
    " FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE A.BALCO IS NOT NULL"};
inline constexpr QLatin1String kLinhasFim{" ORDER BY 1, 2, 3, 4, A.SEQUENCIA"};

// Conditions (leading " AND ").
inline constexpr QLatin1String kIeAbaixo{" AND A.IE < ?"};
inline constexpr QLatin1String kIeAte{" AND A.IE <= ?"};
// The ticked launch types: " AND (A.IE = ? OR A.IE = ? OR A.IE IS NULL)".
inline constexpr QLatin1String kIeIgual{"A.IE = ?"};
inline constexpr QLatin1String kIeNulo{"A.IE IS NULL"};
inline constexpr QLatin1String kUgIgual{" AND A.UG = ?"};
// The group's entities: " AND A.UG IN (?, ?, ...)".
inline constexpr QLatin1String kUgNaLista{" AND A.UG IN ("};
// The account box holds digits only, so "starts with" is the prefix match
// (and the account index serves it).
inline constexpr QLatin1String kContaIniciando{" AND A.BALCO STARTING WITH CAST(? AS VARCHAR(40))"};
inline constexpr QLatin1String kDataAntes{" AND A.DATAE < ?"};
inline constexpr QLatin1String kDataAPartir{" AND A.DATAE >= ?"};
inline constexpr QLatin1String kDataAte{" AND A.DATAE <= ?"};
// The same date conditions when an account is chosen: its lines are few and
// found by the account index, which a range of dates over the whole diário
// would only slow down ("+ 0" keeps the date index out of the plan).
inline constexpr QLatin1String kDataAntesConta{" AND A.DATAE + 0 < ?"};
inline constexpr QLatin1String kDataAPartirConta{" AND A.DATAE + 0 >= ?"};
inline constexpr QLatin1String kDataAteConta{" AND A.DATAE + 0 <= ?"};
inline constexpr QLatin1String kVinGrupo{" AND A.VINGRUPO LIKE CAST(? AS VARCHAR(40))"};
inline constexpr QLatin1String kVinCodigo{" AND A.VINCODIGO LIKE CAST(? AS VARCHAR(40))"};
// The bank account as typed, or its court number with or without check digit.
// Typed texts are cast wider than their columns so that a longer text simply
// matches nothing.
inline constexpr QLatin1String kContaBancaria{" AND ((A.CONTA = CAST(? AS VARCHAR(40))))"};
inline constexpr QLatin1String kContaBancariaXml{
    " AND ((A.CONTA = CAST(? AS VARCHAR(40))) OR (A.CONTA_XML = CAST(? AS VARCHAR(40))))"};
inline constexpr QLatin1String kContaBancariaXmlDv{
    " AND ((A.CONTA = CAST(? AS VARCHAR(40))) OR (A.CONTA_XML = CAST(? AS VARCHAR(40))"
    " AND A.DVCONTA_XML = CAST(? AS VARCHAR(40))))"};
inline constexpr QLatin1String kIsf{
    " AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN, '-') = CAST(? AS VARCHAR(10))"};

// The bank account's court numbers.
inline constexpr QLatin1String kDescon{
    "SELECT CONTA_XML, DV_CONTA_XML, CONTAC FROM DESCON WHERE CONTA = CAST(? AS VARCHAR(40))"};

// ---- the ledger window's boxes -----------------------------------------------
inline constexpr QLatin1String kConta{
    "SELECT BALCO, TIPO, TITCO FROM CONPLA_TCE WHERE BALCO = CAST(? AS VARCHAR(40))"};
// The first match by code (ordered so the name shown is always the same).
inline constexpr QLatin1String kVinculoGrupo{
    "SELECT FIRST 1 VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO LIKE CAST(? AS VARCHAR(40)) ORDER BY VINGRUPO"};
inline constexpr QLatin1String kVinculoCodigo{
    "SELECT FIRST 1 VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO LIKE CAST(? AS VARCHAR(40))"
    " AND VINCODIGO LIKE CAST(? AS VARCHAR(40))"
    " ORDER BY VINGRUPO, VINCODIGO"};
inline constexpr QLatin1String kNomeEntidade{"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kDescricaoGrupo{"SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?"};
inline constexpr QLatin1String kExercicio{"SELECT FIRST 1 MEXER FROM CADCLI"};

// ---- signatures -------------------------------------------------------------
inline constexpr QLatin1String kEntidades{"SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"};
inline constexpr QLatin1String kPapeis{
    "SELECT NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, NOME_CONT, CARGO_CONTADOR, CPF_CONT,"
    " NOME_TESOU, CARGO_TESOU, CPF_TESOU, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA,"
    " NOME_FINAN, CARGO_FINAN, CPF_FINAN FROM TABEMPRESA WHERE EMPRESA = ?"};
// The stored record read again under a lock, so two confirmations one after
// the other each keep the other's entities.
inline constexpr QLatin1String kAssinaturasTravadas{
    "SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = ? WITH LOCK"};
inline constexpr QLatin1String kGravaAssinaturas{
    "UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?) MATCHING (NOMEARQUIVO)"};

// ---- stored layouts and the footer stamp -------------------------------------
inline constexpr QLatin1String kLayouts{
    "SELECT PASTA, CODIGO, NOME, TAMANHO, TIPO, MODIFICADO, EXCLUIDO, LAYOUT, FORMULARIO, PADRAO,"
    " COMPONENTE FROM RB_RELATORIOS WHERE PASTA = ? AND FORMULARIO = ? AND COMPONENTE = ? AND PADRAO = ?"
    " ORDER BY NOME, CODIGO"};
// The latest script when the table holds several rows.
inline constexpr QLatin1String kVersaoScript{"SELECT MAX(NROSCRIPT) FROM VERSAO"};
inline constexpr QLatin1String kDataHoraRel{"SELECT FIRST 1 DATAHORAREL FROM CADCLI"};

inline db::SqlCatalog catalogoRazao() {
    db::SqlCatalog c;
    const auto add = [&c](const char* nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), QString::fromLatin1(nome), texto});
    };
    const QString todas = QString(kIeAbaixo) + kIeAte + QStringLiteral(" AND (") + kIeIgual +
                          QStringLiteral(" OR ") + kIeNulo + QStringLiteral(")") + kUgIgual + kUgNaLista +
                          QStringLiteral("?, ?)") + kContaIniciando + kDataAntes + kDataAPartir + kDataAte +
                          kDataAntesConta + kDataAPartirConta + kDataAteConta + kVinGrupo + kVinCodigo + kIsf;
    add("kTiposLancamento", kTiposLancamento);
    add("kSaldoAnterior", kSaldoAnterior + todas + kContaBancariaXmlDv + kSaldoAnteriorFim);
    add("kLinhas", kLinhas + todas + kContaBancaria + kLinhasFim);
    add("kLinhas+kContaBancariaXml", kLinhas + QString(kContaBancariaXml) + kLinhasFim);
    add("kDescon", kDescon);
    add("kConta", kConta);
    add("kVinculoGrupo", kVinculoGrupo);
    add("kVinculoCodigo", kVinculoCodigo);
    add("kNomeEntidade", kNomeEntidade);
    add("kDescricaoGrupo", kDescricaoGrupo);
    add("kExercicio", kExercicio);
    add("kEntidades", kEntidades);
    add("kPapeis", kPapeis);
    add("kAssinaturasTravadas", kAssinaturasTravadas);
    add("kGravaAssinaturas", kGravaAssinaturas);
    add("kLayouts", kLayouts);
    add("kVersaoScript", kVersaoScript);
    add("kDataHoraRel", kDataHoraRel);
    return c;
}

} // namespace voxa::trialbalance::razao::sql
