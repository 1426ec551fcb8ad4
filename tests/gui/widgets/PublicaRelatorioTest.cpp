// A report published without a PDF of its own: printed to the temporary
// folder, stored in TAB_TRANSP_WEB, and the temporary PDF removed.
#include "core/base/Dialogs.h"
#include "core/writer/Sistema.h"
#include "gui/widgets/PublicaRelatorio.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

using namespace voxa;

TEST(PublicaRelatorio, PrintsStoresAndRemovesTheTemporaryPdf)
{
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto base = test::TestDatabase::fromSchema(QStringLiteral("voxa"));
    ScriptedDialogs dialogs;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Anexo"));
    const RelatorioWeb r{QStringLiteral("2024"), QStringLiteral("2"), QStringLiteral("PRESTACAO"),
                         QStringLiteral("RREO"), QStringLiteral("TESTEPUB"), QStringLiteral("Anexo"), QString(),
                         QString()};
    ASSERT_TRUE(GRAVA_RELATORIO_WEB(base.connection(), r, QString(), [&doc](QPrinter& p) { doc.print(&p); }));
    EXPECT_FALSE(QFileInfo::exists(PASTA_TEMP() + QStringLiteral("TESTEPUB.PDF")));
    db::Transaction tx(base.connection());
    const QByteArray pdf = tx.scalar(QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = ?"),
                                     {db::Value(QStringLiteral("TESTEPUB"))})
                               .toBytes();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.shown().empty());
}
