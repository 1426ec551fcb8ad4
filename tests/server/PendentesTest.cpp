// A procurement file exists if and only if its records were registered,
// wherever the process dies: a workstation's run of the termo aditivo file
// (on the demo municipality, embedded) is killed before the registration's
// commit, between the commit and the rename, and after the rename; the
// next start of the program on that machine leaves either the file with its
// records sent or neither, with no temporary file and no pending row. The
// start of another user of the machine, or of another machine that uses the
// same data folder, leaves a killed run's outcome to the user and machine
// whose run it was; one data folder is one user by whatever path it is
// reached.
#include "DemoTemplate.h"

#include "core/db/Firebird.h"
#include "core/session/ArquivosPendentes.h"
#include "generation/AvisosExecucao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <unistd.h>

#include <iostream>
#include <utility>
#include <vector>

namespace voxa::test {
namespace {

const DemoTemplate kDemoPendentes({.year = 2024, .entries = 2, .accounts = 8});

struct Estado {
    QStringList termos; // "contract term marker" of the demo's chosen terms
    int pendentes = -1; // rows naming pending files
};

// A run killed after its record committed, before its files were put in
// place: the procurement send of the termo aditivo file, and January's
// delivery of entity 1's isolated package (the balancete contábil and the
// contas-correntes file).
struct Registrado {
    const char* nome;
    int mes;
    QStringList opcoes;
    QStringList arquivos; // the files the record names
    AvisoDoAcerto aviso;  // what the settling tells of it
};

std::vector<Registrado> registrados() {
    return {
        {"envio",
         12,
         {QStringLiteral("--licitacao"), QStringLiteral("8")},
         {QStringLiteral("AUDESP4_TERMOADITIVO.XML")},
         generation::avisoDoEnvio(QStringLiteral("AUDESP4_TERMOADITIVO.XML"), 1)},
        {"entrega",
         1,
         {QStringLiteral("--ambos")},
         {QStringLiteral("BALANCETE-ISOLADO_2024_01_Janeiro_CONTA-CONTABIL_A.XML"),
          QStringLiteral("BALANCETE-ISOLADO_2024_01_Janeiro_CONTAS-CORRENTES_A.XML")},
         generation::avisoDaEntrega(QStringLiteral("Janeiro/2024 da entidade 1"))},
    };
}

class ArquivoComSeuRegistro : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        layout_ = kDemoPendentes.copyTo(dir_.path());
        QDir().mkpath(layout_.outputDir);
    }
    // The workstation program; true when it was killed. With `dadosDoUsuario`,
    // the user's data folder is that one (another user of the same machine).
    // With `prefixo`, that command starts it (its arguments follow).
    bool roda(const QStringList& opcoes, const QByteArray& mata, QString& saida,
              const QString& dadosDoUsuario = {}, const QStringList& prefixo = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!mata.isEmpty()) env.insert(QStringLiteral("VOXA_TESTE_MATA"), QString::fromLatin1(mata));
        if (!dadosDoUsuario.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), dadosDoUsuario);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList argumentos = QStringList{layout_.root, QString::number(mes_)} + opcoes;
        if (prefixo.isEmpty())
            p.start(QStringLiteral(VOXA_SERVER_CLIENT), argumentos);
        else
            p.start(prefixo.front(),
                    prefixo.mid(1) + QStringList{QStringLiteral(VOXA_SERVER_CLIENT)} + argumentos);
        EXPECT_TRUE(p.waitForFinished(180000)) << "the workstation did not end";
        saida = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::CrashExit;
    }
    Estado le() {
        db::Connection con;
        con.open({.database = layout_.mainDb});
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        Estado e;
        db::Statement st(tx,
                         QStringLiteral("SELECT TRIM(CONTRATO), TRIM(TERMO), COALESCE(ENVIOU_TCE, 'N') FROM "
                                        "CONTRATOSADITAMENTO WHERE CONTRATO = '0004/24' ORDER BY TERMO"));
        for (auto rs = st.query(); rs.next();)
            e.termos << rs.toString(0) + u' ' + rs.toString(1) + u' ' + rs.toString(2);
        const bool tabela = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                     "RDB$RELATION_NAME = 'VOXA_ARQUIVO_PENDENTE'"))
                                .toInt() > 0;
        e.pendentes =
            tabela ? tx.scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE")).toInt() : 0;
        return e;
    }
    QStringList pasta() const {
        return QDir(layout_.outputDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Runs `r` in the user's data folder `usuario`, killed once its record
    // committed; answers the temporary files it left.
    QStringList deixaRegistrado(const Registrado& r, const QString& usuario) {
        mes_ = r.mes;
        QString saida;
        EXPECT_TRUE(roda(r.opcoes, "registro-gravado", saida, usuario)) << qPrintable(saida.right(3000));
        return pasta();
    }

    // A fresh copy of the municipality in the subfolder `nome`, for a test
    // that records the same send or month again.
    void novaCopia(const QString& nome) {
        layout_ = kDemoPendentes.copyTo(dir_.filePath(nome));
        QDir().mkpath(layout_.outputDir);
    }

    // Two starts of the user `usuario` that keep what the killed run left,
    // each telling it once as `esperado`: its `pendentes` rows and the notes
    // `notasDeixadas` of the folder `notas` stay.
    void mantidoEmDoisInicios(const QString& usuario, const QString& esperado, int pendentes,
                              const QDir& notas, const QStringList& notasDeixadas) {
        for (const char* inicio : {"the first start", "the next one"}) {
            SCOPED_TRACE(inicio);
            QString saida;
            ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario))
                << qPrintable(saida.right(3000));
            EXPECT_EQ(saida.count(QStringLiteral("settled: ")), 1) << qPrintable(saida.right(3000));
            EXPECT_TRUE(saida.contains(esperado)) << qPrintable(saida.right(3000));
            EXPECT_EQ(le().pendentes, pendentes);
            EXPECT_EQ(notas.entryList(QDir::Files | QDir::Hidden), notasDeixadas);
        }
    }

    QTemporaryDir dir_;
    demo::DemoLayout layout_;
    int mes_ = 12; // the month of a monthly run (a procurement run takes 20 December)
};

