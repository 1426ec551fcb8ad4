// The debugger check behind the developer's "XSD" button: the tracer named
// by a process's status file, and a real child traced by its parent.
#include "app/logic/MainCommands.h"

#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using voxa::mainwin::rastreadoSegundoStatus;
using voxa::mainwin::runningUnderDebugger;

TEST(Depurador, LeOTracerPidDoStatus) {
    struct Caso {
        const char* status;
        bool rastreado;
    };
    const Caso casos[] = {
        {"Name:\tvoxa\nState:\tS (sleeping)\nTracerPid:\t0\nUid:\t1000\n", false},
        {"Name:\tvoxa\nState:\tt (tracing stop)\nTracerPid:\t4242\nUid:\t1000\n", true},
        {"Name:\tvoxa\nTracerPid:\t  17  \n", true},
        {"TracerPid:\t1", true},              // the last line, with no line end
        {"Name:\tvoxa\nUid:\t1000\n", false}, // no such line
        {"TracerPid:\tx\n", false},           // not a number
        {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(rastreadoSegundoStatus(QByteArray(c.status)), c.rastreado) << c.status;
}

// The program's own check, run in a child: traced by this process through
// PTRACE_TRACEME or not traced. The answer comes back as the exit status.
int respostaDoFilho(bool rastrear) {
    const pid_t filho = fork();
    if (filho == 0) {
        if (rastrear && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
        _exit(runningUnderDebugger() ? 1 : 0);
    }
    int estado = 0;
    if (filho < 0 || waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado)) return -1;
    return WEXITSTATUS(estado);
}

TEST(Depurador, FilhoRastreadoEFilhoLivre) {
    EXPECT_EQ(respostaDoFilho(false), 0);
    const int rastreado = respostaDoFilho(true);
    if (rastreado == 3) GTEST_SKIP() << "ptrace is not allowed here";
    EXPECT_EQ(rastreado, 1);
}

} // namespace
