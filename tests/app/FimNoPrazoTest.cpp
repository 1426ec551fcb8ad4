// The program's end is bounded: after SIGTERM (or once its close began) the
// process ends within its bound whatever its window's thread waits for (a
// statement of the start, a read that the server does not answer), with
// 128 + the signal (or the close's code); with the window's thread free the
// orderly end leaves the event loop with the same code. Each case runs in a
// child process of its own (death tests), since it ends the process.
#include "app/FimPorSinal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The window's thread held, as by a statement the server never answers.
[[noreturn]] void seguraAThread(int codigoSeNinguemEncerrar) {
    std::this_thread::sleep_for(20s);
    std::_Exit(codigoSeNinguemEncerrar);
}

class FimNoPrazo : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FimNoPrazo, ASignalEndsTheProcessWhateverItsWindowsThreadWaitsFor) {
    // Held: the guard ends the process at its bound, with 128 + the signal.
    EXPECT_EXIT(
        {
            voxa::app::instalaFimPorSinal({});
            ::raise(SIGTERM);
            seguraAThread(1);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_EXIT(
        {
            voxa::app::instalaFimPorSinal({});
            ::raise(SIGINT);
            seguraAThread(1);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
    // Free: the orderly end (connections closed, boxes closed) leaves the
    // event loop with the code, long before the bound.
    EXPECT_EXIT(
        {
            bool fechou = false;
            voxa::app::instalaFimPorSinal([&] { fechou = true; });
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            QElapsedTimer t;
            t.start();
            const int codigo = QApplication::exec();
            // 2: the guard's bound passed first; 3: the connections were
            // not closed.
            std::_Exit(t.elapsed() > 2000 ? 2 : !fechou ? 3 : codigo);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST_F(FimNoPrazo, TheCloseEndsTheProcessUnlessItIsCalledOff) {
    // Armed as the main window closes: held past the bound, the process
    // ends with the close's code.
    EXPECT_EXIT(
        {
            voxa::app::armaFimNoPrazo(0, 300);
            seguraAThread(1);
        },
        ::testing::ExitedWithCode(0), "");
    // A window refused the close: nothing ends the program.
    EXPECT_EXIT(
        {
            voxa::app::armaFimNoPrazo(0, 300);
            voxa::app::desarmaFim();
            std::this_thread::sleep_for(1500ms);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    // A signal during a close that is then called off still ends it.
    EXPECT_EXIT(
        {
            voxa::app::instalaFimPorSinal({});
            voxa::app::armaFimNoPrazo(0, 10000);
            ::raise(SIGTERM);
            std::this_thread::sleep_for(300ms);
            voxa::app::desarmaFim();
            seguraAThread(1);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

} // namespace