TEST_P(ArquivoComSeuRegistro, AKilledRunLeavesTheFileWithItsRecordsOrNeitherAfterTheNextStart) {
    const QByteArray ponto = GetParam();
    const Estado antes = le();
    ASSERT_TRUE(antes.termos.filter(QStringLiteral(" X")).size() >= 2) << qPrintable(antes.termos.join(u'|'));
    QString saida;
    ASSERT_TRUE(roda({QStringLiteral("--licitacao"), QStringLiteral("8")}, ponto, saida))
        << "not killed at " << ponto.constData() << ": " << qPrintable(saida.right(3000));
    ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida)) << qPrintable(saida.right(3000));

    const Estado depois = le();
    EXPECT_EQ(depois.pendentes, 0);
    const QString arquivo = QStringLiteral("AUDESP4_TERMOADITIVO.XML");
    if (ponto == "antes-do-commit") {
        // Nothing registered, no file, and the leftover temporary file gone.
        EXPECT_EQ(depois.termos, antes.termos);
        EXPECT_EQ(pasta(), QStringList());
        return;
    }
    // Registered before the kill: the file is in place, whole.
    QStringList enviados = antes.termos;
    enviados.replaceInStrings(QStringLiteral(" X"), QStringLiteral(" S"));
    EXPECT_EQ(depois.termos, enviados);
    ASSERT_EQ(pasta(), QStringList{arquivo});
    QFile f(layout_.outputDir + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // (The court's namespace with its trailing blank is no URI to libxml2: no warnings.)
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    EXPECT_NE(doc, nullptr);
    xmlFreeDoc(doc);
    EXPECT_EQ(bytes.count("<ns3:ArrayTermoAditivo>"), 2);
}

