// TESTA_BANCO on embedded database files, and the web-publishing permission
// looked up in SENHA and CADCLI.
#include "core/config/AppError.h"
#include "core/config/Cipher.h"
#include "core/config/DatabaseTest.h"
#include "core/config/Paths.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <vector>

using namespace voxa;

namespace {

class DatabaseTestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path() + u'/';
        setApplicationFolder(root_);
    }
    void TearDown() override
    {
        setApplicationFolder({});
        setCommandLineUserCode(std::nullopt);
    }

    void writeIni(const QString& body) const
    {
        QFile f(root_ + QStringLiteral("VOXA.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[VOXA]\r\n" + body.toUtf8());
    }

    // A database with the settings tables of the main schema.
    void createSettingsDatabase(db::Connection& con, const QString& path) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        con.create({.database = path});
        con.executeScript(db::readScriptFile(test::schemaDir() + QStringLiteral("/voxa/10-settings.sql")));
    }

    QTemporaryDir dir_;
    QString root_;
};

} // namespace

TEST_F(DatabaseTestTest, TestaBancoOpensOnlyAnExistingFile)
{
    writeIni(QStringLiteral("Ano=2024\nCaminho_Base_Dados=") + root_ + QStringLiteral("VOXA_8/dados/\n"));
    {
        db::Connection con;
        createSettingsDatabase(con, root_ + QStringLiteral("VOXA_8/dados/ARQ2024/VOXA2024.FDB"));
        ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("VOXA_8/TABDEF")));
        db::Connection tabdef;
        tabdef.create({.database = root_ + QStringLiteral("VOXA_8/TABDEF/TCE.FDB")});
    }
    EXPECT_TRUE(TESTA_BANCO(QStringLiteral("VOXA2024.FDB"), QStringLiteral("B")));
    EXPECT_TRUE(TESTA_BANCO(QStringLiteral("VOXA2024.FDB"), QStringLiteral("D"))); // D -> B
    EXPECT_TRUE(TESTA_BANCO(QStringLiteral("TCE.FDB"), QStringLiteral("TD")));      // TD -> TB
    EXPECT_FALSE(TESTA_BANCO(QStringLiteral("VOXA2023.FDB"), QStringLiteral("B")));
    EXPECT_FALSE(TESTA_BANCO(QStringLiteral("VOXA2024.FDB"), QStringLiteral("BA"))); // ARQ2023 has none

    // A file that is not a database fails quietly too.
    QFile junk(root_ + QStringLiteral("VOXA_8/dados/ARQ2024/LIXO.FDB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    EXPECT_FALSE(TESTA_BANCO(QStringLiteral("LIXO.FDB"), QStringLiteral("B")));

    // A folder error of the path code is not swallowed: TPD becomes TPB,
    // which must create ARQ2025/TEMP without its year folder.
    writeIni(QStringLiteral("Ano=2025\nCaminho_Base_Dados=") + root_ + QStringLiteral("VOXA_8/dados/\n"));
    EXPECT_THROW(TESTA_BANCO(QStringLiteral("X.FDB"), QStringLiteral("TPD")), AppError);
}

TEST_F(DatabaseTestTest, TestaBancoWithServerTestsTheServerPath)
{
    // TD is tested as TB, on the server: nothing answers on port 3, and the
    // workstation's TABDEF folder (code TD) is not made.
    writeIni(QStringLiteral("Ano=2024\nServidor=127.0.0.1/3\nCaminho_Base_Dados=/dados/VOXA_8/\n"
                            "Diretorio_Servidor=") +
             root_ + QStringLiteral("VOXA_8/\n"));
    EXPECT_FALSE(TESTA_BANCO(QStringLiteral("TCE.FDB"), QStringLiteral("TD")));
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral("VOXA_8/TABDEF")));
}

