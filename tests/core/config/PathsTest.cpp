// Path codes in server and local mode, folder creation and its failures, the
// INI folder in terminal-services mode, and the Windows-to-local path rule.
#include "core/config/AppError.h"
#include "core/config/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace voxa;

namespace {

// VOXA.INI bodies. {W} is the test folder written as a Windows drive path
// ("Z:\tmp\..."), {T} the same folder in this platform's form.
const char* const kServer = "Ano=2024\nServidor=srv\nServidorFOTOS=fotosrv\n"
                            "Caminho_Base_Dados=C:\\VOXA_8\\Dados\\\nCaminho_Base_Fotos=C:\\VOXA_8\\\n"
                            "Diretorio_Servidor={W}\\VOXA_8\\Dados\\\n";
// The tables and the photos each have a host, a base path and a client folder of their own here.
// The photo path already names a database file and ends in a blank: BF must give it back trimmed,
// with no FOTOS folder added. The TABDEF path lacks its last separator, so D:\Tab must still
// become D:\Tab\TABDEF\.
const char* const kServerOwnFolders = "Ano=2024\nServidor=srv\nServidorFOTOS=fotosrv\nServidorTABDEF=tabsrv\n"
                                      "Caminho_Base_Dados=C:\\VOXA_8\\Dados\\\n"
                                      "Caminho_Base_Fotos=C:\\Fotos\\fotos.fdb \n"
                                      "Caminho_Base_Dados_TABDEF=D:\\Tab\n"
                                      "Diretorio_Servidor={W}\\VOXA_8\\Dados\\\n"
                                      "Diretorio_Servidor_TABDEF={W}\\Outro\\\n"
                                      "Diretorio_Servidor_FOTOS={W}\\Fotos\\\n";
// The server's own paths use '/', while the client still reaches the data through a Windows path.
// A code that returns a server path and also makes a folder, such as BKAB, therefore needs both
// forms at once.
const char* const kLinuxServer = "Ano=2024\nServidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/VOXA_8/\n"
                                 "Diretorio_Servidor={W}\\VOXA_8\\Dados\\\n";
// The base path is the same as for the LINUX body, so the separator put after ARQ2024 is the only
// difference the B case can show.
const char* const kLowerLinux = "Ano=2024\nServidor=srv\nSO_Servidor=linux\nCaminho_Base_Dados=/dados/VOXA_8/\n";
// Without a Servidor key the codes run in local mode and return local paths with no host in front.
// The lower-case voxa_8 is deliberate: the root is found whatever its case, yet comes back as
// VOXA_8 in codes such as EXE and TD.
const char* const kLocal = "Ano=2024\nCaminho_Base_Dados={W}\\Sistemas\\voxa_8\\dados\\\n";
const char* const kLocalLinux = "Ano=2024\nSO_Servidor=LINUX\nCaminho_Base_Dados={T}/srv/VOXA_8/\n";

// Gives each test a temporary tree and points the application and user data folders into it. Both
// are set through free functions, so they outlive the fixture object and have to be set and
// cleared around every test.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path();
        // The exe folder is made here because writeIni cannot create folders. The profile folder
        // is only named, not made: the terminal-services tests depend on the code under test to
        // create it, or to fail at it.
        QDir(root_).mkpath(QStringLiteral("exe"));
        setApplicationFolder(root_ + QStringLiteral("/exe"));
        setUserDataFolder(root_ + QStringLiteral("/perfil/Brenvalt/VOXA_8"));
    }
    void TearDown() override
    {
        // dir_ deletes its tree when the fixture is destroyed, so the paths are cleared first and
        // no later test is left pointing at a removed folder.
        setApplicationFolder({});
        setUserDataFolder({});
    }

    // Fills in the placeholders from the current value of root_. With root_ at /tmp/x, {W}\Dados
    // becomes Z:\tmp\x\Dados and {T}/Dados becomes /tmp/x/Dados, which is what the first must turn
    // into once made local. A test that changes root_ must do so before it calls this.
    QString expand(const char* text) const
    {
        QString s = QString::fromUtf8(text);
        QString windows = root_;
        windows.replace(u'/', u'\\');
        s.replace(QStringLiteral("{W}"), QStringLiteral("Z:") + windows);
        s.replace(QStringLiteral("{T}"), root_);
        return s;
    }

    // Replaces any VOXA.INI already in the folder, since opening with WriteOnly truncates it. The
    // folder must exist and its path must end in a separator, because the file name is appended as
    // it is. The file is closed on return, so the next call under test reads it whole.
    void writeIni(const QString& folder, const QString& body) const
    {
        QFile f(folder + QStringLiteral("VOXA.INI"));
        // A failed assertion leaves this helper only; the calling test goes on and then fails on
        // its own checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[VOXA]\r\n" + body.toLatin1());
    }

    QTemporaryDir dir_;
    // Kept apart from dir_ because the table tests move it to a new folder for each case.
    QString root_;
};