// Two users of one machine (the same host name, a data folder each, as on a
// terminal server) and one output folder. A's send is killed after its
// registration committed, before its file was put in place. B's start
// leaves A's outcome alone: the pending row, the temporary file, no file in
// place, nothing told. A's next start puts the file in place and tells it,
// once.
TEST_F(ArquivoComSeuRegistro, OnlyTheUserWhoseRunLeftAnOutcomeSettlesAndTellsIt) {
    const QString usuarioA = dir_.filePath(QStringLiteral("usuario-a")),
                  usuarioB = dir_.filePath(QStringLiteral("usuario-b"));
    const Estado antes = le();
    QString saida;
    ASSERT_TRUE(
        roda({QStringLiteral("--licitacao"), QStringLiteral("8")}, "registro-gravado", saida, usuarioA))
        << qPrintable(saida.right(3000));
    const QString arquivo = QStringLiteral("AUDESP4_TERMOADITIVO.XML");
    const QString contado = QStringLiteral("settled: ") + generation::avisoDoEnvio(arquivo, 1).gravado;

    ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuarioB)) << qPrintable(saida.right(3000));
    EXPECT_FALSE(saida.contains(QStringLiteral("settled: "))) << qPrintable(saida.right(3000));
    EXPECT_EQ(le().pendentes, 1);
    const QStringList deixados = pasta();
    EXPECT_EQ(deixados.size(), 1);
    EXPECT_TRUE(deixados.value(0).startsWith(u'.' + arquivo)) << qPrintable(deixados.join(u' '));

    ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuarioA)) << qPrintable(saida.right(3000));
    EXPECT_TRUE(saida.contains(contado)) << qPrintable(saida.right(3000));
    EXPECT_EQ(le().pendentes, 0);
    EXPECT_EQ(pasta(), QStringList{arquivo});
    EXPECT_NE(le().termos, antes.termos);

    ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuarioA)) << qPrintable(saida.right(3000));
    EXPECT_FALSE(saida.contains(QStringLiteral("settled: ")))
        << "told once: " << qPrintable(saida.right(3000));
}

// A user's data folder named by one path at one start and by another at the
// next (XDG_DATA_HOME as each session sets it) is one user. A send killed
// after its registration committed, started through the first path, is
// settled by the next start through the folder's own path, and told once:
// a later start through the first path tells nothing more. The first path
// is a link to the folder; `<d>/ponte/../dados` with `ponte` -> `<d>/a/b`
// (the folder `<d>/a/dados`: the system follows the link before ".."); a
// bind mount of the folder, in a mount namespace of the runs through it
// (`unshare`, where this user may make one).
class UmaPastaDeDados : public ArquivoComSeuRegistro {};

