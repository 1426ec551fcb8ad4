// Private folders that another local user created first: the handshake's
// socket folder and the embedded engine's lock folder are refused with a
// message naming them, never loosened, taken over or replaced by the shared
// /tmp/firebird.
#include "core/base/PastaPrivada.h"
#include "core/db/CausaFalha.h"
#include "core/db/Firebird.h"
#include "app/handshake/HostResponder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace voxa;

namespace {

constexpr uid_t kOutroUsuario = 65534; // nobody

mode_t modo(const QString& caminho) {
    struct stat info {};
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

TEST(PastaPrivada, SoUmaPastaDoUsuarioComModo0700EAceita) {
    QTemporaryDir base;
    const QString nova = base.filePath(QStringLiteral("nova"));
    const QString aberta = base.filePath(QStringLiteral("aberta"));
    const QString arquivo = base.filePath(QStringLiteral("arquivo"));
    ASSERT_TRUE(QDir().mkdir(aberta));
    ::chmod(QFile::encodeName(aberta).constData(), 0777);
    QFile(arquivo).open(QIODevice::WriteOnly);

    // Missing: created closed to others.
    const PastaPrivada p = pastaPrivada(nova);
    EXPECT_TRUE(p.ok()) << p.recusa.toStdString();
    EXPECT_EQ(modo(nova), 0700u);
    EXPECT_TRUE(pastaPrivada(nova).ok()); // and found again

    struct Caso {
        const char* nome;
        QString caminho;
        const char* porque;
    };
    std::vector<Caso> casos = {
        {"open to others", aberta, "0777"},
        {"not a folder", arquivo, "não é uma pasta"},
    };
    const QString alheia = base.filePath(QStringLiteral("alheia"));
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(alheia));
        ::chmod(QFile::encodeName(alheia).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(alheia).constData(), kOutroUsuario, kOutroUsuario), 0);
        casos.push_back({"another user's", alheia, "outro usuário"});
    } else {
        std::printf("[  SKIPPED ] a folder of another user needs root to chown it\n");
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PastaPrivada r = pastaPrivada(c.caminho);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.recusa.contains(c.caminho)) << r.recusa.toStdString();
        EXPECT_TRUE(r.recusa.contains(QString::fromUtf8(c.porque))) << r.recusa.toStdString();
    }
    // Refused, not mended: the squatter's folder keeps its mode.
    EXPECT_EQ(modo(aberta), 0777u);
}

// The program run by a user whose /tmp folders another user created first,
// world-writable: the host cannot listen and says which folder, the engine's
// lock folder is refused and FIREBIRD_LOCK stays unset, and an embedded open
// is refused with that message instead of using the shared folder.
TEST(PastaPrivada, PastasTomadasPorOutroUsuarioSaoRecusadasPeloNome) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program under another user id";
    const QString socket = QStringLiteral("/tmp/voxa-%1").arg(kOutroUsuario);
    const QString travas = QStringLiteral("/tmp/voxa-firebird-%1").arg(kOutroUsuario);
    for (const QString& p : {socket, travas})
        if (QFileInfo::exists(p)) GTEST_SKIP() << p.toStdString() << " already exists on this machine";
    // The squatter (root here, another user for nobody) creates both first.
    for (const QString& p : {socket, travas}) {
        ASSERT_TRUE(QDir().mkdir(p));
        ::chmod(QFile::encodeName(p).constData(), 0777);
    }
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        ::close(tubo[0]);
        if (::setgid(kOutroUsuario) != 0 || ::setuid(kOutroUsuario) != 0) ::_exit(2);
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("FIREBIRD_LOCK");
        QStringList saida;
        handshake::HostServer host({});
        saida << QString::number(host.listen(QStringLiteral("TFrmPrincipalVOXA8"))) << host.errorString();
        saida << db::pastaDeTravasDoMotor() << db::recusaDaPastaDeTravas()
              << QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK"));
        try {
            db::Connection con;
            db::ConnectionParams p;
            p.database = QStringLiteral("/tmp/NAO_EXISTE_VOXA.FDB");
            con.open(p);
            saida << QStringLiteral("aberto");
        } catch (const db::FbError& e) {
            saida << e.message();
        }
        const QByteArray bytes = saida.join(QLatin1Char('\x1f')).toUtf8();
        (void)!::write(tubo[1], bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray lido;
    char buf[4096];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;)
        lido.append(buf, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    for (const QString& p : {socket, travas})
        QDir(p).removeRecursively();
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "child status " << estado;

    const QStringList r = QString::fromUtf8(lido).split(QLatin1Char('\x1f'));
    ASSERT_EQ(r.size(), 6) << lido.toStdString();
    EXPECT_EQ(r[0], u"0"_qs);                                 // the host does not listen
    EXPECT_TRUE(r[1].contains(socket)) << r[1].toStdString(); // and names the folder
    EXPECT_TRUE(r[1].contains(u"outro usuário"_qs)) << r[1].toStdString();
    EXPECT_TRUE(r[2].isEmpty()); // no lock folder
    EXPECT_TRUE(r[3].contains(travas)) << r[3].toStdString();
    EXPECT_TRUE(r[4].isEmpty()); // FIREBIRD_LOCK left unset: no shared folder
    EXPECT_EQ(r[5], r[3]);       // the embedded open is refused with that message
}
