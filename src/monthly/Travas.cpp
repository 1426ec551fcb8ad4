// The settings row's own locks: lifting and restoring CADCLI.TRAVA and
// CADCLI.TRAVADIARIO, and moving the diário lock of the settings row after a
// delivered month. Lock dates travel as "DD/MM/YYYY" text in the X arguments.
#include "monthly/DmMensais.h"

#include "core/writer/Numeros.h"
#include "monthly/Interno.h"
#include "monthly/Sql.h"

namespace voxa::monthly {

namespace {

const QString kFormatoTrava = QStringLiteral("dd/MM/yyyy");

// The lock column of CADCLI; fixed names only.
QLatin1String coluna(bool diario) {
    return sql::kColunasTravaCliente[diario ? 0 : 1];
}

QDate dataDaTrava(const QString& X) {
    const QString t = X.trimmed();
    QDate d = QDate::fromString(t, kFormatoTrava);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    return d;
}

} // namespace

void TdmMensais::TIRA_TRAVA(QString& X) {
    tiraTrava(false, X);
}

void TdmMensais::TIRA_TRAVADIARIO(QString& X) {
    tiraTrava(true, X);
}

void TdmMensais::POE_TRAVA(QString& X) {
    poeTrava(false, X);
}

void TdmMensais::POE_TRAVADIARIO(QString& X) {
    poeTrava(true, X);
}

void TdmMensais::tiraTrava(bool diario, QString& X) {
    db::Transaction tx(conexao());
    const db::Value v = tx.scalar(sql::kLeTravaCliente.arg(coluna(diario)));
    X = v.isNull() ? QString() : v.toDate().toString(kFormatoTrava);
    if (!v.isNull()) tx.execute(sql::kLiberaTravaCliente.arg(coluna(diario)));
    tx.commit();
}

void TdmMensais::poeTrava(bool diario, QString& X) {
    if (X.trimmed().isEmpty()) return;
    const QDate d = dataDaTrava(X);
    if (!d.isValid()) {
        // Never store a lock that is not a date.
        adicionaLinhaMemo(QStringLiteral("ERRO: Data de trava inválida: \"") + X.trimmed() +
                          QStringLiteral("\"."));
        return;
    }
    db::Transaction tx(conexao());
    tx.execute(sql::kPoeTravaCliente.arg(coluna(diario)), {d});
    tx.commit();
}

void TdmMensais::TRAVA_DIARIO() {
    const int m = temContexto() ? contexto().mes : mes();
    if (m < 1 || m > 13) return; // month 14 moves nothing
    db::Transaction tx(conexao());
    QDate L;
    int ano = 0;
    {
        db::Statement st(tx, sql::kTravaDiarioCliente);
        auto rs = st.query();
        if (!rs.next()) return;
        ano = rs.toString(0).trimmed().toInt();
        if (!rs.isNull(1)) L = rs.value(1).toDate();
    }
    if (ano <= 0) return;
    const QDate T = m <= 12 ? QDate(ano, m, ULTIMO_DIA_MES(m, ano)) : QDate(ano, 12, 31);
    // Like an entity's lock: set when there is none (months 1 to 12), and
    // otherwise moved only forward, comparing whole dates.
    const bool semTrava = !L.isValid();
    const bool mover = semTrava ? m <= 12 : L < T;
    if (!mover) return;
    tx.execute(sql::kMoveTravaDiarioCliente, {T});
    tx.commit();
    if (!semTrava)
        MsgDialog(
            QStringLiteral("Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"") +
                T.toString(kFormatoTrava) + QStringLiteral("\"!"),
            QStringLiteral("SEGURANÇA AUDESP"), mb::ICONWARNING);
}

} // namespace voxa::monthly