TEST_F(DatabaseTestTest, WebPublishingPermission)
{
    db::Connection con;
    createSettingsDatabase(con, root_ + QStringLiteral("VOXA.FDB"));
    const QString key = cipher::kPermissionKey;
    {
        db::Transaction tx(con);
        const std::pair<const char*, QString> users[] = {
            {"000123", QString(19, u'N') + QStringLiteral("SNN")}, // 20th character S
            {"000124", QString(19, u'S') + QStringLiteral("NSS")}, // 20th character N
            {"000125", QStringLiteral("SSSS")},                    // too short
        };
        for (const auto& [code, permissions] : users)
            tx.execute(QStringLiteral("INSERT INTO SENHA (CODIGO, NOME, PERMISSAO) VALUES (?, ?, ?)"),
                       {cipher::encipher(QString::fromUtf8(code), key), QStringLiteral("Usuário"),
                        cipher::encipher(permissions, key)});
        tx.execute(QStringLiteral("INSERT INTO CADCLI (CGC, TRANSP_WEB) VALUES (?, ?)"),
                   {QStringLiteral("12.345.678/0001-90"), QStringLiteral("S")});
        tx.commit();
    }

    struct Case {
        const char* user;
        bool permitted;
    };
    const Case cases[] = {{"000123", true}, {"000124", false}, {"000125", false}, {"999999", false}, {"", false}};
    for (const Case& c : cases) {
        setCommandLineUserCode(QString::fromUtf8(c.user));
        EXPECT_EQ(PERMISSAO_USUARIO(con), c.permitted) << c.user;
        EXPECT_EQ(TRANSP_WEB_PERMITIDO(con), c.permitted) << c.user;
    }

    setCommandLineUserCode(QStringLiteral("000123"));
    {
        db::Transaction tx(con);
        tx.execute(QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = ?"), {QStringLiteral("N")});
        tx.commit();
    }
    EXPECT_TRUE(PERMISSAO_USUARIO(con));
    EXPECT_FALSE(TRANSP_WEB_PERMITIDO(con));

    // A database error (here: the connection is gone) reads as not permitted.
    con.close();
    EXPECT_FALSE(PERMISSAO_USUARIO(con));
    EXPECT_FALSE(TRANSP_WEB_PERMITIDO(con));
}

// Why the start-up could not open the database, as its box says it: in
// Portuguese, never the engine's English ("I/O error during "read"
// operation", "no permission for read-write access"). An empty or cut file,
// a folder in its place, and a database on a read-only disk.
TEST_F(DatabaseTestTest, CausesOfTheStartUpBoxAreInPortuguese)
{
    const QString pasta = root_ + QStringLiteral("VOXA_8/dados/ARQ2024/");
    writeIni(QStringLiteral("Ano=2024\nCaminho_Base_Dados=") + root_ + QStringLiteral("VOXA_8/dados/\n"));
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("PASTA.FDB")));
    {
        QFile vazio(pasta + QStringLiteral("VAZIO.FDB"));
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
        QFile curto(pasta + QStringLiteral("CURTO.FDB"));
        ASSERT_TRUE(curto.open(QIODevice::WriteOnly));
        curto.write(QByteArray(100, '\0'));
    }
    struct Caso {
        QString arquivo;
        QString causa;
    };
    std::vector<Caso> casos = {
        {QStringLiteral("VAZIO.FDB"), QStringLiteral("não é um banco de dados")},
        {QStringLiteral("CURTO.FDB"), QStringLiteral("não é um banco de dados")},
        {QStringLiteral("PASTA.FDB"), QStringLiteral("o destino é uma pasta")},
    };
    // A read-only disk (a file system mounted read-only refuses root too).
    const QString somenteLeitura = pasta + QStringLiteral("RO");
    ASSERT_TRUE(QDir().mkpath(somenteLeitura));
    const QByteArray ro = QFile::encodeName(somenteLeitura);
    const bool montada = ::mount("tmpfs", ro.constData(), "tmpfs", 0, "size=8m") == 0;
    if (montada) {
        {
            db::Connection con;
            con.create({.database = somenteLeitura + QStringLiteral("/VOXA2024.FDB")});
        }
        if (::mount("tmpfs", ro.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0)
            casos.push_back({QStringLiteral("RO/VOXA2024.FDB"), QStringLiteral("sem permissão de escrita")});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const TesteBanco t = testaBanco(c.arquivo, QStringLiteral("B"));
        EXPECT_FALSE(t.ok);
        EXPECT_EQ(t.causa, c.causa);
        EXPECT_EQ(t.descricao(), pasta + c.arquivo + QStringLiteral(" (") + c.causa + QLatin1Char(')'));
    }
    if (montada) ::umount2(ro.constData(), MNT_DETACH);
}