// One call of CAMINHO_POR_CODIGO. All the texts but the code pass through expand, so they may hold
// placeholders.
struct CodeCase {
    const char* ini;      // VOXA.INI body; nullptr: no VOXA.INI at all
    const char* code;
    const char* expected;
    // Needed for codes that make just the last folder level, such as TPD and RTM, which fail when
    // the parent is absent.
    const char* before;   // folder made before the call, or nullptr
    // A nullptr means that the disk is not checked, not that the call makes no folder.
    const char* made;     // folder that must exist after the call, or nullptr
};

// A and S after D or B move the year back or forward, by one unless a number is given. From 2024,
// DA gives ARQ2023, DS2 gives ARQ2026 and bs4 gives ARQ2028. The number may also stand before the
// letter, as in B3A for ARQ2021, and B4AX shows that text after that form is ignored. An unknown
// code gives an empty text in server mode but the TABDEF folder in local mode.
const CodeCase kCodeCases[] = {
    // Server mode, Windows server.
    {kServer, "D", "{T}/VOXA_8/Dados/ARQ2024/", nullptr, nullptr},
    {kServer, "d", "{T}/VOXA_8/Dados/ARQ2024/", nullptr, nullptr},
    {kServer, "DF", "{T}/VOXA_8/Dados/FOTOS/", nullptr, nullptr},
    {kServer, "B", "srv:C:\\VOXA_8\\Dados\\ARQ2024\\", nullptr, nullptr},
    {kServer, "BF", "fotosrv:C:\\VOXA_8\\FOTOS\\VOXAFOTOS.FDB", nullptr, nullptr},
    {kServer, "DA", "{T}/VOXA_8/Dados/ARQ2023/", nullptr, nullptr},
    {kServer, "DA2", "{T}/VOXA_8/Dados/ARQ2022/", nullptr, nullptr},
    {kServer, "da", "{T}/VOXA_8/Dados/ARQ2023/", nullptr, nullptr},
    {kServer, "da3", "{T}/VOXA_8/Dados/ARQ2021/", nullptr, nullptr},
    {kServer, "DS2", "{T}/VOXA_8/Dados/ARQ2026/", nullptr, nullptr},
    {kServer, "BA", "srv:C:\\VOXA_8\\Dados\\ARQ2023\\", nullptr, nullptr},
    {kServer, "bs4", "srv:C:\\VOXA_8\\Dados\\ARQ2028\\", nullptr, nullptr},
    {kServer, "B3A", "srv:C:\\VOXA_8\\Dados\\ARQ2021\\", nullptr, nullptr},
    {kServer, "B4AX", "srv:C:\\VOXA_8\\Dados\\ARQ2020\\", nullptr, nullptr},
    {kServer, "TD", "{T}/VOXA_8/TABDEF/", nullptr, "{T}/VOXA_8/TABDEF"},
    {kServer, "TB", "srv:C:\\VOXA_8\\TABDEF\\", nullptr, nullptr},
    {kServer, "BK", "C:\\VOXA_8\\Dados\\ARQ2024\\", nullptr, nullptr},
    {kServer, "BKF", "C:\\VOXA_8\\FOTOS\\VOXAFOTOS.FDB", nullptr, nullptr},
    {kServer, "BKA", "C:\\VOXA_8\\Dados\\ARQ2023\\", nullptr, nullptr},
    {kServer, "BKT", "C:\\VOXA_8\\Dados\\ARQ2024\\TEMP\\", nullptr, nullptr},
    {kServer, "BKAD", "{T}/VOXA_8/Dados/ARQ2024/BCK/", nullptr, "{T}/VOXA_8/Dados/ARQ2024/BCK"},
    {kServer, "BKAB", "C:\\VOXA_8\\Dados\\ARQ2024\\BCK\\", nullptr, "{T}/VOXA_8/Dados/ARQ2024/BCK"},
    {kServer, "AP", "{T}/VOXA_8/Dados/", nullptr, nullptr},
    {kServer, "TPD", "{T}/VOXA_8/Dados/ARQ2024/TEMP/", "{T}/VOXA_8/Dados/ARQ2024", "{T}/VOXA_8/Dados/ARQ2024/TEMP"},
    {kServer, "TPB", "C:\\VOXA_8\\Dados\\ARQ2024\\TEMP\\", "{T}/VOXA_8/Dados/ARQ2024",
     "{T}/VOXA_8/Dados/ARQ2024/TEMP"},
    {kServer, "DE", "{T}/VOXA_8/Dados/ARQ2024/EXPORTA/", nullptr, "{T}/VOXA_8/Dados/ARQ2024/EXPORTA"},
    {kServer, "DI", "{T}/VOXA_8/Dados/ARQ2024/IMPORTA/", nullptr, "{T}/VOXA_8/Dados/ARQ2024/IMPORTA"},
    {kServer, "RTM", "{T}/VOXA_8/Dados/RTM/", "{T}/VOXA_8/Dados", "{T}/VOXA_8/Dados/RTM"},
    {kServer, "EXE", "{T}/VOXA_8/", nullptr, nullptr},
    {kServer, "XYZ", "", nullptr, nullptr},
    {kServerOwnFolders, "TB", "tabsrv:D:\\Tab\\TABDEF\\", nullptr, nullptr},
    {kServerOwnFolders, "TD", "{T}/Outro/TABDEF/", nullptr, "{T}/Outro/TABDEF"},
    {kServerOwnFolders, "BF", "fotosrv:C:\\Fotos\\fotos.fdb", nullptr, nullptr},
    {kServerOwnFolders, "DF", "{T}/Fotos/FOTOS/", nullptr, nullptr},
    // Linux server: its own separator on the server side, the BKAB and TPB
    // folders included.
    {kLinuxServer, "B", "srv:/dados/VOXA_8/ARQ2024/", nullptr, nullptr},
    {kLinuxServer, "TB", "srv:/dados/VOXA_8/TABDEF/", nullptr, nullptr},
    {kLinuxServer, "BKAB", "/dados/VOXA_8/ARQ2024/BCK/", nullptr, "{T}/VOXA_8/Dados/ARQ2024/BCK"},
    {kLinuxServer, "TPB", "/dados/VOXA_8/ARQ2024/TEMP/", "{T}/VOXA_8/Dados/ARQ2024", nullptr},
    {kLowerLinux, "B", "srv:/dados/VOXA_8/ARQ2024\\", nullptr, nullptr}, // only "LINUX" selects '/'
    // Local mode: the base root is cut right after VOXA_8.
    {kLocal, "B", "{T}/Sistemas/voxa_8/dados/ARQ2024/", nullptr, nullptr},
    {kLocal, "D", "{T}/Sistemas/voxa_8/dados/ARQ2024/", nullptr, nullptr},
    {kLocal, "BK", "{T}/Sistemas/voxa_8/dados/ARQ2024/", nullptr, nullptr},
    {kLocal, "DA2", "{T}/Sistemas/voxa_8/dados/ARQ2022/", nullptr, nullptr},
    {kLocal, "ba", "{T}/Sistemas/voxa_8/dados/ARQ2023/", nullptr, nullptr},
    {kLocal, "B2A", "{T}/Sistemas/voxa_8/dados/ARQ2022/", nullptr, nullptr},
    {kLocal, "AP", "{T}/Sistemas/voxa_8/dados/", nullptr, nullptr},
    {kLocal, "BKAD", "{T}/Sistemas/voxa_8/dados/ARQ2024/BCK/", nullptr, "{T}/Sistemas/voxa_8/dados/ARQ2024/BCK"},
    {kLocal, "BKAB", "{T}/Sistemas/voxa_8/dados/ARQ2024/BCK/", nullptr, "{T}/Sistemas/voxa_8/dados/ARQ2024/BCK"},
    {kLocal, "TPB", "{T}/Sistemas/voxa_8/dados/ARQ2024/TEMP/", "{T}/Sistemas/voxa_8/dados/ARQ2024",
     "{T}/Sistemas/voxa_8/dados/ARQ2024/TEMP"},
    {kLocal, "TPD", "{T}/Sistemas/voxa_8/dados/ARQ2024/TEMP/", "{T}/Sistemas/voxa_8/dados/ARQ2024", nullptr},
    {kLocal, "DE", "{T}/Sistemas/voxa_8/dados/ARQ2024/EXPORTA/", nullptr, "{T}/Sistemas/voxa_8/dados/ARQ2024/EXPORTA"},
    {kLocal, "DI", "{T}/Sistemas/voxa_8/dados/ARQ2024/IMPORTA/", nullptr, "{T}/Sistemas/voxa_8/dados/ARQ2024/IMPORTA"},
    {kLocal, "RTM", "{T}/Sistemas/voxa_8/dados/RTM/", "{T}/Sistemas/voxa_8/dados", "{T}/Sistemas/voxa_8/dados/RTM"},
    {kLocal, "EXE", "{T}/Sistemas/VOXA_8/", nullptr, nullptr},
    {kLocal, "TD", "{T}/Sistemas/VOXA_8/TABDEF/", nullptr, nullptr},
    {kLocal, "TB", "{T}/Sistemas/VOXA_8/TABDEF/", nullptr, nullptr},
    {kLocal, "DS", "{T}/Sistemas/VOXA_8/TABDEF/", nullptr, nullptr},
    {kLocal, "BF", "{T}/Sistemas/VOXA_8/TABDEF/", nullptr, nullptr},
    {kLocal, "QQ", "{T}/Sistemas/VOXA_8/TABDEF/", nullptr, nullptr},
    {kLocalLinux, "B", "{T}/srv/VOXA_8/ARQ2024/", nullptr, nullptr},
    {kLocalLinux, "TD", "{T}/srv/VOXA_8/TABDEF/", nullptr, nullptr},
    // No VOXA.INI: the fixed parts only.
    {nullptr, "B", "ARQ/", nullptr, nullptr},
};

} // namespace

