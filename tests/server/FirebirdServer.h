// A Firebird 3 server of the tests' own: started from the installed server
// program in a temporary folder, with its own configuration, lock folder and
// security database, listening on the loopback address only, on a free port.
// Stopped when the object goes (and killed with the test process if that
// dies first). Nothing of a system-wide service is used or touched. The
// benchmarks that need a server build this file in as it is.
//
//   QString whyNot;
//   auto server = test::FirebirdServer::start({{"TSBFWSI3", password}}, whyNot);   // nullptr: see whyNot
//   params.database = server->remotePath(localFile);        // "127.0.0.1/<port>:<file>"
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace voxa::test {

class FirebirdServer {
public:
    struct Login {
        QString user;
        QString password;
    };
    // Why the server cannot run on this machine (its programs are not
    // installed); empty when they are.
    static QString notInstalled();
    // The running server that knows `users`, or nullptr with the reason in
    // `whyNot` (the server program is not installed, or it did not start).
    static std::unique_ptr<FirebirdServer> start(const std::vector<Login>& users, QString& whyNot,
                                                 bool onlyFindPrograms = false);
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    int port() const { return port_; }
    // The server program's process (for a test that stops it with SIGSTOP).
    qint64 pid() const { return process_ ? process_->processId() : 0; }
    // "127.0.0.1/<port>": what VOXA.INI's "Servidor" holds for this server.
    QString host() const;
    // A file on this machine as a client names it through the server.
    QString remotePath(const QString& localFile) const;
    // A folder for the server's databases.
    QString dataFolder() const;
    // The last lines of the server's own log (firebird.log), for a test that
    // tells why the server did not answer.
    QString logTail(int lines = 20) const;
    // Stops the server (also done by the destructor).
    void stop();
    // Starts the stopped server again, with the same users and databases
    // (on another port: host() changes).
    bool restart(QString& whyNot);

private:
    FirebirdServer() = default;
    bool configure(const std::vector<Login>& users, QString& whyNot);
    bool launch(QString& whyNot);
    bool waitForAttachment(QString& whyNot);
    QString securityDatabase() const { return dir_.filePath(QStringLiteral("security3.fdb")); }
    QProcessEnvironment environment() const;

    QTemporaryDir dir_;
    QString program_;    // the server program
    QString isql_;       // the command-line SQL tool
    QString systemRoot_; // the installed engine's folder (plugins, intl, messages)
    QString sysdbaPassword_; // random, for the readiness probe
    int port_ = 0;
    std::unique_ptr<QProcess> process_;
};

} // namespace voxa::test
