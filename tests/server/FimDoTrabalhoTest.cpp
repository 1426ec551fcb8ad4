// The end of a run's work meets the window's thread: the worker has just
// detached its attachment (and still waits there, made slow on purpose)
// when the after-end deadline passes, "Abandonar" or "Cancelar" comes, or
// the program closes. Nothing may reach the handle the worker let go: no
// crash, no hang, and the run keeps its result and what it committed. With
// the embedded engine and with the tests' server (skipped without it).
#include "EsperaExecucao.h"
#include "FirebirdServer.h"
#include "TestDatabase.h"

#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "core/db/Firebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace voxa::test {
namespace {

const QString kSenhaDoFim = QStringLiteral("Fim%1Trab").arg(QCoreApplication::applicationPid());

enum class Gatilho { PrazoAposEncerrar, Abandonar, Cancelar, FimDoPrograma };

struct CasoDoFim {
    const char* nome;
    bool servidor;
    Gatilho gatilho;
};

void PrintTo(const CasoDoFim& c, std::ostream* os) {
    *os << c.nome;
}

class FimDoTrabalho : public ::testing::TestWithParam<CasoDoFim> {
protected:
    static void SetUpTestSuite() {
        if (!FirebirdServer::notInstalled().isEmpty()) return;
        QString porque;
        servidor_ = FirebirdServer::start({{QStringLiteral("TSBFWSI3"), kSenhaDoFim}}, porque).release();
    }
    static void TearDownTestSuite() {
        delete servidor_;
        servidor_ = nullptr;
    }
    void TearDown() override {
        setPontoDeTesteHandler({});
        db::Execucao::definePrazoAposEncerrar(1000);
    }

    static FirebirdServer* servidor_;
};

FirebirdServer* FimDoTrabalho::servidor_ = nullptr;

TEST_P(FimDoTrabalho, WithTheWorkerHeldRightAfterItsDetachNothingReachesTheHandle) {
    const CasoDoFim& caso = GetParam();
    if (caso.servidor && !servidor_) GTEST_SKIP() << qPrintable(FirebirdServer::notInstalled());
    voxa::test::aplicacaoDoTeste();
    auto banco = TestDatabase::fromSql(QStringLiteral("CREATE TABLE FEITO (N INTEGER); GRANT ALL ON FEITO TO PUBLIC;"));
    db::ConnectionParams p = banco.params();
    banco.connection().close(); // the server takes the file
    if (caso.servidor) {
        p.database = servidor_->remotePath(p.database);
        p.user = QStringLiteral("TSBFWSI3");
        p.password = kSenhaDoFim;
    }
    if (caso.gatilho == Gatilho::PrazoAposEncerrar) db::Execucao::definePrazoAposEncerrar(1);

    // The worker stops right after its detach returned, for as long as the
    // test holds it (at most 3 s).
    std::atomic<bool> detido{false};
    std::atomic<bool> solto{false};
    std::atomic<Qt::HANDLE> trabalhador{nullptr};
    setPontoDeTesteHandler([&](const char* ponto) {
        if (std::strcmp(ponto, "anexacao-desfeita") != 0 || QThread::currentThreadId() != trabalhador) return;
        detido = true;
        QElapsedTimer t;
        t.start();
        while (!solto && t.elapsed() < 3000)
            QThread::msleep(5);
    });

    auto run = std::make_unique<db::Execucao>();
    ASSERT_TRUE(run->inicia([&] {
        trabalhador = QThread::currentThreadId();
        db::Connection con;
        con.open(p);
        db::Transaction tx(con);
        tx.execute(QStringLiteral("INSERT INTO FEITO VALUES (1)"));
        tx.commit();
        db::Execucao::encerraTrabalho();
        con.close();
    }));
    // (With the deadline at 1 ms the watch may also find the detach itself
    // still waiting, and walk away from it: then there is no moment after.)
    ASSERT_TRUE(ate([&] { return detido.load() || !run->emAndamento(); }, 30000))
        << "the worker never detached";
    switch (caso.gatilho) {
    case Gatilho::PrazoAposEncerrar:
        // The watch looks every 100 ms; its deadline is long past.
        ate([] { return false; }, 400);
        break;
    case Gatilho::Abandonar:
        run->abandona();
        break;
    case Gatilho::Cancelar:
        run->cancela();
        break;
    case Gatilho::FimDoPrograma: {
        // The program's close: every run cancelled, then given up, while the
        // worker is still held.
        QTimer::singleShot(1500, [&] { solto = true; });
        EXPECT_TRUE(db::Execucao::encerraTodas(QDeadlineTimer(500)));
        break;
    }
    }
    solto = true;
    ASSERT_TRUE(run->aguarda(10000)) << "the run hangs";
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_FALSE(run->erro());
    run.reset();

    db::Connection leitura;
    leitura.open(p);
    db::Transaction tx(leitura);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM FEITO")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FimDoTrabalho,
    ::testing::Values(CasoDoFim{"EmbeddedDeadline", false, Gatilho::PrazoAposEncerrar},
                      CasoDoFim{"EmbeddedAbandon", false, Gatilho::Abandonar},
                      CasoDoFim{"EmbeddedCancel", false, Gatilho::Cancelar},
                      CasoDoFim{"EmbeddedProgramClose", false, Gatilho::FimDoPrograma},
                      CasoDoFim{"ServerDeadline", true, Gatilho::PrazoAposEncerrar},
                      CasoDoFim{"ServerAbandon", true, Gatilho::Abandonar},
                      CasoDoFim{"ServerCancel", true, Gatilho::Cancelar},
                      CasoDoFim{"ServerProgramClose", true, Gatilho::FimDoPrograma}),
    [](const ::testing::TestParamInfo<CasoDoFim>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace voxa::test
