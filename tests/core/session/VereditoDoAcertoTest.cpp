// What a start concludes of a recorded delivery whose file waits under its
// pending row: only what it knows. A folder at the file's path that is not
// the one it was written in (a share's empty mount point, a folder made
// anew) keeps the row, the note and the file until that folder is back; a
// file at the target is called put in place only where it is the run's; a
// writer is alive only by the lock it holds, whatever process took its
// number; each outcome is told once, one paragraph per delivery, also after
// a start ended inside its settling; a kept outcome replaced by a later
// delivery is told once for what became of it.
#include "AcertoFixture.h"
#include "MontagemPropria.h"
#include "PastaDoUsuario.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/LinhasBuscadas.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "core/writer/ArquivoAtomico.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// The texts a delivery's row keeps for "not the folder it was written in".
QString outraPasta(const QString& pasta, const QString& arquivo) {
    return kEntrega.encontrado + u", mas a pasta "_s + pasta + u" não é a pasta em que o arquivo "_s +
           arquivo +
           u" foi gravado (uma unidade de rede não conectada, ou a pasta substituída): ele será colocado "
           u"nela "
           u"quando aquela pasta voltar. Se aquela pasta não existir mais, gere o mês de novo."_s;
}

// A recorded delivery whose output folder, at a start, stands at its path
// but is not the folder its file was written in: the share that folder is
// the root of not mounted (its empty mount point there), or a folder made
// anew at its path (the first one moved away, as a run's own "Deseja
// criar?" makes one where none was). The start keeps the row, the note and
// the file, and says so, at every start; the folder back, the next start
// puts the file in place and tells it once.
TEST_F(AcertoDoUsuario, AFolderAtThePathThatIsNotTheOneTheFileWasWrittenInKeepsItsFile) {
    using Passo = std::function<void()>;
    // How the delivery was written, how the folder stands at the start that
    // does not find it, and how it stands once back; a reason to skip.
    struct Pastas {
        std::function<QString(const Passo&)> escreve, ausente, volta;
    };
    const struct {
        const char* nome;
        std::function<Pastas(const QString& saida)> pastas;
    } casos[] = {
        {"o compartilhamento não montado",
         [](const QString& saida) {
             const QString compartilhamento = saida + u"-compartilhamento"_s;
             EXPECT_TRUE(QDir().mkpath(compartilhamento));
             const auto montado = [=](const Passo& f) {
                 return naMontagemPropria({{compartilhamento, saida}}, f);
             };
             return Pastas{montado,
                           [](const Passo& f) {
                               f();
                               return QString();
                           },
                           montado};
         }},
        {"a pasta feita de novo no lugar",
         [](const QString& saida) {
             const auto aqui = [](const Passo& f) {
                 f();
                 return QString();
             };
             return Pastas{aqui,
                           [=](const Passo& f) {
                               EXPECT_TRUE(QDir().rename(saida, saida + u"-original"_s));
                               EXPECT_TRUE(QDir().mkpath(saida));
                               f();
                               EXPECT_TRUE(QDir().rmdir(saida));
                               EXPECT_TRUE(QDir().rename(saida + u"-original"_s, saida));
                               return QString();
                           },
                           aqui};
         }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString saida = pasta.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(saida));
        const Pastas p = c.pastas(saida);
        QString temporario;
        if (const QString porque =
                p.escreve([&] { temporario = deixaEntregaGravada(con, QDir(saida), kEntrega); });
            !porque.isEmpty()) {
            std::cout << "[  SKIPPED ] " << qPrintable(porque) << '\n';
            continue;
        }
        p.ausente([&] {
            ASSERT_FALSE(QFile::exists(temporario));
            for (const char* inicio : {"the first start", "the next one"}) {
                SCOPED_TRACE(inicio);
                const Acerto acerto = completaPendentes(con, {saida});
                EXPECT_EQ(acerto.avisos, QStringList{outraPasta(saida, u"MES.XML"_s)});
                EXPECT_TRUE(acerto.renomeados.isEmpty());
                EXPECT_TRUE(acerto.removidos.isEmpty());
                avisosDitos(acerto.notas);
                EXPECT_EQ(linhasPendentes(con), 1);
                EXPECT_TRUE(QFile::exists(notaDe(temporario)));
            }
        });
        p.volta([&] {
            ASSERT_TRUE(QFile::exists(temporario)) << "the recorded file was taken for a leftover";
            const Acerto acerto = completaPendentes(con, {saida});
            EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
            EXPECT_EQ(lePendente(saida + u"/MES.XML"_s), "<mes/>");
            avisosDitos(acerto.notas);
            EXPECT_TRUE(completaPendentes(con, {saida}).avisos.isEmpty()) << "told once";
            EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
        });
        EXPECT_EQ(linhasPendentes(con), 0);
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// A month delivered before, delivered again and its run killed after its
// record: of its two files, A's temporary file gone and B's still there,
// and the earlier delivery's A and B at the targets. Whatever became of the
// note (lost, or of an earlier form) the start knows from the row where the
// file was written: A is not the run's and is told not found, never put in
// place; B goes over the earlier B its record replaces. A row of an earlier
// version, which does not say where its file was written nor what stood at
// its target, and without a note that says it, leaves A not known: kept
// and told as not confirmed at every start, until a later delivery of A
// records itself, which is told once; and B goes in place with the earlier
// B kept beside it, both named.
TEST_F(AcertoDoUsuario, WhereTheStartCannotKnowTheFileIsTheRunsItNeverSaysItWasPutInPlace) {
    enum class Nota { Perdida, Antiga };
    const struct {
        const char* nome;
        Nota nota;
        bool linhaAntiga;     // written by an earlier version, which kept no origin in it
        const char* primeiro; // %1: the folder
        const char* seguinte; // what the next start tells (empty: nothing)
    } casos[] = {
        {"a nota perdida", Nota::Perdida, false,
         "entrega encontrada, mas o arquivo A.XML não foi encontrado na pasta %1; o arquivo B.XML foi "
         "colocado "
         "na pasta %1. Gere o mês de novo.",
         ""},
        {"uma nota da forma anterior", Nota::Antiga, false,
         "entrega encontrada, mas o arquivo A.XML não foi encontrado na pasta %1; o arquivo B.XML foi "
         "colocado "
         "na pasta %1. Gere o mês de novo.",
         ""},
        {"uma linha antiga sem nota", Nota::Perdida, true,
         "Um registro que não teve confirmação foi encontrado gravado, mas o arquivo A.XML não pôde ser "
         "confirmado na pasta %1; o arquivo B.XML foi colocado na pasta %1, e o que estava nela com esse "
         "nome, que não se sabe se era de uma entrega anterior ou posterior, foi mantido como "
         "B.XML.substituido-aB3dE6. É preciso gerar o arquivo novamente. Confira qual dos dois deve ser "
         "enviado.",
         "Um registro que não teve confirmação foi encontrado gravado, mas o arquivo A.XML não pôde ser "
         "confirmado na pasta %1. É preciso gerar o arquivo novamente."},
        {"uma linha antiga com a nota da forma anterior", Nota::Antiga, true,
         "Um registro que não teve confirmação foi encontrado gravado, mas o arquivo A.XML não pôde ser "
         "confirmado na pasta %1; o arquivo B.XML foi colocado na pasta %1, e o que estava nela com esse "
         "nome, que não se sabe se era de uma entrega anterior ou posterior, foi mantido como "
         "B.XML.substituido-aB3dE6. É preciso gerar o arquivo novamente. Confira qual dos dois deve ser "
         "enviado.",
         "Um registro que não teve confirmação foi encontrado gravado, mas o arquivo A.XML não pôde ser "
         "confirmado na pasta %1. É preciso gerar o arquivo novamente."},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const qint64 morto = processoMorto();
        QStringList temporarios;
        {
            db::Transaction tx(con);
            for (const QString& nome : {u"A.XML"_s, u"B.XML"_s}) {
                escrevePendente(saida.filePath(nome), "<anterior/>");
                temporarios << (c.linhaAntiga
                                    ? saida.filePath(
                                          u".%1.%2-%3.aB3dE6"_s.arg(nome, marcaDaMaquina()).arg(morto))
                                    : temporarioDeMorto(saida, nome, morto));
                escrevePendente(temporarios.back(), "<novo/>");
                if (c.linhaAntiga)
                    tx.execute(u"INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO) "
                               u"VALUES (?, ?, ?, ?)"_s,
                               {nome, QSysInfo::machineHostName().left(100), temporarios.back(),
                                saida.filePath(nome)});
                else
                    anotaPendente(tx, temporarios.back(), saida.filePath(nome), kEntrega);
            }
            tx.commit();
        }
        for (const QString& t : temporarios) {
            QFile::remove(notaDe(t));
            if (c.nota == Nota::Antiga) {
                QDir().mkpath(QFileInfo(notaDe(t)).path());
                escrevePendente(
                    notaDe(t), (QDir::cleanPath(t) + u"\nentrega gravada\nentrega não gravada\n"_s).toUtf8());
            }
        }
        ASSERT_TRUE(QFile::remove(temporarios.front()));
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, QStringList{QString::fromUtf8(c.primeiro).arg(saida.path())});
        for (const QString& a : acerto.avisos)
            EXPECT_FALSE(a.contains(u"A.XML foi colocado"_s) || a.contains(kEntrega.gravado))
                << qPrintable(a);
        EXPECT_EQ(lePendente(saida.filePath(u"A.XML"_s)), "<anterior/>");
        EXPECT_EQ(lePendente(saida.filePath(u"B.XML"_s)), "<novo/>");
        EXPECT_EQ(lePendente(saida.filePath(u"B.XML.substituido-aB3dE6"_s)),
                  c.linhaAntiga ? QByteArray("<anterior/>") : QByteArray("<ausente>"));
        avisosDitos(acerto.notas);
        const QString seguinte = QString::fromUtf8(c.seguinte).arg(saida.path());
        EXPECT_EQ(completaPendentes(con, {saida.path()}).avisos,
                  seguinte.isEmpty() ? QStringList{} : QStringList{seguinte});
        EXPECT_EQ(linhasPendentes(con), c.linhaAntiga ? 1 : 0);
        if (!c.linhaAntiga) continue;
        // The user generates the month again: a later delivery of A.
        substituidaPorEntregaPosterior(con, saida, u"A.XML"_s);
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// A lock taken on a file, as a writer of another process holds its own.
class TravaDeEscritor {
public:
    explicit TravaDeEscritor(const QString& caminho)
        : fd_(::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~TravaDeEscritor() { ::close(fd_); }
    TravaDeEscritor(const TravaDeEscritor&) = delete;
    TravaDeEscritor& operator=(const TravaDeEscritor&) = delete;

private:
    int fd_;
};

// A recorded delivery whose temporary file names, as its writer, the number
// of a process that runs now: another program given that number after the
// writer died (after a power loss numbers start again), or the very start
// that settles. Nobody holds the file, so its writer is dead: the start
// settles it and tells it once. A file held by a live writer is left alone
// whatever number it names, and settled once it is let go.
TEST_F(AcertoDoUsuario, AWriterIsAliveOnlyByTheLockItHolds) {
    QProcess outro;
    outro.start(u"sleep"_s, {u"600"_s});
    ASSERT_TRUE(outro.waitForStarted());
    const struct {
        const char* nome;
        qint64 processo;
        bool comTrava;
    } casos[] = {
        {"o número de outro processo vivo", outro.processId(), false},
        {"o número deste processo", QCoreApplication::applicationPid(), false},
        {"um escritor vivo com o número de um processo que acabou", processoMorto(), true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString temporario = temporarioDeMorto(saida, u"MES.XML"_s, c.processo);
        escrevePendente(temporario, "<mes/>");
        {
            db::Transaction tx(con);
            anotaPendente(tx, temporario, saida.filePath(u"MES.XML"_s), kEntrega);
            tx.commit();
        }
        if (c.comTrava) {
            const TravaDeEscritor escritor(temporario);
            nadaAcertado(completaPendentes(con, {saida.path()}));
            EXPECT_TRUE(QFile::exists(temporario));
            EXPECT_EQ(linhasPendentes(con), 1);
        }
        acertaAEntregaDoUsuario(con, saida);
        EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
    }
    outro.kill();
    outro.waitForFinished();
}

// A start ended inside its settling, after it marked what it found and
// before it cleared the rows (killed, the power gone): a send whose file is
// lost and a delivery of three files, one lost and two in place. The next
// start tells each once, one paragraph each, and clears the rows.
TEST_F(AcertoDoUsuario, AStartEndedInsideItsSettlingLeavesEachOutcomeToTheNextToTellOnce) {
    const QDir saida(pasta.path());
    const AvisoDoAcerto envio{u"envio registrado"_s, u"envio não registrado"_s, u"envio encontrado"_s,
                              u"Gere o arquivo de novo."_s};
    QString doEnvio;
    QStringList daEntrega;
    {
        const qint64 morto = processoMorto();
        db::Transaction tx(con);
        doEnvio = temporarioDeMorto(saida, u"ENVIO.XML"_s, morto);
        escrevePendente(doEnvio, "<envio/>");
        anotaPendente(tx, doEnvio, saida.filePath(u"ENVIO.XML"_s), envio);
        for (const QString& nome : {u"A.XML"_s, u"B.XML"_s, u"C.XML"_s}) {
            daEntrega << temporarioDeMorto(saida, nome, morto);
            escrevePendente(daEntrega.back(), "<mes/>");
            anotaPendente(tx, daEntrega.back(), saida.filePath(nome), kEntrega);
        }
        tx.commit();
    }
    ASSERT_TRUE(QFile::remove(doEnvio));
    ASSERT_TRUE(QFile::remove(daEntrega.front()));
    setPontoDeTesteHandler([](const char* nome) {
        if (std::string_view(nome) == "pendentes-acertados") throw std::runtime_error("the start ends here");
    });
    EXPECT_THROW(completaPendentes(con, {saida.path()}), std::runtime_error);
    setPontoDeTesteHandler({});
    EXPECT_EQ(linhasPendentes(con), 4) << "the start ended before it cleared the rows";

    QStringList esperados{u"envio encontrado, mas o arquivo ENVIO.XML não foi encontrado na pasta "_s +
                              saida.path() + u". Gere o arquivo de novo."_s,
                          u"entrega encontrada, mas o arquivo A.XML não foi encontrado na pasta "_s +
                              saida.path() + u"; os arquivos B.XML e C.XML foram colocados na pasta "_s +
                              saida.path() + u". Gere o mês de novo."_s};
    esperados.sort();
    const Acerto acerto = completaPendentes(con, {saida.path()});
    QStringList avisos = acerto.avisos;
    avisos.sort();
    EXPECT_EQ(avisos, esperados) << "sorted here";
    EXPECT_EQ(linhasPendentes(con), 0);
    avisosDitos(acerto.notas);
    EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// A recorded delivery kept for a later start (its folder out of reach, or
// the folder at its path another one), and meanwhile a later delivery of
// the same file recorded and written where it goes (another user's run of
// this machine, the month generated again): the start that finds it tells
// once what became of it, and removes the kept file (when it sees it) and
// the row. What the later file's time says counts for nothing: the kept
// file is newer here.
TEST_F(AcertoDoUsuario, AKeptDeliveryReplacedByALaterOneIsToldOnceForWhatBecameOfIt) {
    const struct {
        const char* nome;
        // Keeps the folder from the start `inicio` and writes the later
        // delivery at `destino` (the path the start finds there then).
        std::function<void(const QString& saida, const std::function<void()>& inicio)> mantem;
    } casos[] = {
        {"a pasta fora de alcance",
         [&](const QString& saida, const std::function<void()>& inicio) {
             ASSERT_TRUE(QDir().rename(saida, saida + u"-fora"_s));
             inicio();
             ASSERT_TRUE(QDir().rename(saida + u"-fora"_s, saida));
             const PastaDoUsuario outro(dados.filePath(u"outro"_s));
             entregaPosterior(con, saida + u"/MES.XML"_s, "<depois/>");
         }},
        {"a pasta feita de novo no lugar",
         [&](const QString& saida, const std::function<void()>& inicio) {
             ASSERT_TRUE(QDir().rename(saida, saida + u"-original"_s));
             ASSERT_TRUE(QDir().mkpath(saida));
             inicio();
             const PastaDoUsuario outro(dados.filePath(u"outro"_s));
             entregaPosterior(con, saida + u"/MES.XML"_s, "<depois/>");
         }},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString saida = pasta.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(saida));
        const QString temporario = deixaEntregaGravada(con, QDir(saida), kEntrega);
        c.mantem(saida, [&] {
            const Acerto acerto = completaPendentes(con, {saida});
            EXPECT_EQ(acerto.avisos.size(), 1);
            EXPECT_FALSE(acerto.avisos.value(0).contains(u"substituído"_s));
            avisosDitos(acerto.notas);
        });
        const Acerto acerto = completaPendentes(con, {saida});
        EXPECT_EQ(acerto.avisos,
                  QStringList{kEntrega.encontrado + u", mas o arquivo MES.XML foi substituído na pasta "_s +
                              saida + u" por um gerado depois."_s});
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {saida}).avisos.isEmpty()) << "told once";
        EXPECT_EQ(linhasPendentes(con), 0);
        EXPECT_EQ(lePendente(saida + u"/MES.XML"_s), "<depois/>");
        EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// The devices of a row's ORIGEM (the file's and its folder's) made other
// numbers, as the share or the disk the output folder is on gets at its
// next mount: the rest of what the file and folder carry is the same.
void outroDispositivo(db::Connection& con) {
    db::Transaction tx(con);
    const QString origem = tx.scalar(u"SELECT ORIGEM FROM VOXA_ARQUIVO_PENDENTE"_s).toString().trimmed();
    QStringList p = origem.split(u' ');
    ASSERT_EQ(p.size(), 9) << qPrintable(origem);
    for (const int i : {1, 5})
        p[i] = QString::number(p[i].toULongLong() + 1);
    EXPECT_EQ(tx.execute(u"UPDATE VOXA_ARQUIVO_PENDENTE SET ORIGEM = ?"_s, {p.join(u' ')}), 1);
    tx.commit();
}

// The output folder mounted again under another device number since the
// delivery was written (a network share or a disk at the next boot): the
// folder and the file are the same by what they carry, so the start settles
// the delivery as on the same device, once: its file put in place by its
// run is told as put in place; its file gone is told not found.
TEST_F(AcertoDoUsuario, TheSameFolderMountedAgainUnderAnotherDeviceIsTheSameFolder) {
    const struct {
        const char* nome;
        bool noLugar; // the run put its file in place before it was killed
        QString esperado;
    } casos[] = {
        {"o arquivo no lugar", true, kEntrega.gravado},
        {"o arquivo sumido", false,
         kEntrega.encontrado + u", mas o arquivo MES.XML não foi encontrado na pasta %1. "_s + kEntrega.refazer},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
        if (c.noLugar)
            ASSERT_TRUE(QFile::rename(temporario, saida.filePath(u"MES.XML"_s)));
        else
            ASSERT_TRUE(QFile::remove(temporario));
        outroDispositivo(con);
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, QStringList{c.esperado.arg(saida.path())});
        EXPECT_EQ(linhasPendentes(con), 0);
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
        EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), c.noLugar ? "<mes/>" : "<ausente>");
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// An earlier delivery's file at the target, the month delivered again and
// its run killed after its record, its file complete: the record knows the
// earlier file it replaces, and puts its own over it. Where the file at
// the target is no longer that one (touched since, or written by a station
// whose clock is ahead or behind; no later delivery recorded), the start
// cannot know which is newer: it never removes the recorded file on a
// modification time; it puts it in place, keeps the other beside it under
// a name that says so, and names both, once.
TEST_F(AcertoDoUsuario, AFileAtTheTargetTheRecordDoesNotKnowIsKeptBesideTheRecordedOne) {
    const struct {
        const char* nome;
        qint64 segundos; // how the earlier file's time moved after the kill (0: untouched)
    } casos[] = {{"o anterior intocado", 0}, {"o anterior tocado um dia à frente", 86400},
                 {"o anterior tocado um dia atrás", -86400}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString destino = saida.filePath(u"MES.XML"_s);
        escrevePendente(destino, "<anterior/>");
        const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
        if (c.segundos != 0) {
            QFile anterior(destino);
            ASSERT_TRUE(anterior.open(QIODevice::ReadWrite));
            ASSERT_TRUE(anterior.setFileTime(QDateTime::currentDateTime().addSecs(c.segundos),
                                             QFileDevice::FileModificationTime));
        }
        const QString mantido = u"MES.XML.substituido-"_s + temporario.right(6);
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(lePendente(destino), "<mes/>");
        if (c.segundos == 0) {
            EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
            EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
        } else {
            EXPECT_EQ(acerto.avisos,
                      QStringList{kEntrega.encontrado + u", mas o arquivo MES.XML foi colocado na pasta "_s +
                                  saida.path() +
                                  u", e o que estava nela com esse nome, que não se sabe se era de uma entrega "
                                  u"anterior ou posterior, foi mantido como "_s +
                                  mantido + u". Confira qual dos dois deve ser enviado."_s});
            EXPECT_EQ(lePendente(saida.filePath(mantido)), "<anterior/>");
            EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      (QStringList{u"MES.XML"_s, mantido}));
        }
        EXPECT_EQ(linhasPendentes(con), 0);
        avisosDitos(acerto.notas);
        EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// Rows of this user that name a target other than their temporary file's
// own (another folder, another name), as a row written into the table by
// anyone who may write it: the start moves and removes nothing for them,
// tells each at every start as not confirmed, and the user's real
// delivery, whose row names its own target, goes in place as ever.
TEST_F(AcertoDoUsuario, ARowThatNamesAnotherTargetThanItsTemporaryFilesMovesNothing) {
    const QDir saida(pasta.filePath(u"saida"_s)), vitimas(pasta.filePath(u"vitimas"_s));
    ASSERT_TRUE(saida.mkpath(u"."_s) && vitimas.mkpath(u"."_s));
    for (const char* nome : {"outro.txt", "importante.txt", "PAGAMENTO.XML"})
        escrevePendente(vitimas.filePath(QLatin1String(nome)), "<vitima/>");
    const QString real = deixaEntregaGravada(con, saida, kEntrega, u"PAGAMENTO.XML"_s);
    const QString falso =
        saida.filePath(u".EVIL.XML.%1%2-1.AAAAAA"_s.arg(marcaDaMaquina(), marcaDoUsuario()));
    escrevePendente(falso, "<falso/>");
    {
        db::Transaction tx(con);
        for (const auto& [temporario, destino] :
             {std::pair{real, vitimas.filePath(u"outro.txt"_s)}, std::pair{falso, vitimas.filePath(u"importante.txt"_s)},
              std::pair{real, vitimas.filePath(u"PAGAMENTO.XML"_s)}, std::pair{falso, saida.filePath(u"OUTRO.XML"_s)}})
            tx.execute(u"INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO) VALUES (?, ?, ?, ?)"_s,
                       {u"0-%1"_s.arg(QFileInfo(destino).fileName()),
                        maquinaNoBanco().left(91) + u'#' + marcaDoUsuario(), temporario, destino});
        tx.commit();
    }
    // The rows without texts, folder by folder.
    const QString inicio = u"Um registro que não teve confirmação foi encontrado gravado, mas "_s;
    const QString fim = u" É preciso gerar o arquivo novamente."_s;
    const QString deVitimas = inicio + u"os arquivos PAGAMENTO.XML, importante.txt e outro.txt não puderam ser "
                                       u"confirmados na pasta "_s +
                              vitimas.path() + u'.' + fim;
    const QString daSaida =
        inicio + u"o arquivo OUTRO.XML não pôde ser confirmado na pasta "_s + saida.path() + u'.' + fim;
    for (const bool primeiro : {true, false}) {
        SCOPED_TRACE(primeiro ? "the first start" : "the next one");
        const Acerto acerto = completaPendentes(con, {saida.path()});
        QStringList avisos = acerto.avisos, esperados{deVitimas, daSaida};
        if (primeiro) esperados << kEntrega.gravado;
        avisos.sort();
        esperados.sort();
        EXPECT_EQ(avisos, esperados) << "sorted here";
        avisosDitos(acerto.notas);
        for (const char* nome : {"outro.txt", "importante.txt", "PAGAMENTO.XML"})
            EXPECT_EQ(lePendente(vitimas.filePath(QLatin1String(nome))), "<vitima/>") << nome;
        EXPECT_EQ(lePendente(saida.filePath(u"PAGAMENTO.XML"_s)), "<mes/>");
        EXPECT_EQ(lePendente(falso), "<falso/>");
        EXPECT_FALSE(QFile::exists(saida.filePath(u"OUTRO.XML"_s)));
        EXPECT_FALSE(QFile::exists(saida.filePath(u"EVIL.XML"_s)));
        EXPECT_EQ(linhasPendentes(con), 4);
    }
}

// Twenty deliveries out of reach at one start: one paragraph each, each
// once, whatever their number.
TEST_F(AcertoDoUsuario, ManyDeliveriesOutOfReachAreOneParagraphEach) {
    const QString saida = pasta.filePath(u"AUDESP2024"_s);
    ASSERT_TRUE(QDir().mkpath(saida));
    constexpr int kEntregas = 20;
    for (int i = 1; i <= kEntregas; ++i) {
        const QString ref = u"entrega %1"_s.arg(i);
        for (const QString& nome : {u"CONTA-CONTABIL.XML"_s, u"CONTAS-CORRENTES.XML"_s})
            deixaEntregaGravada(con, QDir(saida),
                                {ref + u" gravada"_s, ref + u" não gravada"_s, ref + u" encontrada"_s, {}},
                                u"%1-%2"_s.arg(i).arg(nome));
    }
    ASSERT_TRUE(QDir().rename(saida, saida + u"-fora"_s));
    const Acerto acerto = completaPendentes(con, {saida});
    ASSERT_EQ(acerto.avisos.size(), kEntregas);
    for (int i = 1; i <= kEntregas; ++i) {
        const QString inicio = u"entrega %1 encontrada, mas"_s.arg(i);
        EXPECT_EQ(acerto.avisos.filter(inicio).size(), 1) << qPrintable(inicio);
    }
    ASSERT_TRUE(QDir().rename(saida + u"-fora"_s, saida));
    avisosDitos(completaPendentes(con, {saida}).notas);
    EXPECT_EQ(linhasPendentes(con), 0);
}

// The table's form is asked of the database once per attachment: then each
// file of a delivery costs its row's one statement, and a new attachment
// (to a database that may have been replaced at its path) asks again.
TEST_F(AcertoDoUsuario, TheTablesFormIsAskedOncePerAttachment) {
    const QDir saida(pasta.path());
    const auto preparados = [](const std::function<void()>& f) {
        const long long antes = db::comandosPreparados();
        f();
        return db::comandosPreparados() - antes;
    };
    const auto entrega = [&](db::Connection& c, int arquivos) {
        const qint64 morto = processoMorto();
        db::Transaction tx(c);
        for (int i = 0; i < arquivos; ++i) {
            const QString t = temporarioDeMorto(saida, u"%1.XML"_s.arg(i), morto);
            escrevePendente(t, "<mes/>");
            anotaPendente(tx, t, saida.filePath(u"%1.XML"_s.arg(i)), kEntrega);
        }
        tx.commit();
    };
    db::Connection nova;
    nova.open({.database = setup.baseAno()});
    EXPECT_EQ(preparados([&] { garanteTabelaPendentes(nova); }), 1) << "its form, once";
    EXPECT_EQ(preparados([&] { garanteTabelaPendentes(nova); }), 0);
    // Whether the machine has deliveries waiting, once; then one statement a file.
    EXPECT_EQ(preparados([&] { entrega(nova, 3); }), 1 + 3);
    nova.open({.database = setup.baseAno()});
    // A new attachment asks again; with deliveries of the machine waiting,
    // each file also marks those of its target.
    EXPECT_EQ(preparados([&] { entrega(nova, 2); }), 2 + 2 * 2);
    EXPECT_EQ(linhasPendentes(con), 5);
    avisosDitos(completaPendentes(con, {saida.path()}).notas);
    EXPECT_EQ(linhasPendentes(con), 0);
}

// The table as the version before this one made it: no column that keeps
// where a file was written, what is told of it, or what stood at its target.
void tabelaDaVersaoAnterior(db::Connection& con) {
    con.executeImmediate(u"DROP TABLE VOXA_ARQUIVO_PENDENTE"_s);
    con.executeImmediate(u"CREATE TABLE VOXA_ARQUIVO_PENDENTE (ID VARCHAR(38) NOT NULL, ESTACAO VARCHAR(100) "
                         u"NOT NULL, TEMPORARIO VARCHAR(2000) NOT NULL, DESTINO VARCHAR(2000) NOT NULL, "
                         u"INICIO TIMESTAMP, CONSTRAINT PK_VOXA_ARQUIVO_PENDENTE PRIMARY KEY (ID))"_s);
    // As a database of the earlier script is met: on an attachment of its own.
    con.open({.database = con.params().database});
}

// After an upgrade: a month delivered by the version before, its run killed
// after its record, its file gone and its note lost, the earlier delivery's
// file at the target. The start cannot know what became of it: it keeps it,
// tells it as not confirmed, and gives the table the columns it lacks, so
// that the month generated again (on the run's own attachment) records
// itself as that delivery's replacement: the next start tells that once,
// then nothing more.
TEST_F(AcertoDoUsuario, ARowOfTheVersionBeforeNotConfirmedEndsOnceTheMonthIsGeneratedAgain) {
    tabelaDaVersaoAnterior(con);
    const QDir saida(pasta.path());
    escrevePendente(saida.filePath(u"MES.XML"_s), "<anterior/>");
    const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
    ASSERT_TRUE(QFile::remove(temporario));
    ASSERT_TRUE(QFile::remove(notaDe(temporario)));
    const QString naoConfirmado = u"Um registro que não teve confirmação foi encontrado gravado, mas o arquivo "
                                  u"MES.XML não pôde ser confirmado na pasta "_s +
                                  saida.path() + u". É preciso gerar o arquivo novamente."_s;
    for (const char* inicio : {"the first start after the upgrade", "the next one"}) {
        SCOPED_TRACE(inicio);
        con.open({.database = setup.baseAno()});
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, QStringList{naoConfirmado});
        avisosDitos(acerto.notas);
        EXPECT_EQ(linhasPendentes(con), 1);
    }
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                            u"'VOXA_ARQUIVO_PENDENTE' AND RDB$FIELD_NAME IN ('ORIGEM', 'AVISO', 'ALVO')"_s)
                      .toInt(),
                  3)
            << "the start completes the table";
    }
    con.open({.database = setup.baseAno()});
    substituidaPorEntregaPosterior(con, saida, u"MES.XML"_s);
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// A database whose pending files' table an earlier script made, without
// the columns that keep where each file was written and what is told of
// it: the next run adds them; a row written before them is settled as an
// earlier version's, and a row written after keeps both.
TEST_F(AcertoDoUsuario, ATableOfAnEarlierScriptGetsItsNewColumns) {
    tabelaDaVersaoAnterior(con);
    const QDir saida(pasta.path());
    const QString antes = deixaEntregaGravada(con, saida, kEntrega, u"ANTES.XML"_s);
    garanteTabelaPendentes(con);
    garanteTabelaPendentes(con); // once is enough
    const QString depois = deixaEntregaGravada(con, saida, kEntrega, u"DEPOIS.XML"_s);
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        EXPECT_EQ(
            tx.scalar(u"SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE WHERE ORIGEM IS NOT NULL AND AVISO IS "
                      u"NOT NULL"_s)
                .toInt(),
            1);
    }
    const Acerto acerto = completaPendentes(con, {saida.path()});
    EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
    QStringList renomeados = acerto.renomeados;
    renomeados.sort();
    EXPECT_EQ(renomeados, (QStringList{saida.filePath(u"ANTES.XML"_s), saida.filePath(u"DEPOIS.XML"_s)}));
    avisosDitos(acerto.notas);
    EXPECT_EQ(linhasPendentes(con), 0);
}

} // namespace
} // namespace voxa::test
