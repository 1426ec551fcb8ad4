// Holds a thread at a named test point (core/base/PontoDeTeste.h) until the
// test lets it go, so that the moment another event meets it (a cancel, an
// abandon, a look from the window's thread) is certain. The thread held is
// the first other than the test's own (the one that made this object) to
// pass the point once the retention is armed, or the one that passes it the
// `vez`-th time: armed by arma(), or by a thread passing `gatilho` (a step
// that comes just before, such as the record's last statement before its
// commit).
//
//   test::RetencaoNoPonto retencao("confirmando", "antes-do-registro");
//   janela.gera();
//   ASSERT_TRUE(retencao.esperaDetido());
//   run->cancela();
//   retencao.solta();
#pragma once

#include "EsperaExecucao.h"

#include "core/base/PontoDeTeste.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace voxa::test {

class RetencaoNoPonto {
public:
    explicit RetencaoNoPonto(const char* ponto, const char* gatilho = nullptr, int vez = 1)
        : e_(std::make_shared<Estado>(ponto, gatilho, vez, QThread::currentThread())) {
        // The state, not this object: a worker left behind passes points
        // after the test let it go, and a passage that took this handler
        // before it was replaced still calls it then.
        setPontoDeTesteHandler([e = e_](const char* nome) {
            const bool doTeste = QThread::currentThread() == e->doTeste;
            e->observa(nome, doTeste);
            if (doTeste) return;
            if (e->gatilho && std::strcmp(nome, e->gatilho) == 0) e->armado = true;
            if (std::strcmp(nome, e->ponto) != 0 || !e->armado || ++e->passagens < e->vez ||
                e->detido.exchange(true))
                return;
            ++e->dentro;
            while (!e->solto)
                QThread::msleep(2);
            --e->dentro;
        });
    }
    // Lets the thread go, and waits for it to leave the point and for every
    // look that `observa` was given to return: none comes after.
    ~RetencaoNoPonto() {
        e_->solto = true;
        while (e_->dentro > 0)
            QThread::msleep(2);
        e_->encerra();
        setPontoDeTesteHandler({});
    }
    RetencaoNoPonto(const RetencaoNoPonto&) = delete;
    RetencaoNoPonto& operator=(const RetencaoNoPonto&) = delete;

    // From any thread: the next passage holds.
    void arma() { e_->armado = true; }
    bool detido() const { return e_->detido; }
    // Waits, letting the test thread's events through, until a thread is
    // held or `ok()` stops being true (the run ended without passing).
    template <class F> bool esperaDetido(F ok, int ms = 120000) {
        return ate([&] { return e_->detido.load() || !ok(); }, ms) && e_->detido;
    }
    bool esperaDetido(int ms = 120000) {
        return esperaDetido([] { return true; }, ms);
    }
    void solta() { e_->solto = true; }
    // Lets a worker that was left behind inside the call held here go, and
    // waits for it to let go of its attachments and stop
    // ("trabalhador-parado"). Replaces what `observa` was given.
    bool soltaAteOTrabalhadorParar(int ms) {
        auto parado = std::make_shared<std::atomic<bool>>(false);
        observa([parado](const char* nome, bool) {
            if (std::strcmp(nome, "trabalhador-parado") == 0) *parado = true;
        });
        solta();
        return ate([&] { return parado->load(); }, ms);
    }
    // Sees every point passed (`doTeste`: by the test's own thread) before
    // the retention does; set before the first passage it cares about.
    void observa(std::function<void(const char* nome, bool doTeste)> f) {
        const std::lock_guard<std::mutex> l(e_->trava);
        e_->observador = std::move(f);
    }

private:
    struct Estado {
        Estado(const char* p, const char* g, int v, QThread* t)
            : ponto(p)
            , gatilho(g)
            , vez(v)
            , doTeste(t) {}
        // What `observador` sees, unless the retention has ended: it may
        // reach the test's own objects.
        void observa(const char* nome, bool doDoTeste) {
            std::function<void(const char*, bool)> f;
            {
                const std::lock_guard<std::mutex> l(trava);
                if (encerrada || !observador) return;
                f = observador;
                ++observando;
            }
            f(nome, doDoTeste);
            const std::lock_guard<std::mutex> l(trava);
            if (--observando == 0) semObservar.notify_all();
        }
        void encerra() {
            std::unique_lock<std::mutex> l(trava);
            encerrada = true;
            semObservar.wait(l, [this] { return observando == 0; });
        }

        const char* const ponto;
        const char* const gatilho;
        const int vez;
        QThread* const doTeste;
        std::atomic<int> passagens{0};
        std::atomic<bool> armado{false};
        std::atomic<bool> detido{false};
        std::atomic<bool> solto{false};
        std::atomic<int> dentro{0};
        std::mutex trava;
        std::condition_variable semObservar;
        std::function<void(const char*, bool)> observador;
        int observando = 0;
        bool encerrada = false;
    };
    std::shared_ptr<Estado> e_;
};

} // namespace voxa::test
