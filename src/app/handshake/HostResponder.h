// The host's side of the handshake, as the stand-in host program plays it:
// a local server under the host's name that answers each module's request
// with the configured user, login state and permission, then closes the
// connection. Tests run the same server in-process.
//
//   HostSettings s; s.usuario = "ADMIN"; s.permissao = "T";
//   HostServer server(s);
//   server.listen(kHostServerName);
#pragma once

#include "app/handshake/HandshakeRecords.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace voxa::handshake {

struct HostSettings {
    QString usuario = QStringLiteral("ADMINISTRADOR");
    QString usuario2;
    QString login = QStringLiteral("ADMIN");
    QString codigo = QStringLiteral("001");
    QString codigoCurto = QStringLiteral("001");
    QString situacao = QStringLiteral("T");  // login state
    QString permissao = QStringLiteral("T"); // permission for the module
    bool wrongEcho = false;                  // answer with a different echo
    bool silent = false;                     // read the request, answer nothing
    int answers = 1;                         // answer records per request
};

// The answer record for one request record.
QByteArray answerFor(const QByteArray& requestRecord, const HostSettings& settings);

class HostServer : public QObject {
    Q_OBJECT
public:
    explicit HostServer(HostSettings settings, QObject* parent = nullptr);
    ~HostServer() override;

    // Listens under `name` (a stale socket of that name is removed first).
    bool listen(const QString& name);
    // Why listen() failed: a refused private folder names it.
    QString errorString() const;
    QString fullServerName() const;

    const HostSettings& settings() const { return settings_; }
    void setSettings(const HostSettings& s) { settings_ = s; }
    // Requests answered so far, and the last one received.
    int requests() const { return requests_; }
    const Request& lastRequest() const { return last_; }

signals:
    void requestReceived(const voxa::handshake::Request& request);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString recusa_; // the private folder's refusal, when that stopped listen()
    HostSettings settings_;
    QLocalServer* server_;
    int requests_ = 0;
    Request last_;
};

} // namespace voxa::handshake
