// The mark that tells a user of this machine in the temporary files' names
// and the settling's rows: the user's data folder keeps it inside, made
// once, so every path that reaches the folder (a link, a bind mount, ".."
// after a link) reads one mark; a folder that cannot keep it is known by
// its canonical path as the system resolves it; whatever stands where the
// mark should be stops nothing; a copy of the folder (on this file system
// or another, at its own path or another) and a folder made anew where it
// stood are other folders; marks kept in the earlier forms stay their
// folders' and are written in the current form by the first start.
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

#include <functional>
#include <string>
#include <sys/stat.h>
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

QString canonico(const QString& caminho) {
    return QFileInfo(caminho).canonicalFilePath();
}

// The device and the inode of the data folder `dados`'s voxa-audesp, as a
// line of its mark file names them ("<device> <inode>").
QByteArray identidade(const QString& dados) {
    struct stat st {};
    if (::stat(QFile::encodeName(dados + u"/voxa-audesp"_s).constData(), &st) != 0) return "<ausente>";
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
}

// The line of the mark file that names the data folder `dados`, as it was
// when its mark was made at its canonical path `caminho`.
QByteArray linhaDaPasta(const QString& marca, const QString& dados, const QString& caminho) {
    return marca.toLatin1() + ' ' + identidade(dados) + ' ' +
           QFile::encodeName(caminho).toPercentEncoding("/") + '\n';
}

// A line of the form before devices, for the data folder `dados` at its
// canonical path.
QByteArray linhaSemDispositivo(const QString& marca, const QString& dados) {
    return marca.toLatin1() + ' ' + identidade(dados).split(' ').value(1) + ' ' +
           QFile::encodeName(canonico(dados)).toPercentEncoding("/") + '\n';
}

QByteArray marcaGuardadaEm(const QString& dados) {
    return le(dados + u"/voxa-audesp/marca"_s);
}

QString marcaEm(const QString& dados) {
    const PastaDoUsuario p(dados);
    return marcaDoUsuario();
}

QStringList marcasEm(const QString& dados) {
    const PastaDoUsuario p(dados);
    return marcasDoUsuario();
}

// `cp -a de para`: the folder copied whole, its mark file as it is.
bool copia(const QString& de, const QString& para) {
    QProcess cp;
    cp.start(u"cp"_s, {u"-a"_s, de, para});
    return cp.waitForFinished(60000) && cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0;
}

class MarcaDoUsuario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(d.isValid()); }
    QString em(const QString& caminho) const { return d.filePath(caminho); }

    QTemporaryDir d;
};

