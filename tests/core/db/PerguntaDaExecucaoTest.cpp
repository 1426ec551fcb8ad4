// The window's question about a run ("Cancelar?") and the run's own
// question: one at a time. The run's question comes while the window's is
// open, either asked then or sent to the main thread just as the window's
// question opened (its worker held between its look at the turn and its
// hand-over); the window's question is answered Yes (the window then
// cancels), No, or the run is given up or the program closes meanwhile.
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ostream>

namespace voxa::db {
namespace {

using voxa::test::ate;
using voxa::test::prazoDoTeste;

const QString kCancelar = QStringLiteral("Cancelar?");
const QString kDaExecucao = QStringLiteral("Recalcular Balancete?");
const QString kCancelada = QStringLiteral("Operação cancelada pelo usuário!");

enum class Desfecho { Sim, Nao, Abandona, FechaOPrograma };

struct Caso {
    bool corrida; // the run's question sent as the window's opened
    Desfecho desfecho;
    QStringList vistas; // the boxes shown, in order
    Execucao::Fim fim;
    bool seguiu; // the run had its question answered Yes and went on
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << (c.corrida ? "race, " : "asked while open, ") << static_cast<int>(c.desfecho);
}

// Records every box; the window's question stays open (the main thread's
// events going on under it, as under a modal box) until the run's question
// waits for its turn, or is shown over it.
class Caixas : public DialogService {
public:
    Caixas(Execucao& run, Desfecho desfecho, std::atomic<bool>& naVez)
        : run_(run)
        , desfecho_(desfecho)
        , naVez_(naVez) {
        setDialogService(this);
    }
    ~Caixas() override { setDialogService(nullptr); }

    DialogAnswer show(const DialogRequest& r) override {
        vistas << r.text;
        if (aberta) sobreAPergunta << r.text;
        if (r.text != kCancelar) return r.buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Yes;
        aberta = true;
        esperou = ate([&] { return naVez_.load() || !sobreAPergunta.isEmpty(); }, prazoDoTeste(30000));
        DialogAnswer resposta = DialogAnswer::No;
        switch (desfecho_) {
        case Desfecho::Sim:
            resposta = DialogAnswer::Yes;
            break;
        case Desfecho::Nao:
            break;
        case Desfecho::Abandona:
            run_.abandona();
            terminou = run_.aguarda(prazoDoTeste(10000));
            break;
        case Desfecho::FechaOPrograma:
            terminou = Execucao::encerraTodas(QDeadlineTimer(5000));
            break;
        }
        aberta = false;
        return resposta;
    }
    void fechaPerguntas() override { fechada = true; }

    QStringList vistas;
    QStringList sobreAPergunta;
    std::atomic<bool> aberta{false};
    bool esperou = false;
    bool terminou = false;
    bool fechada = false;

private:
    Execucao& run_;
    Desfecho desfecho_;
    std::atomic<bool>& naVez_;
};

class PerguntaDaExecucao : public ::testing::TestWithParam<Caso> {};

TEST_P(PerguntaDaExecucao, APerguntaDaExecucaoEsperaAJanela) {
    voxa::test::aplicacaoDoTeste();
    const Caso& c = GetParam();
    std::atomic<bool> naVez{false};
    // The run's worker as its question meets the turn: held between its
    // look and its hand-over (the race), or seen waiting for its turn.
    test::RetencaoNoPonto retencao("dialogo-na-vez");
    retencao.observa([&](const char* nome, bool doTeste) {
        if (!doTeste && std::strcmp(nome, "dialogo-aguarda-vez") == 0) naVez = true;
    });
    if (c.corrida) retencao.arma();

    Execucao run;
    Caixas caixas(run, c.desfecho, naVez);
    std::atomic<bool> seguiu{false};
    ASSERT_TRUE(run.inicia([&] {
        if (!c.corrida) {
            while (!caixas.aberta)
                QThread::msleep(2);
        }
        const bool sim = askYesNo(kDaExecucao);
        if (ControleChamadas::trabalhoCancelado() || ControleChamadas::trabalhoAbandonado()) {
            showWarning(kCancelada);
            return;
        }
        seguiu = sim;
    }));
    QObject contexto;
    if (c.corrida) {
        ASSERT_TRUE(retencao.esperaDetido([&] { return run.emAndamento(); }, prazoDoTeste(30000)));
        // The question opens, then the hand-over reaches the main thread.
        voxa::test::quando([&] { return caixas.aberta.load(); }, [&] { retencao.solta(); }, &contexto);
    }
    // As the window does: a Yes cancels the run.
    if (run.pergunta(kCancelar, QStringLiteral("Atenção"))) run.cancela();
    retencao.solta();
    ASSERT_TRUE(run.aguarda(prazoDoTeste(30000))) << "the run did not end";

    EXPECT_TRUE(caixas.esperou) << "the run's question neither waited nor showed";
    EXPECT_TRUE(caixas.sobreAPergunta.isEmpty()) << qPrintable(caixas.sobreAPergunta.join(QLatin1Char('|')));
    EXPECT_EQ(caixas.vistas, c.vistas) << qPrintable(caixas.vistas.join(QLatin1Char('|')));
    EXPECT_EQ(run.fim(), c.fim);
    EXPECT_EQ(seguiu.load(), c.seguiu);
    if (c.desfecho == Desfecho::Abandona || c.desfecho == Desfecho::FechaOPrograma) {
        // The run ended under the question, which closed itself.
        EXPECT_TRUE(caixas.terminou);
        EXPECT_TRUE(caixas.fechada);
    }
}

std::vector<Caso> casos() {
    std::vector<Caso> v;
    for (const bool corrida : {false, true}) {
        v.push_back({corrida, Desfecho::Sim, {kCancelar, kCancelada}, Execucao::Fim::Cancelada, false});
        v.push_back({corrida, Desfecho::Nao, {kCancelar, kDaExecucao}, Execucao::Fim::Sucesso, true});
        v.push_back({corrida, Desfecho::Abandona, {kCancelar}, Execucao::Fim::Abandonada, false});
        v.push_back({corrida, Desfecho::FechaOPrograma, {kCancelar}, Execucao::Fim::Cancelada, false});
    }
    return v;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& i) {
    static const char* const kNomes[] = {"Sim", "Nao", "Abandona", "FechaOPrograma"};
    return std::string(i.param.corrida ? "Corrida" : "Aberta") + kNomes[static_cast<int>(i.param.desfecho)];
}

INSTANTIATE_TEST_SUITE_P(UmaDeCadaVez, PerguntaDaExecucao, ::testing::ValuesIn(casos()), nomeDoCaso);

} // namespace
} // namespace voxa::db
