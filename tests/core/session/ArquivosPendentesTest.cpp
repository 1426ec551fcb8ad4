// Settling a machine's pending files: a committed row whose process died has
// its temporary file renamed into place (or dropped when a newer file took
// the target) and its row deleted; a row of a process that still runs is
// left to it; a temporary file no committed row names is removed when its
// process died, never when it runs or belongs to another machine. A run
// lock of a procurement file names the file. A file this process left for
// the settling (a commit given up) is settled by the process itself, once
// the commit's outcome is known, and so is the file of a worker left
// behind, never that of a later thread the system gave the worker's id. An
// outcome belongs to the user and machine whose run left it: one data folder
// is one user by any path to it, another folder (a copy of it anywhere, a
// folder made anew where it stood) is another user, and a data folder used
// from two machines keeps each machine's outcomes apart. A note that cannot
// be removed is told at each start until it goes.
#include "AcertoFixture.h"
#include "DmSetup.h"

#include "MontagemPropria.h"
#include "PastaDoUsuario.h"
#include "RetencaoNoPonto.h"
#include "ThreadDeMesmoId.h"

#include "core/base/ThreadsDeixadas.h"

#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

TEST(ArquivosPendentes, TheMachineCompletesWhatItsDeadProcessesCommittedAndRemovesTheirLeftovers) {
    DmSetup setup;
    db::Connection con;
    con.open({.database = setup.baseAno()});
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const qint64 morto = processoMorto();
    ASSERT_GT(morto, 0);
    const auto temporario = [&](const char* destino, const QString& maquina = marcaDaMaquina()) {
        return pasta.filePath(
            QStringLiteral(".%1.%2-%3.aB3dE6").arg(QLatin1String(destino), maquina).arg(morto));
    };
    // Files of runs that still go on: one whose record committed, on its
    // way to the rename, and one being written.
    ArquivoAtomico doDono(pasta.filePath(QStringLiteral("B.XML"))),
        emEscrita(pasta.filePath(QStringLiteral("F.XML")));
    doDono.escreve(QByteArray("<novo/>"));
    const QString renomear = temporario("A.XML"), substituido = temporario("C.XML"),
                  orfao = temporario("D.XML"), outraMaquina = temporario("E.XML", QStringLiteral("0000beef"));
    for (const QString& t : {renomear, substituido, orfao, outraMaquina})
        escrevePendente(t, "<novo/>");
    escrevePendente(pasta.filePath(QStringLiteral("G.XML")), "<g/>");

    garanteTabelaPendentes(con);
    {
        db::Transaction tx(con);
        anotaPendente(tx, renomear, pasta.filePath(QStringLiteral("A.XML")));
        anotaPendente(tx, doDono.temporario(), pasta.filePath(QStringLiteral("B.XML")));
        anotaPendente(tx, substituido, pasta.filePath(QStringLiteral("C.XML")));
        tx.commit();
    }
    // A later delivery of C, by a run that ended well: C's recorded file was
    // replaced by it.
    entregaPosterior(con, pasta.filePath(QStringLiteral("C.XML")), "<mais-novo/>");
    // Renamed already when its process died: its file is in place.
    {
        const QString g = temporario("G.XML");
        ASSERT_TRUE(QFile::rename(pasta.filePath(QStringLiteral("G.XML")), g));
        db::Transaction tx(con);
        anotaPendente(tx, g, pasta.filePath(QStringLiteral("G.XML")));
        tx.commit();
        ASSERT_TRUE(QFile::rename(g, pasta.filePath(QStringLiteral("G.XML"))));
    }
    const Acerto a = completaPendentes(con);
    EXPECT_EQ(a.renomeados, QStringList{pasta.filePath(QStringLiteral("A.XML"))});
    EXPECT_EQ(lePendente(pasta.filePath(QStringLiteral("A.XML"))), "<novo/>");
    EXPECT_EQ(lePendente(pasta.filePath(QStringLiteral("C.XML"))), "<mais-novo/>");
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("B.XML")))) << "the owner renames its own file";
    const QStringList ficam = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(ficam,
              (QStringList{QFileInfo(doDono.temporario()).fileName(), QFileInfo(outraMaquina).fileName(),
                           QFileInfo(emEscrita.temporario()).fileName(), QStringLiteral("A.XML"),
                           QStringLiteral("C.XML"), QStringLiteral("G.XML")}));
    // Rows that asked for no text tell nothing of a file put in place; a
    // file replaced is told all the same.
    EXPECT_EQ(a.avisos,
              QStringList{u"Um registro que não teve confirmação foi encontrado gravado, mas o arquivo "
                          u"C.XML foi substituído na pasta "_s +
                          pasta.path() + u" por um gerado depois."_s});
    avisosDitos(a.notas);
    db::Transaction tx(con);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE")).toInt(), 1);
}

// A run of this process gave up its commit before the answer (its server
// silent): its file stays as the temporary file its row names, and this
// process's next settling waits for that commit, still on its way on the
// server, then puts the file in place if it held or removes it if not.
TEST(ArquivosPendentes, ACommitGivenUpIsSettledByTheSameProcessOnceItsOutcomeIsKnown) {
    DmSetup setup;
    db::Connection con;
    con.open({.database = setup.baseAno()});
    garanteTabelaPendentes(con);
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "the commit holds" : "the commit does not hold");
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString destino = pasta.filePath(QStringLiteral("MES.XML"));
        QString temporario;
        {
            ArquivoAtomico f(destino);
            f.escreve(QByteArray("<mes/>"));
            f.sincroniza();
            temporario = f.temporario();
            f.mantem();
        }
        ASSERT_TRUE(QFile::exists(temporario));
        db::Connection doRegistro;
        doRegistro.open({.database = setup.baseAno()});
        db::Transaction registro(doRegistro);
        anotaPendente(registro, temporario, destino, {u"gravada"_s, u"não gravada"_s});

        std::atomic<bool> acertado{false};
        Acerto acerto;
        std::thread acerta([&] {
            db::Connection c;
            c.open({.database = setup.baseAno()});
            acerto = completaPendentes(c, {pasta.path()});
            acertado = true;
        });
        // Nothing is settled while the record's commit is still to come.
        QThread::msleep(400);
        EXPECT_FALSE(acertado.load());
        EXPECT_TRUE(QFile::exists(temporario));
        if (confirma)
            registro.commit();
        else
            registro.rollback();
        acerta.join();
        EXPECT_FALSE(QFile::exists(temporario));
        EXPECT_EQ(QFile::exists(destino), confirma);
        EXPECT_EQ(lePendente(destino), confirma ? QByteArray("<mes/>") : QByteArray("<ausente>"));
        EXPECT_EQ(acerto.renomeados, confirma ? QStringList{destino} : QStringList{});
        EXPECT_EQ(acerto.removidos, confirma ? QStringList{} : QStringList{temporario});
        EXPECT_FALSE(entregueAoAcerto(QFileInfo(temporario).absoluteFilePath()));
        // Told once, as the record was found: every settling tells it until
        // it was shown, none after.
        EXPECT_EQ(acerto.avisos, QStringList{confirma ? u"gravada"_s : u"não gravada"_s});
        EXPECT_EQ(completaPendentes(con, {pasta.path()}).avisos, acerto.avisos);
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {pasta.path()}).avisos.isEmpty());
    }
    db::Transaction tx(con);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE")).toInt(), 0);
}

