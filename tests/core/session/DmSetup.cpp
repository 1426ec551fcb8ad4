// The test set-up of the central data module (see DmSetup.h).
#include "DmSetup.h"

#include "FileTemplate.h"
#include "TestSupport.h"
#include "core/config/IniFile.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>

namespace voxa::test {

namespace {

// The family's login: the databases are created by it, so it owns them (the
// embedded engine checks SQL privileges of the user who connects).
db::ConnectionParams parametros(const QString& banco)
{
    db::ConnectionParams p;
    p.database = banco;
    p.user = QStringLiteral("TSBFWSI3");
    p.password = QString();
    return p;
}

void rodar(const QString& banco, const QString& script)
{
    // The connection lives for one call, so a test's script does not leave a connection object
    // behind while the data module works on the same file.
    db::Connection con;
    con.open(parametros(banco));
    con.executeScript(script);
}

// The two databases built from the schema scripts once per test executable;
// every set-up copies them.
const FileTemplate kBases(QStringLiteral("dm-bases"), [](const QString& pasta) {
    for (const char* nome : {"voxa", "pcasp"}) {
        // The first letter picks the file name: "voxa" gives VOXA.FDB, and any other name gives
        // TCE_PCASP.FDB. A third schema would need a case of its own.
        const QString arquivo = nome[0] == 'v' ? QStringLiteral("/VOXA.FDB") : QStringLiteral("/TCE_PCASP.FDB");
        db::ConnectionParams p = parametros(pasta + arquivo);
        p.forcedWrites = false;   // scratch databases: fast to build
        db::createDatabaseFromScripts(p, schemaDir() + QLatin1Char('/') + QLatin1String(nome));
    }
});

} // namespace

DmSetup::DmSetup(const QString& ano, bool criarBases)
{
    root_ = dir_.path() + QLatin1Char('/');
    // The folders must exist before the copies below, since QFile::copy does not create them. For
    // 2024 the main database becomes ARQ2024/VOXA2024.FDB.
    QDir(root_).mkpath(QStringLiteral("ARQ") + ano);
    QDir(root_).mkpath(QStringLiteral("TABDEF"));
    mainDb_ = root_ + QStringLiteral("ARQ") + ano + QStringLiteral("/VOXA") + ano + QStringLiteral(".FDB");
    pcaspDb_ = root_ + QStringLiteral("TABDEF/TCE_PCASP.FDB");
    // Written before the early return, so a set-up without databases still has its settings file
    // and its folders.
    escreverIni(ano);
    if (!criarBases)
        return;

    const QString modelo = kBases.folder();
    QFile::copy(modelo + QStringLiteral("/VOXA.FDB"), mainDb_);
    QFile::copy(modelo + QStringLiteral("/TCE_PCASP.FDB"), pcaspDb_);
    // QFile::copy carries over the permissions of its source. The owner's write right is set here
    // because the scripts and the module write to the copies.
    QFile::setPermissions(mainDb_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(pcaspDb_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Entities 1, 2 and 4 share the code 6291 and entity 3 has 6292; tests that select by code
    // count on this split. Entity 4 alone has GERA_AUDESP 'N'.
    principal(QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, ENDERE, MEXER, EST, EMPRESA, PCASP) "
        "VALUES ('12.345.678/0001-90', 'PREFEITURA MUNICIPAL DE TESTE', 'RUA UM, 1', '%1', 'SP', 1, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 1, 6291, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (2, 'FUNDO SOCIAL', 4, 6291, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (3, 'CAMARA', 2, 6292, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (4, 'AUTARQUIA', 3, 6291, 'N');")
                  .arg(ano));
}

void DmSetup::escreverIni(const QString& ano) const
{
    // Writing another year changes the settings file only: baseAno() and principal() keep using
    // the database of the year given to the constructor.
    IniFile ini(root_ + QStringLiteral("VOXA.INI"));
    ini.writeString(QStringLiteral("VOXA"), QStringLiteral("Ano"), ano);
    ini.writeString(QStringLiteral("VOXA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.writeString(QStringLiteral("VOXA"), QStringLiteral("Caminho_Base_Dados"), root_);
    ini.writeString(QStringLiteral("VOXA"), QStringLiteral("Caminho_Base_Dados_TABDEF"), root_);
    ini.save();
}

void DmSetup::principal(const QString& script) const
{
    rodar(mainDb_, script);
}

void DmSetup::pcasp(const QString& script) const
{
    rodar(pcaspDb_, script);
}

} // namespace voxa::test
