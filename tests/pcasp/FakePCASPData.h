// A data access for the PCASP engine tests: answers each query from a table
// chosen by the query's table name and records every call.
#pragma once

#include "pcasp/IPCASP.h"

#include <QMap>
#include <stdexcept>

namespace voxa::pcasp::test {

struct RecordedQuery {
    bool pcaspDatabase;
    QString sql;
    QVariantList params;
};

class FakePCASPData : public IPCASPDataAccess {
public:
    // The settings row's pcasp column (a null QVariant: no settings row).
    QVariant pcasp = QStringLiteral("S");
    // ESTADOS_PCASP rows by state: receita, despesa, plano, exerc_inicial.
    QMap<QString, QStringList> estados;
    // GRUPO rows: GRUPO, CONTA, D_C (already in the query's order).
    QList<QStringList> grupo;
    // arq_aux rows by name.
    QMap<QString, QByteArray> arquivos;
    bool failPcasp = false;
    std::vector<RecordedQuery> calls;

    PCASPDataPacket ConsultaPCASP(const QString& sql, const QVariantList& params) override {
        calls.push_back({true, sql, params});
        if (failPcasp) throw std::runtime_error("PCASP database unavailable");
        PCASPDataPacket p;
        const QString uf = params.value(0).toString();
        if (sql.contains(QLatin1String("UTILIZA_RECEITA_PADRAO"))) {
            p.columns = {QStringLiteral("UTILIZA_RECEITA_PADRAO"), QStringLiteral("UTILIZA_DESPESA_PADRAO"),
                         QStringLiteral("UTILIZA_PLANO_PADRAO")};
            if (estados.contains(uf)) {
                const QStringList& r = estados[uf];
                p.rows.append({r.value(0), r.value(1), r.value(2)});
            }
        } else if (sql.contains(QLatin1String("exerc_inicial"))) {
            p.columns = {QStringLiteral("EXERC_INICIAL")};
            if (estados.contains(uf)) p.rows.append({estados[uf].value(3)});
        } else if (sql.contains(QLatin1String("from GRUPO"))) {
            p.columns = {QStringLiteral("GRUPO"), QStringLiteral("CONTA"), QStringLiteral("D_C")};
            for (const QStringList& r : grupo)
                p.rows.append({r.value(0), r.value(1), r.value(2)});
        } else if (sql.contains(QLatin1String("arq_aux"))) {
            p.columns = {QStringLiteral("CODIGO"), QStringLiteral("DADOS")};
            if (arquivos.contains(uf)) p.rows.append({1, arquivos[uf]});
        }
        return p;
    }

    PCASPDataPacket Consulta(const QString& sql, const QVariantList& params) override {
        calls.push_back({false, sql, params});
        PCASPDataPacket p;
        p.columns = {QStringLiteral("PCASP")};
        if (!pcasp.isNull()) p.rows.append({pcasp});
        return p;
    }

    int pcaspQueries(const QString& containing) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.pcaspDatabase && c.sql.contains(containing) ? 1 : 0;
        return n;
    }
};

} // namespace voxa::pcasp::test
