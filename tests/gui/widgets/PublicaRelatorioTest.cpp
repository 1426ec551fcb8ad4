// A report published without a PDF of its own: printed to a folder of its
// own under the temporary folder, stored in TAB_TRANSP_WEB, and the
// temporary PDF removed. A file another publication of the same code left
// (or is writing) in the temporary folder is neither stored nor touched.
#include "core/base/Dialogs.h"
#include "core/writer/Sistema.h"
#include "gui/widgets/PublicaRelatorio.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>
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
    const QString deOutra = PASTA_TEMP() + QStringLiteral("TESTEPUB.PDF");
    {
        QFile f(deOutra);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("de outra publicacao");
    }
    const auto semOutra = qScopeGuard([&deOutra] { QFile::remove(deOutra); });
    QString impresso;
    ASSERT_TRUE(GRAVA_RELATORIO_WEB(base.connection(), r, QString(), [&doc, &impresso](QPrinter& p) {
        impresso = p.outputFileName();
        doc.print(&p);
    }));
    EXPECT_NE(impresso, deOutra);
    EXPECT_TRUE(impresso.endsWith(QStringLiteral("/TESTEPUB.PDF"))) << qPrintable(impresso);
    EXPECT_FALSE(QFileInfo::exists(impresso));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(impresso).path()));
    QFile outra(deOutra);
    ASSERT_TRUE(outra.open(QIODevice::ReadOnly));
    EXPECT_EQ(outra.readAll(), QByteArray("de outra publicacao"));
    db::Transaction tx(base.connection());
    const QByteArray pdf = tx.scalar(QStringLiteral("SELECT PDF FROM TAB_TRANSP_WEB WHERE CODIGOREL = ?"),
                                     {db::Value(QStringLiteral("TESTEPUB"))})
                               .toBytes();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.shown().empty());
}
