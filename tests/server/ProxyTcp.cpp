/*
 * Relays loopback TCP connections to a server port and can drop their bytes and then cut them on
 * demand. The constructor listens and starts an accept thread, which opens a matching server
 * connection for each client and hands the pair to a detached thread running bombeia. interrompe
 * and the destructor never touch those sockets: they set atomic flags that bombeia reads, so only
 * the relaying thread closes them. Detached threads hold shared pointers to what they use, so they
 * may outlive the ProxyTcp object.
 */
#include "ProxyTcp.h"

#include <QtGlobal>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace voxa::test {

namespace {

// One relayed connection: the client's socket and the server's.
struct Ligacao {
    int cliente = -1;
    int servidor = -1;
    // Set by interrompe(): what still goes through, until the cut.
    std::atomic<bool> calaServidor{false};
    std::atomic<bool> calaCliente{false};
    std::atomic<bool> cortada{false};
};

int conectaAoServidor(int porto) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<quint16>(porto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Carries the bytes both ways until either side closes or the cut.
void bombeia(const std::shared_ptr<Ligacao>& l) {
    char buf[65536];
    for (;;) {
        pollfd p[2] = {{l->cliente, POLLIN, 0}, {l->servidor, POLLIN, 0}};
        // The 100 ms limit makes an idle connection notice cortada. After interrompe(true, 1500),
        // both sockets close about 1500 to 1600 ms later.
        if (::poll(p, 2, 100) < 0) break;
        if (l->cortada) break;
        bool fim = false;
        for (int i = 0; i < 2 && !fim; ++i) {
            // A hang-up or error also leads to the read, whose result of 0 or less ends the relay.
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
            if (n <= 0) {
                fim = true;
                break;
            }
            const bool doCliente = i == 0;
            // Checked after the read, so a silenced side's bytes are drained rather than left to
            // block its sender, and its close is still noticed.
            if (doCliente ? l->calaCliente.load() : l->calaServidor.load()) continue; // dropped
            const int destino = doCliente ? l->servidor : l->cliente;
            // write may take only part of the buffer; the loop sends the rest before anything else
            // is read, keeping the bytes in order.
            for (ssize_t feito = 0; feito < n;) {
                const ssize_t m = ::write(destino, buf + feito, static_cast<size_t>(n - feito));
                if (m <= 0) {
                    fim = true;
                    break;
                }
                feito += m;
            }
        }
        if (fim) break;
    }
    ::shutdown(l->cliente, SHUT_RDWR);
    ::shutdown(l->servidor, SHUT_RDWR);
    ::close(l->cliente);
    ::close(l->servidor);
}

} // namespace

struct ProxyTcp::Dados {
    int escuta = -1;
    int porto = 0;
    int portoDoServidor = 0;
    std::atomic<bool> fim{false};
    std::atomic<int> cortadas{0};
    // Guards ligacoes only; the flag and the counter are atomic, and the ports and listening
    // socket are set before the accept thread starts.
    std::mutex trava;
    std::vector<std::shared_ptr<Ligacao>> ligacoes;
    std::thread aceita;
};

ProxyTcp::ProxyTcp(int portoDoServidor)
    : d_(std::make_shared<Dados>()) {
    d_->portoDoServidor = portoDoServidor;
    d_->escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof a;
    // The zero port in the address lets the system pick a free one, which getsockname reads back.
    // On failure porto stays 0 and no thread starts.
    if (d_->escuta < 0 || ::bind(d_->escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(d_->escuta, 64) != 0 ||
        ::getsockname(d_->escuta, reinterpret_cast<sockaddr*>(&a), &tamanho) != 0)
        return;
    d_->porto = ntohs(a.sin_port);
    d_->aceita = std::thread([d = d_] {
        while (!d->fim) {
            pollfd p{d->escuta, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int cliente = ::accept4(d->escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente < 0) continue;
            auto l = std::make_shared<Ligacao>();
            l->cliente = cliente;
            l->servidor = conectaAoServidor(d->portoDoServidor);
            if (l->servidor < 0) {
                ::close(cliente);
                continue;
            }
            {
                // Listed before its relay starts, so interrompe finds every connection that
                // carries bytes.
                const std::lock_guard<std::mutex> t(d->trava);
                d->ligacoes.push_back(l);
            }
            std::thread([l] { bombeia(l); }).detach();
        }
    });
}

ProxyTcp::~ProxyTcp() {
    d_->fim = true;
    // Joined before the socket closes, since the thread polls it; afterwards no connection can be
    // added to the list.
    if (d_->aceita.joinable()) d_->aceita.join();
    if (d_->escuta >= 0) ::close(d_->escuta);
    const std::lock_guard<std::mutex> t(d_->trava);
    for (const auto& l : d_->ligacoes)
        l->cortada = true;
}

int ProxyTcp::porto() const {
    return d_->porto;
}

QString ProxyTcp::host() const {
    return QStringLiteral("127.0.0.1/%1").arg(d_->porto);
}

void ProxyTcp::interrompe(bool encaminhaPedidos, int ms) {
    std::vector<std::shared_ptr<Ligacao>> agora;
    {
        const std::lock_guard<std::mutex> t(d_->trava);
        // Emptying the list leaves later connections untouched and keeps a second call from
        // cutting the same ones again.
        agora.swap(d_->ligacoes);
    }
    for (const auto& l : agora) {
        l->calaServidor = true;
        if (!encaminhaPedidos) l->calaCliente = true;
    }
    std::thread([agora, ms, d = d_] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        for (const auto& l : agora) {
            l->cortada = true;
            ++d->cortadas;
        }
    }).detach();
}

int ProxyTcp::cortadas() const {
    return d_->cortadas;
}

} // namespace voxa::test
