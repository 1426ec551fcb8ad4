// Report PDFs stored in TAB_TRANSP_WEB: insert, update of the same report,
// and a missing file reported instead of answered as success.
#include "core/base/Dialogs.h"
#include "core/writer/RelatorioWeb.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace voxa;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

struct Row {
    int codigo;
    QString entidade, periodo, item, titulo;
    QByteArray pdf;
};

// Opens its own transaction for the read, so what it returns is what the save left visible to a
// later transaction. Ordering by CODIGO makes got[0] the row with the lowest code. The second to
// fourth columns turn NULL into the text "<null>", which lets a test tell NULL from an empty
// string.
std::vector<Row> rows(db::Connection& con)
{
    db::Transaction tx(con);
    db::Statement st(tx, QStringLiteral("SELECT CODIGO, ENTIDADE, PERIODO, ITEM, RELATORIO, PDF FROM TAB_TRANSP_WEB "
                                        "ORDER BY CODIGO"));
    std::vector<Row> out;
    for (auto rs = st.query(); rs.next();)
        out.push_back({rs.toInt(0), rs.isNull(1) ? QStringLiteral("<null>") : rs.toString(1),
                       rs.isNull(2) ? QStringLiteral("<null>") : rs.toString(2),
                       rs.isNull(3) ? QStringLiteral("<null>") : rs.toString(3), rs.toString(4),
                       rs.value(5).toBytes()});
    return out;
}

} // namespace

TEST(RelatorioWeb, InsertsThenUpdatesTheSameReport)
{
    auto base = test::TestDatabase::fromSchema(QStringLiteral("voxa"));
    QTemporaryDir dir;
    RelatorioWeb r{QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("PRESTACAO"), QStringLiteral("RREO"),
                   QStringLiteral("AN1"), QStringLiteral("Anexo d'Água"), QStringLiteral("1º Bimestre"), QString()};
    ScriptedDialogs dialogs;

    ASSERT_TRUE(GRAVA_RELATORIO_WEB(base.connection(), r, writeFile(dir, QStringLiteral("a.pdf"), "%PDF-1 a")));
    auto got = rows(base.connection());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_GT(got[0].codigo, 0);
    EXPECT_EQ(got[0].entidade, QStringLiteral("1"));
    EXPECT_EQ(got[0].periodo, QStringLiteral("1º Bimestre"));
    // r.item was left as a null QString, and the column must then hold NULL instead of an empty
    // text.
    EXPECT_EQ(got[0].item, QStringLiteral("<null>"));
    EXPECT_EQ(got[0].titulo, QStringLiteral("Anexo d'Água"));
    EXPECT_EQ(got[0].pdf, QByteArray("%PDF-1 a"));

    // Item changes along with the PDF, yet the row count stays at 1: item is a value to update and
    // not part of what identifies a report.
    r.item = QStringLiteral("Item 1");
    ASSERT_TRUE(GRAVA_RELATORIO_WEB(base.connection(), r, writeFile(dir, QStringLiteral("b.pdf"), "%PDF-1 b")));
    got = rows(base.connection());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].pdf, QByteArray("%PDF-1 b"));
    EXPECT_EQ(got[0].item, QStringLiteral("Item 1"));

    r.periodo = QStringLiteral("2º Bimestre"); // another period: a row of its own
    ASSERT_TRUE(GRAVA_RELATORIO_WEB(base.connection(), r, writeFile(dir, QStringLiteral("c.pdf"), "%PDF-1 c")));
    EXPECT_EQ(rows(base.connection()).size(), 2u);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(RelatorioWeb, MissingFileIsAnErrorNotASuccess)
{
    auto base = test::TestDatabase::fromSchema(QStringLiteral("voxa"));
    ScriptedDialogs dialogs;
    RelatorioWeb r{QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("PRESTACAO"), QStringLiteral("RGF"),
                   QStringLiteral("X"), QStringLiteral("T"), QString(), QString()};
    // The save must return false, show one plain dialog carrying the path, and leave the table
    // empty.
    EXPECT_FALSE(GRAVA_RELATORIO_WEB(base.connection(), r, QStringLiteral("/nao/existe.pdf")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("O seguinte erro ocorreu:Arquivo PDF não encontrado: /nao/existe.pdf"));
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Plain);
    EXPECT_TRUE(rows(base.connection()).empty());
}