// <d>/a/dados is the folder, in use before it kept a mark (its notes'
// folder there); <d>/a/b a folder beside it; <d>/ponte -> <d>/a/b and
// <d>/atalho -> <d>/a/dados. The first start (through the folder's own
// path) makes its mark, the one earlier versions gave its canonical path;
// every other path reads it, `<d>/ponte/../dados` included (the system
// follows "ponte" before "..": <d>/a/dados), and claims too what earlier
// versions marked by that path as written. The mark stays the folder's
// when the folder moves; another folder has its own.
TEST_F(MarcaDoUsuario, EveryPathToTheFolderReadsTheMarkItKeeps) {
    const QString dados = em(u"a/dados"_s);
    ASSERT_TRUE(QDir().mkpath(dados + u"/voxa-audesp/acertos"_s));
    ASSERT_TRUE(QDir().mkpath(em(u"a/b"_s)));
    ASSERT_TRUE(QFile::link(em(u"a/b"_s), em(u"ponte"_s)));
    ASSERT_TRUE(QFile::link(dados, em(u"atalho"_s)));
    const QString esperada = marcaDoCaminho(canonico(dados));
    {
        const PastaDoUsuario p(dados);
        EXPECT_EQ(marcaDoUsuario(), esperada);
    }
    EXPECT_EQ(marcaGuardadaEm(dados), linhaDaPasta(esperada, dados, canonico(dados)));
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
// no link resolution sees through): the mark made through the mount, which
// names the folder by its device and inode, is the one its own path reads.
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
    EXPECT_EQ(marcaGuardadaEm(dados), linhaDaPasta(pelaMontagem, dados, canonico(montada)));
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

// Whatever stands where the lock of the mark file should be (a link to
// another folder's mark file, a folder, a fifo, a file of another user)
// stops nothing: the start makes its mark without the lock, writes nothing
// through a link, and leaves what stands there as it was.
TEST_F(MarcaDoUsuario, WhatStandsWhereTheLockShouldBeStopsNothing) {
    const QString outra = em(u"outra"_s);
    ASSERT_TRUE(QDir().mkpath(outra));
    const QString marcaDaOutra = marcaEm(outra);
    const QByteArray guardadaDaOutra = marcaGuardadaEm(outra);
    const struct {
        const char* nome;
        std::function<void(const QString& trava)> planta;
        bool soRoot = false;
    } casos[] = {
        {"ligação à marca de outra pasta",
         [&](const QString& t) { ASSERT_TRUE(QFile::link(outra + u"/voxa-audesp/marca"_s, t)); }},
        {"uma pasta", [](const QString& t) { ASSERT_TRUE(QDir().mkpath(t)); }},
        {"um fifo", [](const QString& t) { ASSERT_EQ(::mkfifo(QFile::encodeName(t).constData(), 0600), 0); }},
        {"de outro usuário",
         [](const QString& t) {
             escreve(t, "");
             ASSERT_EQ(::chown(QFile::encodeName(t).constData(), 4321, 4321), 0);
         },
         true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.soRoot && ::geteuid() != 0) continue;
        const QString dados = em(u"dados-%1"_s.arg(++n));
        ASSERT_TRUE(QDir().mkpath(dados + u"/voxa-audesp"_s));
        const QString trava = dados + u"/voxa-audesp/marca.trava"_s;
        c.planta(trava);
        const QFileInfo antes(trava);
        const QString marca = marcaEm(dados);
        EXPECT_EQ(marcaGuardadaEm(dados), linhaDaPasta(marca, dados, canonico(dados)));
        EXPECT_NE(marca, marcaDaOutra);
        const QFileInfo depois(trava);
        EXPECT_EQ(depois.isSymLink(), antes.isSymLink());
        EXPECT_EQ(depois.isDir(), antes.isDir());
        EXPECT_EQ(depois.ownerId(), antes.ownerId());
    }
    EXPECT_EQ(marcaGuardadaEm(outra), guardadaDaOutra);
}

// A copy of the folder (`cp -a`, a profile copied for a colleague) carries
// the folder's mark file, and is another folder: it makes a new mark of its
// own beside the one it carries, claims nothing of the folder's (only what
// the previous version, run in the copy, marks by the copy's own path), and
// the folder keeps its own. The copy moved keeps the copy's. The folder
// restored from a backup where it stood (another inode) is the folder.
TEST_F(MarcaDoUsuario, ACopyOfTheFolderMakesAMarkOfItsOwn) {
    const QString dados = em(u"dados"_s);
    ASSERT_TRUE(QDir().mkpath(dados));
    const QString marca = marcaEm(dados);
    const QByteArray guardada = marcaGuardadaEm(dados);
    ASSERT_TRUE(copia(dados, em(u"copia"_s)));
    const QString daCopia = marcaEm(em(u"copia"_s));
    EXPECT_NE(daCopia, marca);
    EXPECT_EQ(marcasEm(em(u"copia"_s)), (QStringList{daCopia, marcaDoCaminho(canonico(em(u"copia"_s)))}));
    EXPECT_EQ(marcaGuardadaEm(em(u"copia"_s)),
              guardada + linhaDaPasta(daCopia, em(u"copia"_s), canonico(em(u"copia"_s))));
    EXPECT_EQ(marcaEm(dados), marca);
    EXPECT_EQ(marcaGuardadaEm(dados), guardada) << "the folder's own mark file was touched";
    ASSERT_TRUE(QDir().rename(em(u"copia"_s), em(u"movida"_s)));
    EXPECT_EQ(marcaEm(em(u"movida"_s)), daCopia);

    // cp -a dados backup; rm -rf dados; cp -a backup dados
    ASSERT_TRUE(copia(dados, em(u"backup"_s)));
    const QByteArray antes = identidade(dados);
    ASSERT_TRUE(QDir(dados).removeRecursively());
    ASSERT_TRUE(copia(em(u"backup"_s), dados));
    if (identidade(dados) == antes) GTEST_SKIP() << "the file system gave the restored folder its inode back";
    EXPECT_EQ(marcaEm(dados), marca) << "the folder restored where it stood is the folder";
    EXPECT_EQ(marcasEm(dados).value(0), marca);
}

// The marks of the earlier forms stay their folders': the mark alone
// ("<mark>\n", which names no folder) and a line without a device. The
// first start that reads either writes it as its folder's line, in the
// current form, with its mark. A copy made before that start cannot be told
// from the folder by the mark alone, and keeps it; a copy made after it is
// another folder. A line without a device is its folder's where that folder
// stands at the line's path (a copy elsewhere is another folder, made
// before the first start or not) and, where it no longer does (moved before
// its first start), the folder is found by its inode as before.
TEST_F(MarcaDoUsuario, AMarkOfAnEarlierFormIsWrittenAsItsFoldersLineByTheFirstStart) {
    {
        SCOPED_TRACE("the mark alone");
        const QString antiga = em(u"antiga"_s);
        escreve(antiga + u"/voxa-audesp/marca"_s, "abcdef01\n");
        ASSERT_TRUE(copia(antiga, em(u"copia-de-antes"_s)));
        EXPECT_EQ(marcaEm(antiga), u"abcdef01"_s);
        EXPECT_EQ(marcaGuardadaEm(antiga), linhaDaPasta(u"abcdef01"_s, antiga, canonico(antiga)));
        EXPECT_EQ(marcaEm(em(u"copia-de-antes"_s)), u"abcdef01"_s);
        ASSERT_TRUE(copia(antiga, em(u"copia-de-depois"_s)));
        EXPECT_NE(marcaEm(em(u"copia-de-depois"_s)), u"abcdef01"_s);
        EXPECT_FALSE(marcasEm(em(u"copia-de-depois"_s)).contains(u"abcdef01"_s));
        EXPECT_EQ(marcaEm(antiga), u"abcdef01"_s);
    }
    {
        SCOPED_TRACE("a line without a device");
        const QString semDispositivo = em(u"sem-dispositivo"_s);
        ASSERT_TRUE(QDir().mkpath(semDispositivo + u"/voxa-audesp"_s));
        escreve(semDispositivo + u"/voxa-audesp/marca"_s, linhaSemDispositivo(u"abcdef02"_s, semDispositivo));
        ASSERT_TRUE(copia(semDispositivo, em(u"copia-da-linha"_s)));
        EXPECT_NE(marcaEm(em(u"copia-da-linha"_s)), u"abcdef02"_s);
        EXPECT_EQ(marcaEm(semDispositivo), u"abcdef02"_s);
        EXPECT_EQ(marcaGuardadaEm(semDispositivo),
                  linhaDaPasta(u"abcdef02"_s, semDispositivo, canonico(semDispositivo)));
    }
    {
        SCOPED_TRACE("a line without a device, its folder moved before its first start");
        const QString movida = em(u"movida-antes"_s);
        ASSERT_TRUE(QDir().mkpath(movida + u"/voxa-audesp"_s));
        const QByteArray linha = linhaSemDispositivo(u"abcdef03"_s, movida);
        escreve(movida + u"/voxa-audesp/marca"_s, linha);
        const QString caminhoAntigo = canonico(movida);
        ASSERT_TRUE(QDir().rename(movida, em(u"movida-depois"_s)));
        EXPECT_EQ(marcaEm(em(u"movida-depois"_s)), u"abcdef03"_s);
        EXPECT_EQ(marcaGuardadaEm(em(u"movida-depois"_s)),
                  linhaDaPasta(u"abcdef03"_s, em(u"movida-depois"_s), caminhoAntigo));
    }
}

// A folder made anew where another stood (`mv a a2; mkdir a`) is another
// folder, however the first was marked: it makes a new mark of its own and
// claims nothing of the first folder's mark but what the previous version,
// which cannot read its line, marks by that path (which was the first
// folder's mark where it was marked by its path). The first folder, moved, keeps its mark, and what
// earlier versions left under its path's mark is still its own where its
// mark is that path's. Each mark file names its folder in the current form.
TEST_F(MarcaDoUsuario, AFolderMadeAnewWhereAnotherStoodMakesAMarkOfItsOwn) {
    const struct {
        const char* nome;
        std::function<void(const QString& a)> antes; // the first folder before its first start
        bool peloCaminho;                            // its mark is the one its path gives
    } casos[] = {
        {"a new folder", [](const QString&) {}, false},
        {"a folder in use before it kept a mark",
         [](const QString& a) { ASSERT_TRUE(QDir().mkpath(a + u"/voxa-audesp/acertos"_s)); }, true},
        {"a folder marked by its path in a line without a device",
         [](const QString& a) {
             ASSERT_TRUE(QDir().mkpath(a + u"/voxa-audesp"_s));
             escreve(a + u"/voxa-audesp/marca"_s, linhaSemDispositivo(marcaDoCaminho(canonico(a)), a));
         },
         true},
        {"a folder marked by its path in the mark alone",
         [](const QString& a) {
             escreve(a + u"/voxa-audesp/marca"_s, marcaDoCaminho(canonico(a)).toLatin1() + '\n');
         },
         true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString a = em(u"%1/a"_s.arg(++n)), a2 = em(u"%1/a2"_s.arg(n));
        ASSERT_TRUE(QDir().mkpath(a));
        c.antes(a);
        const QString caminho = canonico(a);
        const QString marca = marcaEm(a);
        EXPECT_EQ(marca == marcaDoCaminho(caminho), c.peloCaminho);
        EXPECT_EQ(marcaGuardadaEm(a), linhaDaPasta(marca, a, caminho));
        ASSERT_TRUE(QDir().rename(a, a2));
        ASSERT_TRUE(QDir().mkpath(a));
        const QString nova = marcaEm(a);
        EXPECT_NE(nova, marca);
        EXPECT_NE(nova, marcaDoCaminho(caminho));
        // What was left under the first folder's own mark is not its; what
        // the previous version marks by the path, run in it, is.
        EXPECT_EQ(marcasEm(a), (QStringList{nova, marcaDoCaminho(caminho)}));
        EXPECT_EQ(marcaGuardadaEm(a), linhaDaPasta(nova, a, caminho));
        EXPECT_EQ(marcaEm(a2), marca);
        EXPECT_EQ(marcasEm(a2).contains(marcaDoCaminho(canonico(a2))), c.peloCaminho);
    }
}

// A copy of the folder on another file system (another disk, a snapshot or
// an image of one mounted elsewhere), whose voxa-audesp got the very inode
// number the folder's has there (two new file systems made alike number
// their files alike), is another folder: it makes a mark of its own, also
// where the line it carries is of the form without a device.
TEST_F(MarcaDoUsuario, ACopyOnAnotherFileSystemIsAnotherFolderWhateverItsInode) {
    for (const bool semDispositivo : {false, true}) {
        SCOPED_TRACE(semDispositivo ? "the folder's line without a device" : "the folder's line");
        const QString fs1 = em(u"fs-%1-1"_s.arg(semDispositivo)), fs2 = em(u"fs-%1-2"_s.arg(semDispositivo));
        ASSERT_TRUE(QDir().mkpath(fs1));
        ASSERT_TRUE(QDir().mkpath(fs2));
        QString porque;
        const QString semMontagem =
            naMontagemPropria({{u"tmpfs"_s, fs1, false, "tmpfs"}, {u"tmpfs"_s, fs2, false, "tmpfs"}}, [&] {
                const QString dados = fs1 + u"/a"_s, copiada = fs2 + u"/a"_s;
                ASSERT_TRUE(QDir().mkpath(dados));
                QString marca;
                if (semDispositivo) {
                    ASSERT_TRUE(QDir().mkpath(dados + u"/voxa-audesp"_s));
                    marca = u"abcdef04"_s;
                    escreve(dados + u"/voxa-audesp/marca"_s, linhaSemDispositivo(marca, dados));
                } else {
                    marca = marcaEm(dados);
                }
                ASSERT_TRUE(copia(dados, copiada));
                if (identidade(dados).split(' ').value(1) != identidade(copiada).split(' ').value(1)) {
                    porque = u"the two file systems gave the copy another inode"_s;
                    return;
                }
                const QString daCopia = marcaEm(copiada);
                EXPECT_NE(daCopia, marca);
                EXPECT_FALSE(marcasEm(copiada).contains(marca));
                EXPECT_EQ(marcaEm(dados), marca);
            });
        if (!semMontagem.isEmpty()) GTEST_SKIP() << qPrintable(semMontagem);
        if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    }
}

// Several starts make the mark of a folder at once, each reaching it by
// another canonical path (the folder bound at a path of its own in each
// start's mount namespace, behind the same name): a new folder, and a copy
// whose mark file holds only the line of the folder it was copied from.
// Each would make another mark, and every one of them reads the one that
// was made first, round after round; the lines already there stay, nothing
// half written is ever read, and nothing is left beside the mark and its
// lock.
TEST_F(MarcaDoUsuario, StartsThatMakeTheMarkAtOnceReadOneMark) {
    constexpr int kInicios = 8;
    constexpr int kRondas = 20;
    const QString origem = em(u"origem"_s);
    ASSERT_TRUE(QDir().mkpath(origem));
    const QString marcaDaOrigem = marcaEm(origem);
    const QByteArray trazida = marcaGuardadaEm(origem);
    for (const bool copiada : {false, true}) {
        for (int r = 0; r < kRondas; ++r) {
            SCOPED_TRACE(std::string(copiada ? "a copy" : "a new folder") + ", round " + std::to_string(r));
            const QString base = em(u"%1-%2"_s.arg(copiada).arg(r));
            const QString dados = base + u"/dados"_s;
            ASSERT_TRUE(QDir().mkpath(base));
            ASSERT_TRUE(copiada ? copia(origem, dados) : QDir().mkpath(dados));
            const PastaDoUsuario p(caminhoDosInicios(base));
            QString marcas[kInicios];
            const QString porque =
                porCaminhosProprios(dados, base, kInicios, [&](int i) { marcas[i] = marcaDoUsuario(); });
            if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
            const QByteArray guardada = marcaGuardadaEm(dados);
            const QByteArray propria = copiada ? guardada.mid(trazida.size()) : guardada;
            EXPECT_TRUE(!copiada || guardada.startsWith(trazida)) << guardada.constData();
            EXPECT_EQ(propria.count('\n'), 1) << guardada.constData();
            for (const QString& m : marcas)
                EXPECT_EQ(m.toLatin1(), propria.left(8));
            EXPECT_NE(propria.left(8), marcaDaOrigem.toLatin1());
            EXPECT_EQ(QDir(dados + u"/voxa-audesp"_s)
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                      (QStringList{u"marca"_s, u"marca.trava"_s}));
        }
    }
}

} // namespace
} // namespace voxa::test
