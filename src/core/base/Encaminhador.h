// What a run on a worker thread shows on a window goes through an
// Encaminhador: each call is queued for the window's thread in the order
// given (progress bars keep only their latest value pending), and a
// question waits for its answer there. Nothing reaches a window that is gone
// or after corta(), nor from a worker whose run was given up
// (defineCorteDaThread). On the main thread the calls run at once.
#pragma once

#include "core/base/ThreadPrincipal.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace voxa {

// On a run's worker: once *cortada is true the run was given up (its
// attachments dropped by "Abandonar", or by a cancel its server did not
// take), and nothing the worker shows from then on reaches a window, through
// whatever Encaminhador: what fails in it then (a lost connection) is the
// give-up's doing, and its window tells the run's end once. nullptr: none.
void defineCorteDaThread(const std::atomic<bool>* cortada);
// Whether the calling thread's run was given up so.
bool threadCortada();

class Encaminhador {
public:
    explicit Encaminhador(QObject* destino)
        : destino_(destino)
        , pendentes_(std::make_shared<Pendentes>()) {}

    void posta(std::function<void()> f) {
        if (cortado()) return;
        if (emThreadPrincipal()) {
            if (destino_) f();
            return;
        }
        QObject* destino = destino_.data();
        if (!destino) return;
        QMetaObject::invokeMethod(destino, std::move(f), Qt::QueuedConnection);
    }
    // Only the latest call of `chave` waits to be shown.
    void postaUltimo(int chave, std::function<void()> f) {
        if (cortado()) return;
        if (emThreadPrincipal()) {
            if (destino_) f();
            return;
        }
        bool agendar = false;
        {
            const std::lock_guard<std::mutex> l(pendentes_->trava);
            auto& vaga = pendentes_->ultimo[chave];
            agendar = !vaga;
            vaga = std::move(f);
        }
        if (!agendar) return;
        std::shared_ptr<Pendentes> p = pendentes_;
        QObject* destino = destino_.data();
        if (!destino) return;
        QMetaObject::invokeMethod(
            destino,
            [p, chave] {
                std::function<void()> g;
                {
                    const std::lock_guard<std::mutex> l(p->trava);
                    g = std::move(p->ultimo[chave]);
                    p->ultimo[chave] = nullptr;
                }
                if (g) g();
            },
            Qt::QueuedConnection);
    }
    // Runs `f` on the window's thread and waits for it; nothing runs when
    // the window is gone or the run was given up.
    void executa(const std::function<void()>& f) {
        if (cortado()) return;
        executaNaThreadPrincipal([&] {
            if (destino_ && !cortado_) f();
        });
    }
    void corta() { cortado_ = true; }
    bool cortado() const { return cortado_ || threadCortada(); }

private:
    struct Pendentes {
        std::mutex trava;
        std::map<int, std::function<void()>> ultimo;
    };
    QPointer<QObject> destino_;
    std::atomic<bool> cortado_{false};
    std::shared_ptr<Pendentes> pendentes_;
};

} // namespace voxa
