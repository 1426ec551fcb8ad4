// Where things are on disk: the folder of an INI file, environment variables,
// and the path codes that turn a short code ("B", "D", "TD", "DA2" ...) into a
// folder or database path built from VOXA.INI.
//
//   const QString folder = voxa::CAMINHO_POR_CODIGO(QStringLiteral("D"));   // ".../ARQ2024/"
//   const QString db = voxa::CAMINHO_POR_CODIGO(QStringLiteral("B")) + "VOXA2024.FDB";
//
// Paths as the workstation sees them come back in this platform's form (see
// toLocalPath); paths as the database server sees them ("host:path" and the
// server-side folders of codes such as BK) keep the server's own form.
#pragma once

#include <QString>

namespace voxa {

// The executable's folder, ending with '/'. Defaults to
// QCoreApplication::applicationDirPath(); setApplicationFolder (tests, tools)
// replaces it, an empty text restores the default.
QString applicationFolder();
void setApplicationFolder(const QString& folder);

// The per-user folder for INI files in terminal-services mode, ending with
// '/': QStandardPaths::AppDataLocation; empty when the platform has none.
// setUserDataFolder replaces it (tests), an empty text restores the default.
QString userDataFolder();
void setUserDataFolder(const QString& folder);

// Turns a path written for Windows (as VOXA.INI and AUDESP.INI hold them)
// into one this platform's file system and embedded database engine take:
//   - every backslash becomes '/';
//   - a drive letter is dropped, so the folder hangs from the root:
//     "C:\VOXA_8\Dados\" -> "/VOXA_8/Dados/" (mount or link the data there);
//   - a share "\\servidor\dados\VOXA_8\" -> "/servidor/dados/VOXA_8/" (mount
//     the share at /servidor/dados);
//   - runs of separators become one ('/' doubled by joining parts).
// A path already in this platform's form comes back unchanged, relative
// paths stay relative. Not for "host:path" database paths of a server.
QString toLocalPath(const QString& path);

// The existing file under `pasta` whose relative path matches `relativo`
// part by part without regard to case (files written on Windows keep their
// names' case loosely); "" when there is none.
QString localizaSemCaixa(const QString& pasta, const QString& relativo);

// The value of an environment variable; empty when it is not set.
QString LE_VARIAVEL_AMBIENTE(const QString& name);

// The folder (ending with '/') in which the INI file `iniName` lives: the
// executable's folder, or, when the executable folder's VOXA.INI says
// TERMINAL_SERVICES=S, the per-user folder. In that mode the file is first
// copied there from the executable's folder (never over an existing copy)
// when the copy is missing or `forceCopy` is set; if the per-user copy still
// does not exist (no such folder, read-only profile), the executable's folder.
QString RETORNA_PASTA_INI(const QString& iniName, bool forceCopy = false);

// The path for a path code, built from VOXA.INI (reread on every call).
// Codes are compared in upper case (letters a to z); DA, DS, BA and BS may
// carry a distance in years ("DA2"), B2A, B3A and B4A match on their first
// three letters. An unknown code in server mode gives an empty text.
// Throws AppError("Não é possível criar o diretório: " + folder) when a
// folder the code needs cannot be created, and ConversionError when a year
// or a distance is not a number.
QString CAMINHO_POR_CODIGO(const QString& code);

} // namespace voxa