// The settling tells what it settled, once, for the outcomes whose notes it
// finds: a file put in place by a run that ended normally, or removed by a
// run that failed before its commit, leaves nothing to tell, and a note
// whose file is gone goes unsaid. The notes never lie in the files' folder.
TEST_F(AcertoDaMaquina, TheSettlingTellsOnlyTheOutcomesItSettled) {
    const AvisoDoAcerto aviso{u"gravado"_s, u"não gravado"_s};
    // A run that ends normally: its file in place, its row and note gone.
    entregaPosterior(con, pasta.filePath(u"A.XML"_s), "<a/>", aviso);
    // A run that failed before its commit: its temporary file gone with it.
    {
        db::Connection doRegistro;
        doRegistro.open({.database = setup.baseAno()});
        ArquivoAtomico f(pasta.filePath(u"B.XML"_s));
        f.escreve(QByteArray("<b/>"));
        db::Transaction tx(doRegistro);
        anotaPendente(tx, f.temporario(), pasta.filePath(u"B.XML"_s), aviso);
    }
    const Acerto a = completaPendentes(con, {pasta.path()});
    EXPECT_TRUE(a.avisos.isEmpty()) << qPrintable(a.avisos.join(u'|'));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"A.XML"_s});
}

// Two users of one machine (the same host name, each with a data folder of
// their own, as on a terminal server), their files in one output folder. A
// run of A left its outcomes to the settling (a committed record whose file
// waits, and a leftover of a record that never committed) and A's process
// ended. B's start leaves them alone: no file renamed or removed, no row
// deleted, nothing told. A's next start settles them and tells each once.
// A row and a temporary file of an older version, which name the machine
// alone, are still settled by whichever user starts first, as before.
TEST_F(AcertoDaMaquina, AnotherUserOfTheMachineLeavesTheOutcomeToTheUserWhoseRunLeftIt) {
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const QString pastaDeA = dados.filePath(u"a"_s), pastaDeB = dados.filePath(u"b"_s);
    const qint64 morto = processoMorto();
    ASSERT_GT(morto, 0);
    const QDir saida(pasta.path());
    const AvisoDoAcerto entrega{u"entrega gravada"_s, u"entrega não gravada"_s};
    const AvisoDoAcerto envio{u"envio registrado"_s, u"envio não registrado"_s};
    QString gravado, naoGravado;
    {
        const PastaDoUsuario a(pastaDeA);
        gravado = temporarioDeMorto(saida, u"MES.XML"_s, morto);
        naoGravado = temporarioDeMorto(saida, u"ENVIO.XML"_s, morto);
        escrevePendente(gravado, "<mes/>");
        escrevePendente(naoGravado, "<envio/>");
        db::Transaction tx(con);
        anotaPendente(tx, gravado, saida.filePath(u"MES.XML"_s), entrega);
        tx.commit();
        db::Connection doEnvio;
        doEnvio.open({.database = setup.baseAno()});
        db::Transaction nunca(doEnvio); // rolled back: the send never recorded
        anotaPendente(nunca, naoGravado, saida.filePath(u"ENVIO.XML"_s), envio);
    }
    // A row of an older version: the host alone, its file with the machine's mark alone.
    const QString antigo = saida.filePath(u".VELHO.XML.%1-%2.aB3dE6"_s.arg(marcaDaMaquina()).arg(morto));
    escrevePendente(antigo, "<velho/>");
    {
        db::Transaction tx(con);
        tx.execute(
            u"INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO) VALUES (?, ?, ?, ?)"_s,
            {u"antigo"_s, QSysInfo::machineHostName().left(100), antigo, saida.filePath(u"VELHO.XML"_s)});
        tx.commit();
    }
    {
        SCOPED_TRACE("B's start");
        const PastaDoUsuario b(pastaDeB);
        const Acerto acerto = completaPendentes(con, {pasta.path()});
        EXPECT_EQ(acerto.renomeados, QStringList{saida.filePath(u"VELHO.XML"_s)});
        EXPECT_TRUE(acerto.removidos.isEmpty()) << qPrintable(acerto.removidos.join(u' '));
        EXPECT_TRUE(acerto.avisos.isEmpty()) << qPrintable(acerto.avisos.join(u'|'));
        EXPECT_TRUE(QFile::exists(gravado));
        EXPECT_TRUE(QFile::exists(naoGravado));
        EXPECT_FALSE(QFile::exists(saida.filePath(u"MES.XML"_s)));
        EXPECT_EQ(linhasPendentes(con), 1);
    }
    {
        SCOPED_TRACE("A's next start");
        const PastaDoUsuario a(pastaDeA);
        ASSERT_TRUE(QFile::exists(notaDe(gravado)));
        const Acerto acerto = completaPendentes(con, {pasta.path()});
        EXPECT_EQ(acerto.renomeados, QStringList{saida.filePath(u"MES.XML"_s)});
        EXPECT_EQ(acerto.removidos, QStringList{naoGravado});
        EXPECT_EQ(acerto.avisos, (QStringList{entrega.gravado, envio.naoGravado}));
        EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), "<mes/>");
        EXPECT_FALSE(QFile::exists(saida.filePath(u"ENVIO.XML"_s)));
        EXPECT_EQ(linhasPendentes(con), 0);
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {pasta.path()}).avisos.isEmpty()) << "told once";
    }
    EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"MES.XML"_s, u"VELHO.XML"_s}));
}

// `cp -a de para`: a data folder copied whole, its mark file as it is.
void copiaInteira(const QString& de, const QString& para) {
    QProcess cp;
    cp.start(u"cp"_s, {u"-a"_s, de, para});
    ASSERT_TRUE(cp.waitForFinished(60000) && cp.exitCode() == 0) << cp.readAllStandardError().constData();
}

// The mark of a folder named by its canonical path `caminho`, as earlier
// versions gave it.
QString marcaDoCaminho(const QString& caminho) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(caminho), QCryptographicHash::Sha1).toHex().left(8));
}

// One data folder is one user, whichever path names it: an outcome left by a
// run through one path is settled, and told once, by a start through
// another. So is what an earlier version left under the mark it gave the
// start's path as written (its row and its temporary file), the folders
// being in use before they kept a mark (their notes' folder there). The
// paths: the folder itself and a link to it; and `<d>/ponte/../dados` with
// `ponte` -> `<d>/a/b`, which the system resolves to `<d>/a/dados` (the
// link first, then ".."), and that folder by its own path.
TEST_F(AcertoDaMaquina, ADataFolderReachedByAnyPathIsOneUser) {
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    ASSERT_TRUE(QDir().mkpath(dados.filePath(u"usuario/voxa-audesp/acertos"_s)));
    ASSERT_TRUE(QFile::link(dados.filePath(u"usuario"_s), dados.filePath(u"ligacao"_s)));
    ASSERT_TRUE(QDir().mkpath(dados.filePath(u"a/b"_s)));
    ASSERT_TRUE(QDir().mkpath(dados.filePath(u"a/dados/voxa-audesp/acertos"_s)));
    ASSERT_TRUE(QFile::link(dados.filePath(u"a/b"_s), dados.filePath(u"ponte"_s)));
    const struct {
        const char* deixadoPor;
        const char* acertadoPor;
    } casos[] = {
        {"usuario", "ligacao"},
        {"ligacao", "usuario"},
        {"ponte/../dados", "a/dados"},
        {"a/dados", "ponte/../dados"},
    };
    const AvisoDoAcerto entrega{u"entrega gravada"_s, u"entrega não gravada"_s};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.deixadoPor) + " -> " + c.acertadoPor);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        {
            const PastaDoUsuario deixado(dados.filePath(QLatin1String(c.deixadoPor)));
            deixaEntregaGravada(con, saida, entrega);
        }
        // An earlier version's row and file, marked by the path as written.
        const QString comoEscrita = QDir::cleanPath(dados.filePath(QLatin1String(c.acertadoPor)));
        const QString antigo =
            saida.filePath(u".ANTES.XML.%1%2-%3.aB3dE6"_s.arg(marcaDaMaquina(), marcaDoCaminho(comoEscrita))
                               .arg(processoMorto()));
        escrevePendente(antigo, "<antes/>");
        {
            db::Transaction tx(con);
            tx.execute(
                u"INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO) VALUES (?, ?, ?, ?)"_s,
                {u"antes-%1"_s.arg(n),
                 QSysInfo::machineHostName().left(91) + u'#' + marcaDoCaminho(comoEscrita), antigo,
                 saida.filePath(u"ANTES.XML"_s)});
            tx.commit();
        }
        const PastaDoUsuario acertado(dados.filePath(QLatin1String(c.acertadoPor)));
        const Acerto acerto = completaPendentes(con, {saida.path()});
        QStringList renomeados = acerto.renomeados;
        renomeados.sort();
        EXPECT_EQ(renomeados, (QStringList{saida.filePath(u"ANTES.XML"_s), saida.filePath(u"MES.XML"_s)}));
        EXPECT_EQ(acerto.avisos, QStringList{entrega.gravado});
        EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{u"ANTES.XML"_s, u"MES.XML"_s}));
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE"_s).toInt(), 0);
    }
}