TEST_F(PathsTest, CodesInServerAndLocalMode)
{
    for (const CodeCase& c : kCodeCases) {
        SCOPED_TRACE(std::string(c.ini ? c.ini : "(no VOXA.INI)") + " code " + c.code);
        QTemporaryDir caseDir; // a fresh data folder for every case
        // root_ has to change before the INI is written and the texts are expanded, as both use
        // it. Here the INI lies directly in the application folder, with no exe level between.
        root_ = caseDir.path();
        setApplicationFolder(root_);
        if (c.ini)
            writeIni(root_ + u'/', expand(c.ini));
        if (c.before) {
            ASSERT_TRUE(QDir().mkpath(expand(c.before)));
        }
        EXPECT_EQ(CAMINHO_POR_CODIGO(QString::fromUtf8(c.code)), expand(c.expected));
        // The returned text alone would not show that the folder was made, so the disk is checked
        // too. For BKAB on a server the two differ: the text is the server's path, the folder is
        // the one the client reaches.
        if (c.made) {
            EXPECT_TRUE(QFileInfo(expand(c.made)).isDir()) << c.made;
        }
    }
}

TEST_F(PathsTest, FolderAndNumberFailures)
{
    struct FailCase {
        const char* ini;
        const char* code;
        const char* blockingFile; // a plain file where a folder would go
        const char* message;
        // Tells which exception type must arrive: ConversionError for a bad number, another
        // AppError for a folder that cannot be made.
        bool conversion;
    };
    // In DAX the X stands where the number of years is read, so the message quotes it. With no
    // VOXA.INI there is no year to subtract from, and the quoted text is empty.
    const FailCase cases[] = {
        // TEMP is created at its last level only: the year folder must exist.
        {kServer, "TPD", nullptr, "Não é possível criar o diretório: {T}/VOXA_8/Dados/ARQ2024/TEMP/", false},
        {kServer, "TPB", nullptr, "Não é possível criar o diretório: {T}/VOXA_8/Dados/ARQ2024/TEMP/", false},
        {kServer, "DE", "{T}/VOXA_8/Dados/ARQ2024",
         "Não é possível criar o diretório: {T}/VOXA_8/Dados/ARQ2024/EXPORTA/", false},
        {kServer, "TD", "{T}/VOXA_8", "Não é possível criar o diretório: {T}/VOXA_8/TABDEF/", false},
        {kLocal, "RTM", nullptr, "Não é possível criar o diretório: {T}/Sistemas/voxa_8/dados/RTM/", false},
        {kLocal, "BKAD", "{T}/Sistemas", "Não é possível criar o diretório: {T}/Sistemas/voxa_8/dados/ARQ2024/BCK/",
         false},
        {kServer, "DAX", nullptr, "'X' is not a valid integer value", true},
        {nullptr, "DA", nullptr, "'' is not a valid integer value", true},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(std::string("code ") + c.code);
        QTemporaryDir caseDir;
        root_ = caseDir.path();
        setApplicationFolder(root_);
        if (c.ini)
            writeIni(root_ + u'/', expand(c.ini));
        if (c.blockingFile) {
            const QString file = expand(c.blockingFile);
            // Makes the parents only, so that the last name is free for the plain file. For
            // {T}/VOXA_8/Dados/ARQ2024 the folders end at Dados, and EXPORTA then has a file as
            // its parent.
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        try {
            CAMINHO_POR_CODIGO(QString::fromUtf8(c.code));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            // ConversionError is caught first, so the AppError handler below sees only the other
            // errors and the flag can tell the two apart.
            EXPECT_TRUE(c.conversion);
            EXPECT_EQ(e.message(), expand(c.message));
        } catch (const AppError& e) {
            EXPECT_FALSE(c.conversion);
            EXPECT_EQ(e.message(), expand(c.message));
        }
    }
}

TEST_F(PathsTest, TerminalServicesCopiesTheIniToTheUserFolder)
{
    const QString exe = root_ + QStringLiteral("/exe/");
    const QString user = root_ + QStringLiteral("/perfil/Brenvalt/VOXA_8/");
    writeIni(exe, QStringLiteral("TERMINAL_SERVICES=N\nAno=2024\nCaminho_Base_Dados=/dados/\n"));
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("VOXA.INI")), exe);
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("VOXA.INI")));

    // The blanks around S must not matter, and the second call must see the rewritten file rather
    // than the answer given for N.
    writeIni(exe, QStringLiteral("TERMINAL_SERVICES= S \nAno=2024\nCaminho_Base_Dados=/dados/\n"));
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("VOXA.INI")), user);
    // Fatal, because the next writeIni needs the user folder, and only the call above can have
    // created it.
    ASSERT_TRUE(QFile::exists(user + QStringLiteral("VOXA.INI")));

    // The user's copy is the one the path codes read, and it is never
    // overwritten, not even when a copy is forced.
    writeIni(user, QStringLiteral("TERMINAL_SERVICES=S\nAno=2030\nCaminho_Base_Dados=/dados/\n"));
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("VOXA.INI"), true), user);
    // The years tell the copies apart: 2024 is in the executable's folder, 2030 in the user's.
    // ARQ2030 shows both which file was read and that the forced copy left it alone.
    EXPECT_EQ(CAMINHO_POR_CODIGO(QStringLiteral("B")), QStringLiteral("/dados/ARQ2030/"));

    // An INI file the executable's folder does not have stays there.
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("AUDESP.INI")), exe);
}

