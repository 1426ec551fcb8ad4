// Two threads one after the other: the first runs its work to its end and is
// joined, and the next starts right then, before anything else of the test
// runs, so that the system hands it the ended thread's descriptor and stack
// and with them its std::thread::id (glibc does so whenever nothing else took
// them between). Whatever is kept by a thread's id is then taken for the
// next: the case to show. Where the system gave it another id, the next
// thread runs nothing (mesmoId() false: the test skips).
//
//   test::ThreadDeMesmoId threads([&] { ... the first one's work ... });
//   if (!threads.mesmoId()) GTEST_SKIP() << test::ThreadDeMesmoId::kOutroId;
//   threads.inicia([&] { ...; threads.para(); ... });
//   ASSERT_TRUE(threads.esperaParada(prazoDoTeste(60000)));
//   ... what the test looks at while the next thread waits ...
//   threads.continua();
//   threads.espera();
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace voxa::test {

class ThreadDeMesmoId {
public:
    static constexpr const char* kOutroId =
        "the system gave the thread started after the first one ended another id: nothing to show here";

    explicit ThreadDeMesmoId(const std::function<void()>& primeira) {
        std::thread t(primeira);
        primeiraId_ = t.get_id();
        t.join();
        proxima_ = std::thread([this] {
            std::function<void()> trabalho;
            {
                std::unique_lock<std::mutex> l(trava_);
                mudou_.wait(l, [this] { return trabalho_ || encerrando_; });
                trabalho = trabalho_;
            }
            if (trabalho) trabalho();
            const std::lock_guard<std::mutex> l(trava_);
            terminou_ = true;
            mudou_.notify_all();
        });
    }
    // Lets the next thread go on from para(), and waits for its end.
    ~ThreadDeMesmoId() {
        {
            const std::lock_guard<std::mutex> l(trava_);
            encerrando_ = true;
            mudou_.notify_all();
        }
        espera();
    }
    ThreadDeMesmoId(const ThreadDeMesmoId&) = delete;
    ThreadDeMesmoId& operator=(const ThreadDeMesmoId&) = delete;

    bool mesmoId() const { return proxima_.get_id() == primeiraId_; }
    // Runs `trabalho` on the next thread.
    void inicia(std::function<void()> trabalho) {
        const std::lock_guard<std::mutex> l(trava_);
        trabalho_ = std::move(trabalho);
        mudou_.notify_all();
    }
    // From the next thread's work, once: waits there until the test's
    // continua() (or the end of this object).
    void para() {
        std::unique_lock<std::mutex> l(trava_);
        parada_ = true;
        mudou_.notify_all();
        mudou_.wait(l, [this] { return continua_ || encerrando_; });
    }
    // From the test: waits until the next thread waits in para(); false when
    // its work ended without it or `ms` passed first.
    bool esperaParada(int ms) {
        std::unique_lock<std::mutex> l(trava_);
        mudou_.wait_for(l, std::chrono::milliseconds(ms), [this] { return parada_ || terminou_; });
        return parada_;
    }
    void continua() {
        const std::lock_guard<std::mutex> l(trava_);
        continua_ = true;
        mudou_.notify_all();
    }
    // Waits for the next thread's end (its work given or not).
    void espera() {
        {
            const std::lock_guard<std::mutex> l(trava_);
            if (!trabalho_) encerrando_ = true;
            mudou_.notify_all();
        }
        if (proxima_.joinable()) proxima_.join();
    }

private:
    std::thread::id primeiraId_;
    std::thread proxima_;
    std::mutex trava_;
    std::condition_variable mudou_;
    std::function<void()> trabalho_;
    bool encerrando_ = false;
    bool parada_ = false;
    bool continua_ = false;
    bool terminou_ = false;
};

} // namespace voxa::test
