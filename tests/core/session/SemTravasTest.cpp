// An output folder that takes no locks (a network file system mounted
// without its lock service): no writer's life can be asked of a file there.
// A recorded delivery whose writer's process may still run is kept and told
// at every start, with the reason, never left in silence; one whose
// writer's process is gone is settled and told once.
//
// The folder's refusal is made here by this test program's own flock(2),
// which the program's calls reach before the system's: while `recusadas` is
// set, every lock is refused as such a file system refuses it (ENOLCK).
#include "AcertoFixture.h"
#include "PastaDoUsuario.h"

#include "core/session/ArquivosPendentes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/file.h>

namespace {
std::atomic<bool> recusadas{false};
} // namespace

extern "C" int flock(int fd, int operacao) noexcept {
    if (recusadas.load()) {
        errno = ENOLCK;
        return -1;
    }
    using Flock = int (*)(int, int);
    static const auto doSistema = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    return doSistema(fd, operacao);
}

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

class SemTravas {
public:
    SemTravas() { recusadas = true; }
    ~SemTravas() { recusadas = false; }
    SemTravas(const SemTravas&) = delete;
    SemTravas& operator=(const SemTravas&) = delete;
};

TEST_F(AcertoDoUsuario, AFolderWithoutLocksKeepsTheDeliveryOfAWriterThatMayLiveAndSaysWhy) {
    const QDir saida(pasta.path());
    // A process that runs now under the writer's number: the writer, or not.
    QProcess vivo;
    vivo.start(u"sleep"_s, {u"600"_s});
    ASSERT_TRUE(vivo.waitForStarted());
    const QString temporario = temporarioDeMorto(saida, u"MES.XML"_s, vivo.processId());
    escrevePendente(temporario, "<mes/>");
    {
        db::Transaction tx(con);
        anotaPendente(tx, temporario, saida.filePath(u"MES.XML"_s), kEntrega);
        tx.commit();
    }
    const QString mantido = kEntrega.encontrado + u", mas a pasta "_s + saida.path() +
                            u" não aceita travas de arquivo, e não se pode saber se a execução que gravou o "
                            u"arquivo MES.XML ainda o usa: ele fica onde está até que isso possa ser "
                            u"conferido."_s;
    for (const char* inicio : {"the first start", "the next one"}) {
        SCOPED_TRACE(inicio);
        const SemTravas semTravas;
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, QStringList{mantido});
        avisosDitos(acerto.notas);
        EXPECT_TRUE(QFile::exists(temporario));
        EXPECT_FALSE(QFile::exists(saida.filePath(u"MES.XML"_s)));
        EXPECT_EQ(linhasPendentes(con), 1);
        EXPECT_TRUE(QFile::exists(notaDe(temporario)));
    }
    // Its process gone: the writer is gone too, locks or not.
    vivo.kill();
    vivo.waitForFinished();
    {
        const SemTravas semTravas;
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    }
    EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), "<mes/>");
    EXPECT_EQ(linhasPendentes(con), 0);
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

} // namespace
} // namespace voxa::test
