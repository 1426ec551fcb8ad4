// The window tests run with the check that no database call waits on the
// window's thread (core/db/ThreadDaJanela.h): from each test's start to its
// end, a call made on the main thread fails the test, naming the statement
// (once per statement and test). What a test itself reads or writes to set
// the database up or to check it is fixture code, not the window's: the
// shared fixture helpers hold a PermiteNoTeste over it, and a test's own
// direct reads do the same (or go through doTeste).
#pragma once

#include "core/db/ThreadDaJanela.h"

#include <functional>

namespace voxa::test {

// Call once in main, after InitGoogleTest, on the thread the tests run on.
void ligaChecagemThreadDaJanela();

// The test's own database work on the main thread while it lives.
using PermiteNoTeste = db::ThreadDaJanela::Permitida;

// Runs `f` as the test's own work when it goes: the closing of what the test
// holds beside the window (its connection, its data module), declared after
// it.
class AoSairDoTeste {
public:
    explicit AoSairDoTeste(std::function<void()> f)
        : f_(std::move(f)) {}
    ~AoSairDoTeste() {
        const PermiteNoTeste doTeste;
        if (f_) f_();
    }
    AoSairDoTeste(const AoSairDoTeste&) = delete;
    AoSairDoTeste& operator=(const AoSairDoTeste&) = delete;

private:
    std::function<void()> f_;
};

// `f()` as fixture code: its database calls are the test's own.
template <class F> decltype(auto) doTeste(F&& f) {
    const PermiteNoTeste p;
    return f();
}

} // namespace voxa::test
