// SIGTERM and SIGINT end the program: with its main window up, and with a
// box waiting for an answer. The embedded engine used to catch both and
// leave the program running, so a host or a system shutdown could not end
// it. The close of the main window after a run's worker was left behind
// inside a database call ends the program by itself. The program runs as
// users run it: through the stand-in host, on a demo municipality,
// offscreen.
#include "ProcessoFilho.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

using voxa::test::filhoDe;

class FimPorSinal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta_ = new QTemporaryDir;
        QProcess demo;
        demo.start(QStringLiteral(VOXA_TEST_DEMO),
                   {QStringLiteral("--dir"), pasta_->path(), QStringLiteral("--entries"),
                    QStringLiteral("300"), QStringLiteral("--accounts"), QStringLiteral("40")});
        ASSERT_TRUE(demo.waitForFinished(300000));
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().constData();
    }
    static void TearDownTestSuite() {
        delete pasta_;
        pasta_ = nullptr;
    }
    // The program's environment: offscreen, on the demo's configuration.
    static QProcessEnvironment ambiente() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VOXA_INI_DIR"), pasta_->path());
        return env;
    }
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
// with no guard at all it still ends. How long the close took is printed, as
// a benchmark prints it, never compared: a loaded machine stretches it.
// The program plays the scene itself when the environment asks
// (src/app/EnsaioDoFim.h): its worker is held inside its call for good, and
// the library's exit handler is made to wait for that call too, as it waits
// for one the library itself never gives back.
TEST_F(FimPorSinal, TheCloseAfterAWorkerWasLeftBehindEndsTheProgramByItself) {
    struct Caso {
        const char* nome;
        bool comGuarda;
    } casos[] = {{"with its guard", true}, {"with no guard", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QProcess host;
        QProcessEnvironment env = ambiente();
        env.insert(QStringLiteral("VOXA_TESTE_FIM_COM_TRABALHADOR_DEIXADO"), QStringLiteral("1"));
        if (!c.comGuarda) env.insert(QStringLiteral("VOXA_TESTE_FIM_SEM_GUARDA"), QStringLiteral("1"));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(VOXA_TEST_HOST),
                   {QStringLiteral("--program"), QStringLiteral(VOXA_TEST_PROGRAMA),
                    QStringLiteral("--servidor"), QStringLiteral("voxa-deixado-%1").arg(::getpid())});
        ASSERT_TRUE(host.waitForStarted(60000));
        QByteArray saida;
        while (!saida.contains("the main window closes") && host.waitForReadyRead(120000))
            saida += host.readAll();
        ASSERT_TRUE(saida.contains("its worker left behind; the main window closes")) << saida.constData();
        QElapsedTimer fechamento;
        fechamento.start();
        const qint64 programa = filhoDe(host.processId());
        const bool terminou = host.waitForFinished(60000);
        const qint64 ms = fechamento.elapsed();
        if (!terminou) {
            if (programa > 0) ::kill(pid_t(programa), SIGKILL);
            host.waitForFinished(30000);
        }
        saida += host.readAll();
        EXPECT_TRUE(terminou) << "the program did not end after its close\n" << saida.constData();
        if (!terminou) continue;
        std::printf("[ close    ] %s: the program ended %lld ms after its main window's close\n", c.nome,
                    static_cast<long long>(ms));
        EXPECT_FALSE(saida.contains("exit handler runs")) << saida.constData();
        EXPECT_FALSE(saida.contains("the guard ends the process")) << saida.constData();
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0) << saida.constData();
    }
}

} // namespace
