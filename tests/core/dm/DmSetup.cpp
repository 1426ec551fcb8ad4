// The test set-up of the central data module (see DmSetup.h).
#include "DmSetup.h"

#include "TestSupport.h"
#include "core/config/IniFile.h"
#include "core/db/Schema.h"

#include <QCryptographicHash>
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
    db::Connection con;
    con.open(parametros(banco));
    con.executeScript(script);
}

// The two databases built from the schema scripts (which takes a while)
// once, and kept in the temporary folder under a name made from the
// scripts' contents, so every test process of the same schema copies them.
QString hashDosScripts()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* pasta : {"voxa", "pcasp"})
        for (const QString& f : db::schemaScripts(schemaDir() + QLatin1Char('/') + QLatin1String(pasta))) {
            QFile arq(f);
            if (arq.open(QIODevice::ReadOnly))
                h.addData(arq.readAll());
        }
    return QString::fromLatin1(h.result().toHex().left(16));
}

struct Modelo {
    QString principal;
    QString pcasp;

    Modelo()
    {
        const QString pasta = QDir::tempPath() + QStringLiteral("/voxa-dm-modelo-") + hashDosScripts();
        principal = pasta + QStringLiteral("/VOXA.FDB");
        pcasp = pasta + QStringLiteral("/TCE_PCASP.FDB");
        if (QFile::exists(principal) && QFile::exists(pcasp))
            return;
        QTemporaryDir novo(QDir::tempPath() + QStringLiteral("/voxa-dm-novo-XXXXXX"));
        novo.setAutoRemove(true);
        for (const char* nome : {"voxa", "pcasp"}) {
            db::ConnectionParams p =
                parametros(nome[0] == 'v' ? novo.path() + QStringLiteral("/VOXA.FDB") : novo.path() + QStringLiteral("/TCE_PCASP.FDB"));
            p.forcedWrites = false;   // scratch databases: fast to build
            db::createDatabaseFromScripts(p, schemaDir() + QLatin1Char('/') + QLatin1String(nome));
        }
        // Another process may have finished first: then its copy is used.
        if (QDir().rename(novo.path(), pasta))
            novo.setAutoRemove(false);
    }
};

const Modelo& modelo()
{
    static Modelo m;
    return m;
}

} // namespace

DmSetup::DmSetup(const QString& ano, bool criarBases)
{
    root_ = dir_.path() + QLatin1Char('/');
    QDir(root_).mkpath(QStringLiteral("ARQ") + ano);
    QDir(root_).mkpath(QStringLiteral("TABDEF"));
    mainDb_ = root_ + QStringLiteral("ARQ") + ano + QStringLiteral("/VOXA") + ano + QStringLiteral(".FDB");
    pcaspDb_ = root_ + QStringLiteral("TABDEF/TCE_PCASP.FDB");
    escreverIni(ano);
    if (!criarBases)
        return;

    QFile::copy(modelo().principal, mainDb_);
    QFile::copy(modelo().pcasp, pcaspDb_);
    QFile::setPermissions(mainDb_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(pcaspDb_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
