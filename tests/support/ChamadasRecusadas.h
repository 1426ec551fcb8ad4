// A folder whose file system refuses some calls, as the program meets one:
// `f` runs on a thread of its own on which the system calls named fail
// with `erro` (a seccomp filter on that thread and the threads it starts,
// never on the rest of the test program). `link` and `linkat` refused with
// EPERM are a file system without hard links (FAT, some shares); `rename`
// and its kin refused with ENOSPC or EACCES a full disk or a right refused,
// also to a test run as root.
//
//   comChamadasRecusadas(kLigacoes, EPERM, [&] { acerto = completaPendentes(con, {pasta}); });
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

namespace voxa::test {

inline constexpr std::initializer_list<long> kLigacoes{SYS_link, SYS_linkat};
inline constexpr std::initializer_list<long> kRenomeacoes{SYS_rename, SYS_renameat, SYS_renameat2};

template <class F> void comChamadasRecusadas(std::initializer_list<long> chamadas, int erro, F&& f) {
    std::exception_ptr excecao;
    bool filtrada = false;
    std::thread t([&] {
        std::vector<sock_filter> filtro{
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        };
        for (const long nr : chamadas) {
            filtro.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1));
            filtro.push_back(
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(erro) & SECCOMP_RET_DATA)));
        }
        filtro.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog programa{static_cast<unsigned short>(filtro.size()), filtro.data()};
        filtrada = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                   ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) == 0;
        if (!filtrada) return;
        try {
            f();
        } catch (...) {
            excecao = std::current_exception();
        }
    });
    t.join();
    ASSERT_TRUE(filtrada) << "seccomp refused on this system";
    if (excecao) std::rethrow_exception(excecao);
}

} // namespace voxa::test
