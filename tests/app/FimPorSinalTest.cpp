// SIGTERM and SIGINT end the program: with its main window up, and with a
// box waiting for an answer. The embedded engine used to catch both and
// leave the program running, so a host or a system shutdown could not end
// it. The program runs as users run it: through the stand-in host, on a demo
// municipality, offscreen.
#include "ProcessoFilho.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VOXA_INI_DIR"), pasta_->path());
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

} // namespace
