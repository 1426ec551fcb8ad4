// The mark that tells a user of this machine in the temporary files' names
// and the settling's rows: the user's data folder keeps it inside, made
// once, so every path that reaches the folder (a link, a bind mount, ".."
// after a link) reads one mark; a folder that cannot keep it is known by
// its canonical path as the system resolves it; whatever stands where the
// mark should be stops nothing, and a copy of the folder is another folder.
#include "MontagemPropria.h"
#include "PastaDoUsuario.h"

#include "core/writer/ArquivoAtomico.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// The mark of a folder named by `caminho`: what earlier versions gave it,
// and what a folder keeps once the first start through its canonical path
// made it.
QString marcaDoCaminho(const QString& caminho) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(caminho), QCryptographicHash::Sha1).toHex().left(8));
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void escreve(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class MarcaDoUsuario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(d.isValid()); }
    QString em(const QString& caminho) const { return d.filePath(caminho); }
    // The canonical path of `caminho` (which exists).
    static QString canonico(const QString& caminho) { return QFileInfo(caminho).canonicalFilePath(); }

    QTemporaryDir d;
};

// <d>/a/dados is the folder; <d>/a/b a folder beside it; <d>/ponte -> <d>/a/b
// and <d>/atalho -> <d>/a/dados. The first start (through the folder's own
// path) makes its mark; every other path reads it, `<d>/ponte/../dados`
// included (the system follows "ponte" before "..": <d>/a/dados). The mark
// stays the folder's when the folder moves; another folder has its own.
TEST_F(MarcaDoUsuario, EveryPathToTheFolderReadsTheMarkItKeeps) {
    const QString dados = em(u"a/dados"_s);
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QDir().mkpath(em(u"a/b"_s)));
    ASSERT_TRUE(QFile::link(em(u"a/b"_s), em(u"ponte"_s)));
    ASSERT_TRUE(QFile::link(dados, em(u"atalho"_s)));
    const QString esperada = marcaDoCaminho(canonico(dados));
    {
        const PastaDoUsuario p(dados);
        EXPECT_EQ(marcaDoUsuario(), esperada);
    }
    EXPECT_TRUE(le(dados + u"/voxa-audesp/marca"_s).startsWith(esperada.toLatin1() + ' '));
    for (const QString& caminho : {em(u"atalho"_s), em(u"ponte/../dados"_s), em(u"a/./b/../dados/"_s)}) {
        SCOPED_TRACE(caminho.toStdString());
        const PastaDoUsuario p(caminho);
        EXPECT_EQ(marcaDoUsuario(), esperada);
        const QStringList marcas = marcasDoUsuario();
        EXPECT_EQ(marcas.value(0), esperada);
        // What an earlier version marked by the path as written (cleaned),
        // which names this folder or none, is this user's too.
        EXPECT_TRUE(marcas.contains(marcaDoCaminho(QDir::cleanPath(caminho))))
            << qPrintable(marcas.join(u' '));
    }
    // "<d>/ponte/../dados" written clean is "<d>/dados": once that is another
    // folder, its mark is not this user's.
    ASSERT_TRUE(QDir().mkpath(em(u"dados"_s)));
    {
        const PastaDoUsuario p(em(u"ponte/../dados"_s));
        EXPECT_EQ(marcaDoUsuario(), esperada);
        EXPECT_FALSE(marcasDoUsuario().contains(marcaDoCaminho(canonico(em(u"dados"_s)))));
    }
    {
        const PastaDoUsuario p(em(u"dados"_s));
        EXPECT_NE(marcaDoUsuario(), esperada) << "another folder, another user";
    }
    ASSERT_TRUE(QDir().rename(em(u"a"_s), em(u"movida"_s)));
    const PastaDoUsuario p(em(u"movida/dados"_s));
    EXPECT_EQ(marcaDoUsuario(), esperada);
}

