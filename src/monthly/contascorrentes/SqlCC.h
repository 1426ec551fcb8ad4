// The SQL of the contas-correntes file: the driver's fixed statements here,
// the statements of each type built from its description (MotorCC.h).
#pragma once

#include "core/db/SqlCatalog.h"

#include <QString>

namespace voxa::monthly::contascorrentes::sql {

inline const QString TravaEntidade = QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?");
// + the entity condition and the order.
inline const QString DatasEncerramento =
    QStringLiteral("SELECT DISTINCT DATAE FROM CONDIA_TCE WHERE IE = 34");
// + the entity condition.
inline const QString CorrigeVinculo001 = QStringLiteral(
    "UPDATE CONDIA_TCE SET VINGRUPO = '110', VINCODIGO = '000' WHERE VINGRUPO = '001' AND VINCODIGO = '001'");
inline const QString FonteNumeroUm = QStringLiteral("SELECT FONGRUPO FROM FONGRUPO ORDER BY FONGRUPO");
// + the entity condition.
inline const QString CorrigeFonte =
    QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO = ? WHERE (FONGRUPO IS NULL OR FONGRUPO NOT IN (SELECT "
                   "F.FONGRUPO FROM FONGRUPO F))");
inline const QString Configuracao = QStringLiteral("SELECT FIRST 1 SEMXML, CONVERSAO_DIARIO, VINC_AUDESP, "
                                                   "VINC_CRODES_AUDESP, VINC_PREVRECORC_AUDESP FROM CADCLI");
inline const QString LimpaSemXml = QStringLiteral("UPDATE CADCLI SET SEMXML = NULL");
// The normal nature of every account and whether its balance may be inverted.
inline const QString NaturezasContas = QStringLiteral("SELECT BALCO, D_C, INVERTE_SALDO FROM CONPLA_TCE");

// The revenue codes of the diário (intra-budget codes, starting with 9,
// left out); + the entity condition.
inline const QString CodigosReceita = QStringLiteral(
    "SELECT DISTINCT CODRE, BALCO FROM CONDIA_TCE WHERE CODRE NOT LIKE '9%' AND CODRE IS NOT NULL");
// The cross-checks; + the entity condition.
inline const QString ReceitaContas =
    QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                   "WHERE RECEIT.DTLAN <= ? AND RECEIT.EXTRA = 'N'");
// The diário sides read the entity's rows of the accounts through the
// (UG, BALCO, DATAE) index: the date and launch type are compared as
// expressions, so that the optimizer does not add the date or launch-type
// index, which spans every account.
inline const QString ReceitaDiario =
    QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) FROM CONDIA_TCE WHERE DATAE + 0 <= ? "
                   "AND (BALCO LIKE '6212%' OR BALCO LIKE '6213%') AND IE + 0 <= 32");
inline const QString DespesaContas =
    QStringLiteral("SELECT SUM(DESPES.VADEM) FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                   "WHERE DESPES.DATAE >= ? AND DESPES.DATAE <= ? AND DESPES.EXTRA = 'N' AND DESPES.TPEM IN "
                   "('OR', 'GL', 'ES', 'AD') "
                   "AND DESPES.VADEM > 0 AND (DESPES.REFORCO <> 'S' OR DESPES.REFORCO IS NULL)");
inline const QString DespesaDiario =
    QStringLiteral("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE WHERE DATAE + 0 >= ? AND DATAE + 0 <= ? "
                   "AND BALCO LIKE '522920101%' AND IE + 0 < 32");

// Every statement, those of the built types included.
db::SqlCatalog catalogo();

} // namespace voxa::monthly::contascorrentes::sql
