// The SQL text of the balancete contábil file, kept in one place. The entity
// condition of the run follows the statements that take one; catalogo()
// lists every statement with a representative condition, every
// conta-corrente staging table and both entity conditions of the diário
// look-up, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"
#include "layouts/monthly/TiposContaCorrente.h"

#include <QLatin1String>

namespace voxa::monthly::balancete::sql {

inline constexpr QLatin1String kExercicio{"SELECT FIRST 1 MEXER FROM CADCLI"};
inline constexpr QLatin1String kDataFinalizacao{"SELECT MIN(B.DATAE) FROM CONDIA_TCE B WHERE B.IE = 34"};
inline constexpr QLatin1String kFinalizacaoAntiga{
    "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE = 34 AND EVENTO = ?"};
inline constexpr QLatin1String kLinhasDoMes{"SELECT FIRST 1 1 FROM CONPLA_TCE_MES A WHERE A.MES = ?"};
inline constexpr QLatin1String kEntidadesSemLinhas{
    "SELECT E.EMPRESA, E.NOME FROM TABEMPRESA E"
    " WHERE (E.EMPRESA IN (SELECT EMPRESA FROM DESDIS) OR E.EMPRESA IN (SELECT EMPRESA FROM RECDIS)"
    " OR E.EMPRESA IN (SELECT EMPRESA FROM DESORC) OR E.EMPRESA IN (SELECT EMPRESA FROM RECORC)"
    " OR E.EMPRESA IN (SELECT EMPRESA FROM DESCON))"
    " AND (E.TIPO IS NULL OR E.TIPO <> 1)"
    " AND (E.DATA_EXT IS NULL OR E.DATA_EXT >= ?)"
    " AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE_MES M WHERE M.MES = ? AND M.UG = E.EMPRESA)"
    " ORDER BY E.EMPRESA"};
inline constexpr QLatin1String kTotais{"SELECT CAST(SUM(A.SALDO_INICIAL) AS NUMERIC(14,2)),"
                                       " CAST(SUM(A.CREDI) - SUM(A.DEBIT) AS NUMERIC(14,2)),"
                                       " CAST(SUM(A.SALDO_FINAL) AS NUMERIC(14,2))"
                                       " FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
                                       " WHERE A.MES = ? AND B.TIPO = 'A'"};
// Month 14: the levels above the accounts of one conta-corrente type (%1
// its staging table; the entity condition and kNiveisContaCorrenteFim
// follow). Nothing indexes the staging by account: its accounts come from
// one grouped pass over the month's rows, each account's levels then by
// the chart's key, never a search of the staging for each account of the
// chart.
inline constexpr QLatin1String kNiveisContaCorrente{
    "SELECT P.N1, P.N2, P.N3, P.N4, P.N5, P.N6, P.N7 FROM CONPLA_TCE P"
    " JOIN (SELECT S.CONTACONTABIL FROM %1 S WHERE S.MES = ? AND S.EXERC = ?"};
inline constexpr QLatin1String kNiveisContaCorrenteFim{
    " GROUP BY S.CONTACONTABIL) X ON X.CONTACONTABIL = P.BALCO"};
inline constexpr QLatin1String kSinteticasZeradas{
    "SELECT A.BALCO, A.UG FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
    " WHERE A.MES = 14 AND B.TIPO = 'S' AND A.SALDO_INICIAL = 0 AND A.CREDI = 0"
    " AND A.DEBIT = 0 AND A.SALDO_FINAL = 0"};
inline constexpr QLatin1String kOrdemSinteticas{" ORDER BY A.BALCO, A.UG"};
// A balance in the diário under an account prefix; one of the two entity
// conditions goes between the statement and kSaldoDiarioFim.
inline constexpr QLatin1String kSaldoDiario{
    "SELECT FIRST 1 1 FROM CONDIA_TCE D WHERE D.BALCO STARTING WITH ?"};
inline constexpr QLatin1String kUgDoMesmoCodigo{
    " AND D.UG IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP ="
    " (SELECT Y.CODAUDESP FROM TABEMPRESA Y WHERE Y.EMPRESA = ?))"};
inline constexpr QLatin1String kUgPropria{" AND D.UG = ?"};
inline constexpr QLatin1String kSaldoDiarioFim{
    " GROUP BY D.BALCO HAVING CAST(SUM(D.DEBIT) - SUM(D.CREDI) AS NUMERIC(14,2)) <> 0"};
inline constexpr QLatin1String kLinhas{
    "SELECT A.BALCO, COALESCE(E.CODAUDESP, 0) COD, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, B.D_C"
    " FROM CONPLA_TCE_MES A JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG"
    " WHERE A.MES = ?"};
inline constexpr QLatin1String kOrdemLinhas{" ORDER BY 1, 2, A.UG, A.ISF"};

inline db::SqlCatalog catalogo() {
    db::SqlCatalog c;
    auto add = [&](const char* nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), QString::fromLatin1(nome), texto});
    };
    // The entity condition the run appends, in its list form.
    auto escopo = [](const char* coluna) {
        return QStringLiteral(" AND %1 IN (?, ?)").arg(QLatin1String(coluna));
    };
    add("kExercicio", kExercicio);
    add("kDataFinalizacao", kDataFinalizacao + escopo("B.UG"));
    add("kFinalizacaoAntiga", kFinalizacaoAntiga);
    add("kLinhasDoMes", kLinhasDoMes + escopo("A.UG"));
    add("kEntidadesSemLinhas", kEntidadesSemLinhas);
    add("kTotais", kTotais + escopo("A.UG"));
    for (const TipoContaCorrente& t : tiposContaCorrente())
        add("kNiveisContaCorrente",
            kNiveisContaCorrente.arg(t.tabelaTexto()) + escopo("S.ENTIDADE_VOXA") + kNiveisContaCorrenteFim);
    add("kSinteticasZeradas", kSinteticasZeradas + escopo("A.UG") + kOrdemSinteticas);
    add("kSaldoDiario+kUgDoMesmoCodigo", QString(kSaldoDiario) + kUgDoMesmoCodigo + kSaldoDiarioFim);
    add("kSaldoDiario+kUgPropria", QString(kSaldoDiario) + kUgPropria + kSaldoDiarioFim);
    add("kLinhas", kLinhas + escopo("A.UG") + kOrdemLinhas);
    return c;
}

} // namespace voxa::monthly::balancete::sql
