// Start-up of the central data module on the demo municipality that the run
// command prepares: the databases, the INI files and the logins must fit.
#include "DemoMunicipality.h"

#include "core/base/Dialogs.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "pcasp/MotorDaSessao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace voxa {
namespace {

TEST(TdmDemo, StartsOnTheDemoMunicipality)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const demo::DemoLayout layout = demo::createDemo({.dir = dir.path(), .year = 2024});

    TDM dm({.pastaIni = layout.root});
    ASSERT_EQ(dm.DataModuleCreate(), TDM::Inicio::Ok) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    DM = &dm;
    EXPECT_TRUE(VERIFICA_VERSAO(true));
    EXPECT_EQ(dm.cliente(QStringLiteral("EST")), QLatin1String("SP"));
    EXPECT_EQ(dm.cliente(QStringLiteral("CGC")), QLatin1String(demo::DemoFacts::kCnpj));
    EXPECT_EQ(SCHEMA_CONTASCORRENTES, QLatin1String("AUDESP_CONTASCORRENTES_2024_A"));
    EXPECT_TRUE(pcasp::MotorDaSessao(dm).motor());
    EXPECT_TRUE(dm.ConexaoTCEFDBConnect());
    EXPECT_TRUE(dialogs.shown().empty()) << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    DM = nullptr;
}

} // namespace
} // namespace voxa
