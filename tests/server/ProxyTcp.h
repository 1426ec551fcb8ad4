// A TCP relay between the workstations of a test and its Firebird server, on
// the loopback address and a free port of its own: every connection made to
// it goes on to the server's port. A test cuts the connections it relays at
// a chosen moment, so that a client's commit either never reaches the server
// or reaches it and its answer never comes back (the connection lost on the
// way, the answer lost).
//
//   ProxyTcp proxy(servidor->port());
//   params.database = u"127.0.0.1/%1:%2"_s.arg(proxy.porto()).arg(arquivo);
//   proxy.interrompe(true, 1500);   // the server hears the client, the client hears nothing more
#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace voxa::test {

class ProxyTcp {
public:
    explicit ProxyTcp(int portoDoServidor);
    ~ProxyTcp();
    ProxyTcp(const ProxyTcp&) = delete;
    ProxyTcp& operator=(const ProxyTcp&) = delete;

    // The port the workstations connect to (0 when it could not listen).
    int porto() const;
    // "127.0.0.1/<port>": what VOXA.INI's "Servidor" holds to go through it.
    QString host() const;
    // From any thread: the connections relayed now stop carrying the server's
    // bytes to the client, and, unless `encaminhaPedidos`, the client's bytes
    // to the server; `ms` milliseconds later they are closed on both sides.
    // Connections made afterwards are relayed as ever.
    void interrompe(bool encaminhaPedidos, int ms);
    // The connections cut so far.
    int cortadas() const;

    struct Dados;

private:
    std::shared_ptr<Dados> d_;
};

} // namespace voxa::test
