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
#include <cstring>
#include <functional>
#include <memory>

namespace voxa::test {

class RetencaoNoPonto {
public:
    explicit RetencaoNoPonto(const char* ponto, const char* gatilho = nullptr, int vez = 1)
        : ponto_(ponto)
        , gatilho_(gatilho)
        , vez_(vez)
        , doTeste_(QThread::currentThread()) {
        setPontoDeTesteHandler([this](const char* nome) {
            if (observa_) observa_(nome, QThread::currentThread() == doTeste_);
            if (QThread::currentThread() == doTeste_) return;
            if (gatilho_ && std::strcmp(nome, gatilho_) == 0) armado_ = true;
            if (std::strcmp(nome, ponto_) != 0 || !armado_ || ++passagens_ < vez_ || detido_.exchange(true))
                return;
            ++dentro_;
            while (!solto_)
                QThread::msleep(2);
            --dentro_;
        });
    }
    // Lets the thread go, and waits for it to leave the point.
    ~RetencaoNoPonto() {
        solto_ = true;
        while (dentro_ > 0)
            QThread::msleep(2);
        setPontoDeTesteHandler({});
    }
    RetencaoNoPonto(const RetencaoNoPonto&) = delete;
    RetencaoNoPonto& operator=(const RetencaoNoPonto&) = delete;

    // From any thread: the next passage holds.
    void arma() { armado_ = true; }
    bool detido() const { return detido_; }
    // Waits, letting the test thread's events through, until a thread is
    // held or `ok()` stops being true (the run ended without passing).
    template <class F> bool esperaDetido(F ok, int ms = 120000) {
        return ate([&] { return detido_.load() || !ok(); }, ms) && detido_;
    }
    bool esperaDetido(int ms = 120000) {
        return esperaDetido([] { return true; }, ms);
    }
    void solta() { solto_ = true; }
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
    void observa(std::function<void(const char* nome, bool doTeste)> f) { observa_ = std::move(f); }

private:
    const char* ponto_;
    const char* gatilho_;
    const int vez_;
    QThread* doTeste_;
    std::atomic<int> passagens_{0};
    std::atomic<bool> armado_{false};
    std::atomic<bool> detido_{false};
    std::atomic<bool> solto_{false};
    std::atomic<int> dentro_{0};
    std::function<void(const char*, bool)> observa_;
};

} // namespace voxa::test