TEST_P(UmaPastaDeDados, IsOneUserWhicheverPathReachesIt) {
    const QString caminho = QString::fromLatin1(GetParam());
    QString propria = dir_.filePath(QStringLiteral("usuario")), outra;
    QStringList prefixo;
    if (caminho == u"ligacao") {
        ASSERT_TRUE(QDir().mkpath(propria));
        outra = dir_.filePath(QStringLiteral("ligacao"));
        ASSERT_TRUE(QFile::link(propria, outra));
    } else if (caminho == u"ponte") {
        propria = dir_.filePath(QStringLiteral("a/dados"));
        ASSERT_TRUE(QDir().mkpath(propria));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("a/b"))));
        ASSERT_TRUE(
            QFile::link(dir_.filePath(QStringLiteral("a/b")), dir_.filePath(QStringLiteral("ponte"))));
        outra = dir_.filePath(QStringLiteral("ponte/../dados"));
    } else {
        ASSERT_TRUE(QDir().mkpath(propria));
        outra = dir_.filePath(QStringLiteral("montada"));
        ASSERT_TRUE(QDir().mkpath(outra));
        // root mounts in a namespace of its own; another user in one where
        // it is root.
        prefixo = QStringList{QStringLiteral("unshare"),
                              ::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-Urm"),
                              QStringLiteral("sh"),
                              QStringLiteral("-c"),
                              QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\""),
                              QStringLiteral("sh"),
                              propria,
                              outra};
        QProcess prova;
        prova.setProcessChannelMode(QProcess::MergedChannels);
        prova.start(prefixo.front(), prefixo.mid(1) << QStringLiteral("true"));
        if (!prova.waitForFinished(60000) || prova.exitStatus() != QProcess::NormalExit ||
            prova.exitCode() != 0)
            GTEST_SKIP() << "no bind mount for this user: " << qPrintable(prova.errorString()) << ' '
                         << prova.readAll().constData();
    }
    QString saida;
    ASSERT_TRUE(
        roda({QStringLiteral("--licitacao"), QStringLiteral("8")}, "registro-gravado", saida, outra, prefixo))
        << qPrintable(saida.right(3000));
    const QString arquivo = QStringLiteral("AUDESP4_TERMOADITIVO.XML");
    const QString contado = QStringLiteral("settled: ") + generation::avisoDoEnvio(arquivo, 1).gravado;

    ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, propria)) << qPrintable(saida.right(3000));
    EXPECT_EQ(saida.count(QStringLiteral("settled: ")), 1) << qPrintable(saida.right(3000));
    EXPECT_TRUE(saida.contains(contado)) << qPrintable(saida.right(3000));
    EXPECT_EQ(le().pendentes, 0);
    EXPECT_EQ(pasta(), QStringList{arquivo});

    ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, outra, prefixo))
        << qPrintable(saida.right(3000));
    EXPECT_FALSE(saida.contains(QStringLiteral("settled: ")))
        << "told once: " << qPrintable(saida.right(3000));
}

