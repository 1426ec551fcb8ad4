// The step that puts a recorded delivery in place over a file the start
// cannot tell older or newer, keeping that file beside it: wherever a start
// ends inside it (after the second name, after the move aside on a folder
// without hard links, after the rename into place), and whatever another
// station writes at the target before the next start, both files stay,
// the recorded one goes in place, and one box names them all, once. A
// kept name already taken gets another; a file at the target with the
// recorded file's bytes is that delivery; a folder that refuses the file
// says why and is never told as out of reach; and a file's date, 2300
// included, is compared as the system gives it.
#include "AcertoFixture.h"
#include "ChamadasRecusadas.h"

#include "core/base/PontoDeTeste.h"
#include "core/session/ArquivosPendentes.h"
#include "core/writer/ArquivoAtomico.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// 2300-01-01 00:00:00 UTC: past what nanoseconds since 1970 hold in 64 bits.
constexpr time_t k2300 = 10413792000;

void datado(const QString& caminho, time_t segundos) {
    const struct timespec t[2] = {{segundos, 123456789}, {segundos, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), t, 0), 0);
}

// Another station's delivery of the same file written at the target (its
// own temporary file renamed there).
void outroArquivoNoDestino(const QString& destino, const QByteArray& bytes) {
    const QString novo = destino + u".outra-estacao"_s;
    escrevePendente(novo, bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(destino).constData()), 0);
}

// The files of the folder and what each holds.
std::map<QString, QByteArray> arquivosEm(const QDir& saida) {
    std::map<QString, QByteArray> m;
    for (const QString& n : saida.entryList(QDir::Files | QDir::Hidden))
        m[n] = lePendente(saida.filePath(n));
    return m;
}

// A start of the user, on a folder with or without hard links (`link`
// refused as FAT and some shares refuse it).
Acerto acerta(db::Connection& con, const QDir& saida, bool ligacoes) {
    if (ligacoes) return completaPendentes(con, {saida.path()});
    Acerto a;
    comChamadasRecusadas(kLigacoes, EPERM, [&] { a = completaPendentes(con, {saida.path()}); });
    return a;
}

// What became of MES.XML, as the box tells it beside the files kept.
enum class Dito {
    Colocado,      // put in place
    NaoEncontrado, // put in place, and another station's file put over it since
    Substituido,   // a later delivery of the user's took its place
};

// What happened between the start that ended and the next.
enum class Depois {
    Nada,
    OutraEstacao,     // another station's file written at the target
    EntregaPosterior, // a later delivery of the same file by the user
};

// What the box says of MES.XML in `saida` (`dito`), with `mantidos` kept.
QString comAnteriores(const QDir& saida, const QStringList& mantidos, Dito dito = Dito::Colocado) {
    const QString naPasta = u" na pasta "_s + saida.path();
    const QString arquivo =
        dito == Dito::Colocado ? u"o arquivo MES.XML foi colocado"_s + naPasta
        : dito == Dito::NaoEncontrado
            ? u"o arquivo MES.XML não foi encontrado"_s + naPasta
            : u"o arquivo MES.XML foi substituído"_s + naPasta + u" por um gerado depois"_s;
    const QString fim = dito == Dito::Colocado
                            ? (mantidos.size() == 1 ? u" Confira qual dos dois deve ser enviado."_s
                                                    : u" Confira qual deles deve ser enviado."_s)
                        : dito == Dito::NaoEncontrado
                            ? u" "_s + kEntrega.refazer + u" Confira se o arquivo mantido deve ser enviado."_s
                            : u" Confira se o arquivo mantido deve ser enviado."_s;
    return kEntrega.encontrado + u", mas "_s + arquivo +
           (mantidos.size() == 1
                ? u", e o que estava nela com esse nome, que não se sabe se era de uma entrega anterior ou "
                  u"posterior, foi mantido como "_s +
                      mantidos.front()
                : u", e os que estiveram nela com esse nome, que não se sabe se eram de entregas anteriores "
                  u"ou posteriores, foram mantidos como "_s +
                      mantidos.mid(0, mantidos.size() - 1).join(u", "_s) + u" e "_s + mantidos.back()) +
           u"."_s + fim;
}

