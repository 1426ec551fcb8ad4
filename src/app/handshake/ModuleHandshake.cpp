#include "app/handshake/ModuleHandshake.h"

#include "app/handshake/SocketPrivado.h"
#include "core/base/Dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace voxa::handshake {

namespace {

void warn(const QString& text) {
    showWarning(text, QStringLiteral("Atenção"));
}

// The module's end of the local socket: a plain descriptor, without the
// event loop, since the exchange waits for its answer anyway.
class Conexao {
public:
    Conexao() = default;
    ~Conexao() {
        if (fd_ >= 0) ::close(fd_);
    }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    int fd() const { return fd_; }

    // Connects to the socket at `caminho` within the deadline.
    bool conectar(const QString& caminho, const QDeadlineTimer& prazo) {
        const QByteArray nome = QFile::encodeName(caminho);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        if (nome.size() >= qsizetype(sizeof endereco.sun_path)) return false;
        std::memcpy(endereco.sun_path, nome.constData(), std::size_t(nome.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0) return false;
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0) return true;
        // A host whose queue is full takes the connection when it can.
        if (errno != EAGAIN && errno != EINPROGRESS) return false;
        if (!aguardar(POLLOUT, prazo)) return false;
        int erro = 0;
        socklen_t tamanho = sizeof erro;
        return ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &erro, &tamanho) == 0 && erro == 0;
    }

    // Writes all of `dados` within the deadline.
    bool escrever(const QByteArray& dados, const QDeadlineTimer& prazo) {
        qsizetype feito = 0;
        while (feito < dados.size()) {
            const ssize_t n =
                ::send(fd_, dados.constData() + feito, std::size_t(dados.size() - feito), MSG_NOSIGNAL);
            if (n > 0) {
                feito += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                if (!aguardar(POLLOUT, prazo)) return false;
            } else {
                return false;
            }
        }
        return true;
    }

    // Waits until the socket is ready for `eventos` (or the peer closed or
    // failed); false when the deadline came first.
    bool aguardar(short eventos, const QDeadlineTimer& prazo) const {
        for (;;) {
            pollfd p{fd_, eventos, 0};
            const qint64 resta = prazo.remainingTime();
            const int r = ::poll(&p, 1, resta < 0 ? -1 : int(std::min<qint64>(resta, 1 << 30)));
            if (r > 0) return true;
            if (r == 0) return false;
            if (errno != EINTR) return false;
        }
    }

private:
    int fd_ = -1;
};

// The family's executables and their module numbers.
struct ModuleEntry {
    const char* name;
    const char* number;
};
constexpr ModuleEntry kModules[] = {
    {"VOXA8", "1"},        {"VOXA_CONTABIL", "2"},   {"VOXA_TRIBUTOS", "3"},     {"VOXA_FOLHA", "4"},
    {"VOXA_COMPRAS", "5"}, {"VOXA_PATRIMONIO", "6"}, {"VOXA_ALMOXARIFADO", "7"}, {"VOXA_AUDESP", "8"},
    {"LUMARQ8_2017", "8"},
};

} // namespace

QString moduleNumberFor(const QString& executableName) {
    QString name = executableName.toUpper();
    if (name.endsWith(QLatin1String(".EXE"))) name.chop(4);
    for (const auto& m : kModules)
        if (name == QLatin1String(m.name)) return QString::fromLatin1(m.number);
    return QStringLiteral("0");
}

QString hostServerName() {
    const QString env = qEnvironmentVariable("VOXA_HOST_SERVER");
    return env.isEmpty() ? QString(kHostServerName) : env;
}

ModuleHandshake::ModuleHandshake(QString serverName, QString handle, int timeoutMs)
    : serverName_(std::move(serverName))
    , handle_(std::move(handle))
    , timeoutMs_(timeoutMs) {
    if (handle_.isEmpty()) handle_ = QString::number(QCoreApplication::applicationPid());
}

