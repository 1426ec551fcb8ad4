// Small documents kept inside the database, table XMLFORFILES: one row per
// document, NOMEARQUIVO (the file name without folder, in upper case, at
// most 100 characters) and ARQUIVO (the bytes). A document that still lies
// on disk under its path is imported first: its bytes are stored, and only
// once that row is committed is the disk file renamed to "_IMPORTADO_" +
// its name in the same folder, so a document is always in one place or the
// other. Every store runs in its own transaction; a failure reaches the
// caller as db::FbError or AppError.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace voxa::db {
class Connection;
}

namespace voxa {

// NOMEARQUIVO of a path: its file name in upper case.
QString nomeXmlForFiles(const QString& arquivo);

// Stores (inserts or replaces) the bytes under that name and commits.
void gravarXmlForFiles(db::Connection& con, const QString& nome, const QByteArray& bytes);
// The stored bytes, or nothing when there is no such row.
std::optional<QByteArray> lerXmlForFiles(db::Connection& con, const QString& nome);
bool existeXmlForFiles(db::Connection& con, const QString& nome);
// Deletes the row; answers whether a row was deleted.
bool apagarXmlForFiles(db::Connection& con, const QString& nome);

// When `arquivo` exists on disk: stores its bytes under its name, commits,
// then renames the file to "_IMPORTADO_" + name (an earlier file of that
// name is replaced). Answers whether a file was imported. Throws AppError
// when the file cannot be read or renamed (the stored row stays; the
// message says so), db::FbError when the row cannot be stored (the file
// stays where it was).
bool importarXmlDoDisco(db::Connection& con, const QString& arquivo);

// Renames a disk file to "_IMPORTADO_" + its name once its content is in the
// database; nothing when the file does not exist. Throws AppError when the
// rename fails.
void marcarImportado(const QString& arquivo);

} // namespace voxa
