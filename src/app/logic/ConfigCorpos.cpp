#include "app/logic/ConfigCorpos.h"
#include "app/logic/Sql.h"

#include "core/session/TDM.h"

namespace voxa::mainwin {

namespace {
QString geraAudesp(TDM& dm, int linha) {
    return dm.CdsEntidade.value(linha, QStringLiteral("GERA_AUDESP")).toString().trimmed();
}
} // namespace

QString textoMenuGeraAudesp(TDM& dm, int linha) {
    if (linha < 0 || linha >= dm.CdsEntidade.rowCount()) return {};
    dm.abrirCliente();
    const QString empresa = dm.CdsEntidade.value(linha, QStringLiteral("EMPRESA")).toString().trimmed();
    if (empresa == dm.cliente(QStringLiteral("EMPRESA"))) return {};
    return geraAudesp(dm, linha) == QLatin1String("S")
               ? QStringLiteral("Não permitir geração de Movimento Isolado do Audesp")
               : QStringLiteral("Permitir geração de Movimento Isolado do Audesp");
}

void alternarGeraAudesp(TDM& dm, int linha) {
    const QString novo =
        geraAudesp(dm, linha) == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    const db::Value empresa = dm.CdsEntidade.value(linha, QStringLiteral("EMPRESA"));
    db::Transaction tx(dm.Conexao);
    tx.execute(sql::kGeraAudesp, {novo, empresa});
    tx.commit();
    dm.CdsEntidade.open(dm.Conexao);
}

} // namespace voxa::mainwin
