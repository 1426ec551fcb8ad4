// SIGTERM and SIGINT end the program: with its main window up, and with a
// box waiting for an answer. The embedded engine used to catch both and
// leave the program running, so a host or a system shutdown could not end
// it. The close of the main window ends the program by itself, with code 0
// and without the guard, after a run's worker was left behind inside a
// database call, while a run's commit has no answer (the next start then
// settles what the run left, and tells it once), and while a run goes on
// whose end starts another. The program runs as users
// run it: through the stand-in host, on a demo municipality, offscreen; the
// scenes of the close are played by the program itself when the environment
// asks (src/app/EnsaioDoFim.h).
#include "DemoTemplate.h"
#include "FechamentoDoPrograma.h"
#include "ProcessoFilho.h"

#include "core/db/Firebird.h"
#include "generation/AvisosExecucao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using voxa::test::confereFimPorSiMesmo;
using voxa::test::Fechamento;
using voxa::test::filhoDe;

const voxa::test::DemoTemplate kDemo({.year = 2024, .entries = 300, .accounts = 40});

// The program's environment: offscreen, on the demo's configuration in
// `pasta`.
QProcessEnvironment ambienteEm(const QString& pasta) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VOXA_INI_DIR"), pasta);
    return env;
}

// The program, through the host, in `env`, until it has closed its main
// window (FechamentoDoPrograma.h).
Fechamento fechaOPrograma(const QProcessEnvironment& env) {
    return voxa::test::fechaOPrograma(QStringLiteral(VOXA_TEST_PROGRAMA), QStringLiteral(VOXA_TEST_HOST),
                                      env);
}

class FimPorSinal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta_ = new QTemporaryDir;
        kDemo.copyTo(pasta_->path());
    }
    static void TearDownTestSuite() {
        delete pasta_;
        pasta_ = nullptr;
    }
    static QProcessEnvironment ambiente() { return ambienteEm(pasta_->path()); }
    static QTemporaryDir* pasta_;
};
QTemporaryDir* FimPorSinal::pasta_ = nullptr;