// One data folder at two paths whose canonical paths differ: a bind mount,
// which no resolution of links sees through. A run through the mount left
// its delivery; a start through the folder's own path settles it and tells
// it once.
TEST_F(AcertoDaMaquina, ADataFolderReachedThroughABindMountIsOneUser) {
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const QString propria = dados.filePath(u"usuario"_s), montada = dados.filePath(u"montada"_s);
    ASSERT_TRUE(QDir().mkpath(propria));
    ASSERT_TRUE(QDir().mkpath(montada));
    const QDir saida(pasta.path());
    const AvisoDoAcerto entrega{u"entrega gravada"_s, u"entrega não gravada"_s};
    const QString porque = naMontagemPropria({{propria, montada}}, [&] {
        ASSERT_NE(QFileInfo(montada).canonicalFilePath(), QFileInfo(propria).canonicalFilePath());
        const PastaDoUsuario pelaMontagem(montada);
        db::Connection c;
        c.open({.database = setup.baseAno()});
        deixaEntregaGravada(c, saida, entrega);
    });
    if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    const PastaDoUsuario peloCaminhoProprio(propria);
    const Acerto acerto = completaPendentes(con, {pasta.path()});
    EXPECT_EQ(acerto.renomeados, QStringList{saida.filePath(u"MES.XML"_s)});
    EXPECT_EQ(acerto.avisos, QStringList{entrega.gravado});
    EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), "<mes/>");
    avisosDitos(acerto.notas);
    EXPECT_TRUE(completaPendentes(con, {pasta.path()}).avisos.isEmpty()) << "told once";
    EXPECT_TRUE(QDir(propria + u"/voxa-audesp/acertos"_s).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The machine's name for a while, as a test of two machines has it.
class NomeDaMaquina {
public:
    explicit NomeDaMaquina(const QString& nome) { defineNomeDaMaquina(nome); }
    ~NomeDaMaquina() { defineNomeDaMaquina({}); }
    NomeDaMaquina(const NomeDaMaquina&) = delete;
    NomeDaMaquina& operator=(const NomeDaMaquina&) = delete;
};

// One data folder used from two machines (a network home), each writing to
// an output folder the other does not see. pc-a's run left a delivery whose
// record committed (its file waiting), a send that never committed (its
// leftover), and an outcome settled whose note is still to be told; pc-a's
// process ended. pc-b's starts, twice, leave all of it alone: pc-a's notes,
// its rows and its files, nothing told; pc-b's own note whose file is gone
// goes, as ever. pc-a's next start settles and tells each once.
TEST_F(AcertoDoUsuario, AnotherMachineOnTheSameDataFolderLeavesTheOutcomeToTheMachineWhoseRunLeftIt) {
    const QDir saidaA(pasta.filePath(u"pc-a"_s)), saidaB(pasta.filePath(u"pc-b"_s));
    ASSERT_TRUE(saidaA.mkpath(u"."_s));
    ASSERT_TRUE(saidaB.mkpath(u"."_s));
    const AvisoDoAcerto antes{u"antes gravada"_s, u"antes não gravada"_s};
    const AvisoDoAcerto entrega{u"entrega gravada"_s, u"entrega não gravada"_s};
    const AvisoDoAcerto envio{u"envio registrado"_s, u"envio não registrado"_s};
    QString gravado, naoGravado;
    QStringList notasDeA;
    {
        const NomeDaMaquina pcA(u"pc-a"_s);
        // Settled by an earlier start of pc-a that could not tell it.
        const QDir saidaAntes(pasta.filePath(u"pc-a-antes"_s));
        ASSERT_TRUE(saidaAntes.mkpath(u"."_s));
        deixaEntregaGravada(con, saidaAntes, antes);
        ASSERT_EQ(completaPendentes(con, {saidaAntes.path()}).avisos, QStringList{antes.gravado});
        gravado = deixaEntregaGravada(con, saidaA, entrega);
        naoGravado = temporarioDeMorto(saidaA, u"ENVIO.XML"_s, processoMorto());
        escrevePendente(naoGravado, "<envio/>");
        db::Connection doEnvio;
        doEnvio.open({.database = setup.baseAno()});
        db::Transaction nunca(doEnvio); // rolled back: the send never recorded
        anotaPendente(nunca, naoGravado, saidaA.filePath(u"ENVIO.XML"_s), envio);
        notasDeA = notasNaPasta();
        ASSERT_EQ(notasDeA.size(), 3) << qPrintable(notasDeA.join(u' '));
    }
    // pc-a's output folder is not pc-b's to see.
    const QString oculta = pasta.filePath(u"pc-a-oculta"_s);
    ASSERT_TRUE(QDir().rename(saidaA.path(), oculta));
    {
        const NomeDaMaquina pcB(u"pc-b"_s);
        // pc-b's own note of a run that failed before its commit.
        QString deB;
        {
            ArquivoAtomico f(saidaB.filePath(u"B.XML"_s));
            f.escreve(QByteArray("<b/>"));
            deB = QFileInfo(notaDe(f.temporario())).fileName();
            db::Transaction tx(con);
            anotaPendente(tx, f.temporario(), saidaB.filePath(u"B.XML"_s), envio);
        }
        ASSERT_TRUE(notasNaPasta().contains(deB));
        for (const char* inicio : {"pc-b's first start", "pc-b's second start"}) {
            SCOPED_TRACE(inicio);
            nadaAcertado(completaPendentes(con, {saidaB.path()}));
            EXPECT_EQ(notasNaPasta(), notasDeA);
            EXPECT_EQ(linhasPendentes(con), 1);
        }
    }
    ASSERT_TRUE(QDir().rename(oculta, saidaA.path()));
    EXPECT_TRUE(QFile::exists(gravado));
    EXPECT_TRUE(QFile::exists(naoGravado));
    const NomeDaMaquina pcA(u"pc-a"_s);
    const Acerto acerto = completaPendentes(con, {saidaA.path()});
    EXPECT_EQ(acerto.avisos, (QStringList{antes.gravado, entrega.gravado, envio.naoGravado}));
    EXPECT_EQ(acerto.renomeados, QStringList{saidaA.filePath(u"MES.XML"_s)});
    EXPECT_EQ(acerto.removidos, QStringList{naoGravado});
    EXPECT_EQ(saidaA.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
    EXPECT_EQ(linhasPendentes(con), 0);
    avisosDitos(acerto.notas);
    EXPECT_TRUE(completaPendentes(con, {saidaA.path()}).avisos.isEmpty()) << "told once";
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// The notes' folder read-only (a read-only mount, which holds for root):
// the settling still puts the committed delivery's file in place and
// removes the leftover of a send that never committed, and tells both; their
// notes cannot go, so the next start tells them again, as it tells a note
// an earlier start settled and could not tell. Once the folder takes
// changes, the next start tells them once more and their notes go once
// shown: nothing is told after.
TEST_F(AcertoDoUsuario, ANoteThatCannotBeRemovedIsToldAtEachStartUntilItGoes) {
    const QDir saida(pasta.path());
    const AvisoDoAcerto antes{u"antes gravada"_s, u"antes não gravada"_s};
    const AvisoDoAcerto entrega{u"entrega gravada"_s, u"entrega não gravada"_s};
    const AvisoDoAcerto envio{u"envio registrado"_s, u"envio não registrado"_s};
    {
        const QDir saidaAntes(pasta.filePath(u"antes"_s));
        ASSERT_TRUE(saidaAntes.mkpath(u"."_s));
        deixaEntregaGravada(con, saidaAntes, antes);
        ASSERT_EQ(completaPendentes(con, {saidaAntes.path()}).avisos, QStringList{antes.gravado});
    }
    const QString gravado = deixaEntregaGravada(con, saida, entrega);
    const QString naoGravado = temporarioDeMorto(saida, u"ENVIO.XML"_s, processoMorto());
    escrevePendente(naoGravado, "<envio/>");
    {
        db::Connection doEnvio;
        doEnvio.open({.database = setup.baseAno()});
        db::Transaction nunca(doEnvio);
        anotaPendente(nunca, naoGravado, saida.filePath(u"ENVIO.XML"_s), envio);
    }
    const QStringList notas = notasNaPasta();
    ASSERT_EQ(notas.size(), 3) << qPrintable(notas.join(u' '));
    const QStringList todos{antes.gravado, entrega.gravado, envio.naoGravado};
    const auto ordenados = [](QStringList l) {
        l.sort();
        return l;
    };
    const QString pastaDasNotas = dados.filePath(u"voxa-audesp/acertos"_s);
    const QString porque = comPastaSomenteLeitura(pastaDasNotas, [&] {
        db::Connection c;
        c.open({.database = setup.baseAno()});
        {
            SCOPED_TRACE("the start that settles");
            const Acerto acerto = completaPendentes(c, {saida.path()});
            EXPECT_EQ(ordenados(acerto.avisos), ordenados(todos));
            EXPECT_EQ(acerto.renomeados, QStringList{saida.filePath(u"MES.XML"_s)});
            EXPECT_EQ(acerto.removidos, QStringList{naoGravado});
            avisosDitos(acerto.notas);
        }
        EXPECT_EQ(notasNaPasta(), notas);
        {
            SCOPED_TRACE("the next start");
            const Acerto acerto = completaPendentes(c, {saida.path()});
            EXPECT_EQ(ordenados(acerto.avisos), ordenados(todos));
            EXPECT_TRUE(acerto.renomeados.isEmpty());
            EXPECT_TRUE(acerto.removidos.isEmpty());
            avisosDitos(acerto.notas);
        }
    });
    if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    EXPECT_FALSE(QFile::exists(gravado));
    EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), "<mes/>");
    EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
    {
        SCOPED_TRACE("a start with the folder writable again");
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(ordenados(acerto.avisos), ordenados(todos));
        avisosDitos(acerto.notas);
    }
    EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty());
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE"_s).toInt(), 0);
}

