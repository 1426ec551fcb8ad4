// A run's worker left behind, then the program closed (see EnsaioDoFim.h).
#include "app/EnsaioDoFim.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include <unistd.h>

namespace voxa::app {

namespace {

std::atomic<bool> g_armado{false};
std::atomic<bool> g_detido{false};

// The run's worker, once armed, stays in its next database call for good:
// published as a call of the library, never handed to it.
void retemNaChamada(const char* ponto) {
    if (std::strcmp(ponto, "chamada-publicada") != 0 || !g_armado.exchange(false)) return;
    g_detido = true;
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(24));
}

// Registered with the database library as a step of its exit handler,
// which waits for the calls still in progress: the held worker's call is one
// of them. Said on stderr, so that a test sees the handler run.
int esperaAChamadaRetida(const int, const int, void*) {
    static constexpr char kAviso[] = "voxa: the database library's exit handler runs\n";
    (void)!::write(STDERR_FILENO, kAviso, sizeof kAviso - 1);
    while (g_detido)
        std::this_thread::sleep_for(std::chrono::hours(24));
    return 0;
}

// Calls `depois` on the window's thread once `pronto` holds.
void quando(QObject* contexto, std::function<bool()> pronto, std::function<void()> depois) {
    auto* t = new QTimer(contexto);
    QObject::connect(t, &QTimer::timeout, contexto,
                     [t, pronto = std::move(pronto), depois = std::move(depois)] {
                         if (!pronto()) return;
                         t->stop();
                         t->deleteLater();
                         depois();
                     });
    t->start(20);
}

} // namespace

bool ensaioDoFimSemGuarda() {
    return qEnvironmentVariableIsSet("VOXA_TESTE_FIM_SEM_GUARDA");
}

void ensaiaFimComTrabalhadorDeixado(QWidget& janela, const db::ConnectionParams& banco) {
    if (!qEnvironmentVariableIsSet("VOXA_TESTE_FIM_COM_TRABALHADOR_DEIXADO")) return;
    setPontoDeTesteHandler(retemNaChamada);
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, esperaAChamadaRetida, fb_shut_preproviders, nullptr);
    // The run outlives the window, as a run left behind does.
    auto* run = new db::Execucao(qApp);
    run->inicia([banco] {
        db::Connection c;
        c.open(banco);
        g_armado = true;
        db::Transaction tx(c);
    });
    // Given up once its worker is held; the window closed once the run
    // ended for it.
    const auto fecha = [&janela, run] {
        std::fprintf(stderr, "voxa: run given up, its worker %s; the main window closes\n",
                     run->deixada() ? "left behind" : "ended");
        janela.close();
    };
    const auto abandona = [&janela, run, fecha] {
        run->abandona();
        const auto terminou = [run] { return !run->emAndamento(); };
        quando(&janela, terminou, fecha);
    };
    const auto retido = [] { return g_detido.load(); };
    quando(&janela, retido, abandona);
}

} // namespace voxa::app
