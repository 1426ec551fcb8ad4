/*
 * Plays the host over a local socket: it waits for one whole request record, publishes it, writes
 * the configured number of answers and closes the connection. listen() must succeed before
 * anything arrives; from then on Qt's signals drive the work, so the thread needs a running event
 * loop. Settings are shared by all connections and read anew for each request.
 */
#include "app/handshake/HostResponder.h"

#include "app/handshake/SocketPrivado.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace voxa::handshake {

QByteArray answerFor(const QByteArray& requestRecord, const HostSettings& s) {
    const Request r = decodeRequest(requestRecord);
    Answer a;
    a.usuario = s.usuario;
    a.usuario2 = s.usuario2;
    a.login = s.login;
    a.codigo = s.codigo;
    a.codigoCurto = s.codigoCurto;
    // The wrong echo appends a digit to the handle: "123" comes back as the handshake text plus
    // "1239", which the module refuses.
    a.eco = s.wrongEcho ? handshakeValueFor(r.handle + QLatin1Char('9')) : r.handshakeValue;
    a.situacao = s.situacao;
    a.permissao = s.permissao;
    return encodeAnswer(a);
}

HostServer::HostServer(HostSettings settings, QObject* parent)
    : QObject(parent)
    , settings_(std::move(settings))
    , server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &HostServer::onNewConnection);
}

HostServer::~HostServer() = default;

bool HostServer::listen(const QString& name) {
    // In the user's private folder, where no other user's socket can be.
    const QString caminho = caminhoDoSocket(name);
    if (caminho.isEmpty()) {
        recusa_ = pastaPrivadaDoUsuario().recusa;
        return false;
    }
    // An earlier refusal left here would hide the server's own error in errorString().
    recusa_.clear();
    QLocalServer::removeServer(caminho);
    return server_->listen(caminho);
}

QString HostServer::errorString() const {
    return recusa_.isEmpty() ? server_->errorString() : recusa_;
}

QString HostServer::fullServerName() const {
    return server_->fullServerName();
}

void HostServer::onNewConnection() {
    // Several connections may be waiting by the time the slot runs, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Bytes that came in before readyRead was connected may raise no further signal.
        if (socket->bytesAvailable() > 0) onReadyRead(socket);
    }
}

void HostServer::onReadyRead(QLocalSocket* socket) {
    // A partial request stays in the socket's buffer until a later readyRead completes it.
    if (socket->bytesAvailable() < kRequestSize) return;
    const QByteArray request = socket->read(kRequestSize);
    ++requests_;
    // Stored before the signal, so a directly connected slot already sees it in lastRequest();
    // settings it changes apply to this very answer.
    last_ = decodeRequest(request);
    emit requestReceived(last_);
    if (!settings_.silent) {
        const QByteArray answer = answerFor(request, settings_);
        for (int i = 0; i < settings_.answers; ++i)
            socket->write(answer);
    }
    socket->flush();
    // Pending answers are still sent before the socket closes, and the close tells the module that
    // no more will follow.
    socket->disconnectFromServer();
}

} // namespace voxa::handshake