// The settling's notes are what this program wrote, or nothing: a note of
// 1 GiB (sparse), a note whose first line names another temporary file, and
// a note that is a link to a file elsewhere are ignored unread and removed
// (the link's target stays as it was); the settling tells only the true
// note's text, and each file goes in place if and only if its record
// committed.
TEST_F(AcertoDaMaquina, TheSettlingTrustsOnlyShortNotesOfTheFileItSettles) {
    QTemporaryDir fora;
    ASSERT_TRUE(fora.isValid());
    const qint64 morto = processoMorto();
    ASSERT_GT(morto, 0);
    const QDir saida(pasta.path());
    const QString verdadeiro = temporarioDeMorto(saida, u"A.XML"_s, morto),
                  enorme = temporarioDeMorto(saida, u"B.XML"_s, morto),
                  alheio = temporarioDeMorto(saida, u"C.XML"_s, morto),
                  ligado = temporarioDeMorto(saida, u"D.XML"_s, morto),
                  semRegistro = temporarioDeMorto(saida, u"E.XML"_s, morto);
    for (const QString& t : {verdadeiro, enorme, alheio, ligado, semRegistro})
        escrevePendente(t, "<x/>");
    {
        db::Transaction tx(con);
        anotaPendente(tx, verdadeiro, saida.filePath(u"A.XML"_s), {u"A gravado"_s, u"A não gravado"_s});
        for (const QString& t : {enorme, alheio, ligado})
            anotaPendente(tx, t, saida.filePath(QFileInfo(t).fileName().section(u'.', 1, 2)));
        tx.commit();
    }
    const QString estranho = u"%1\nTEXTO ESTRANHO GRAVADO\nTEXTO ESTRANHO NÃO GRAVADO\n"_s;
    const auto planta = [](const QString& caminho, const QString& texto) {
        QDir().mkpath(QFileInfo(caminho).path());
        escrevePendente(caminho, texto.toUtf8());
    };
    {
        QFile grande(notaDe(enorme));
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        ASSERT_TRUE(grande.write(QDir::cleanPath(enorme).toUtf8() + "\nTEXTO ESTRANHO GRAVADO\nX\n") > 0);
        ASSERT_TRUE(grande.resize(qint64(1) << 30));
    }
    planta(notaDe(alheio), estranho.arg(verdadeiro));
    // Its target holds what a note of that file would.
    const QString alvo = fora.filePath(u"alvo.txt"_s);
    const QByteArray doAlvo = estranho.arg(ligado).toUtf8();
    planta(alvo, estranho.arg(ligado));
    ASSERT_TRUE(QFile::link(alvo, notaDe(ligado)));
    planta(notaDe(semRegistro), estranho.arg(verdadeiro));
    // A note of this machine and user that names no file being settled, and
    // is huge.
    {
        QFile solta(notaDe(temporarioDeMorto(saida, u"Z.XML"_s, morto)));
        ASSERT_TRUE(solta.open(QIODevice::WriteOnly));
        ASSERT_TRUE(solta.resize(qint64(1) << 30));
    }

    // Notes cut short while they were written: by a process killed then,
    // and by a run still on its way to the rename (its file held).
    planta(notaDe(temporarioDeMorto(saida, u"F.XML"_s, morto)) + u".novo"_s, verdadeiro);
    auto emEscrita = std::make_unique<ArquivoAtomico>(saida.filePath(u"G.XML"_s));
    const QString aCaminho = notaDe(emEscrita->temporario()) + u".novo"_s;
    planta(aCaminho, emEscrita->temporario() + u'\n');

    const Acerto acerto = completaPendentes(con, {pasta.path()});
    emEscrita.reset();
    EXPECT_EQ(acerto.avisos, QStringList{u"A gravado"_s});
    avisosDitos(acerto.notas);
    EXPECT_EQ(acerto.removidos, QStringList{semRegistro});
    EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"A.XML"_s, u"B.XML"_s, u"C.XML"_s, u"D.XML"_s}));
    EXPECT_EQ(QDir(QFileInfo(notaDe(verdadeiro)).path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QFileInfo(aCaminho).fileName()});
    EXPECT_EQ(lePendente(alvo), doAlvo) << "a link's target is never touched";
}

