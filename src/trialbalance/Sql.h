// The SQL text of the balancete calculation, kept in one place. The diário
// and month-row conditions are chosen from the fixed pieces below (or are
// the run's entity condition); catalogo() lists every statement with each
// condition that can follow it, for the test that prepares them all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>

namespace voxa::trialbalance::sql {

inline constexpr QLatin1String kExercicio{"SELECT FIRST 1 MEXER FROM CADCLI"};
inline constexpr QLatin1String kPlanoSemNiveis{"SELECT COUNT(BALCO) FROM CONPLA_TCE WHERE N1 IS NULL"};
inline constexpr QLatin1String kDataEncerramento{"SELECT MIN(B.DATAE) FROM CONDIA_TCE B WHERE B.IE = 34"};
inline constexpr QLatin1String kPlano{
    "SELECT BALCO, N1, N2, N3, N4, N5, N6, TIPO, IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE"};
// Opening and movement sums per account, UG and ISF; the diário condition
// goes before kSomasFim.
inline constexpr QLatin1String kSomas{
    "SELECT B.BALCO, B.UG, B.ISF,"
    " SUM(CASE WHEN B.DATAE <= ? AND B.IE BETWEEN ? AND ? THEN B.DEBIT ELSE 0 END),"
    " SUM(CASE WHEN B.DATAE <= ? AND B.IE BETWEEN ? AND ? THEN B.CREDI ELSE 0 END),"
    " SUM(CASE WHEN B.DATAE <= ? AND B.IE BETWEEN ? AND ? THEN 1 ELSE 0 END),"
    " SUM(CASE WHEN B.DATAE BETWEEN ? AND ? AND B.IE BETWEEN ? AND ? THEN B.DEBIT ELSE 0 END),"
    " SUM(CASE WHEN B.DATAE BETWEEN ? AND ? AND B.IE BETWEEN ? AND ? THEN B.CREDI ELSE 0 END),"
    " SUM(CASE WHEN B.DATAE BETWEEN ? AND ? AND B.IE BETWEEN ? AND ? THEN 1 ELSE 0 END)"
    " FROM CONDIA_TCE B WHERE B.DATAE <= ?"};
inline constexpr QLatin1String kSomasFim{" GROUP BY B.BALCO, B.UG, B.ISF"};
// The diário rows of every entity, and only of entities.
inline constexpr QLatin1String kDiarioDasEntidades{
    " AND B.UG <> 0 AND EXISTS (SELECT 1 FROM TABEMPRESA Z WHERE Z.EMPRESA = B.UG)"};
// The month's rows replaced; the isolated run appends its entity condition.
inline constexpr QLatin1String kRemoveMes{"DELETE FROM CONPLA_TCE_MES WHERE MES = ?"};
inline constexpr QLatin1String kUgsConjunto{" AND UG <> 0"};
inline constexpr QLatin1String kUgConsolidado{" AND UG = 0"};
inline constexpr QLatin1String kInsereMes{
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"};
// The replacement made in a caller's transaction, taken back alone after a
// conflict with another workstation.
inline constexpr QLatin1String kPontoDoCalculo{"SAVEPOINT VOXA_CALCULO"};
inline constexpr QLatin1String kLiberaCalculo{"RELEASE SAVEPOINT VOXA_CALCULO ONLY"};
inline constexpr QLatin1String kDesfazCalculo{"ROLLBACK TO SAVEPOINT VOXA_CALCULO"};
// The entities that share a court code.
inline constexpr QLatin1String kEstadoTipoBalanc{"SELECT EST, ADP_TIPOBALANC FROM CADCLI"};
inline constexpr QLatin1String kCodAudesp{"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"};
inline constexpr QLatin1String kMesmoCodigo{" IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP = ?)"};

inline db::SqlCatalog catalogo() {
    db::SqlCatalog c;
    auto add = [&](const char* nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), QString::fromLatin1(nome), texto});
    };
    // The entity condition an isolated run appends, in its list form.
    auto escopo = [](const char* coluna) {
        return QStringLiteral(" AND %1 IN (?, ?)").arg(QLatin1String(coluna));
    };
    add("kExercicio", kExercicio);
    add("kPlanoSemNiveis", kPlanoSemNiveis);
    add("kDataEncerramento", kDataEncerramento + escopo("B.UG"));
    add("kDataEncerramento+kDiarioDasEntidades", QString(kDataEncerramento) + kDiarioDasEntidades);
    add("kPlano", kPlano);
    add("kSomas", kSomas + escopo("B.UG") + kSomasFim);
    add("kSomas+kDiarioDasEntidades", QString(kSomas) + kDiarioDasEntidades + kSomasFim);
    add("kRemoveMes", kRemoveMes + escopo("UG"));
    add("kRemoveMes+kUgsConjunto", QString(kRemoveMes) + kUgsConjunto);
    add("kRemoveMes+kUgConsolidado", QString(kRemoveMes) + kUgConsolidado);
    add("kInsereMes", kInsereMes);
    add("kEstadoTipoBalanc", kEstadoTipoBalanc);
    add("kCodAudesp", kCodAudesp);
    add("kMesmoCodigo", QStringLiteral("SELECT 1 FROM CONDIA_TCE B WHERE 1 = 1 AND B.UG") + kMesmoCodigo);
    return c;
}

} // namespace voxa::trialbalance::sql
