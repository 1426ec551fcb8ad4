// The SQL text of the trial-balance window, its grid, its lookups and the
// synthetic-account report, kept in one place. Entity conditions are chosen
// from the fixed pieces below; every value is bound. catalogoTela() lists
// every statement with each condition that can follow it, for the test that
// prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::trialbalance::sql {

// ---- settings row, entities and groups ------------------------------------
inline constexpr QLatin1String kCliente{
    "SELECT FIRST 1 EST, ADP_TIPOBALANC, EMPRESA, TRAVA, MEXER FROM CADCLI"};
inline constexpr QLatin1String kNomeEntidade{"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kEntidadeRecalculo{
    "SELECT GERA_AUDESP, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kDescricaoGrupo{"SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?"};
inline constexpr QLatin1String kEntidadesDoGrupo{
    "SELECT R.EMPRESA FROM TABEMPREL R INNER JOIN TABEMPGRUPO G ON G.GRUPO = R.GRUPO WHERE R.GRUPO = ? "
    "ORDER BY R.EMPRESA"};
inline constexpr QLatin1String kGrupos{"SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO ORDER BY GRUPO"};

// ---- entity conditions on the alias A (leading " AND ") -------------------
inline constexpr QLatin1String kUgIgual{" AND A.UG = ?"};
inline constexpr QLatin1String kUgDoCodigo{
    " AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.EMPRESA = A.UG AND Z.CODAUDESP = ?)"};
// The group condition lists its entities: " AND A.UG IN (?, ?, ...)".
inline constexpr QLatin1String kUgNaLista{" AND A.UG IN ("};

// ---- the view -------------------------------------------------------------
// Each entity's stored rows, then their sums under UG 0 computed here; the
// stored UG 0 rows are never read. The group condition follows each
// kLinhasConjunto* piece. Values: month, group, month, group.
inline constexpr QLatin1String kLinhasConjunto1{
    "SELECT A.MES, A.UG, A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL,"
    " B.GRUPO, B.TIPO, B.D_C, B.TITCO, B.ESPECIFIC, COALESCE(A.ISF, '-') AS ISF"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE A.MES = ? AND A.UG <> 0"};
inline constexpr QLatin1String kLinhasConjunto2{
    " UNION ALL SELECT A.MES, CAST(0 AS INTEGER), A.BALCO, SUM(A.SALDO_INICIAL), SUM(A.CREDI),"
    " SUM(A.DEBIT), SUM(A.SALDO_FINAL), B.GRUPO, B.TIPO, B.D_C, B.TITCO, B.ESPECIFIC, COALESCE(A.ISF, '-') "
    "AS ISF"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO"
    " WHERE A.MES = ? AND A.UG <> 0"};
inline constexpr QLatin1String kLinhasConjuntoFim{
    " GROUP BY A.MES, A.BALCO, B.GRUPO, B.TIPO, B.D_C, B.TITCO, B.ESPECIFIC, COALESCE(A.ISF, '-')"
    " ORDER BY 3, 2, 13"};
// The isolated package: the entity condition follows.
inline constexpr QLatin1String kLinhasIsolado{
    "SELECT A.MES, A.UG, A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL,"
    " B.GRUPO, B.TIPO, B.D_C, B.TITCO, B.ESPECIFIC, COALESCE(A.ISF, '-') AS ISF"
    " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE A.MES = ?"};
inline constexpr QLatin1String kLinhasIsoladoFim{" ORDER BY A.BALCO, A.UG, 13"};
// Whether the scope has rows of a month; the entity condition follows.
inline constexpr QLatin1String kTemMes{"SELECT COUNT(*) FROM CONPLA_TCE_MES A WHERE A.MES = ?"};
// The entities' names, for the legend of a joint or consolidated view.
inline constexpr QLatin1String kNomesEntidades{"SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"};

// ---- recalculation and ledger ---------------------------------------------
// Launches whose account is missing from the chart; the entity condition
// goes before kSemContaFim.
inline constexpr QLatin1String kSemConta{
    "SELECT A.BALCO, A.SEQUENCIA, A.UG, A.DISCRI FROM CONDIA_TCE A"
    " LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO WHERE B.BALCO IS NULL"};
inline constexpr QLatin1String kSemContaFim{" ORDER BY A.UG, A.SEQUENCIA"};
// The earliest closing launch of a range of types; the entity condition follows.
inline constexpr QLatin1String kPrimeiroEncerramento{
    "SELECT MIN(A.DATAE) FROM CONDIA_TCE A WHERE A.IE BETWEEN ? AND ?"};
// Every entity, and only entities.
inline constexpr QLatin1String kUgEntidade{
    " AND A.UG <> 0 AND EXISTS (SELECT 1 FROM TABEMPRESA Z WHERE Z.EMPRESA = A.UG)"};

// ---- the synthetic-account report -----------------------------------------
inline constexpr QLatin1String kLancamentosTitulo{
    "SELECT A.SEQUENCIA, A.UG, A.BALCO, A.DISCRI, A.DATAE, A.DEBIT, A.CREDI FROM CONDIA_TCE A"
    " INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO WHERE B.TIPO = 'S'"
    " ORDER BY A.DATAE, A.UG, A.SEQUENCIA"};

// ---- the account lookup ---------------------------------------------------
// The accounts; a condition (" WHERE ...") goes before kContasFim.
inline constexpr QLatin1String kContas{
    "SELECT BALCO, TIPO, TITCO, D_C, GRUPO, ESPECIFIC, USUARIO, FUNCAO FROM CONPLA_TCE"};
inline constexpr QLatin1String kContasFim{" ORDER BY BALCO"};
inline constexpr QLatin1String kPorCodigo{" WHERE BALCO LIKE CAST(? AS VARCHAR(8191))"};
inline constexpr QLatin1String kComSistema{" AND (GRUPO IS NULL OR GRUPO = '' OR GRUPO = ?)"};
inline constexpr QLatin1String kPorSistema{" WHERE (GRUPO IS NULL OR GRUPO = '' OR GRUPO = ?)"};
inline constexpr QLatin1String kComEspecific{" AND ESPECIFIC = ?"};
inline constexpr QLatin1String kSistemas{"SELECT DISTINCT GRUPO FROM CONPLA_TCE WHERE GRUPO IS NOT NULL"};
// Each account's diário balance, debit-positive, of one entity (kSaldosUg) or all.
inline constexpr QLatin1String kSaldos{
    "SELECT BALCO, CAST(COALESCE(SUM(DEBIT), 0) - COALESCE(SUM(CREDI), 0) AS NUMERIC(14,2)) FROM CONDIA_TCE"};
inline constexpr QLatin1String kSaldosUg{" WHERE UG = ?"};
inline constexpr QLatin1String kSaldosFim{" GROUP BY 1"};
// The conta-corrente kinds, from the PCASP database.
inline constexpr QLatin1String kTiposContaCorrente{
    "SELECT DISTINCT PLANO_TCE.ESPECIFIC FROM GRUPO INNER JOIN PLANO_TCE ON PLANO_TCE.CONTA = GRUPO.CONTA"
    " WHERE PLANO_TCE.ESPECIFIC IS NOT NULL"};

inline db::SqlCatalog catalogoTela() {
    db::SqlCatalog c;
    auto add = [&](const char* nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), QString::fromLatin1(nome), texto});
    };
    const QString lista = QString(kUgNaLista) + QStringLiteral("?, ?)");
    add("kCliente", kCliente);
    add("kNomeEntidade", kNomeEntidade);
    add("kEntidadeRecalculo", kEntidadeRecalculo);
    add("kDescricaoGrupo", kDescricaoGrupo);
    add("kEntidadesDoGrupo", kEntidadesDoGrupo);
    add("kGrupos", kGrupos);
    add("kLinhasConjunto", QString(kLinhasConjunto1) + kLinhasConjunto2 + kLinhasConjuntoFim);
    add("kLinhasConjunto+lista", kLinhasConjunto1 + lista + kLinhasConjunto2 + lista + kLinhasConjuntoFim);
    add("kLinhasIsolado+kUgIgual", QString(kLinhasIsolado) + kUgIgual + kLinhasIsoladoFim);
    add("kLinhasIsolado+kUgDoCodigo", QString(kLinhasIsolado) + kUgDoCodigo + kLinhasIsoladoFim);
    add("kTemMes+kUgIgual", QString(kTemMes) + kUgIgual);
    add("kNomesEntidades", kNomesEntidades);
    add("kSemConta+kUgDoCodigo", QString(kSemConta) + kUgDoCodigo + kSemContaFim);
    add("kPrimeiroEncerramento+kUgEntidade", QString(kPrimeiroEncerramento) + kUgEntidade);
    add("kPrimeiroEncerramento+lista", kPrimeiroEncerramento + lista);
    add("kLancamentosTitulo", kLancamentosTitulo);
    add("kContas", QString(kContas) + kContasFim);
    add("kContas+kPorCodigo", QString(kContas) + kPorCodigo + kContasFim);
    add("kContas+nome",
        kContas + QStringLiteral(" WHERE (Upper(TITCO) like ?)") + kComSistema + kComEspecific + kContasFim);
    add("kContas+kPorSistema", QString(kContas) + kPorSistema + kContasFim);
    add("kSistemas", kSistemas);
    add("kSaldos", QString(kSaldos) + kSaldosFim);
    add("kSaldos+kSaldosUg", QString(kSaldos) + kSaldosUg + kSaldosFim);
    c.push_back({QStringLiteral("pcasp"), QStringLiteral("kTiposContaCorrente"), kTiposContaCorrente});
    return c;
}

} // namespace voxa::trialbalance::sql