INSTANTIATE_TEST_SUITE_P(Caminhos, UmaPastaDeDados, ::testing::Values("ligacao", "ponte", "montagem"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// One data folder used from two machines (a network home), each with an
// output folder the other does not see. pc-a's send is killed after its
// registration committed: its pending row, its temporary file and its note
// in the shared data folder. pc-b's starts, twice, leave them all alone and
// tell nothing; pc-a's next start puts the file in place and tells it, once.
TEST_F(ArquivoComSeuRegistro, AnotherMachineOnTheSameDataFolderLeavesTheOutcomeToTheMachineWhoseRunLeftIt) {
    const QString usuario = dir_.filePath(QStringLiteral("usuario"));
    const QStringList pcA{QStringLiteral("--maquina"), QStringLiteral("pc-a")};
    const QStringList pcB{QStringLiteral("--maquina"), QStringLiteral("pc-b")};
    QString saida;
    ASSERT_TRUE(roda(QStringList{QStringLiteral("--licitacao"), QStringLiteral("8")} + pcA,
                     "registro-gravado", saida, usuario))
        << qPrintable(saida.right(3000));
    const QString arquivo = QStringLiteral("AUDESP4_TERMOADITIVO.XML");
    const QString contado = QStringLiteral("settled: ") + generation::avisoDoEnvio(arquivo, 1).gravado;
    const QDir notas(usuario + QStringLiteral("/voxa-audesp/acertos"));
    const QStringList notasDeA = notas.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(notasDeA.size(), 1);
    const QStringList deixados = pasta();

    const QString pastaDeA = QDir::cleanPath(layout_.outputDir),
                  oculta = pastaDeA + QStringLiteral("-oculta");
    ASSERT_TRUE(QDir().rename(pastaDeA, oculta));
    for (const char* inicio : {"pc-b's first start", "pc-b's second start"}) {
        SCOPED_TRACE(inicio);
        ASSERT_FALSE(roda(QStringList{QStringLiteral("--inicio")} + pcB, {}, saida, usuario))
            << qPrintable(saida.right(3000));
        EXPECT_FALSE(saida.contains(QStringLiteral("settled: "))) << qPrintable(saida.right(3000));
        EXPECT_EQ(notas.entryList(QDir::Files | QDir::Hidden), notasDeA);
        EXPECT_EQ(le().pendentes, 1);
    }
    QDir(pastaDeA).removeRecursively(); // whatever pc-b made of its own there
    ASSERT_TRUE(QDir().rename(oculta, pastaDeA));
    EXPECT_EQ(pasta(), deixados);

    ASSERT_FALSE(roda(QStringList{QStringLiteral("--inicio")} + pcA, {}, saida, usuario))
        << qPrintable(saida.right(3000));
    EXPECT_EQ(saida.count(QStringLiteral("settled: ")), 1) << qPrintable(saida.right(3000));
    EXPECT_TRUE(saida.contains(contado)) << qPrintable(saida.right(3000));
    EXPECT_EQ(le().pendentes, 0);
    EXPECT_EQ(pasta(), QStringList{arquivo});
    ASSERT_FALSE(roda(QStringList{QStringLiteral("--inicio")} + pcA, {}, saida, usuario))
        << qPrintable(saida.right(3000));
    EXPECT_FALSE(saida.contains(QStringLiteral("settled: ")))
        << "told once: " << qPrintable(saida.right(3000));
}

// A machine whose host name holds letters the database's character set
// (Windows-1252) lacks: its send takes its run lock and registers, and is
// killed before its file went in place; its next start settles it and
// tells it. The run lock and the pending row name the station alike, in
// the form the database holds.
TEST_F(ArquivoComSeuRegistro, AHostNameTheDatabaseCannotHoldStopsNeitherTheSendNorTheSettling) {
    const QString maquina = QStringLiteral("estação-łódź-01");
    const QString guardada = QStringLiteral("estação-?ódz-01");
    // The first column of every row of `sql`, as text.
    const auto coluna = [&](const QString& sql) {
        db::Connection con;
        con.open({.database = layout_.mainDb});
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        QStringList l;
        db::Statement st(tx, sql);
        for (auto rs = st.query(); rs.next();)
            l << rs.toString(0).trimmed();
        return l;
    };
    // The lock rows the run wrote: every row whose owner is new.
    const QStringList donos = coluna(QStringLiteral("SELECT DONO FROM VOXA_TRAVA_GERACAO"));
    const Estado antes = le();
    QString saida;
    ASSERT_TRUE(
        roda({QStringLiteral("--licitacao"), QStringLiteral("8"), QStringLiteral("--maquina"), maquina},
             "registro-gravado", saida))
        << qPrintable(saida.right(3000));
    QStringList travas;
    for (const QString& linha :
         coluna(QStringLiteral("SELECT DONO || '|' || ESTACAO FROM VOXA_TRAVA_GERACAO")))
        if (!donos.contains(linha.section(u'|', 0, 0))) travas << linha.section(u'|', 1);
    travas.removeDuplicates();
    EXPECT_EQ(travas, QStringList{guardada});
    const QStringList pendentes = coluna(QStringLiteral("SELECT ESTACAO FROM VOXA_ARQUIVO_PENDENTE"));
    ASSERT_EQ(pendentes.size(), 1);
    EXPECT_EQ(pendentes.front().section(u'#', 0, 0), guardada);

    ASSERT_FALSE(roda({QStringLiteral("--inicio"), QStringLiteral("--maquina"), maquina}, {}, saida))
        << qPrintable(saida.right(3000));
    const QString arquivo = QStringLiteral("AUDESP4_TERMOADITIVO.XML");
    EXPECT_TRUE(saida.contains(QStringLiteral("settled: ") + generation::avisoDoEnvio(arquivo, 1).gravado))
        << qPrintable(saida.right(3000));
    EXPECT_FALSE(saida.contains(QStringLiteral("not settled"))) << qPrintable(saida.right(3000));
    const Estado depois = le();
    EXPECT_EQ(depois.pendentes, 0);
    EXPECT_NE(depois.termos, antes.termos);
    EXPECT_EQ(pasta(), QStringList{arquivo});
}

// The output folder out of reach at the start after the kill (renamed
// away, as a network drive not reconnected at logon): that start keeps the
// pending rows, the temporary files and their notes, and says the folder
// could not be reached and the files go in place at the start that reaches
// it. The folder back, the next start puts them in place and tells it, once.
TEST_F(ArquivoComSeuRegistro, AFolderOutOfReachAtAStartKeepsTheRecordedFilesForTheStartThatReachesIt) {
    const QString usuario = dir_.filePath(QStringLiteral("usuario"));
    const QDir notas(usuario + QStringLiteral("/voxa-audesp/acertos"));
    const QString saidaDir = QDir::cleanPath(layout_.outputDir), fora = saidaDir + QStringLiteral("-fora");
    for (const Registrado& r : registrados()) {
        SCOPED_TRACE(r.nome);
        const QStringList deixados = deixaRegistrado(r, usuario);
        ASSERT_EQ(deixados.size(), r.arquivos.size()) << qPrintable(deixados.join(u' '));
        QString saida;
        const int pendentes = le().pendentes;
        ASSERT_EQ(pendentes, r.arquivos.size());
        const QStringList notasDeixadas = notas.entryList(QDir::Files | QDir::Hidden);

        ASSERT_TRUE(QDir().rename(saidaDir, fora));
        const QString foraDeAlcance =
            QStringLiteral("settled: ") + r.aviso.encontrado + QStringLiteral(", mas a pasta ") + saidaDir +
            QStringLiteral(" não pôde ser acessada: ") +
            (r.arquivos.size() == 1
                 ? QStringLiteral("o arquivo ") + r.arquivos.front() + QStringLiteral(" será")
                 : QStringLiteral("os arquivos ") + r.arquivos.join(QStringLiteral(" e ")) +
                       QStringLiteral(" serão")) +
            QStringLiteral(" colocado%1 nela quando o programa for iniciado com a pasta acessível.")
                .arg(r.arquivos.size() == 1 ? QString() : QStringLiteral("s"));
        mantidoEmDoisInicios(usuario, foraDeAlcance, pendentes, notas, notasDeixadas);
        QDir(saidaDir).removeRecursively(); // whatever the start made there
        ASSERT_TRUE(QDir().rename(fora, saidaDir));
        EXPECT_EQ(pasta(), deixados) << "a recorded file was taken for a leftover";

        ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario)) << qPrintable(saida.right(3000));
        EXPECT_EQ(saida.count(QStringLiteral("settled: ")), 1) << qPrintable(saida.right(3000));
        EXPECT_TRUE(saida.contains(QStringLiteral("settled: ") + r.aviso.gravado))
            << qPrintable(saida.right(3000));
        EXPECT_EQ(le().pendentes, 0);
        EXPECT_EQ(pasta(), r.arquivos);
        ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario)) << qPrintable(saida.right(3000));
        EXPECT_FALSE(saida.contains(QStringLiteral("settled: ")))
            << "told once: " << qPrintable(saida.right(3000));
        EXPECT_TRUE(notas.entryList(QDir::Files | QDir::Hidden).isEmpty());
        for (const QString& a : r.arquivos)
            ASSERT_TRUE(QFile::remove(layout_.outputDir + a));
    }
}