// A recorded delivery whose target holds a file its record does not know
// (written there after the record), its start ended after each system call
// of the step, on a folder with and without hard links, and another
// station's file written at the target, or a later delivery of the user's,
// before the next start or not: the next start finishes the step, the
// recorded file in place, every file that stood there kept under a name of
// its own, and its box names them all, once; whatever took the recorded
// file's place since, the file kept beside it is named with what is told
// of it.
TEST_F(AcertoDoUsuario, AStartEndedInsideTheStepThatKeepsTheEarlierFileLeavesItToTheNextToFinishAndTell) {
    const struct {
        const char* nome;
        bool ligacoes;
        const char* ponto; // where the first start ends
        Depois depois;     // before the next start
        // What the kept names hold after the next start, in order.
        std::vector<QByteArray> mantidos;
        Dito dito = Dito::Colocado;
        QByteArray noDestino = "<mes/>"; // at the target after the next start
    } casos[] = {
        {"com ligações, após a ligação", true, "acerto-ligado", Depois::Nada, {"<anterior/>"}},
        {"com ligações, após a ligação, e outro arquivo no destino",
         true,
         "acerto-ligado",
         Depois::OutraEstacao,
         {"<anterior/>", "<outra/>"}},
        {"com ligações, após colocá-lo no lugar", true, "acerto-posto", Depois::Nada, {"<anterior/>"}},
        {"sem ligações, após a ligação recusada", false, "acerto-ligado", Depois::Nada, {"<anterior/>"}},
        // Nothing was moved: the other station's file took the earlier one's place.
        {"sem ligações, após a ligação recusada, e outro arquivo no destino",
         false,
         "acerto-ligado",
         Depois::OutraEstacao,
         {"<outra/>"}},
        {"sem ligações, após afastar o anterior", false, "acerto-afastado", Depois::Nada, {"<anterior/>"}},
        {"sem ligações, após afastar o anterior, e outro arquivo no destino",
         false,
         "acerto-afastado",
         Depois::OutraEstacao,
         {"<anterior/>", "<outra/>"}},
        {"sem ligações, após colocá-lo no lugar", false, "acerto-posto", Depois::Nada, {"<anterior/>"}},
        // The recorded file replaced at the target: gone, and the earlier
        // file its start kept is still named.
        {"com ligações, após colocá-lo no lugar, e outro arquivo no destino",
         true,
         "acerto-posto",
         Depois::OutraEstacao,
         {"<anterior/>"},
         Dito::NaoEncontrado,
         "<outra/>"},
        {"sem ligações, após colocá-lo no lugar, e outro arquivo no destino",
         false,
         "acerto-posto",
         Depois::OutraEstacao,
         {"<anterior/>"},
         Dito::NaoEncontrado,
         "<outra/>"},
        // A later delivery of the user's replaces the row: told as replaced,
        // with the file its start kept.
        {"com ligações, após a ligação, e uma entrega posterior",
         true,
         "acerto-ligado",
         Depois::EntregaPosterior,
         {"<anterior/>"},
         Dito::Substituido,
         "<entregue/>"},
        {"sem ligações, após afastar o anterior, e uma entrega posterior",
         false,
         "acerto-afastado",
         Depois::EntregaPosterior,
         {"<anterior/>"},
         Dito::Substituido,
         "<entregue/>"},
        {"com ligações, após colocá-lo no lugar, e uma entrega posterior",
         true,
         "acerto-posto",
         Depois::EntregaPosterior,
         {"<anterior/>"},
         Dito::Substituido,
         "<entregue/>"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString destino = saida.filePath(u"MES.XML"_s);
        const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
        escrevePendente(destino, "<anterior/>");

        const std::string ponto = c.ponto;
        setPontoDeTesteHandler([ponto](const char* nome) {
            if (nome == ponto) throw std::runtime_error("the start ends here");
        });
        EXPECT_THROW(acerta(con, saida, c.ligacoes), std::runtime_error);
        setPontoDeTesteHandler({});
        // Both files on disk, whatever their names now.
        std::multiset<QByteArray> conteudos;
        for (const auto& [nome, bytes] : arquivosEm(saida))
            conteudos.insert(bytes);
        EXPECT_EQ(conteudos.count("<mes/>"), 1u);
        EXPECT_GE(conteudos.count("<anterior/>"), 1u);
        EXPECT_EQ(linhasPendentes(con), 1);

        if (c.depois == Depois::OutraEstacao) outroArquivoNoDestino(destino, "<outra/>");
        if (c.depois == Depois::EntregaPosterior) entregaPosterior(con, destino, "<entregue/>");
        const Acerto acerto = acerta(con, saida, c.ligacoes);
        QStringList mantidos;
        std::map<QString, QByteArray> esperados{{u"MES.XML"_s, c.noDestino}};
        for (size_t i = 0; i < c.mantidos.size(); ++i) {
            mantidos << u"MES.XML.substituido-"_s + temporario.right(6) +
                            (i == 0 ? QString() : u"-"_s + QString::number(i + 1));
            esperados[mantidos.back()] = c.mantidos[i];
        }
        EXPECT_EQ(arquivosEm(saida), esperados);
        EXPECT_EQ(acerto.avisos, QStringList{comAnteriores(saida, mantidos, c.dito)});
        EXPECT_EQ(linhasPendentes(con), 0);
        avisosDitos(acerto.notas);
        EXPECT_TRUE(acerta(con, saida, c.ligacoes).avisos.isEmpty()) << "told once";
        EXPECT_EQ(arquivosEm(saida), esperados);
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// A file at the target whose bytes are the recorded file's (the same
// delivery written there by another station, or by the previous version's
// run killed after its record): that delivery, put in place as any, nothing
// kept beside it and nothing asked; a row of the previous version, which
// keeps no texts, is settled in silence.
TEST_F(AcertoDoUsuario, AFileAtTheTargetWithTheRecordedBytesIsThatDelivery) {
    for (const bool linhaAntiga : {false, true}) {
        SCOPED_TRACE(linhaAntiga ? "uma linha da versão anterior" : "uma linha desta versão");
        const QDir saida(pasta.filePath(linhaAntiga ? u"antiga"_s : u"nova"_s));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString destino = saida.filePath(u"MES.XML"_s);
        QString temporario;
        if (linhaAntiga) {
            temporario =
                saida.filePath(u".MES.XML.%1-%2.aB3dE6"_s.arg(marcaDaMaquina()).arg(processoMorto()));
            escrevePendente(temporario, "<mes/>");
            db::Transaction tx(con);
            tx.execute(
                u"INSERT INTO VOXA_ARQUIVO_PENDENTE (ID, ESTACAO, TEMPORARIO, DESTINO) VALUES (?, ?, ?, ?)"_s,
                {u"antiga"_s, QSysInfo::machineHostName().left(100), temporario, destino});
            tx.commit();
        } else {
            temporario = deixaEntregaGravada(con, saida, kEntrega);
        }
        escrevePendente(destino, "<mes/>");
        const Acerto acerto = completaPendentes(con, {saida.path()});
        EXPECT_EQ(acerto.avisos, linhaAntiga ? QStringList{} : QStringList{kEntrega.gravado});
        EXPECT_EQ(acerto.renomeados, QStringList{destino});
        EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
        EXPECT_EQ(lePendente(destino), "<mes/>");
        EXPECT_EQ(linhasPendentes(con), 0);
        avisosDitos(acerto.notas);
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// The name the earlier file would be kept under held by a file that is not
// it (left there by hand, another program's): it gets the next name, and
// the one there stays as it was.
TEST_F(AcertoDoUsuario, AKeptNameTakenGetsAnother) {
    const QDir saida(pasta.path());
    const QString destino = saida.filePath(u"MES.XML"_s);
    const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
    escrevePendente(destino, "<anterior/>");
    const QString tomado = u"MES.XML.substituido-"_s + temporario.right(6);
    escrevePendente(saida.filePath(tomado), "<alheio/>");
    const Acerto acerto = completaPendentes(con, {saida.path()});
    EXPECT_EQ(lePendente(destino), "<mes/>");
    EXPECT_EQ(lePendente(saida.filePath(tomado)), "<alheio/>");
    EXPECT_EQ(lePendente(saida.filePath(tomado + u"-2"_s)), "<anterior/>");
    ASSERT_EQ(acerto.avisos.size(), 1);
    EXPECT_TRUE(acerto.avisos.front().contains(tomado + u"-2"_s)) << qPrintable(acerto.avisos.front());
    EXPECT_EQ(linhasPendentes(con), 0);
    avisosDitos(acerto.notas);
}

// A folder that is reached and refuses the file (a full disk, a right
// refused, even to root here): never told as out of reach; its reason is
// told at every start while it lasts, the row and the file kept; the start
// that meets it accepting puts the file in place and tells it once.
TEST_F(AcertoDoUsuario, AFolderThatRefusesTheFileSaysWhyAndKeepsIt) {
    const struct {
        const char* nome;
        int erro;
        const char* motivo;
    } casos[] = {
        {"o disco cheio", ENOSPC, "o disco está cheio"},
        {"sem permissão", EACCES, "sem permissão para gravar nela"},
        {"só leitura", EROFS, "ela só permite leitura"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDir saida(pasta.filePath(QString::number(++n)));
        ASSERT_TRUE(saida.mkpath(u"."_s));
        const QString temporario = deixaEntregaGravada(con, saida, kEntrega);
        const QString recusa =
            kEntrega.encontrado + u", mas a pasta "_s + saida.path() + u" recusou o arquivo MES.XML ("_s +
            QString::fromUtf8(c.motivo) +
            u"): ele será colocado nela quando o programa for iniciado e a pasta o aceitar."_s;
        for (int inicio = 0; inicio < 2; ++inicio) {
            Acerto acerto;
            comChamadasRecusadas(kRenomeacoes, c.erro,
                                 [&] { acerto = completaPendentes(con, {saida.path()}); });
            EXPECT_EQ(acerto.avisos, QStringList{recusa});
            EXPECT_EQ(lePendente(temporario), "<mes/>");
            EXPECT_EQ(linhasPendentes(con), 1);
            avisosDitos(acerto.notas);
        }
        acertaAEntregaDoUsuario(con, saida);
        EXPECT_EQ(lePendente(saida.filePath(u"MES.XML"_s)), "<mes/>");
    }
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

// Files dated 2300 (a clock gone wrong): a delivery over one, its record
// knowing it, and the start that settles a delivery whose own file is so
// dated, ended after the rename into place, know both files as the system
// dates them: the recorded one put in place by its start, what it replaced
// not kept, told once.
TEST_F(AcertoDoUsuario, FilesDatedAfter2262AreKnownByTheirDates) {
    const QDir saida(pasta.path());
    const QString destino = saida.filePath(u"MES.XML"_s);
    escrevePendente(destino, "<anterior/>");
    datado(destino, k2300);
    entregaPosterior(con, destino, "<entregue/>");
    EXPECT_EQ(lePendente(destino), "<entregue/>");
    EXPECT_EQ(linhasPendentes(con), 0);
    datado(destino, k2300);

    const QString temporario = temporarioDeMorto(saida, u"MES.XML"_s, processoMorto());
    escrevePendente(temporario, "<mes/>");
    datado(temporario, k2300 + 1);
    {
        db::Transaction tx(con);
        anotaPendente(tx, temporario, destino, kEntrega);
        tx.commit();
    }
    setPontoDeTesteHandler([](const char* nome) {
        if (std::string_view(nome) == "acerto-posto") throw std::runtime_error("the start ends here");
    });
    EXPECT_THROW(completaPendentes(con, {saida.path()}), std::runtime_error);
    setPontoDeTesteHandler({});
    EXPECT_EQ(lePendente(destino), "<mes/>");
    const Acerto acerto = completaPendentes(con, {saida.path()});
    EXPECT_EQ(acerto.avisos, QStringList{kEntrega.gravado});
    EXPECT_EQ(linhasPendentes(con), 0);
    avisosDitos(acerto.notas);
    EXPECT_TRUE(completaPendentes(con, {saida.path()}).avisos.isEmpty()) << "told once";
    EXPECT_EQ(lePendente(destino), "<mes/>");
    EXPECT_EQ(saida.entryList(QDir::Files | QDir::Hidden), QStringList{u"MES.XML"_s});
    EXPECT_TRUE(notasNaPasta().isEmpty()) << qPrintable(notasNaPasta().join(u' '));
}

} // namespace
} // namespace voxa::test
