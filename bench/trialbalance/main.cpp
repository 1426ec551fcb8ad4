// Times the balancete calculation of December on a demo municipality against
// Firebird alone running the plain grouped sum of the same diário rows, then
// the writing of December's balancete contábil file from the calculated rows
// (through the monthly data module, the central data module started on the
// demo municipality).
//
//   voxa_bench_trialbalance [--entries 500000] [--accounts 5000] [--dir folder]
#include "DemoMunicipality.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/dm/TDM.h"
#include "monthly/DmMensais.h"
#include "monthly/balancete/ContasContabeis.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QDir>
#include <QFileInfo>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace voxa;

namespace {

double segundos(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    demo::DemoOptions o;
    o.entries = 500000;
    o.accounts = 5000;
    o.year = 2024;
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--entries"))
            o.entries = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--accounts"))
            o.accounts = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir"))
            dir = args[i + 1];
    }
    QTemporaryDir tmp;
    o.dir = dir.isEmpty() ? tmp.path() : dir;
    o.force = true;

    QElapsedTimer t;
    t.start();
    const demo::DemoLayout layout = demo::createDemo(o);
    std::printf("demo municipality: %d entries over %d accounts in %.1f s\n", o.entries, o.accounts, segundos(t));

    db::Connection con;
    con.open({.database = layout.mainDb});

    // Firebird alone: the grouped sum of the year up to December (best of
    // two runs, so the page cache is warm for both sides).
    int grupos = 0;
    double referencia = 1e9;
    for (int vez = 0; vez < 2; ++vez) {
        t.restart();
        grupos = 0;
        db::Transaction tx(con);
        db::Statement st(tx, QStringLiteral(
            "SELECT BALCO, UG, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE DATAE <= ? GROUP BY BALCO, UG"));
        st.bind(0, QDate(o.year, 12, 31));
        for (auto rs = st.query(); rs.next();)
            ++grupos;
        referencia = std::min(referencia, segundos(t));
    }

    trialbalance::BalanceteCalculo calc(con);
    t.restart();
    const auto r = calc.CALCULA_BALANCETE(12, trialbalance::Isolado, demo::DemoFacts::kPrefeitura);
    const double calculo = segundos(t);
    if (!r.ok()) {
        std::fprintf(stderr, "calculation refused: %s\n", qPrintable(r.mensagem));
        return 1;
    }
    std::printf("reference grouped SELECT: %.3f s (%d groups)\n", referencia, grupos);
    std::printf("balancete calculation of December: %.3f s (%d rows written)\n", calculo, r.linhas);
    std::printf("ratio calculation/reference: %.2f (target: at most 2.00)\n", calculo / referencia);

    // December's balancete contábil file from the rows just calculated: the
    // user keeps the stored calculation ("Deseja recalcular o balancete?" No).
    ScriptedDialogs respostas;
    TDM central({.pastaIni = layout.root});
    if (central.DataModuleCreate() != TDM::Inicio::Ok) {
        std::fprintf(stderr, "central data module: %s\n", qPrintable(respostas.texts().join(QLatin1Char('|'))));
        return 1;
    }
    DM = &central;
    QDir().mkpath(layout.outputDir);
    monthly::LogMensalMemoria log;
    monthly::TdmMensais mensal;
    mensal.tela = &log;
    mensal.ComboMesIndex = 11;
    mensal.ComboMesText = QStringLiteral("Dezembro");
    mensal.ComboTipoIndex = 0;
    mensal.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
    mensal.ENTIDADE = QString::number(demo::DemoFacts::kPrefeitura);
    mensal.TCE = mensal.CODAUDESP = QString::number(demo::DemoFacts::kAudespPrefeitura);
    mensal.SIAFI = QStringLiteral("6291");
    mensal.Ano = mensal.ANOSCHEMA = QString::number(o.year);
    mensal.CAM = layout.outputDir;
    respostas.answer(DialogAnswer::No);
    t.restart();
    monthly::balancete::ContasContabeis(mensal.montaContexto(), mensal);
    const double arquivo = segundos(t);
    DM = nullptr;
    const QStringList feitos = QDir(layout.outputDir).entryList({QStringLiteral("*CONTA-CONTABIL_A.XML")}, QDir::Files);
    if (feitos.size() != 1 || !log.memo.isEmpty()) {
        std::fprintf(stderr, "balancete file not written: %s\n", qPrintable(log.memo.join(QLatin1Char('|'))));
        return 1;
    }
    const qint64 bytes = QFileInfo(layout.outputDir + feitos.first()).size();
    std::printf("balancete contábil file of December: %.3f s (%s items, %.1f MB)\n", arquivo,
                qPrintable(log.linhas.back().regs), static_cast<double>(bytes) / 1e6);
    std::printf("calculation + file: %.3f s\n", calculo + arquivo);
    return 0;
}
