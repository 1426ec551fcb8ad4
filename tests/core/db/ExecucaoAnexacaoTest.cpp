// A run still opening its attachment when it is cancelled or given up ends
// at once, without waiting for the connect timeout: the "server" here is a
// socket that listens and never answers, as a stopped server does. The
// attach left behind ends on its own once the socket goes away.
#include "EsperaExecucao.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace voxa::db {
namespace {

// A TCP port that takes connections into its backlog and never says a word.
class ServidorMudo {
public:
    ServidorMudo() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        porta_ = ntohs(a.sin_port);
    }
    ~ServidorMudo() { fecha(); }
    void fecha() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int porta() const { return porta_; }

private:
    int fd_ = -1;
    int porta_ = 0;
};

using voxa::test::ate;

// Waits for the attaches left behind, so none outlives the test.
void esperaAnexacoesLargadas() {
    EXPECT_TRUE(ate([] { return ControleChamadas::anexacoesEmCurso() == 0; }, 60000));
}

TEST(ExecucaoAnexacao, CancelarOuAbandonarDuranteAAnexacaoTerminaNaHora) {
    voxa::test::aplicacaoDoTeste();
    struct Caso {
        const char* nome;
        bool abandona;
        Execucao::Fim fim;
    };
    const Caso casos[] = {
        {"abandonar", true, Execucao::Fim::Abandonada},
        {"cancelar", false, Execucao::Fim::Cancelada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Gone before the run is (a run stuck in its attach would wait for it).
        Execucao run;
        ServidorMudo mudo;
        ASSERT_GT(mudo.porta(), 0);
        ConnectionParams p;
        p.database = QStringLiteral("127.0.0.1/%1:/nada/VOXA.FDB").arg(mudo.porta());
        p.connectTimeoutSeconds = 60;
        bool abriu = false;
        ASSERT_TRUE(run.inicia([p, &abriu] {
            Connection con;
            con.open(p);
            abriu = true;
        }));
        // The no-answer watch counts the attach's wait.
        ASSERT_TRUE(ate([&] { return run.esperaDoBancoMs() > 300; }, 10000));
        EXPECT_GE(ControleChamadas::anexacoesEmCurso(), 1);
        QElapsedTimer relogio;
        relogio.start();
        if (c.abandona)
            run.abandona();
        else
            run.cancela();
        ASSERT_TRUE(run.aguarda(5000));
        EXPECT_LT(relogio.elapsed(), 1000);
        EXPECT_EQ(run.fim(), c.fim);
        EXPECT_FALSE(abriu);
        ASSERT_TRUE(run.erro());
        try {
            std::rethrow_exception(run.erro());
        } catch (const FbError& e) {
            EXPECT_TRUE(e.isCancelled()) << qPrintable(e.message());
        }
        mudo.fecha();
        esperaAnexacoesLargadas();
    }
}

// An attach that fails under a run fails as it would anywhere, with the
// database named: a port nobody listens on.
TEST(ExecucaoAnexacao, AnexacaoRecusadaEhUmaFalhaComum) {
    voxa::test::aplicacaoDoTeste();
    int porta = 0;
    {
        ServidorMudo livre;
        porta = livre.porta();
    }
    ASSERT_GT(porta, 0);
    ConnectionParams p;
    p.database = QStringLiteral("127.0.0.1/%1:/nada/VOXA.FDB").arg(porta);
    Execucao run;
    ASSERT_TRUE(run.inicia([p] {
        Connection con;
        con.open(p);
    }));
    ASSERT_TRUE(run.aguarda(30000));
    EXPECT_EQ(run.fim(), Execucao::Fim::Falha);
    ASSERT_TRUE(run.erro());
    try {
        std::rethrow_exception(run.erro());
    } catch (const FbError& e) {
        EXPECT_FALSE(e.isCancelled());
        EXPECT_TRUE(e.context().contains(QStringLiteral("/nada/VOXA.FDB"))) << qPrintable(e.context());
    }
    esperaAnexacoesLargadas();
}

} // namespace
} // namespace voxa::db
