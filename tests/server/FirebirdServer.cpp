// The tests' own Firebird server (see FirebirdServer.h).
#include "FirebirdServer.h"

#include "core/db/Firebird.h"
#include "core/db/ThreadDaJanela.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace voxa::test {

namespace {

// The installed engine's folder: the server program finds its plugins, its
// character sets and its messages relative to it.
QString findSystemRoot() {
    QStringList candidates;
    for (const QFileInfo& lib :
         QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates << lib.filePath() + QStringLiteral("/firebird/3.0");
    candidates << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString& c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/plugins/libEngine12.so")) &&
            QFileInfo::exists(c + QStringLiteral("/firebird.msg")))
            return c;
    return {};
}

QString findProgram(const QStringList& candidates) {
    for (const QString& c : candidates)
        if (QFileInfo(c).isExecutable()) return c;
    return {};
}

// A port nobody listens on now, on the loopback address.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

QString randomPassword() {
    static const char kChars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int i = 0; i < 16; ++i)
        s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return s;
}

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

} // namespace

QString FirebirdServer::notInstalled() {
    QString whyNot;
    (void)start({}, whyNot, true);
    return whyNot;
}

std::unique_ptr<FirebirdServer> FirebirdServer::start(const std::vector<Login>& users, QString& whyNot,
                                                      bool onlyFindPrograms) {
    std::unique_ptr<FirebirdServer> s(new FirebirdServer);
    s->systemRoot_ = findSystemRoot();
    if (!s->systemRoot_.isEmpty())
        s->program_ = findProgram(
            {QStringLiteral("/usr/sbin/firebird"), s->systemRoot_ + QStringLiteral("/bin/firebird")});
    if (s->program_.isEmpty()) {
        whyNot = QStringLiteral("the Firebird 3 server is not installed (package firebird3.0-server; "
                                "scripts/deps.sh installs it)");
        return nullptr;
    }
    s->isql_ =
        findProgram({QStringLiteral("/usr/bin/isql-fb"), s->systemRoot_ + QStringLiteral("/bin/isql")});
    if (s->isql_.isEmpty()) {
        whyNot = QStringLiteral("isql-fb is not installed (package firebird3.0-utils)");
        return nullptr;
    }
    if (onlyFindPrograms) return nullptr;
    if (!s->dir_.isValid()) {
        whyNot = QStringLiteral("no temporary folder for the server");
        return nullptr;
    }
    if (!s->configure(users, whyNot)) return nullptr;
    // The port was free a moment ago; another program may take it first.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (s->launch(whyNot)) return s;
    return nullptr;
}

bool FirebirdServer::restart(QString& whyNot) {
    stop();
    for (int attempt = 0; attempt < 3; ++attempt)
        if (launch(whyNot)) return true;
    return false;
}

FirebirdServer::~FirebirdServer() {
    stop();
}

QString FirebirdServer::host() const {
    return QStringLiteral("127.0.0.1/") + QString::number(port_);
}

QString FirebirdServer::remotePath(const QString& localFile) const {
    return host() + QLatin1Char(':') + localFile;
}

QString FirebirdServer::dataFolder() const {
    return dir_.filePath(QStringLiteral("data"));
}

QProcessEnvironment FirebirdServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir_.filePath(QStringLiteral("root")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir_.filePath(QStringLiteral("tmp")));
    env.remove(QStringLiteral("FIREBIRD_MSG"));
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

