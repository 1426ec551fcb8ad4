// Clean end on SIGTERM and SIGINT (see FimPorSinal.h).
#include "app/FimPorSinal.h"

#include "core/base/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace voxa::app {

namespace {

int gTubo[2] = {-1, -1};
bool gEncerrado = false;

extern "C" void aoSinal(int sinal) {
    const unsigned char s = static_cast<unsigned char>(sinal);
    (void)!::write(gTubo[1], &s, 1);
}

extern "C" void aoSinalNaPartida(int sinal) {
    ::_exit(128 + sinal);
}

void fechaCaixas() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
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
    if (gTubo[0] >= 0 || ::pipe2(gTubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* aviso = new QSocketNotifier(gTubo[0], QSocketNotifier::Read, qApp);
    QObject::connect(aviso, &QSocketNotifier::activated, qApp, [aviso, fechar = std::move(fecharConexoes)] {
        unsigned char sinal = 0;
        if (::read(gTubo[0], &sinal, 1) != 1) return;
        aviso->setEnabled(false);
        gEncerrado = true;
        // No box waits for an answer any more: those open are closed, later
        // ones take their default answer (No, Cancel) without showing.
        setDialogService(nullptr);
        // The work under way fails on its next statement; whatever it has
        // not committed is rolled back with its connection.
        if (fechar) fechar();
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
    });
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

bool encerradoPorSinal() {
    return gEncerrado;
}

} // namespace voxa::app
