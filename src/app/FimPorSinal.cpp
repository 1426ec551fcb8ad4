// Clean end on SIGTERM and SIGINT, within a bound (see FimPorSinal.h).
#include "app/FimPorSinal.h"

#include "core/base/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace voxa::app {

namespace {

using Relogio = std::chrono::steady_clock;

// How long the orderly end after a signal may take before the guard ends
// the process: within the 5 s a session's end or a system shutdown allows,
// with room for the scheduling of a loaded machine.
constexpr int kPrazoDoSinalMs = 3000;

// The signal handler and the window's thread write here; the guard reads.
// A byte 0 only wakes the guard (a deadline changed); any other byte is a
// signal's number.
int gTuboFim[2] = {-1, -1};
std::atomic<bool> gEncerradoPorSinal{false};
std::once_flag gGuardaIniciada;

// The deadline of the end, when one is armed.
std::mutex gMutexPrazo;
std::optional<Relogio::time_point> gPrazo;
int gCodigoDoPrazo = 0;
bool gPrazoDoSinal = false;

// The window's thread's part of the end.
std::function<void()>* gFecharConexoes = nullptr;

extern "C" void aoSinalDoFim(int sinal) {
    const unsigned char s = static_cast<unsigned char>(sinal);
    (void)!::write(gTuboFim[1], &s, 1);
}

extern "C" void aoSinalNaPartida(int sinal) {
    ::_exit(128 + sinal);
}

void acordaGuarda() {
    const unsigned char z = 0;
    (void)!::write(gTuboFim[1], &z, 1);
}

// Sets the deadline unless an earlier one stands; with the lock held.
void armaSemTrava(int codigo, int ms, bool porSinal) {
    const Relogio::time_point quando = Relogio::now() + std::chrono::milliseconds(ms);
    if (gPrazo && *gPrazo <= quando) {
        if (porSinal) {
            gCodigoDoPrazo = codigo;
            gPrazoDoSinal = true;
        }
        return;
    }
    gPrazo = quando;
    // A signal's code stands once a signal came.
    if (porSinal || !gPrazoDoSinal) gCodigoDoPrazo = codigo;
    gPrazoDoSinal = gPrazoDoSinal || porSinal;
}

void fechaCaixas() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
}

// The orderly end, on the window's thread (whenever its events run again).
void encerraEmOrdem(int sinal) {
    // No box waits for an answer any more: those open are closed, later
    // ones take their default answer (No, Cancel) without showing.
    setDialogService(nullptr);
    // The work under way fails on its next statement; whatever it has not
    // committed is rolled back with its connection.
    if (gFecharConexoes && *gFecharConexoes) (*gFecharConexoes)();
    // Asked again and again: a signal that arrives while the program is
    // still starting (no event loop running yet) ends it as soon as its
    // loop starts.
    const int codigo = 128 + sinal;
    auto encerra = [codigo] {
        fechaCaixas();
        QCoreApplication::exit(codigo);
    };
    encerra();
    auto* repete = new QTimer(qApp);
    QObject::connect(repete, &QTimer::timeout, qApp, encerra);
    repete->start(50);
}

// The guard: takes the signals from the pipe and ends the process at its
// deadline, whatever the window's thread is doing.
void guarda() {
    for (;;) {
        int esperaMs = -1;
        {
            const std::lock_guard<std::mutex> trava(gMutexPrazo);
            if (gPrazo) {
                const auto falta =
                    std::chrono::duration_cast<std::chrono::milliseconds>(*gPrazo - Relogio::now()).count();
                if (falta <= 0) {
                    // Said, so that an end that did not come by itself shows.
                    static constexpr char kAviso[] =
                        "voxa: the end's bound has passed; the guard ends the process\n";
                    (void)!::write(STDERR_FILENO, kAviso, sizeof kAviso - 1);
                    ::_exit(gCodigoDoPrazo);
                }
                esperaMs = static_cast<int>(falta);
            }
        }
        pollfd p{gTuboFim[0], POLLIN, 0};
        if (::poll(&p, 1, esperaMs) <= 0) continue;
        unsigned char b = 0;
        while (::read(gTuboFim[0], &b, 1) == 1) {
            if (b == 0 || gEncerradoPorSinal.exchange(true)) continue;
            {
                const std::lock_guard<std::mutex> trava(gMutexPrazo);
                armaSemTrava(128 + b, kPrazoDoSinalMs, true);
            }
            const int sinal = b;
            QMetaObject::invokeMethod(
                qApp, [sinal] { encerraEmOrdem(sinal); }, Qt::QueuedConnection);
        }
    }
}

void iniciaGuarda() {
    std::call_once(gGuardaIniciada, [] {
        if (::pipe2(gTuboFim, O_CLOEXEC | O_NONBLOCK) != 0) return;
        std::thread(guarda).detach();
    });
}

} // namespace

void instalaFimNaPartida() {
    struct sigaction sa {};
    sa.sa_handler = aoSinalNaPartida;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

void instalaFimPorSinal(std::function<void()> fecharConexoes) {
    if (gFecharConexoes) return;
    gFecharConexoes = new std::function<void()>(std::move(fecharConexoes));
    iniciaGuarda();
    if (gTuboFim[0] < 0) return;
    struct sigaction sa {};
    sa.sa_handler = aoSinalDoFim;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

bool encerradoPorSinal() {
    return gEncerradoPorSinal;
}

void armaFimNoPrazo(int codigo, int ms) {
    iniciaGuarda();
    if (gTuboFim[1] < 0) return;
    {
        const std::lock_guard<std::mutex> trava(gMutexPrazo);
        armaSemTrava(codigo, ms, false);
    }
    acordaGuarda();
}

void desarmaFim() {
    {
        const std::lock_guard<std::mutex> trava(gMutexPrazo);
        if (gPrazoDoSinal) return;
        gPrazo.reset();
    }
    if (gTuboFim[1] >= 0) acordaGuarda();
}

} // namespace voxa::app
