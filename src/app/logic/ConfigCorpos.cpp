/*
 * Words the entity grid's pop-up and flips the entity's stored "S"/"N" switch. Both paths read the
 * switch through one trimming helper, so the text offered and the change made agree on what counts
 * as on. The flip is committed before the data set is opened again.
 */
#include "app/logic/ConfigCorpos.h"
#include "app/logic/Sql.h"

#include "core/db/Execucao.h"
#include "core/session/TDM.h"

namespace voxa::mainwin {

namespace {
QString geraAudesp(const DataSet& entidades, int linha) {
    return entidades.value(linha, QStringLiteral("GERA_AUDESP")).toString().trimmed();
}
} // namespace

QString textoMenuGeraAudesp(const TDM& dm, int linha) {
    if (linha < 0 || linha >= dm.CdsEntidade.rowCount()) return {};
    const QString empresa = dm.CdsEntidade.value(linha, QStringLiteral("EMPRESA")).toString().trimmed();
    if (empresa == dm.cliente(QStringLiteral("EMPRESA"))) return {};
    return geraAudesp(dm.CdsEntidade, linha) == QLatin1String("S")
               ? QStringLiteral("Não permitir geração de Movimento Isolado do Audesp")
               : QStringLiteral("Permitir geração de Movimento Isolado do Audesp");
}

void alternarGeraAudesp(db::Connection& con, DataSet& entidades, int linha) {
    // Whatever is not "S" counts as off, so a blank value becomes "S".
    const QString novo =
        geraAudesp(entidades, linha) == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    // Passed on as read, untrimmed, for the WHERE.
    const db::Value empresa = entidades.value(linha, QStringLiteral("EMPRESA"));
    db::Transaction tx(con);
    tx.execute(sql::kGeraAudesp, {novo, empresa});
    tx.commit();
    // The change stands; the entities are read again for the window.
    db::Execucao::concluiTrabalho();
    entidades.open(con);
}

} // namespace voxa::mainwin