// Closing the connections one by one from the signal could leave the
// embedded engine spinning in its monitoring memory (several programs ending
// at once hung every time); the engine's own shutdown does not.
TEST_F(FimPorSinal, SigtermESigintEncerramOProgramaSemCaixaEsperando) {
    struct Caso {
        const char* nome;
        int sinal;
        QStringList opcoes; // of the host
        bool comCodigo;     // the program ends with 128 + the signal
    } casos[] = {
        {"SIGTERM, main window", SIGTERM, {}, true},
        {"SIGINT, main window", SIGINT, {}, true},
        // The host refuses the user: a box waits for an answer.
        {"SIGTERM, a box waiting", SIGTERM, {QStringLiteral("--permissao"), QStringLiteral("F")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QProcess host;
        QProcessEnvironment env = ambiente();
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(VOXA_TEST_HOST),
                   QStringList{QStringLiteral("--program"), QStringLiteral(VOXA_TEST_PROGRAMA),
                               QStringLiteral("--servidor"), QStringLiteral("voxa-fim-%1").arg(::getpid())} +
                       c.opcoes);
        ASSERT_TRUE(host.waitForStarted(60000));
        // The handshake is asked for at the main window's first showing.
        QByteArray saida;
        while (!saida.contains("pedido do m") && host.waitForReadyRead(120000))
            saida += host.readAll();
        ASSERT_TRUE(saida.contains("pedido do m")) << saida.constData();
        const qint64 programa = filhoDe(host.processId());
        ASSERT_GT(programa, 0);
        ASSERT_EQ(::kill(pid_t(programa), c.sinal), 0);
        // The host ends with the program; a program that survived the signal
        // keeps it waiting.
        const bool terminou = host.waitForFinished(120000);
        if (!terminou) {
            ::kill(pid_t(programa), SIGKILL);
            host.waitForFinished(30000);
        }
        EXPECT_TRUE(terminou) << "the program did not end on the signal\n" << saida.constData();
        if (terminou && c.comCodigo) {
            EXPECT_EQ(host.exitCode(), 128 + c.sinal) << host.readAll().constData();
        }
    }
}

// A run given up while its worker was inside a database call that never
// returns (the worker left behind), then the main window closed: the program
// ends by itself, with code 0, without its guard and without entering the
// database library's exit handler, which waits for the calls in progress;
// with no guard at all it still ends. The program plays the scene itself:
// its worker is held inside its call for good, and the library's exit
// handler is made to wait for that call too, as it waits for one the
// library itself never gives back.
TEST_F(FimPorSinal, TheCloseAfterAWorkerWasLeftBehindEndsTheProgramByItself) {
    struct Caso {
        const char* nome;
        bool comGuarda;
    } casos[] = {{"with its guard", true}, {"with no guard", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QProcessEnvironment env = ambiente();
        env.insert(QStringLiteral("VOXA_TESTE_FIM_COM_TRABALHADOR_DEIXADO"), QStringLiteral("1"));
        if (!c.comGuarda) env.insert(QStringLiteral("VOXA_TESTE_FIM_SEM_GUARDA"), QStringLiteral("1"));
        const Fechamento f = fechaOPrograma(env);
        EXPECT_TRUE(f.saida.contains("its worker left behind; the main window closes"))
            << f.saida.constData();
        confereFimPorSiMesmo(f, c.nome);
    }
}

// A run going on when the main window closes, whose end (the close cancels
// it) starts another run, as a window starts its next run when one ends:
// the close ends that run too, as it ends the others. It asks nothing (its
// question takes its default, unseen), is cancelled as it starts, and the
// program ends by itself within its bound, without the guard.
TEST_F(FimPorSinal, TheCloseEndsARunStartedWhileItWaits) {
    QProcessEnvironment env = ambiente();
    env.insert(QStringLiteral("VOXA_TESTE_FIM_EXECUCAO_NO_FECHAMENTO"), QStringLiteral("1"));
    const Fechamento f = fechaOPrograma(env);
    confereFimPorSiMesmo(f, "a run started during the close");
    EXPECT_TRUE(f.depois.contains("voxa: the first run ended: Cancelada")) << f.saida.constData();
    // Cancelled as it starts; given up at once had the close's time for
    // cancels passed.
    EXPECT_TRUE(f.depois.contains("voxa: the run started during the close ended: Cancelada") ||
                f.depois.contains("voxa: the run started during the close ended: Abandonada"))
        << f.saida.constData();
}

// One busy loop per core while it lives: the machine as loaded as it gets.
class CargaNosNucleos {
public:
    CargaNosNucleos() {
        for (unsigned i = 0; i < std::max(1U, std::thread::hardware_concurrency()); ++i)
            lacos_.emplace_back([this] {
                while (!fim_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~CargaNosNucleos() {
        fim_ = true;
        for (std::thread& t : lacos_)
            t.join();
    }
    CargaNosNucleos(const CargaNosNucleos&) = delete;
    CargaNosNucleos& operator=(const CargaNosNucleos&) = delete;

private:
    std::atomic<bool> fim_{false};
    std::vector<std::thread> lacos_;
};

// A run whose commit has no answer when the user closes the main window.
struct CasoDaConfirmacao {
    const char* nome;
    // The run and where its worker stays for good (VOXA_TESTE_FIM_NA_CONFIRMACAO).
    const char* cena;
    // The database carried the commit out before the hold.
    bool gravada;
    // The whole scene beside one busy loop per core.
    bool ocupada;
    // The file the run writes, in the output folder.
    const char* arquivo;
    // What the record the commit holds adds to (a count).
    const char* registro;
    // What the settling tells, found recorded and not.
    voxa::AvisoDoAcerto aviso;
};

void PrintTo(const CasoDaConfirmacao& c, std::ostream* os) {
    *os << c.nome;
}

// What the files, the notes and the database hold.
struct Deixado {
    QStringList noLugar;     // the run's file in place
    QStringList temporarios; // the run's temporary files
    int notas = 0;           // the settling's notes of the user
    int pendentes = -1;      // the rows naming pending files
    int registro = -1;
};

class FimNaConfirmacao : public ::testing::TestWithParam<CasoDaConfirmacao> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        layout_ = kDemo.copyTo(dir_.path());
        QDir().mkpath(layout_.outputDir);
    }
    // The user's data folder (the settling's notes) is the test's own.
    QProcessEnvironment ambiente(const char* variavel, const QString& valor) const {
        QProcessEnvironment env = ambienteEm(layout_.root);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("usuario")));
        env.insert(QString::fromLatin1(variavel), valor);
        return env;
    }
    Deixado deixado() const {
        const CasoDaConfirmacao& c = GetParam();
        Deixado d;
        const QDir saida(layout_.outputDir);
        d.noLugar = saida.entryList({QString::fromLatin1(c.arquivo)}, QDir::Files);
        d.temporarios =
            saida.entryList({u'.' + QString::fromLatin1(c.arquivo) + u'*'}, QDir::Files | QDir::Hidden);
        d.notas = int(QDir(dir_.filePath(QStringLiteral("usuario/voxa-audesp/acertos")))
                          .entryList(QDir::Files | QDir::Hidden)
                          .size());
        voxa::db::Connection con;
        con.open({.database = layout_.mainDb});
        voxa::db::Transaction tx(con, {.isolation = voxa::db::Isolation::ReadCommittedReadOnly});
        const bool tabela = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                     "RDB$RELATION_NAME = 'VOXA_ARQUIVO_PENDENTE'"))
                                .toInt() > 0;
        d.pendentes =
            tabela ? tx.scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_ARQUIVO_PENDENTE")).toInt() : 0;
        d.registro = tx.scalar(QString::fromLatin1(c.registro)).toInt();
        return d;
    }

    QTemporaryDir dir_;
    voxa::demo::DemoLayout layout_;
};

