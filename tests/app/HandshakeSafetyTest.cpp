// The handshake against a host that is not ours: a socket of another user,
// a peer running under another user id, and a host that floods the module.
#include "HostThread.h"
#include "core/base/Dialogs.h"
#include "app/handshake/HostResponder.h"
#include "app/handshake/ModuleHandshake.h"
#include "app/handshake/SocketPrivado.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace voxa;
using namespace voxa::handshake;

namespace {

// A listening Unix socket at `path`, or -1.
int listenAt(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

} // namespace

TEST(HandshakeSafety, TheSocketLivesInAPrivateFolder) {
    const QString path = caminhoDoSocket(QStringLiteral("TFrmPrincipalVOXA8"));
    ASSERT_FALSE(path.isEmpty());
    struct stat info {};
    const QByteArray folder = QFile::encodeName(path.section(QLatin1Char('/'), 0, -2));
    ASSERT_EQ(::lstat(folder.constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 077, 0u);
    // A host of the same user is found there and believed.
    voxa::test::HostThread host;
    ScriptedDialogs dialogs;
    ModuleHandshake hs(host.name(), QStringLiteral("5"), 5000);
    EXPECT_TRUE(hs.moduloLiberado());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A host run by another user (its socket owned by that user, its peer
// credentials another uid) is refused like a missing host, and nothing it
// would send is read.
TEST(HandshakeSafety, AHostOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process under another user id";
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::WriteOther | QFileDevice::ExeOther));
    const QByteArray path = QFile::encodeName(shared.path() + QStringLiteral("/TFrmPrincipalVOXA8"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The impostor: another user, listening at the path, answering anything.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const int fd = listenAt(path);
        const char ok = fd >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        if (fd < 0) ::_exit(4);
        const int c = ::accept(fd, nullptr, nullptr);
        char buf[4096];
        (void)!::read(c, buf, sizeof buf);
        ::_exit(0);
    }
    char ok = 'n';
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(ok, 'y');

    ScriptedDialogs dialogs;
    ModuleHandshake hs(QString::fromLocal8Bit(path), QStringLiteral("1"), 2000);
    EXPECT_FALSE(hs.moduloLiberado());
    EXPECT_EQ(dialogs.texts(), (QStringList{kMsgSoPeloPrincipal, kMsgSemPermissao}));
    EXPECT_TRUE(hs.login().usuario.isEmpty());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// A host that never stops sending: the module reads a bounded amount, stops
// at the first refused record and shows at most one message for the records.
TEST(HandshakeSafety, AFloodingHostGivesOneMessageAndBoundedMemory) {
    struct Case {
        const char* name;
        bool validRecords; // answers that echo the request, else garbage
        QStringList messages;
    } const cases[] = {
        // Accepted answers without end: more than an exchange takes.
        {"valid answers", true, {kMsgSoPeloPrincipal}},
        // Garbage: the first record is refused and nothing after it is read.
        {"garbage", false, {kMsgSoPeloPrincipal, kMsgSemPermissao}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = voxa::test::uniqueServerName();
        const QByteArray path = QFile::encodeName(caminhoDoSocket(name));
        const int fd = listenAt(path);
        ASSERT_GE(fd, 0);
        std::atomic<long long> sent{0};
        std::thread flood([&] {
            const int conn = ::accept(fd, nullptr, nullptr);
            QByteArray request(kRequestSize, '\0');
            qsizetype got = 0;
            while (got < request.size()) {
                const ssize_t n = ::read(conn, request.data() + got, size_t(request.size() - got));
                if (n <= 0) break;
                got += n;
            }
            QByteArray chunk;
            const QByteArray record =
                c.validRecords ? answerFor(request, HostSettings{}) : QByteArray(kAnswerSize, 'A');
            while (chunk.size() < 64 * 1024)
                chunk += record;
            while (sent < (256LL << 20)) {
                const ssize_t n = ::send(conn, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += n;
            }
            ::close(conn);
        });

        const long before = residentKiB();
        ScriptedDialogs dialogs;
        ModuleHandshake hs(name, QStringLiteral("1"), 10000);
        EXPECT_FALSE(hs.moduloLiberado());
        const long after = residentKiB();
        flood.join();
        ::close(fd);
        ::unlink(path.constData());

        EXPECT_EQ(dialogs.texts(), c.messages);
        // The module stopped reading long before the host stopped sending.
        EXPECT_LT(sent.load(), 256LL << 20);
        EXPECT_LT(after - before, 8 * 1024) << "KiB";
    }
}
