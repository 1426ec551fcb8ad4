// The module's side of the host handshake: asks the host who is logged in and
// whether that user may open this module, and keeps the answer for the run.
// The host is found by its server name (its main window class) in the user's
// private socket folder (SocketPrivado.h); a socket or a peer of another user
// is not the host. The request goes over a local socket and the call waits
// until the host has answered and closed the connection (or the wait runs
// out), as a synchronous send would. At most kMaxRespostas answer records
// are read; a host that sends more is refused, and reading stops at the
// first refused record. The records' messages make at most one box.
//
//   ModuleHandshake hs;
//   if (!hs.moduloLiberado()) quit();          // the messages were shown
//   use(hs.login().usuario, hs.flags());
//
// Messages go through the dialog service, with the host's texts.
#pragma once

#include "app/handshake/HandshakeRecords.h"

#include <QString>
#include <array>

namespace voxa::handshake {

// Messages of the handshake, letter for letter.
inline const QString kMsgSoPeloPrincipal =
    QStringLiteral("Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!");
inline const QString kMsgSemPermissao = QStringLiteral("Usuário não tem permissão para abrir o Módulo!!!");
inline const QString kMsgEntreComUsuario =
    QStringLiteral("Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!");

struct HandshakeFlags {
    bool logado = false;     // login state "T"
    bool aceito = false;     // the answer was accepted
    bool respondido = false; // an answer arrived (or the host was missing)
    bool permitido = false;  // permission "T"
    // In the order the session keeps them: logged-in, accepted, answered, permitted.
    std::array<bool, 4> toArray() const { return {logado, aceito, respondido, permitido}; }
};

struct HostLogin {
    QString usuario;
    QString usuario2;
    QString login;
    QString codigo;
    QString codigoCurto; // at most 3 characters
    QString reservado;
};

// The module number of an executable name (upper case, extension optional)
// in the family's table; "0" for a name it does not list.
QString moduleNumberFor(const QString& executableName);
// The server name to look for: $VOXA_HOST_SERVER when set (the stand-in host
// hands its own name to the module it starts), otherwise kHostServerName.
QString hostServerName();

// Answer records one exchange takes (the later one decides).
inline constexpr int kMaxRespostas = 4;

class ModuleHandshake {
public:
    // `handle` identifies this module to the host (the process id when empty);
    // `timeoutMs` bounds the whole exchange.
    explicit ModuleHandshake(QString serverName = hostServerName(), QString handle = {},
                             int timeoutMs = 15000);

    // Runs the exchange once and answers whether the module may run.
    bool moduloLiberado();
    // Handles one answer record of the host (the later of two answers wins)
    // and shows its message, if any.
    void receiveAnswer(const QByteArray& record);

    const HandshakeFlags& flags() const { return flags_; }
    const HostLogin& login() const { return login_; }
    const Request& request() const { return request_; }

private:
    bool exchange();
    // Takes one answer record; the message it calls for (empty when none).
    QString applyAnswer(const QByteArray& record);

    QString serverName_;
    QString handle_;
    int timeoutMs_;
    Request request_;
    HandshakeFlags flags_;
    HostLogin login_;
};

} // namespace voxa::handshake