TEST_F(PathsTest, UnwritableProfileFallsBackToTheExecutableFolder)
{
    const QString exe = root_ + QStringLiteral("/exe/");
    writeIni(exe, QStringLiteral("TERMINAL_SERVICES=S\n"));
    // The profile path runs through a plain file: no folder can be made there,
    // whoever runs the test.
    QFile blocker(root_ + QStringLiteral("/perfil"));
    // Opening for writing creates the file. The name is still free because SetUp never makes the
    // profile folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("VOXA.INI")), exe);
}

TEST(Paths, ToLocalPath)
{
    // The drive letter goes in either case, the double backslash of a network path becomes a
    // single slash, and a doubled separator inside a path collapses to one. Relative and empty
    // paths stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\VOXA_8\\", "/VOXA_8/"},
        {"z:\\Dados\\ARQ2024\\BCK\\", "/Dados/ARQ2024/BCK/"},
        {"\\\\servidor\\dados\\VOXA_8\\", "/servidor/dados/VOXA_8/"},
        {"/srv/voxa/", "/srv/voxa/"},
        {"/srv/voxa/\\TABDEF\\", "/srv/voxa/TABDEF/"},
        {"ARQ\\", "ARQ/"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(toLocalPath(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(Paths, EnvironmentVariable)
{
    // The value comes back with its backslashes, so no local path rule is applied to it. Once the
    // variable is unset the result is empty; this comparison does not tell a null QString from an
    // empty one.
    qputenv("VOXA_TESTE_VARIAVEL", "C:\\Users\\x");
    EXPECT_EQ(LE_VARIAVEL_AMBIENTE(QStringLiteral("VOXA_TESTE_VARIAVEL")), QStringLiteral("C:\\Users\\x"));
    qunsetenv("VOXA_TESTE_VARIAVEL");
    EXPECT_EQ(LE_VARIAVEL_AMBIENTE(QStringLiteral("VOXA_TESTE_VARIAVEL")), QString());
}
