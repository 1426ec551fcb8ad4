// A piece of work run in a child process of its own, so that its wall time
// and its peak memory (the child's maximum resident set) are its own.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace voxa::bench {

struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0; // the child's processor time, user and system
    long peakKb = 0;
    int status = 0; // the child's exit code; 128 when it did not exit
};

// Runs `work` (returning the exit code) in a forked child and waits for it.
template <typename F> ChildRun inChild(F&& work) {
    std::fflush(nullptr); // nothing buffered is printed twice
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) std::_Exit(work());
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    ChildRun r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    r.peakKb = use.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

} // namespace voxa::bench