// One folder at two paths whose canonical paths differ (a bind mount, which
// no link resolution sees through): the mark made through the mount is the
// one its own path reads.
TEST_F(MarcaDoUsuario, ABindMountOfTheFolderReadsTheSameMark) {
    const QString dados = em(u"dados"_s), montada = em(u"montada"_s);
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QDir().mkpath(montada));
    QString pelaMontagem;
    const QString porque = naMontagemPropria({{dados, montada}}, [&] {
        ASSERT_NE(canonico(montada), canonico(dados));
        const PastaDoUsuario p(montada);
        pelaMontagem = marcaDoUsuario();
    });
    if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    EXPECT_EQ(pelaMontagem, marcaDoCaminho(canonico(montada)));
    const PastaDoUsuario p(dados);
    EXPECT_EQ(marcaDoUsuario(), pelaMontagem);
    EXPECT_EQ(marcasDoUsuario().value(0), pelaMontagem);
}

// A folder that cannot keep a mark is known by its canonical path, links
// followed before "..": a folder that cannot be made (its path goes
// through a file), reached directly and through `<d>/ponte/..`, and a
// read-only folder, which is left as it was.
TEST_F(MarcaDoUsuario, AFolderThatCannotKeepAMarkIsKnownByItsCanonicalPath) {
    ASSERT_TRUE(QDir().mkpath(em(u"a/b"_s)));
    ASSERT_TRUE(QFile::link(em(u"a/b"_s), em(u"ponte"_s)));
    escreve(em(u"a/arquivo"_s), "x");
    const QString esperada = marcaDoCaminho(canonico(em(u"a"_s)) + u"/arquivo/dados"_s);
    for (const QString& caminho : {em(u"a/arquivo/dados"_s), em(u"ponte/../arquivo/dados"_s)}) {
        SCOPED_TRACE(caminho.toStdString());
        const PastaDoUsuario p(caminho);
        EXPECT_EQ(marcaDoUsuario(), esperada);
        EXPECT_EQ(marcasDoUsuario().value(0), esperada);
    }

    const QString soLeitura = em(u"so-leitura"_s);
    ASSERT_TRUE(QDir().mkpath(soLeitura));
    QString marca;
    const QString porque = comPastaSomenteLeitura(soLeitura, [&] {
        const PastaDoUsuario p(soLeitura);
        marca = marcaDoUsuario();
    });
    if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    EXPECT_EQ(marca, marcaDoCaminho(canonico(soLeitura)));
    EXPECT_TRUE(QDir(soLeitura).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Whatever stands where the mark should be and is no mark of this user's is
// never taken for one, never read past a few bytes nor through a link, and
// stops nothing: the folder is known by its canonical path, and what stands
// there stays as it was (a link's target untouched).
TEST_F(MarcaDoUsuario, WhatIsNoMarkOfOursStopsNothing) {
    // A folder whose mark is good, for the links to point at.
    const QString outra = em(u"outra"_s);
    ASSERT_TRUE(QDir().mkpath(outra));
    const QString marcaDaOutra = [&] {
        const PastaDoUsuario p(outra);
        return marcaDoUsuario();
    }();
    const QString daOutra = outra + u"/voxa-audesp/marca"_s;
    const QByteArray guardadaDaOutra = le(daOutra);
    ASSERT_TRUE(guardadaDaOutra.startsWith(marcaDaOutra.toLatin1() + ' '));
    const struct {
        const char* nome;
        std::function<void(const QString& pastaDaMarca)> planta;
    } casos[] = {
        {"texto qualquer", [](const QString& m) { escreve(m + u"/marca"_s, "não é uma marca\n"); }},
        {"vazio", [](const QString& m) { escreve(m + u"/marca"_s, ""); }},
        {"nove dígitos", [](const QString& m) { escreve(m + u"/marca"_s, "0123456789\n"); }},
        {"maiúsculas", [](const QString& m) { escreve(m + u"/marca"_s, "ABCDEF01\n"); }},
        {"sem fim de linha", [](const QString& m) { escreve(m + u"/marca"_s, "abcdef01"); }},
        {"1 GiB",
         [](const QString& m) {
             escreve(m + u"/marca"_s, "abcdef01\n");
             ASSERT_TRUE(QFile::resize(m + u"/marca"_s, qint64(1) << 30));
         }},
        {"uma pasta", [](const QString& m) { ASSERT_TRUE(QDir().mkpath(m + u"/marca"_s)); }},
        {"um fifo",
         [](const QString& m) {
             QDir().mkpath(m);
             ASSERT_EQ(::mkfifo(QFile::encodeName(m + u"/marca"_s).constData(), 0600), 0);
         }},
        {"ligação à marca de outra pasta",
         [&](const QString& m) {
             QDir().mkpath(m);
             ASSERT_TRUE(QFile::link(daOutra, m + u"/marca"_s));
         }},
        {"ligação à pasta da marca de outra pasta",
         [&](const QString& m) { ASSERT_TRUE(QFile::link(outra + u"/voxa-audesp"_s, m)); }},
        {"ligação que não leva a nada",
         [&](const QString& m) {
             QDir().mkpath(m);
             ASSERT_TRUE(QFile::link(em(u"nada"_s), m + u"/marca"_s));
         }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString dados = em(u"dados-%1"_s.arg(++n));
        ASSERT_TRUE(QDir().mkpath(dados));
        const QString pastaDaMarca = dados + u"/voxa-audesp"_s;
        c.planta(pastaDaMarca);
        const QFileInfo antes(pastaDaMarca + u"/marca"_s);
        const PastaDoUsuario p(dados);
        EXPECT_EQ(marcaDoUsuario(), marcaDoCaminho(canonico(dados)));
        EXPECT_FALSE(marcasDoUsuario().contains(marcaDaOutra));
        const QFileInfo depois(pastaDaMarca + u"/marca"_s);
        EXPECT_EQ(depois.isSymLink(), antes.isSymLink());
        EXPECT_EQ(depois.isDir(), antes.isDir());
        EXPECT_EQ(depois.size(), antes.size());
    }
    EXPECT_EQ(le(daOutra), guardadaDaOutra);
    EXPECT_FALSE(QFileInfo::exists(em(u"nada"_s)));

    // A mark file this user did not write (root gives it to another user).
    if (::geteuid() != 0) return;
    const QString dados = em(u"alheia"_s);
    escreve(dados + u"/voxa-audesp/marca"_s, "abcdef01\n");
    ASSERT_EQ(::chown(QFile::encodeName(dados + u"/voxa-audesp/marca"_s).constData(), 4321, 4321), 0);
    const PastaDoUsuario p(dados);
    EXPECT_EQ(marcaDoUsuario(), marcaDoCaminho(canonico(dados)));
}

// A copy of the folder (`cp -a`, a profile copied for a colleague) carries
// the folder's mark file, and is another folder: it makes a mark of its own
// beside the one it carries, and the folder keeps its own. The copy moved
// keeps the copy's; a copy put back where the folder stood (the folder
// restored from it) is the folder. A mark of the form before the folder was
// named in it cannot be told apart: folder and copy keep it, as before.
TEST_F(MarcaDoUsuario, ACopyOfTheFolderMakesAMarkOfItsOwn) {
    const auto copia = [&](const QString& de, const QString& para) {
        QProcess cp;
        cp.start(u"cp"_s, {u"-a"_s, de, para});
        return cp.waitForFinished(60000) && cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0;
    };
    const auto marcaEm = [](const QString& pasta) {
        const PastaDoUsuario p(pasta);
        return marcaDoUsuario();
    };
    const QString dados = em(u"dados"_s);
    ASSERT_TRUE(QDir().mkpath(dados));
    const QString marca = marcaEm(dados);
    const QByteArray guardada = le(dados + u"/voxa-audesp/marca"_s);
    ASSERT_TRUE(copia(dados, em(u"copia"_s)));
    const QString daCopia = marcaEm(em(u"copia"_s));
    EXPECT_NE(daCopia, marca);
    EXPECT_EQ(daCopia, marcaDoCaminho(canonico(em(u"copia"_s))));
    {
        const PastaDoUsuario p(em(u"copia"_s));
        EXPECT_FALSE(marcasDoUsuario().contains(marca));
    }
    EXPECT_EQ(marcaEm(dados), marca);
    EXPECT_EQ(le(dados + u"/voxa-audesp/marca"_s), guardada) << "the folder's own mark file was touched";
    ASSERT_TRUE(QDir().rename(em(u"copia"_s), em(u"movida"_s)));
    EXPECT_EQ(marcaEm(em(u"movida"_s)), daCopia);

    ASSERT_TRUE(QDir(dados).removeRecursively());
    ASSERT_TRUE(copia(em(u"movida"_s), dados));
    EXPECT_EQ(marcaEm(dados), marca) << "the folder put back where it stood";

    const QString antiga = em(u"antiga"_s);
    escreve(antiga + u"/voxa-audesp/marca"_s, "abcdef01\n");
    ASSERT_TRUE(copia(antiga, em(u"copia-da-antiga"_s)));
    EXPECT_EQ(marcaEm(antiga), u"abcdef01"_s);
    EXPECT_EQ(marcaEm(em(u"copia-da-antiga"_s)), u"abcdef01"_s);
    EXPECT_EQ(le(antiga + u"/voxa-audesp/marca"_s), "abcdef01\n");
}

// Several starts make the mark of a new folder at once, each reaching it by
// another canonical path (the folder bound at a path of its own in each
// start's mount namespace, behind the same name): each would make another
// mark, and every one of them reads the one that was made first. Nothing
// half written is ever read, and nothing is left beside the mark.
TEST_F(MarcaDoUsuario, StartsThatMakeTheMarkAtOnceReadOneMark) {
    constexpr int kInicios = 8;
    const QString dados = em(u"dados"_s);
    ASSERT_TRUE(QDir().mkpath(dados));
    // XDG_DATA_HOME is <d>/vista/dados for every start; in start i's
    // namespace <d>/vista is <d>/vista-i, whose "dados" leads to <d>/alvo-i,
    // where the folder is bound.
    ASSERT_TRUE(QDir().mkpath(em(u"vista"_s)));
    for (int i = 0; i < kInicios; ++i) {
        ASSERT_TRUE(QDir().mkpath(em(u"vista-%1"_s.arg(i))));
        ASSERT_TRUE(QDir().mkpath(em(u"alvo-%1"_s.arg(i))));
        ASSERT_TRUE(QFile::link(em(u"alvo-%1"_s.arg(i)), em(u"vista-%1/dados"_s.arg(i))));
    }
    const PastaDoUsuario p(em(u"vista/dados"_s));
    std::atomic<int> prontos{0};
    QString marcas[kInicios];
    QString porques[kInicios];
    std::vector<std::thread> inicios;
    for (int i = 0; i < kInicios; ++i)
        inicios.emplace_back([&, i] {
            porques[i] = naMontagemPropria(
                {{em(u"vista-%1"_s.arg(i)), em(u"vista"_s)}, {dados, em(u"alvo-%1"_s.arg(i))}}, [&, i] {
                    ++prontos;
                    while (prontos.load() < kInicios)
                        std::this_thread::yield();
                    marcas[i] = marcaDoUsuario();
                });
            if (!porques[i].isEmpty()) prontos += kInicios;
        });
    for (std::thread& t : inicios)
        t.join();
    if (!porques[0].isEmpty()) GTEST_SKIP() << qPrintable(porques[0]);
    QStringList possiveis;
    for (int i = 0; i < kInicios; ++i) {
        ASSERT_TRUE(porques[i].isEmpty()) << qPrintable(porques[i]);
        possiveis << marcaDoCaminho(canonico(em(u"alvo-%1"_s.arg(i))));
    }
    const QByteArray guardada = le(dados + u"/voxa-audesp/marca"_s);
    EXPECT_EQ(guardada.count('\n'), 1) << guardada.constData();
    ASSERT_TRUE(possiveis.contains(QString::fromLatin1(guardada.left(8)))) << guardada.constData();
    for (const QString& m : marcas)
        EXPECT_EQ(m.toLatin1(), guardada.left(8));
    EXPECT_EQ(
        QDir(dados + u"/voxa-audesp"_s).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"marca"_s});
}

} // namespace
} // namespace voxa::test