bool FirebirdServer::configure(const std::vector<Login>& users, QString& whyNot) {
    const QDir top(dir_.path());
    for (const char* sub : {"root", "lock", "tmp", "data"})
        top.mkpath(QLatin1String(sub));
    // The server's own root: the installed engine's files, with our
    // configuration instead of the system's.
    const QString root = dir_.filePath(QStringLiteral("root"));
    // The character sets are copied: the engine does not load them through
    // a link.
    for (const QFileInfo& e : QDir(systemRoot_).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = root + QLatin1Char('/') + e.fileName();
        if (e.fileName().endsWith(QLatin1String(".conf"))) {
            if (e.fileName() != QLatin1String("firebird.conf") &&
                e.fileName() != QLatin1String("databases.conf"))
                QFile::copy(e.filePath(), target);
        } else if (e.fileName() == QLatin1String("intl")) {
            QDir().mkpath(target);
            for (const QFileInfo& f : QDir(e.filePath()).entryInfoList(QDir::Files))
                QFile::copy(f.filePath(), target + QLatin1Char('/') + f.fileName());
        } else {
            QFile::link(e.filePath(), target);
        }
    }
    const QString security = securityDatabase();
    writeFile(root + QStringLiteral("/databases.conf"), QString());
    // The port is written at each launch (firebird.conf, see launch).

    // The security database and its users, made with the embedded engine
    // before the server runs (the server then holds the file). Passwords go
    // through the tool's input, never its command line.
    sysdbaPassword_ = randomPassword();
    QString script =
        QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\nCREATE USER SYSDBA PASSWORD '%2';\n")
            .arg(security, sysdbaPassword_);
    for (const Login& u : users) {
        QString password = u.password;
        script += QStringLiteral("CREATE USER %1 PASSWORD '%2';\n")
                      .arg(u.user, password.replace(QLatin1Char('\''), QStringLiteral("''")));
    }
    script += QStringLiteral("COMMIT;\n");
    port_ = 0;
    writeFile(root + QStringLiteral("/firebird.conf"),
              QStringLiteral("SecurityDatabase = %1\nAuthServer = Srp\nUserManager = Srp\n").arg(security));
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.start(isql_, {QStringLiteral("-q")});
    isql.write(script.toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        whyNot = QStringLiteral("creating the security database failed: ") +
                 QString::fromLocal8Bit(isql.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

bool FirebirdServer::launch(QString& whyNot) {
    port_ = freePort();
    if (port_ == 0) {
        whyNot = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    const QString root = dir_.filePath(QStringLiteral("root"));
    writeFile(root + QStringLiteral("/firebird.conf"), QStringLiteral("RemoteBindAddress = 127.0.0.1\n"
                                                                      "RemoteServicePort = %1\n"
                                                                      "RemoteAuxPort = 0\n"
                                                                      "ServerMode = Super\n"
                                                                      "SecurityDatabase = %2\n"
                                                                      "AuthServer = Srp\n"
                                                                      "UserManager = Srp\n")
                                                           .arg(port_)
                                                           .arg(securityDatabase()));

    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment());
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // The server goes with the test process, however that ends.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->start(program_, {});
    if (!process_->waitForStarted(10000)) {
        whyNot = QStringLiteral("the server program did not start: ") + process_->errorString();
        process_.reset();
        return false;
    }
    if (waitForAttachment(whyNot)) return true;
    stop();
    return false;
}

// A server that listens is not yet one that attaches: while it starts (long,
// on a loaded machine) it refuses the connections it accepts ("connection
// rejected by remote interface"). Ready once an attachment to its security
// database succeeds.
bool FirebirdServer::waitForAttachment(QString& whyNot) {
    db::ConnectionParams probe;
    probe.database = remotePath(securityDatabase());
    probe.user = QStringLiteral("SYSDBA");
    probe.password = sysdbaPassword_;
    probe.connectTimeoutSeconds = 10;
    QString lastError;
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired() && process_->state() == QProcess::Running) {
        try {
            const db::ThreadDaJanela::Permitida fixture;
            db::Connection c;
            c.open(probe);
            c.close();
            return true;
        } catch (const db::FbError& e) {
            // What a starting server answers; anything else is a fault.
            if (!e.isConnectionRefused() && !e.isConnectionLost()) {
                whyNot = QStringLiteral("the server refused the attachment: ") + e.message();
                return false;
            }
            lastError = e.message();
        }
        QThread::msleep(100);
    }
    whyNot = QStringLiteral("the server on 127.0.0.1:%1 took no attachment (%2): %3")
                 .arg(port_)
                 .arg(lastError, QString::fromLocal8Bit(process_->readAll()).trimmed());
    return false;
}

QString FirebirdServer::logTail(int lines) const {
    QFile f(dir_.filePath(QStringLiteral("root/firebird.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList todas = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
    return todas.mid(std::max<qsizetype>(0, todas.size() - lines)).join(QLatin1Char('\n'));
}

void FirebirdServer::stop() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        // The server does not end on SIGTERM while it waits for clients; its
        // folder is thrown away, so nothing is lost by killing it.
        process_->kill();
        process_->waitForFinished(10000);
    }
    process_.reset();
}

} // namespace voxa::test