bool ModuleHandshake::moduloLiberado() {
    try {
        flags_.respondido = false;
        flags_.permitido = false;
        if (!exchange()) {
            flags_.aceito = false;
            warn(kMsgSoPeloPrincipal);
            flags_.respondido = true;
        }
        bool result = flags_.aceito;
        if (flags_.aceito && !flags_.permitido) {
            warn(kMsgSemPermissao);
            result = false;
        }
        if (!flags_.aceito) warn(kMsgSemPermissao);
        return result;
    } catch (const std::exception&) {
        warn(kMsgSoPeloPrincipal);
        return false;
    }
}

// Connects to the host, sends the request and handles every answer record
// that arrives before the host closes the connection. False when no host
// listens under the server name.
bool ModuleHandshake::exchange() {
    const QString caminho = caminhoDoSocket(serverName_);
    if (caminho.isEmpty()) {
        // A squatted private folder: say which, besides the usual refusal.
        warn(pastaPrivadaDoUsuario().recusa);
        return false;
    }
    if (!socketDoMesmoUsuario(caminho)) return false;
    QDeadlineTimer deadline(timeoutMs_);
    Conexao socket;
    if (!socket.conectar(caminho, deadline)) return false;
    // Only a host of our own user may answer.
    if (!parDoMesmoUsuario(socket.fd())) return false;

    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    request_.handle = handle_;
    request_.moduleNumber = moduleNumberFor(exe);
    request_.handshakeValue = handshakeValueFor(handle_);
    // Whether the whole request went out is not checked: the host's answer,
    // or its silence until the deadline, decides.
    socket.escrever(encodeRequest(request_), deadline);

    // The host closes the connection when its handling returns; one that
    // keeps it open gets a short grace for a second answer after the first.
    // Reading never asks for more than the rest of the current record, so
    // what the host sends beyond an exchange is never held.
    QByteArray pending(kAnswerSize, Qt::Uninitialized);
    qsizetype filled = 0;
    int records = 0;
    bool refused = false;
    QString message;
    while (!refused) {
        if (!socket.aguardar(POLLIN, deadline)) break;
        const ssize_t n = ::recv(socket.fd(), pending.data() + filled, std::size_t(kAnswerSize - filled), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break; // the host closed the connection (or it failed)
        filled += n;
        if (filled < kAnswerSize) continue;
        if (++records > kMaxRespostas) throw std::runtime_error("the host sent more than an exchange takes");
        message = applyAnswer(pending);
        filled = 0;
        // A refused record ends the exchange: nothing after it counts.
        refused = !flags_.aceito;
        if (records == 1 && deadline.remainingTime() > 1000) deadline.setRemainingTime(1000);
    }
    if (!message.isEmpty()) warn(message);
    return true;
}

void ModuleHandshake::receiveAnswer(const QByteArray& record) {
    const QString message = applyAnswer(record);
    if (!message.isEmpty()) warn(message);
}

QString ModuleHandshake::applyAnswer(const QByteArray& record) {
    flags_.respondido = true;
    const Answer a = decodeAnswer(record);
    QString message;
    if (a.eco != request_.handshakeValue) {
        flags_.aceito = false;
        message = kMsgSoPeloPrincipal;
    } else if (a.situacao != QLatin1String("T")) {
        // Only "T" is a confirmed login; an empty or unknown state is not.
        flags_.aceito = false;
        message = kMsgEntreComUsuario;
    } else {
        flags_.aceito = true;
    }

    login_.usuario = a.usuario;
    login_.usuario2 = a.usuario2;
    login_.login = a.login;
    login_.codigo = a.codigo;
    login_.codigoCurto = a.codigoCurto.left(3);
    login_.reservado = a.reservado;
    flags_.permitido = a.permissao == QLatin1String("T");
    flags_.logado = a.situacao == QLatin1String("T");
    return message;
}

} // namespace voxa::handshake