// The output folder at a start is not the folder the killed run wrote in,
// though a folder stands at its path: the share the output folder is the
// root of is not mounted (its empty mount point there; the run, in a mount
// namespace of its own, wrote into the share), or a folder was made anew
// at its path (the first one moved away). Every such start keeps the
// pending rows, the temporary files and their notes, and says the folder
// is not the one the files were written in; the folder back, the next
// start puts them in place and tells it, once.
TEST_F(ArquivoComSeuRegistro, AFolderAtThePathThatIsNotTheOneTheFilesWereWrittenInKeepsThem) {
    const QString usuario = dir_.filePath(QStringLiteral("usuario"));
    const QDir notas(usuario + QStringLiteral("/voxa-audesp/acertos"));
    for (const bool feitaDeNovo : {false, true}) {
        SCOPED_TRACE(feitaDeNovo ? "a folder made anew at its path" : "the share not mounted");
        if (feitaDeNovo) novaCopia(QStringLiteral("feita-de-novo"));
        const QString saidaDir = QDir::cleanPath(layout_.outputDir);
        const QString compartilhamento = saidaDir + QStringLiteral("-compartilhamento");
        ASSERT_TRUE(QDir().mkpath(compartilhamento));
        // root mounts in a namespace of its own; another user in one where it is root.
        const QStringList montado{QStringLiteral("unshare"),
                                  ::geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-Urm"),
                                  QStringLiteral("sh"),
                                  QStringLiteral("-c"),
                                  QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\""),
                                  QStringLiteral("sh"),
                                  compartilhamento,
                                  saidaDir};
        QProcess prova;
        prova.start(montado.front(), montado.mid(1) << QStringLiteral("true"));
        const bool montagem = prova.waitForFinished(60000) && prova.exitStatus() == QProcess::NormalExit &&
                              prova.exitCode() == 0;
        if (!feitaDeNovo && !montagem) {
            std::cout << "[  SKIPPED ] no bind mount for this user\n";
            continue;
        }
        // Where the files are, seen as the run saw the folder.
        const QDir dosArquivos(feitaDeNovo ? saidaDir : compartilhamento);
        const QStringList prefixo = feitaDeNovo ? QStringList{} : montado;
        for (const Registrado& r : registrados()) {
            SCOPED_TRACE(r.nome);
            mes_ = r.mes;
            QString saida;
            ASSERT_TRUE(roda(r.opcoes, "registro-gravado", saida, usuario, prefixo))
                << qPrintable(saida.right(3000));
            const QStringList deixados = dosArquivos.entryList(QDir::Files | QDir::Hidden, QDir::Name);
            ASSERT_EQ(deixados.size(), r.arquivos.size()) << qPrintable(deixados.join(u' '));
            const int pendentes = le().pendentes;
            ASSERT_EQ(pendentes, r.arquivos.size());
            const QStringList notasDeixadas = notas.entryList(QDir::Files | QDir::Hidden);
            if (feitaDeNovo) {
                ASSERT_TRUE(QDir().rename(saidaDir, saidaDir + QStringLiteral("-original")));
                ASSERT_TRUE(QDir().mkpath(saidaDir));
            }
            const bool um = r.arquivos.size() == 1;
            QString refazer = r.aviso.refazer;
            refazer[0] = refazer[0].toLower();
            const QString outraPasta =
                QStringLiteral("settled: ") + r.aviso.encontrado + QStringLiteral(", mas a pasta ") +
                saidaDir + QStringLiteral(" não é a pasta em que ") +
                (um ? QStringLiteral("o arquivo ") + r.arquivos.front() + QStringLiteral(" foi gravado")
                    : QStringLiteral("os arquivos ") + r.arquivos.join(QStringLiteral(" e ")) +
                          QStringLiteral(" foram gravados")) +
                QStringLiteral(" (uma unidade de rede não conectada, ou a pasta substituída): ") +
                (um ? QStringLiteral("ele será colocado") : QStringLiteral("eles serão colocados")) +
                QStringLiteral(" nela quando aquela pasta voltar. Se aquela pasta não existir mais, ") +
                refazer;
            mantidoEmDoisInicios(usuario, outraPasta, pendentes, notas, notasDeixadas);
            if (feitaDeNovo) {
                ASSERT_TRUE(QDir(saidaDir).removeRecursively());
                ASSERT_TRUE(QDir().rename(saidaDir + QStringLiteral("-original"), saidaDir));
            }
            EXPECT_EQ(dosArquivos.entryList(QDir::Files | QDir::Hidden, QDir::Name), deixados)
                << "a recorded file was taken for a leftover";

            ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario, prefixo))
                << qPrintable(saida.right(3000));
            EXPECT_EQ(saida.count(QStringLiteral("settled: ")), 1) << qPrintable(saida.right(3000));
            EXPECT_TRUE(saida.contains(QStringLiteral("settled: ") + r.aviso.gravado))
                << qPrintable(saida.right(3000));
            EXPECT_EQ(le().pendentes, 0);
            EXPECT_EQ(dosArquivos.entryList(QDir::Files | QDir::Hidden, QDir::Name), r.arquivos);
            ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario, prefixo))
                << qPrintable(saida.right(3000));
            EXPECT_FALSE(saida.contains(QStringLiteral("settled: ")))
                << "told once: " << qPrintable(saida.right(3000));
            EXPECT_TRUE(notas.entryList(QDir::Files | QDir::Hidden).isEmpty());
            for (const QString& a : r.arquivos)
                ASSERT_TRUE(QFile::remove(dosArquivos.filePath(a)));
        }
    }
}

