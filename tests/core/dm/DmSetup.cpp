// The test set-up of the central data module (see DmSetup.h).
#include "DmSetup.h"

#include "TestSupport.h"
#include "core/config/IniFile.h"
#include "core/db/Schema.h"

#include <QDir>

namespace voxa::test {

namespace {

void rodar(const QString& banco, const QString& script)
{
    db::Connection con;
    db::ConnectionParams p;
    p.database = banco;
    con.open(p);
    con.executeScript(script);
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

    db::ConnectionParams p;
    p.database = mainDb_;
    db::createDatabaseFromScripts(p, schemaDir() + QStringLiteral("/voxa"));
    principal(QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, ENDERE, MEXER, EST, EMPRESA, PCASP) "
        "VALUES ('12.345.678/0001-90', 'PREFEITURA MUNICIPAL DE TESTE', 'RUA UM, 1', '%1', 'SP', 1, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 1, 6291, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (2, 'FUNDO SOCIAL', 4, 6291, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (3, 'CAMARA', 2, 6292, 'S');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (4, 'AUTARQUIA', 3, 6291, 'N');")
                  .arg(ano));

    p.database = pcaspDb_;
    db::createDatabaseFromScripts(p, schemaDir() + QStringLiteral("/pcasp"));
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