// A run's worker left behind inside a database call (its run given up and
// the library not giving the call back): the temporary file it was writing
// belongs to no run any more, and this process's settling removes it as a
// dead process's.
TEST_F(AcertoDaMaquina, AFileOfAWorkerLeftBehindGoesToTheSettling) {
    db::ControleChamadas* controle = new db::ControleChamadas; // the worker keeps it for good
    RetencaoNoPonto retencao("chamada-publicada");
    QString temporario;
    std::mutex trava;
    std::thread([&, controle] {
        db::ControleChamadas::instala(controle);
        auto* f = new ArquivoAtomico(pasta.filePath(u"C.XML"_s)); // held by the worker, as a run holds it
        f->escreve(QByteArray("<c/>"));
        {
            const std::lock_guard<std::mutex> l(trava);
            temporario = f->temporario();
        }
        db::Connection c;
        c.open({.database = setup.baseAno()});
        retencao.arma();
        db::Transaction tx(c);
    }).detach();
    ASSERT_TRUE(retencao.esperaDetido(60000));
    const QString tmp = [&] {
        const std::lock_guard<std::mutex> l(trava);
        return temporario;
    }();
    EXPECT_TRUE(completaPendentes(con, {pasta.path()}).removidos.isEmpty())
        << "a running worker's file stays";
    controle->abandona();
    ASSERT_TRUE(controle->deixaParaTras());
    const Acerto a = completaPendentes(con, {pasta.path()});
    EXPECT_EQ(a.removidos, QStringList{tmp});
    EXPECT_FALSE(QFile::exists(tmp));
    // The library gives the call back: the worker lets its attachment go
    // and stops there, before the database goes.
    EXPECT_TRUE(retencao.soltaAteOTrabalhadorParar(60000));
}

// A worker left behind whose thread ended after all, and a run on the next
// thread, which the system gave the worker's id while the worker's file and
// run lock stay where it left them. The run is a run of its own: the
// process's settling, while the run writes, removes the worker's file and
// leaves the run's, whose rename then puts it in place; a row the worker
// holds is named as this station's run given up, the run's as a run going
// on.
TEST_F(AcertoDaMaquina, TheNextThreadGivenTheIdOfAWorkerLeftBehindIsNotTakenForIt) {
    const ChaveTrava doDeixado{2024, 5, u"CONTABIL"_s, 1}, doVivo{2024, 6, u"CONTABIL"_s, 1};
    const Estacao ana{u"ANA"_s, u"PC-01"_s}, bia{u"BIA"_s, u"PC-02"_s};
    db::Connection conexaoDoDeixado, conexaoDoVivo, outraEstacao;
    for (db::Connection* c : {&conexaoDoDeixado, &conexaoDoVivo, &outraEstacao})
        c->open({.database = setup.baseAno()});
    // What the worker holds for good, as its stack holds it.
    std::unique_ptr<ArquivoAtomico> arquivoDoDeixado;
    std::unique_ptr<TravaGeracao> travaDoDeixado;
    QString temporarioDoVivo;
    std::optional<int> erroAoRenomear;
    ThreadDeMesmoId threads([&] {
        arquivoDoDeixado = std::make_unique<ArquivoAtomico>(pasta.filePath(u"A.XML"_s));
        arquivoDoDeixado->escreve(QByteArray("<deixado/>"));
        travaDoDeixado = std::make_unique<TravaGeracao>(conexaoDoDeixado, std::vector{doDeixado}, ana);
        marcaThreadDeixada(vidaDestaThread());
    });
    if (!threads.mesmoId()) GTEST_SKIP() << ThreadDeMesmoId::kOutroId;
    threads.inicia([&] {
        ArquivoAtomico f(pasta.filePath(u"B.XML"_s));
        f.escreve(QByteArray("<vivo/>"));
        const TravaGeracao trava(conexaoDoVivo, {doVivo}, ana);
        temporarioDoVivo = f.temporario();
        threads.para();
        try {
            f.conclui();
        } catch (const ErroArquivo& e) {
            erroAoRenomear = e.errorNumber();
        }
    });
    ASSERT_TRUE(threads.esperaParada(prazoDoTeste(60000)));

    const Acerto a = completaPendentes(con, {pasta.path()});
    EXPECT_EQ(a.removidos, QStringList{arquivoDoDeixado->temporario()})
        << qPrintable(a.removidos.join(u'\n'));
    EXPECT_TRUE(QFile::exists(temporarioDoVivo)) << "the settling took a live run's file";
    const QString abandonada = u"uma execução desta estação que foi abandonada"_s;
    for (const auto& [chave, doDeixadoParaTras] : {std::pair{doDeixado, true}, std::pair{doVivo, false}}) {
        SCOPED_TRACE(doDeixadoParaTras ? "the worker's lock" : "the live run's lock");
        try {
            TravaGeracao(outraEstacao, {chave}, bia);
            ADD_FAILURE() << "a held month was taken";
        } catch (const EmUsoPorOutraEstacao& e) {
            EXPECT_EQ(e.message().contains(abandonada), doDeixadoParaTras) << qPrintable(e.message());
        }
    }

    threads.continua();
    threads.espera();
    EXPECT_EQ(erroAoRenomear, std::nullopt) << "the run's rename failed";
    EXPECT_EQ(lePendente(pasta.filePath(u"B.XML"_s)), "<vivo/>");
}

