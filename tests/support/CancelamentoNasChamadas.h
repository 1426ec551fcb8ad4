// A window's run cancelled at many moments of its work, for the embedded
// engine's and the server's tests alike: the run's worker is held as its
// n-th database call starts (the data layer then refuses the call, the cancel
// being in) or once that call is published (the cancel then reaches the
// statement in the engine), while the user presses the wait window's
// "Cancelar" and answers "Sim". Whatever the moment, the run ends as
// cancelled with one box, "Operação cancelada pelo usuário!", and no text of
// the data layer in a box or in its log.
//
//   const auto gera = [&] { janela.btngerarClick(); return janela.execucao(); };
//   for (const test::MomentoDoCancelamento& m : test::momentosDoCancelamento(test::chamadasDaExecucao(gera)))
//       test::cancelaNaChamada(m, gera, dialogs, [&] { return memo->toPlainText(); });
#pragma once

#include "DesfechoDoRegistro.h"
#include "EsperaExecucao.h"
#include "InterrupcaoDaExecucao.h"
#include "RetencaoNoPonto.h"

#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"

#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

namespace voxa::test {

// The database calls a run that `gera` starts makes from its start to its
// end (on threads other than the test's own). A run's first time may do
// more than the next ones (a month calculated that the next ones find
// calculated): the run is made twice and the second one counted.
inline int chamadasDaExecucao(const std::function<db::Execucao*()>& gera) {
    gera();
    EXPECT_TRUE(esperaFimDasExecucoes(prazoDoTeste(300000)));
    std::atomic<int> chamadas{0};
    QThread* doTeste = QThread::currentThread();
    setPontoDeTesteHandler([&chamadas, doTeste](const char* nome) {
        if (QThread::currentThread() != doTeste && std::strcmp(nome, "chamada-iniciando") == 0) ++chamadas;
    });
    gera();
    EXPECT_TRUE(esperaFimDasExecucoes(prazoDoTeste(300000)));
    setPontoDeTesteHandler({});
    return chamadas;
}

struct MomentoDoCancelamento {
    int chamada;    // the run's n-th database call
    bool publicada; // held once published (the cancel reaches the engine), else as it starts
};

// Each of the first calls of a run of `chamadas` calls (its checks, the
// settings it reads and its first statements: a call refused there used to
// reach the user as the data layer's text), as it starts; then moments
// spread evenly over the rest, both ways in turn.
inline std::vector<MomentoDoCancelamento> momentosDoCancelamento(int chamadas, int primeiras = 80,
                                                                 int espalhadas = 24) {
    std::vector<MomentoDoCancelamento> r;
    for (int c = 1; c <= std::min(primeiras, chamadas); ++c)
        r.push_back({c, false});
    const int resto = chamadas - primeiras;
    for (int i = 1; i <= espalhadas && resto > 0; ++i)
        r.push_back({primeiras + std::max(1, resto * i / (espalhadas + 1)), i % 2 == 0});
    return r;
}

// The run `gera` starts, cancelled at moment `m`: one box, the cancel's
// (`caixa`, the window's own), and no text of the data layer in `memo()`.
inline void cancelaNaChamada(const MomentoDoCancelamento& m, const std::function<db::Execucao*()>& gera,
                             ScriptedDialogs& dialogs, const std::function<QString()>& memo,
                             const QString& caixa = QStringLiteral("Operação cancelada pelo usuário!")) {
    SCOPED_TRACE(QStringLiteral("call %1 %2")
                     .arg(m.chamada)
                     .arg(m.publicada ? "published" : "starting")
                     .toStdString());
    dialogs.clear();
    db::Execucao* run = nullptr;
    {
        RetencaoNoPonto retencao(m.publicada ? "chamada-publicada" : "chamada-iniciando", nullptr, m.chamada);
        retencao.arma();
        run = gera();
        ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }, prazoDoTeste(300000)))
            << "the run ended before its call " << m.chamada << ": "
            << qPrintable(dialogs.texts().join(u'|'));
        interrompeExecucao(run, false, &dialogs);
        retencao.solta();
        ASSERT_TRUE(esperaFimDasExecucoes(prazoDoTeste(120000)));
    }
    // Whatever comes of the boxes still queued.
    ate([] { return false; }, 200);
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
    EXPECT_EQ(caixasSemPerguntas(dialogs), QStringList{caixa}) << qPrintable(dialogs.texts().join(u'|'));
    const QString log = memo();
    for (const char* texto : {"cancelled", "operation", "Operação cancelada"})
        EXPECT_FALSE(log.contains(QLatin1String(texto), Qt::CaseInsensitive)) << qPrintable(log);
}

} // namespace voxa::test
