// The processor instructions a piece of work costs the calling thread in
// user space, from the machine's hardware counter (perf_event_open,
// PERF_COUNT_HW_INSTRUCTIONS), where the machine gives one: a virtual
// machine without a counter, or a kernel that forbids it, gives none, and
// the benchmark says so instead of a number. Unlike the clock, the count
// hardly moves with the machine's load. A database server's own work (its
// own process) is not in it.
//
//   bench::Instrucoes instrucoes;
//   const long long n = instrucoes.de([&] { trabalho(); });   // -1: not available
//   std::printf("instructions %s\n", instrucoes.texto(n).c_str());
#pragma once

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace voxa::bench {

class Instrucoes {
public:
    Instrucoes() {
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.exclude_kernel = 1; // what an unprivileged process may count
        a.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
        if (fd_ < 0) porqueNao_ = std::string("perf_event_open: ") + std::strerror(errno);
    }
    ~Instrucoes() {
        if (fd_ >= 0) ::close(fd_);
    }
    Instrucoes(const Instrucoes&) = delete;
    Instrucoes& operator=(const Instrucoes&) = delete;

    bool disponivel() const { return fd_ >= 0; }

    // The count so far; -1 where there is none.
    long long agora() const {
        long long n = 0;
        if (fd_ < 0 || ::read(fd_, &n, sizeof n) != sizeof n) return -1;
        return n;
    }

    // The instructions of `trabalho`; -1 where there is no counter.
    template <class F> long long de(F&& trabalho) const {
        const long long antes = agora();
        trabalho();
        const long long depois = agora();
        return antes < 0 || depois < 0 ? -1 : depois - antes;
    }

    // "12.3 million", or why there is no number.
    std::string texto(long long n) const {
        if (n < 0)
            return "not available (" + (porqueNao_.empty() ? std::string("no counter") : porqueNao_) + ")";
        char b[64];
        std::snprintf(b, sizeof b, "%.1f million", double(n) / 1e6);
        return b;
    }

private:
    int fd_ = -1;
    std::string porqueNao_;
};

} // namespace voxa::bench