// A delivery recorded (its rows committed) whose run died before putting
// its file in place, and then its output folder out of reach at a start:
// gone (a network drive not reconnected, the folder renamed away), a file
// at its path, or another folder mounted over it; or reached and refusing
// the file (read-only). That start concludes
// nothing of the file: the row, the note and the temporary file stay, and
// its box says the folder could not be reached and the file goes in place
// at a start that reaches it; so does every such start. The folder back,
// the next start puts the file in place and tells it, once.
TEST_F(AcertoDoUsuario, AFolderOutOfReachKeepsTheRecordedFileForTheStartThatReachesIt) {
    const struct {
        const char* nome;
        std::function<QString(const QString& saida, const std::function<void()>& inicio)> foraDeAlcance;
        bool outraPasta = false;     // the folder at the path is another one, not one out of reach
        bool somenteLeitura = false; // reached, and refusing the file: told why, never as out of reach
    } casos[] = {
        {"a pasta sumiu",
         [](const QString& saida, const std::function<void()>& inicio) {
             EXPECT_TRUE(QDir().rename(saida, saida + u"-fora"_s));
             inicio();
             EXPECT_TRUE(QDir().rename(saida + u"-fora"_s, saida));
             return QString();
         }},
        {"um arquivo no lugar da pasta",
         [](const QString& saida, const std::function<void()>& inicio) {
             EXPECT_TRUE(QDir().rename(saida, saida + u"-fora"_s));
             escrevePendente(saida, "não é uma pasta");
             inicio();
             EXPECT_TRUE(QFile::remove(saida));
             EXPECT_TRUE(QDir().rename(saida + u"-fora"_s, saida));
             return QString();
         }},
        {"outra pasta montada sobre ela",
         [&](const QString& saida, const std::function<void()>& inicio) {
             const QString vazia = saida + u"-vazia"_s;
             EXPECT_TRUE(QDir().mkpath(vazia));
             return naMontagemPropria({{vazia, saida}}, inicio);
         },
         true},
        {"a pasta somente leitura",
         [](const QString& saida, const std::function<void()>& inicio) {
             return comPastaSomenteLeitura(saida, inicio);
         },
         false, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
        const QString foraDeAlcance =
            c.somenteLeitura
                ? kEntrega.encontrado + u", mas a pasta "_s + saida.path() +
                      u" recusou o arquivo MES.XML (ela só permite leitura): ele será colocado nela quando o "
                      u"programa for iniciado e a pasta o aceitar."_s
            : c.outraPasta
                ? kEntrega.encontrado + u", mas a pasta "_s + saida.path() +
                      u" não é a pasta em que o arquivo MES.XML foi gravado (uma unidade de rede não "
                      u"conectada, ou a pasta substituída): ele será colocado nela quando aquela pasta "
                      u"voltar. Se aquela pasta não existir mais, gere o mês de novo."_s
                : kEntrega.encontrado + u", mas a pasta "_s + saida.path() +
                      u" não pôde ser acessada: o arquivo MES.XML será colocado nela quando "
                      u"o programa for iniciado com a pasta acessível."_s;
        const QString porque = c.foraDeAlcance(saida.path(), [&] {
            db::Connection outra;
            outra.open({.database = setup.baseAno()});
            for (const char* inicio : {"the first start out of reach", "the next one"}) {
                SCOPED_TRACE(inicio);
                const Acerto acerto = completaPendentes(outra, {saida.path()});
                EXPECT_EQ(acerto.avisos, QStringList{foraDeAlcance});
                EXPECT_TRUE(acerto.renomeados.isEmpty());
                EXPECT_TRUE(acerto.removidos.isEmpty());
                avisosDitos(acerto.notas);
                EXPECT_EQ(linhasPendentes(outra), 1);
                EXPECT_TRUE(QFile::exists(notaDe(temporario)));
            }
        });
        if (!porque.isEmpty()) {
            ASSERT_TRUE(std::string_view(c.nome) != "a pasta sumiu" &&
                        std::string_view(c.nome) != "um arquivo no lugar da pasta");
            std::cout << "[  SKIPPED ] " << qPrintable(porque) << '\n';
            avisosDitos(completaPendentes(con, {saida.path()}).notas);
            continue;
        }
        ASSERT_TRUE(QFile::exists(temporario)) << "the recorded file was taken for a leftover";
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
        EXPECT_EQ(acerto.renomeados, QStringList{saida.filePath(u"MES.XML"_s)});
        EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), "<mes/>");
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
        EXPECT_EQ(linhasPendentes(con), 0);
        EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// A recorded delivery whose temporary file is gone from a folder that is
// reached (someone removed it): the row goes and the start tells, once,
// that the delivery was recorded, which of its files was not found and
// what to do, and names as put in place only the files that were. A file
// its run put in place before it ended (the target holds that very file)
// is no file lost; a file of an earlier delivery at the target is not the
// recorded one. A row whose note was lost is told all the same. Told again
// by every settling until shown, then never.
TEST_F(AcertoDoUsuario, ARecordedFileThatIsGoneIsToldOnceWithTheFilesPutInPlace) {
    enum class Fim { Removido, PostoPelaExecucao };
    struct Arquivo {
        const char* nome;
        Fim fim;
        const char* anterior = nullptr; // what an earlier delivery left at the target
    };
    const struct {
        const char* caso;
        std::vector<Arquivo> arquivos;
        bool semNota;
        const char* aviso; // %1: the folder
    } casos[] = {
        {"o único arquivo removido",
         {{"A.XML", Fim::Removido}},
         false,
         "entrega encontrada, mas o arquivo A.XML não foi encontrado na pasta %1. Gere o mês de novo."},
        {"um de dois removido",
         {{"A.XML", Fim::Removido}, {"B.XML", Fim::PostoPelaExecucao}},
         false,
         "entrega encontrada, mas o arquivo A.XML não foi encontrado na pasta %1; o arquivo B.XML foi "
         "colocado na pasta %1. Gere o mês de novo."},
        {"os três removidos",
         {{"C.XML", Fim::Removido}, {"A.XML", Fim::Removido}, {"B.XML", Fim::Removido}},
         false,
         "entrega encontrada, mas os arquivos A.XML, B.XML e C.XML não foram encontrados na pasta %1. Gere o "
         "mês de novo."},
        {"removido sobre a entrega anterior",
         {{"A.XML", Fim::Removido, "<anterior/>"}},
         false,
         "entrega encontrada, mas o arquivo A.XML não foi encontrado na pasta %1. Gere o mês de novo."},
        {"posto no lugar pela execução",
         {{"A.XML", Fim::PostoPelaExecucao, "<anterior/>"}},
         false,
         "entrega gravada"},
        {"removido e sem nota",
         {{"A.XML", Fim::Removido}},
         true,
         "Um registro que não teve confirmação foi encontrado gravado, mas o arquivo A.XML não foi "
         "encontrado na pasta %1. É preciso gerar o arquivo novamente."},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const qint64 morto = processoMorto();
        QStringList temporarios;
        {
            db::Transaction tx(con);
            for (const Arquivo& a : c.arquivos) {
                const QString destino = saida.filePath(QLatin1String(a.nome));
                if (a.anterior) escrevePendente(destino, a.anterior);
                temporarios << temporarioDeMorto(saida, QLatin1String(a.nome), morto);
                escrevePendente(temporarios.back(), "<novo/>");
                anotaPendente(tx, temporarios.back(), destino, c.semNota ? AvisoDoAcerto{} : kEntrega);
            }
            tx.commit();
        }
        QStringList ficam;
        for (qsizetype i = 0; i < temporarios.size(); ++i) {
            const QString destino = saida.filePath(QLatin1String(c.arquivos[size_t(i)].nome));
            if (c.arquivos[size_t(i)].fim == Fim::PostoPelaExecucao) {
                ASSERT_EQ(std::rename(QFile::encodeName(temporarios[i]).constData(),
                                      QFile::encodeName(destino).constData()),
                          0);
                ficam << QLatin1String(c.arquivos[size_t(i)].nome);
            } else {
                ASSERT_TRUE(QFile::remove(temporarios[i]));
                if (c.arquivos[size_t(i)].anterior) ficam << QLatin1String(c.arquivos[size_t(i)].nome);
            }
        }
        const QString esperado = QString::fromUtf8(c.aviso).arg(saida.path());
        for (const char* inicio : {"the start that settles", "a start before its box was shown"}) {
            SCOPED_TRACE(inicio);
            const Acerto acerto = completaPendentes(con, {saida.path()});
            EXPECT_EQ(acerto.avisos, QStringList{esperado});
            EXPECT_TRUE(acerto.renomeados.isEmpty());
            EXPECT_EQ(linhasPendentes(con), 0);
        }
        avisosDitos(completaPendentes(con, {saida.path()}).notas);
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
        ficam.sort();
        EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden, QDir::Name), ficam);
        for (const Arquivo& a : c.arquivos) {
            if (a.fim == Fim::PostoPelaExecucao) {
                EXPECT_EQ(lePendente(saida.filePath(QLatin1String(a.nome))), "<novo/>");
            } else if (a.anterior) {
                EXPECT_EQ(lePendente(saida.filePath(QLatin1String(a.nome))), a.anterior);
            }
        }
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// Another data folder beside user A's, made from it or in its place once
// A's run left its outcome.
struct OutraPasta {
    const char* nome;
    const char* deA; // A's folder, under the test's folder
    // A's folder before A's run, as a version before the marks named their
    // folder left it.
    enum class Antes {
        Nada,    // a folder new to this version
        MarcaSo, // its mark alone, the one its path gave it
    } antes = Antes::Nada;
    // Where the other folder is a copy of A's (cp -a), under the test's
    // folder; nothing: a folder made anew where A's stood, A's moved aside
    // to `a2`.
    const char* copia = nullptr;
    bool outroDono = false; // the copy given to another user
    // The folders `fs-1` and `fs-2` under the test's folder are two new
    // file systems made alike (tmpfs), in a mount namespace of the test.
    bool sistemasProprios = false;
};

const OutraPasta kOutrasPastas[] = {
    {"a_copy", "a", OutraPasta::Antes::Nada, "copia"},
    {"a_copy_given_to_another_user", "a", OutraPasta::Antes::Nada, "copia", true},
    {"a_copy_on_another_file_system_with_the_same_inode", "fs-1/a", OutraPasta::Antes::Nada, "fs-2/a", false,
     true},
    {"a_copy_made_after_a_mark_of_the_earlier_form_was_rewritten", "a", OutraPasta::Antes::MarcaSo, "copia"},
    {"a_folder_made_anew_where_it_stood", "a"},
};

void PrintTo(const OutraPasta& c, std::ostream* os) {
    *os << c.nome;
}

class OutraPastaDeDados : public AcertoDaMaquina, public ::testing::WithParamInterface<OutraPasta> {};

// Another data folder than user A's is another user, however it came to be
// (each a case of kOutrasPastas): a copy of A's (with the same owner or
// given to another user; on another file system whose voxa-audesp got the
// inode number A's has; made after A's first start rewrote a mark of the
// earlier form), or a folder made anew where A's new folder stood while
// A's moved aside. (A folder made anew where a folder marked by its path
// stood answers to that path's mark, as the previous version run in it
// would: MarcaDoUsuario.) A's run left a delivery recorded and its file waiting;
// the other folder, with A's mark file and notes in it or not, makes a mark
// of its own and leaves A's row, file and notes alone, telling nothing, at
// its first start and its second; A's next start, where A's folder is then,
// settles it and tells it once.
TEST_P(OutraPastaDeDados, IsAnotherUser) {
    const OutraPasta& c = GetParam();
    if (c.outroDono && ::geteuid() != 0) GTEST_SKIP() << "only root gives a copy to another user";
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const QDir d(dados.path());
    const QDir saida(pasta.path());
    QString semInode;
    const auto cena = [&] {
        db::Connection conexao;
        conexao.open({.database = setup.baseAno()});
        const QString deA = d.filePath(QLatin1String(c.deA));
        ASSERT_TRUE(QDir().mkpath(deA));
        if (c.antes == OutraPasta::Antes::MarcaSo) {
            ASSERT_TRUE(QDir().mkpath(deA + u"/voxa-audesp"_s));
            escrevePendente(deA + u"/voxa-audesp/marca"_s,
                            marcaDoCaminho(QFileInfo(deA).canonicalFilePath()).toLatin1() + '\n');
        }
        QString temporario, marcaDeA;
        {
            const PastaDoUsuario a(deA);
            marcaDeA = marcaDoUsuario();
            temporario = deixaEntregaGravada(conexao, saida, kEntrega);
            // The mark file names A's folder in the current form ("<mark>
            // <device> <inode> <path>"), whatever form it had.
            const QByteArray guardada = lePendente(deA + u"/voxa-audesp/marca"_s);
            EXPECT_TRUE(guardada.startsWith(marcaDeA.toLatin1() + ' ') && guardada.count(' ') == 3)
                << guardada.constData();
        }
        QString outra = deA, aDepois = d.filePath(u"a2"_s);
        if (c.copia) {
            outra = d.filePath(QLatin1String(c.copia));
            aDepois = deA;
            copiaInteira(deA, outra);
            if (c.outroDono) {
                QProcess chown;
                chown.start(u"chown"_s, {u"-R"_s, u"4321:4321"_s, outra});
                ASSERT_TRUE(chown.waitForFinished(60000) && chown.exitCode() == 0);
            }
        } else {
            ASSERT_TRUE(QDir().rename(deA, aDepois));
            ASSERT_TRUE(QDir().mkpath(deA));
        }
        const auto inode = [](const QString& deUmUsuario) {
            struct stat st {};
            return ::stat(QFile::encodeName(deUmUsuario + u"/voxa-audesp"_s).constData(), &st) == 0
                       ? st.st_ino
                       : 0;
        };
        if (c.sistemasProprios && inode(aDepois) != inode(outra)) {
            semInode = u"the two file systems gave the copy another inode"_s;
            return;
        }
        {
            const PastaDoUsuario o(outra);
            EXPECT_NE(marcaDoUsuario(), marcaDeA);
            EXPECT_FALSE(marcasDoUsuario().contains(marcaDeA));
            for (const char* inicio : {"the other folder's first start", "its second"}) {
                SCOPED_TRACE(inicio);
                nadaAcertado(completaPendentes(conexao, {saida.path()}));
                EXPECT_TRUE(QFile::exists(temporario));
                EXPECT_EQ(linhasPendentes(conexao), 1);
            }
        }
        const PastaDoUsuario a(aDepois);
        EXPECT_EQ(marcaDoUsuario(), marcaDeA);
        acertaAEntregaDoUsuario(conexao, saida);
    };
    if (c.sistemasProprios) {
        ASSERT_TRUE(d.mkpath(u"fs-1"_s) && d.mkpath(u"fs-2"_s));
        const QString porque = naMontagemPropria({{u"tmpfs"_s, d.filePath(u"fs-1"_s), false, "tmpfs"},
                                                  {u"tmpfs"_s, d.filePath(u"fs-2"_s), false, "tmpfs"}},
                                                 cena);
        if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    } else {
        cena();
    }
    if (!semInode.isEmpty()) GTEST_SKIP() << qPrintable(semInode);
}

INSTANTIATE_TEST_SUITE_P(Pastas, OutraPastaDeDados, ::testing::ValuesIn(kOutrasPastas),
                         [](const ::testing::TestParamInfo<OutraPasta>& i) {
                             return std::string(i.param.nome);
                         });

// A data folder restored from a backup where it stood (`cp -a a bk; rm -rf
// a; cp -a bk a`: the same path, another inode) while a delivery of its
// user waits under its row: it is that user, and its start settles the
// delivery and tells it once.
TEST_F(AcertoDaMaquina, ADataFolderRestoredWhereItStoodSettlesWhatItLeftPending) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString a = d.filePath(u"a"_s), copia = d.filePath(u"bk"_s);
    ASSERT_TRUE(QDir().mkpath(a));
    const QDir saida(pasta.path());
    QString temporario, marca;
    {
        const PastaDoUsuario usuario(a);
        marca = marcaDoUsuario();
        temporario = deixaEntregaGravada(con, saida, kEntrega);
    }
    copiaInteira(a, copia);
    // The folder gone before the copy comes back, its inode held meanwhile,
    // so the restored folder has another whatever the file system reuses.
    ASSERT_TRUE(QDir().rename(a, d.filePath(u"perdida"_s)));
    copiaInteira(copia, a);
    ASSERT_TRUE(QDir(d.filePath(u"perdida"_s)).removeRecursively());
    const PastaDoUsuario restaurada(a);
    EXPECT_EQ(marcaDoUsuario(), marca);
    ASSERT_TRUE(QFile::exists(temporario));
    acertaAEntregaDoUsuario(con, saida);
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// The version before this one, run in a data folder this one marked (the
// line of its mark file is one it cannot read), marks what it writes by
// the folder's canonical path: a delivery of that version killed after its
// record (its row, its temporary file and its note under that mark) is
// this user's, settled and told once by this version's start.
TEST_F(AcertoDaMaquina, ADeliveryOfThePreviousVersionRunInTheSameFolderIsTheUsers) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString a = d.filePath(u"a"_s);
    ASSERT_TRUE(QDir().mkpath(a));
    const PastaDoUsuario usuario(a);
    const QString marca = marcaDoUsuario();
    const QString doCaminho = marcaDoCaminho(QFileInfo(a).canonicalFilePath());
    ASSERT_NE(marca, doCaminho) << "a new folder's mark is a word of its own";
    const QDir saida(pasta.path());
    const QString temporario = saida.filePath(
        u".MES.XML.%1%2-%3.aB3dE6"_s.arg(marcaDaMaquina(), doCaminho).arg(processoMorto()));
    escrevePendente(temporario, "<mes/>");
    {
        db::Transaction tx(con);
        tx.execute(u"INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO) VALUES (?, ?, ?, ?)"_s,
                   {u"anterior"_s, maquinaNoBanco().left(91) + u'#' + doCaminho, temporario,
                    saida.filePath(u"MES.XML"_s)});
        tx.commit();
    }
    QDir().mkpath(QFileInfo(notaDe(temporario)).path());
    escrevePendente(notaDe(temporario), (QDir::cleanPath(temporario) + u'\n' + kEntrega.gravado + u'\n' +
                                         kEntrega.naoGravado + u'\n' + kEntrega.encontrado + u'\n' +
                                         kEntrega.refazer + u"\norigem\n"_s)
                                            .toUtf8());
    acertaAEntregaDoUsuario(con, saida);
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// Two first starts of a copy of A's data folder, whose mark file holds only
// A's line, at once and each through a path of its own (the copy bound at
// a path of its own in each start's mount namespace): round after round,
// the copy gets one mark, the line of A stays, and neither start touches
// A's delivery recorded and waiting, or tells anything; A's next start
// settles it and tells it once.
TEST_F(AcertoDaMaquina, TwoFirstStartsOfACopyThroughTwoPathsMakeOneMark) {
    constexpr int kInicios = 2;
    constexpr int kRondas = 20;
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const QString deA = dados.filePath(u"a"_s);
    ASSERT_TRUE(QDir().mkpath(deA));
    const QDir saida(pasta.path());
    const QString marcaDeA = [&] {
        const PastaDoUsuario a(deA);
        return marcaDoUsuario();
    }();
    for (int r = 0; r < kRondas; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        QString temporario;
        {
            const PastaDoUsuario a(deA);
            temporario = deixaEntregaGravada(con, saida, kEntrega);
        }
        const QString base = dados.filePath(u"ronda-%1"_s.arg(r)), copia = base + u"/copia"_s;
        ASSERT_TRUE(QDir().mkpath(base));
        copiaInteira(deA, copia);
        const QByteArray deAGuardada = lePendente(deA + u"/voxa-audesp/marca"_s);
        {
            const PastaDoUsuario c(caminhoDosInicios(base));
            db::Connection conexoes[kInicios];
            for (db::Connection& cc : conexoes)
                cc.open({.database = setup.baseAno()});
            Acerto acertos[kInicios];
            QString marcas[kInicios];
            const QString porque = porCaminhosProprios(copia, base, kInicios, [&](int i) {
                acertos[i] = completaPendentes(conexoes[i], {saida.path()});
                marcas[i] = marcaDoUsuario();
            });
            if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
            for (int i = 0; i < kInicios; ++i) {
                nadaAcertado(acertos[i]);
                EXPECT_EQ(marcas[i], marcas[0]);
            }
            EXPECT_NE(marcas[0], marcaDeA);
            const QByteArray guardada = lePendente(copia + u"/voxa-audesp/marca"_s);
            EXPECT_TRUE(guardada.startsWith(deAGuardada)) << guardada.constData();
            EXPECT_EQ(guardada.count('\n'), 2) << guardada.constData();
            EXPECT_TRUE(QFile::exists(temporario));
            EXPECT_EQ(linhasPendentes(con), 1);
        }
        const PastaDoUsuario a(deA);
        acertaAEntregaDoUsuario(con, saida);
        ASSERT_TRUE(QFile::remove(saida.filePath(u"MES.XML"_s)));
    }
}

// Two machines on one data folder whose names the database stores alike
// (their letters outside its character set: "estação-ą01" and
// "estação-a01"). pc-ą's start settles its delivery with the notes' folder
// read-only: it tells it and keeps a row of the note it could not mark.
// pc-a's starts, with that folder read-only and then writable, leave that
// row and that note alone and tell nothing; pc-ą's next start tells it
// again, and once shown it is gone.
TEST_F(AcertoDoUsuario, AToldRowIsLeftToTheMachineThatToldItWhateverTheStoredName) {
    const QString maquinaA = u"estação-ą01"_s, maquinaB = u"estação-a01"_s;
    QString estacaoA, estacaoB;
    {
        const NomeDaMaquina a(maquinaA);
        estacaoA = maquinaNoBanco();
    }
    {
        const NomeDaMaquina b(maquinaB);
        estacaoB = maquinaNoBanco();
    }
    ASSERT_EQ(estacaoA, estacaoB) << "the two names must be stored alike";
    const QDir saida(pasta.path());
    QStringList notas;
    {
        const NomeDaMaquina a(maquinaA);
        deixaEntregaGravada(con, saida, kEntrega);
    }
    const QString pastaDasNotas = dados.filePath(u"voxa-audesp/acertos"_s);
    const QString porque = comPastaSomenteLeitura(pastaDasNotas, [&] {
        db::Connection c;
        c.open({.database = setup.baseAno()});
        {
            const NomeDaMaquina a(maquinaA);
            const Acerto acerto = completaPendentes(c, {saida.path()});
            EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
            avisosDitos(acerto.notas);
        }
        notas = notasNaPasta();
        EXPECT_EQ(notas.size(), 1);
        EXPECT_EQ(linhasPendentes(c), 1) << "the row of the note told and not marked";
        const NomeDaMaquina b(maquinaB);
        const Acerto acerto = completaPendentes(c, {saida.path()});
        EXPECT_TRUE(acerto.avisos.isEmpty()) << qPrintable(acerto.avisos.join(u'|'));
        EXPECT_EQ(linhasPendentes(c), 1);
    });
    if (!porque.isEmpty()) GTEST_SKIP() << qPrintable(porque);
    {
        const NomeDaMaquina b(maquinaB);
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_TRUE(acerto.avisos.isEmpty()) << qPrintable(acerto.avisos.join(u'|'));
        avisosDitos(acerto.notas);
        EXPECT_EQ(notasNaPasta(), notas);
        EXPECT_EQ(linhasPendentes(con), 1);
    }
    const NomeDaMaquina a(maquinaA);
    const Acerto acerto = completaPendentes(con, {saida.path()});
    EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
    avisosDitos(acerto.notas);
    EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
    EXPECT_EQ(linhasPendentes(con), 0);
    EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
}

TEST(ArquivosPendentes, AProcurementFileIsLockedForItsEntity) {
    DmSetup setup;
    db::Connection a, b;
    a.open({.database = setup.baseAno()});
    b.open({.database = setup.baseAno()});
    const ChaveTrava pagamento{.exercicio = 2024,
                               .mes = 0,
                               .tipo = QStringLiteral("PAGAMENTO"),
                               .entidade = 1,
                               .arquivo = QStringLiteral("AUDESP4_PAGAMENTO.XML")};
    const TravaGeracao primeira(a, {pagamento}, {QStringLiteral("ANA"), QStringLiteral("PC-01")});
    try {
        TravaGeracao segunda(b, {pagamento}, {QStringLiteral("BIA"), QStringLiteral("PC-02")});
        FAIL() << "the second workstation took a held file";
    } catch (const EmUsoPorOutraEstacao& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "O arquivo AUDESP4_PAGAMENTO.XML da entidade 1 está sendo gerado em outra estação: "
            "usuário \"ANA\", estação \"PC-01\", desde ")))
            << qPrintable(e.message());
    }
    // Another entity's file, or another file, is free.
    ChaveTrava outraEntidade = pagamento;
    outraEntidade.entidade = 2;
    ChaveTrava outroArquivo = pagamento;
    outroArquivo.tipo = QStringLiteral("EMPENHO");
    EXPECT_NO_THROW(
        TravaGeracao(b, {outraEntidade, outroArquivo}, {QStringLiteral("BIA"), QStringLiteral("PC-02")}));
}

} // namespace
} // namespace voxa::test