// The run of a window waits for the answer of the commit that records its
// send or its delivery with its pending files (its worker held there for
// good, as in a library call that never returns), and the user closes the
// main window, nothing clicked. The close gives the run up as "Abandonar"
// does and the program ends by itself, code 0, no guard, no box; the files
// wait as the temporary files that the notes and, where the database
// carried the commit out, the pending rows name. The next start puts the
// file in place where the record committed and removes it where it did not,
// and tells it, once: a later start tells nothing.
TEST_P(FimNaConfirmacao, TheCloseEndsTheProgramByItselfAndTheNextStartSettlesTheRun) {
    const CasoDaConfirmacao& c = GetParam();
    const Deixado antes = deixado();
    Fechamento f;
    {
        std::optional<CargaNosNucleos> carga;
        if (c.ocupada) carga.emplace();
        f = fechaOPrograma(ambiente("VOXA_TESTE_FIM_NA_CONFIRMACAO", QString::fromLatin1(c.cena)));
    }
    EXPECT_TRUE(f.saida.contains("the run's commit has no answer; the main window closes"))
        << f.saida.constData();
    confereFimPorSiMesmo(f, c.nome);
    if (HasFatalFailure()) return;

    const Deixado fechado = deixado();
    EXPECT_EQ(fechado.noLugar, QStringList());
    EXPECT_FALSE(fechado.temporarios.isEmpty());
    EXPECT_EQ(fechado.notas, fechado.temporarios.size());
    EXPECT_EQ(fechado.pendentes, c.gravada ? fechado.temporarios.size() : 0);
    EXPECT_EQ(fechado.registro != antes.registro, c.gravada) << fechado.registro;

    const QString esperado = c.gravada ? c.aviso.gravado : c.aviso.naoGravado;
    const Fechamento inicio = fechaOPrograma(ambiente("VOXA_TESTE_FIM_AO_APARECER", QStringLiteral("1")));
    ASSERT_TRUE(inicio.terminou) << inicio.saida.constData();
    EXPECT_EQ(inicio.codigo, 0) << inicio.saida.constData();
    EXPECT_EQ(inicio.saida.count("voxa: box: "), 1) << inicio.saida.constData();
    EXPECT_TRUE(inicio.saida.contains("voxa: box: " + esperado.toUtf8())) << inicio.saida.constData();
    const Deixado acertado = deixado();
    EXPECT_EQ(acertado.noLugar, c.gravada ? QStringList{QString::fromLatin1(c.arquivo)} : QStringList());
    EXPECT_EQ(acertado.temporarios, QStringList());
    EXPECT_EQ(acertado.notas, 0);
    EXPECT_EQ(acertado.pendentes, 0);
    EXPECT_EQ(acertado.registro, fechado.registro);

    const Fechamento outro = fechaOPrograma(ambiente("VOXA_TESTE_FIM_AO_APARECER", QStringLiteral("1")));
    ASSERT_TRUE(outro.terminou) << outro.saida.constData();
    EXPECT_FALSE(outro.saida.contains("voxa: box: ")) << "told once: " << outro.saida.constData();
    EXPECT_EQ(deixado().noLugar, acertado.noLugar);
}

const char* const kTermosEnviados = "SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE ENVIOU_TCE = 'S'";
const char* const kEntregasDeJaneiro =
    "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '01' AND EXERC = '2024'";
const char* const kTermoAditivo = "AUDESP4_TERMOADITIVO.XML";
const char* const kBalanceteDeJaneiro = "BALANCETE-ISOLADO_2024_01_Janeiro_CONTA-CONTABIL_A.XML";

INSTANTIATE_TEST_SUITE_P(
    FimPorSinal, FimNaConfirmacao,
    ::testing::Values(
        CasoDaConfirmacao{"SendCommitNotCarriedOut", "envio:confirmando", false, false, kTermoAditivo,
                          kTermosEnviados,
                          voxa::generation::avisoDoEnvio(QString::fromLatin1(kTermoAditivo), 1)},
        CasoDaConfirmacao{"SendCommitCarriedOutBesideBusyLoops", "envio:confirmado", true, true,
                          kTermoAditivo, kTermosEnviados,
                          voxa::generation::avisoDoEnvio(QString::fromLatin1(kTermoAditivo), 1)},
        CasoDaConfirmacao{"DeliveryCommitCarriedOut", "entrega:confirmado", true, false, kBalanceteDeJaneiro,
                          kEntregasDeJaneiro,
                          voxa::generation::avisoDaEntrega(QStringLiteral("Janeiro/2024 da entidade 1"))},
        CasoDaConfirmacao{"DeliveryCommitNotCarriedOutBesideBusyLoops", "entrega:confirmando", false, true,
                          kBalanceteDeJaneiro, kEntregasDeJaneiro,
                          voxa::generation::avisoDaEntrega(QStringLiteral("Janeiro/2024 da entidade 1"))}),
    [](const ::testing::TestParamInfo<CasoDaConfirmacao>& i) { return std::string(i.param.nome); });

} // namespace
