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
    // TABCATEC rows: CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO,
    // CONTA_VARIACAO, CONTA_COMPETEN; tabreceita rows: CODRE, UF, ANO,
    // FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN.
    // A row answers when its first three values equal the bound ones.
    QList<QVariantList> tabcatec;
    QList<QVariantList> tabreceita;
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
        } else if (sql.contains(QLatin1String("TABCATEC")) || sql.contains(QLatin1String("tabreceita"))) {
            const bool despesa = sql.contains(QLatin1String("TABCATEC"));
            p.columns = despesa ? QStringList{QStringLiteral("CATEC"),
                                              QStringLiteral("UF"),
                                              QStringLiteral("ANO"),
                                              QStringLiteral("EMPENHO_DEBITO"),
                                              QStringLiteral("EMPENHO_CREDITO"),
                                              QStringLiteral("CONTA_VARIACAO"),
                                              QStringLiteral("CONTA_COMPETEN")}
                                : QStringList{QStringLiteral("CODRE"),
                                              QStringLiteral("UF"),
                                              QStringLiteral("ANO"),
                                              QStringLiteral("FILTRO_VARIACAO"),
                                              QStringLiteral("FILTRO_COMPETEN"),
                                              QStringLiteral("CONTA_VARIACAO"),
                                              QStringLiteral("CONTA_COMPETEN")};
            for (const QVariantList& r : despesa ? tabcatec : tabreceita)
                if (r.mid(0, 3) == params.mid(0, 3)) p.rows.append(r);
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
