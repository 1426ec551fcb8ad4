#include "core/ui/handshake/ModuleHandshake.h"

#include "core/base/Dialogs.h"
#include "core/ui/handshake/SocketPrivado.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>

#include <exception>
#include <stdexcept>
#include <utility>

namespace voxa::handshake {

namespace {

void warn(const QString& text) {
    showWarning(text, QStringLiteral("Atenção"));
}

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
    QLocalSocket socket;
    // What the host may send is small: never hold more than the records an
    // exchange takes.
    constexpr qint64 kLimite = qint64(kMaxRespostas) * kAnswerSize;
    socket.setReadBufferSize(kLimite);
    QDeadlineTimer deadline(timeoutMs_);
    socket.connectToServer(caminho);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return false;
    // Only a host of our own user may answer.
    if (!parDoMesmoUsuario(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }

    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    request_.handle = handle_;
    request_.moduleNumber = moduleNumberFor(exe);
    request_.handshakeValue = handshakeValueFor(handle_);
    socket.write(encodeRequest(request_));
    socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));

    // The host closes the connection when its handling returns; one that
    // keeps it open gets a short grace for a second answer after the first.
    QByteArray pending;
    int records = 0;
    bool refused = false;
    QString message;
    auto takeRecords = [&] {
        while (!refused && socket.bytesAvailable() > 0) {
            pending += socket.read(kAnswerSize - pending.size());
            if (pending.size() < kAnswerSize) break;
            if (++records > kMaxRespostas) {
                socket.abort();
                throw std::runtime_error("the host sent more than an exchange takes");
            }
            message = applyAnswer(pending);
            pending.clear();
            // A refused record ends the exchange: nothing after it counts.
            refused = !flags_.aceito;
            if (records == 1 && deadline.remainingTime() > 1000) deadline.setRemainingTime(1000);
        }
    };
    while (!refused && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0)
            socket.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
        takeRecords();
    }
    takeRecords();
    socket.abort();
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
