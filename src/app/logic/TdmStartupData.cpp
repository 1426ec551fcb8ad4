/*
 * Reads, and in one case resets, what the program's start needs from its databases, through the
 * data module. The PCASP version comes over a connection of its own. The two scalar reads on the
 * main connection each run in a short read-only transaction, committed before the value is used.
 * The cycle reset gathers its changes in three datasets and writes them in one transaction. Only a
 * reference is held, so the data module must outlive this object.
 */
#include "app/logic/TdmStartupData.h"
#include "app/logic/Sql.h"

#include "core/session/TDM.h"

namespace voxa::mainwin {

int TdmStartupData::pcaspVersion() {
    // On the session's PCASP connection, which stays open; the dataset is
    // closed on every way out, a failed reading included.
    dm_.ConexaoPCASPConnect();
    struct Fecha {
        TDM& dm;
        ~Fecha() { dm.CdsPCasp.close(); }
    } fecha{dm_};
    dm_.CdsPCasp.setCommandText(sql::kVersaoPcasp);
    dm_.CdsPCasp.open(dm_.ConexaoPCASP);
    return dm_.CdsPCasp.isEmpty() ? 0 : dm_.CdsPCasp.value(0, QStringLiteral("NROVERSAO")).toInt();
}

ClientInfo TdmStartupData::client() {
    dm_.abrirCliente();
    ClientInfo c;
    c.clnt1 = dm_.cliente(QStringLiteral("CLNT1"));
    c.mexer = dm_.cliente(QStringLiteral("MEXER"));
    c.cgc = dm_.cliente(QStringLiteral("CGC"));
    const QString ciclo = dm_.cliente(QStringLiteral("CICLO_PPA"));
    bool ok = false;
    const int n = ciclo.toInt(&ok);
    // Text that is not a whole number, an empty one included, leaves cicloPpa as ClientInfo starts
    // it.
    if (ok) c.cicloPpa = n;
    return c;
}

void TdmStartupData::ensureCourtChart() {
    db::Transaction tx(dm_.Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const int quantos = tx.scalar(sql::kContasPlano).toInt();
    tx.commit();
    // Only a count of zero runs the handler, after the counting transaction has ended.
    if (quantos == 0) dm_.CdsConpla_TceAfterOpen();
}

int TdmStartupData::scriptNumber() {
    db::Transaction tx(dm_.Conexao, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const int n = tx.scalar(sql::kScript).toInt();
    tx.commit();
    return n;
}

void TdmStartupData::closeMainConnection() {
    dm_.Conexao.close();
}

int TdmStartupData::resetPpaCycle(int ciclo) {
    DataSet* corpos[] = {&dm_.CdsEntidade, &dm_.CDS_UO, &dm_.CDS_UE};
    // Tag 1: the changes are collected and applied together below.
    struct Restaura {
        // Points into corpos, whose three entries the loop counts on. Being declared before tx,
        // the guard runs after tx has ended, and also when abrirCorpos throws.
        DataSet** ds;
        ~Restaura() {
            for (int i = 0; i < 3; ++i) {
                ds[i]->cancelUpdates();
                ds[i]->Tag = 0;
                ds[i]->close();
            }
        }
    } restaura{corpos};

    dm_.abrirCorpos();
    for (DataSet* ds : corpos)
        ds->Tag = 1;

    db::Transaction tx(dm_.Conexao);
    for (int r = 0; r < dm_.CdsEntidade.rowCount(); ++r)
        dm_.CdsEntidadeSetCodAudesp(r, db::Value());
    for (int r = 0; r < dm_.CDS_UO.rowCount(); ++r)
        dm_.CDS_UOSetCodAudesp(r, db::Value());
    for (int r = 0; r < dm_.CDS_UE.rowCount(); ++r)
        dm_.CDS_UESetCodAudesp(r, db::Value());
    const int erros = dm_.aplicarCorpos(tx);
    // Runs even when errors were counted: the rollback below then undoes codes and cycle together.
    tx.execute(sql::kCicloPpa, {ciclo});
    if (erros > 0) {
        tx.rollback();
        return erros;
    }
    tx.commit();
    return 0;
}

QStringList TdmStartupData::settledOutcomes() {
    return dm_.tomaAvisosDoAcerto();
}

void TdmStartupData::settledOutcomesTold() {
    dm_.avisosDoAcertoDitos();
}

} // namespace voxa::mainwin