// A recorded run's temporary file removed while its pending row stands
// (someone, a cleaning tool): the next start says that the send or the
// delivery was recorded, which of its files was not found and what to do,
// and names as put in place only the file it did put in place (the other
// of January's two); once, nothing of it told after.
// The same with the first start killed inside its settling, once it marked
// what it found and before it cleared the rows: the next start tells it,
// once, in one paragraph.
TEST_F(ArquivoComSeuRegistro, ARecordedFileRemovedBeforeItsStartIsToldOnce) {
    const QString usuario = dir_.filePath(QStringLiteral("usuario"));
    for (const bool mortoNoAcerto : {false, true}) {
        SCOPED_TRACE(mortoNoAcerto ? "the first start killed inside its settling" : "one start");
        if (mortoNoAcerto) novaCopia(QStringLiteral("morto-no-acerto"));
        const QString saidaDir = QDir::cleanPath(layout_.outputDir);
        for (const Registrado& r : registrados()) {
            SCOPED_TRACE(r.nome);
            const QStringList deixados = deixaRegistrado(r, usuario);
            ASSERT_EQ(deixados.size(), r.arquivos.size()) << qPrintable(deixados.join(u' '));
            QString saida;
            // The first file's temporary file goes; the other, if any, stays.
            const QString removido = r.arquivos.front();
            for (const QString& t : deixados) {
                if (t.startsWith(u'.' + removido + u'.')) {
                    ASSERT_TRUE(QFile::remove(layout_.outputDir + t));
                }
            }
            QString esperado = QStringLiteral("settled: ") + r.aviso.encontrado +
                               QStringLiteral(", mas o arquivo ") + removido +
                               QStringLiteral(" não foi encontrado na pasta ") + saidaDir;
            const QStringList colocados = r.arquivos.mid(1);
            if (!colocados.isEmpty())
                esperado += QStringLiteral("; o arquivo ") + colocados.front() +
                            QStringLiteral(" foi colocado na pasta ") + saidaDir;
            esperado += QStringLiteral(". ") + r.aviso.refazer;

            if (mortoNoAcerto) {
                ASSERT_TRUE(roda({QStringLiteral("--inicio")}, "pendentes-acertados", saida, usuario))
                    << qPrintable(saida.right(3000));
                EXPECT_EQ(le().pendentes, r.arquivos.size()) << "killed before it cleared the rows";
            }
            ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario))
                << qPrintable(saida.right(3000));
            EXPECT_EQ(saida.count(QStringLiteral("settled: ")), 1) << qPrintable(saida.right(3000));
            EXPECT_TRUE(saida.contains(esperado)) << qPrintable(saida.right(3000));
            EXPECT_EQ(le().pendentes, 0);
            EXPECT_EQ(pasta(), colocados);
            ASSERT_FALSE(roda({QStringLiteral("--inicio")}, {}, saida, usuario))
                << qPrintable(saida.right(3000));
            EXPECT_FALSE(saida.contains(QStringLiteral("settled: ")))
                << "told once: " << qPrintable(saida.right(3000));
            for (const QString& a : colocados)
                ASSERT_TRUE(QFile::remove(layout_.outputDir + a));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PontosDoRegistro, ArquivoComSeuRegistro,
                         ::testing::Values("antes-do-commit", "registro-gravado", "arquivo-renomeado"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return QString::fromLatin1(i.param).remove(u'-').toStdString();
                         });

} // namespace
} // namespace voxa::test
