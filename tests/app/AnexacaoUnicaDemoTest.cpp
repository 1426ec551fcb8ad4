// The start-up's databases on the demo municipality: the main window's
// creation and first showing, the version check and the PCASP engine all
// work on the session's one attachment of the main database and of the PCASP
// database; none of them attaches either database again.
#include "DemoPrincipal.h"

#include "core/session/TDM.h"
#include "pcasp/MotorDaSessao.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::test;

namespace {

// The engine's number of the attachment `con` is.
qint64 anexacao(db::Connection& con) {
    const PermiteNoTeste doTeste;
    db::Transaction tx(con);
    const qint64 id = tx.scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toInt64();
    tx.commit();
    return id;
}

// The users' attachments the database has at this moment.
int anexacoesAbertas(db::Connection& con) {
    const PermiteNoTeste doTeste;
    db::Transaction tx(con);
    const int n =
        tx.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0")).toInt();
    tx.commit();
    return n;
}

} // namespace

TEST(AnexacaoUnica, TheStartUpWorksOnTheSessionsOneAttachmentOfEachDatabase) {
    DemoUi demo(2024);
    HostThread host;
    TDM& dm = demo.dm();
    // The data module has attached both databases, once.
    ASSERT_TRUE(dm.Conexao.isOpen());
    ASSERT_TRUE(dm.ConexaoPCASP.isOpen());
    const qint64 principal = anexacao(dm.Conexao);
    const qint64 pcasp = anexacao(dm.ConexaoPCASP);
    EXPECT_EQ(anexacoesAbertas(dm.Conexao), 1);
    EXPECT_EQ(anexacoesAbertas(dm.ConexaoPCASP), 1);
    // The engine comes at its first use, on the same attachment.
    pcasp::MotorDaSessao motor(dm);
    EXPECT_FALSE(motor.criado());

    ASSERT_TRUE(doTeste([&] { return VERIFICA_VERSAO(dm, true); }));
    {
        DemoPrincipal p(demo, host.name());
        p.mostra();
        EXPECT_EQ(p.encerrar->count(), 0);
        // The engine as a run takes it (on its own thread in the program).
        const PermiteNoTeste doTeste;
        ASSERT_TRUE(motor.motor());
        EXPECT_FALSE(motor.motor()->GetUFPlano().isEmpty());
    }
    EXPECT_EQ(anexacao(dm.Conexao), principal);
    EXPECT_EQ(anexacao(dm.ConexaoPCASP), pcasp);
    EXPECT_EQ(anexacoesAbertas(dm.Conexao), 1);
    EXPECT_EQ(anexacoesAbertas(dm.ConexaoPCASP), 1);
}
