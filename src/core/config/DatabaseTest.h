// The trial connection that tells whether a database file can be opened, and
// the logged-in user's web-publishing permission from the family's user
// table SENHA.
//
//   if (!voxa::TESTA_BANCO("VOXA2024.FDB", "B", {opcoes.usuario, opcoes.senha})) ...
//   if (voxa::TRANSP_WEB_PERMITIDO(dm.Conexao)) ...
#pragma once

#include "core/db/Firebird.h"

#include <QString>

#include <optional>

namespace voxa {

// The login of the family's databases (the main connection's). The embedded
// engine takes any password; a server needs the real one.
struct DatabaseLogin {
    QString user = QStringLiteral("TSBFWSI3");
    QString password;
};

// True when `file` in the folder of `code` opens. The first "D" of the code
// (upper case only) becomes "B", so the file is tested where the database
// server sees it: "D" -> "B", "TD" -> "TB", "DA" -> "BA". A path without a
// host opens through the embedded engine, "host:path" through the server.
// Any failure to connect gives false, with no message; an error of the path
// code itself (a folder that cannot be created) is raised.
bool TESTA_BANCO(const QString& file, const QString& code, const DatabaseLogin& login = {});

// The same test, saying where and why it failed.
struct TesteBanco {
    bool ok = false;
    QString caminho; // the path tried
    // Why it did not open, in Portuguese ("arquivo não existe", "não é um
    // banco de dados", "em uso por outro programa", "servidor não
    // responde" ...); the server's own text when none of these fits.
    QString causa;
    // "caminho (causa)" for a message.
    QString descricao() const;
};
TesteBanco testaBanco(const QString& file, const QString& code, const DatabaseLogin& login = {});

// The same, on `con`, which stays open when it opened: the session's one
// attachment of that database, instead of a trial attachment and a second
// one. `params` gives everything but the database path. On a run's worker
// whose work was cancelled or given up the attach's failure is raised as it
// came (the cancel's db::FbError): it says nothing of the database.
TesteBanco abreBanco(db::Connection& con, const QString& file, const QString& code,
                     db::ConnectionParams params);

// The logged-in user's code: the program's second command-line argument
// (empty when there is none). setCommandLineUserCode replaces it (tests);
// std::nullopt restores the command line.
QString commandLineUserCode();
void setCommandLineUserCode(std::optional<QString> code);

// True when the user of commandLineUserCode() holds the web-publishing
// permission: the 20th character of the user's deciphered SENHA.PERMISSAO is
// "S". No such user, or any database error: false.
bool PERMISSAO_USUARIO(db::Connection& connection);

// True when the settings row allows web publishing of reports
// (CADCLI.TRANSP_WEB = "S") and the user holds the permission. Any database
// error: false.
bool TRANSP_WEB_PERMITIDO(db::Connection& connection);

} // namespace voxa
