// Documents in XMLFORFILES (see XmlForFiles.h).
#include "core/session/XmlForFiles.h"

#include "core/config/AppError.h"
#include "core/config/Paths.h"
#include "core/db/Firebird.h"
#include "core/session/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace voxa {

namespace {

// Moves a document from disk into a table row, and reads, tests or deletes such rows by name. An
// import reads the whole file, commits the row and then renames the file; when it stops between
// the last two steps both copies exist, and the next import stores the bytes again. The row
// functions use `nome` as given, so a caller looking for an imported document passes the result of
// nomeXmlForFiles.
QString caminhoLocal(const QString& arquivo) {
    return toLocalPath(arquivo);
}

} // namespace

QString nomeXmlForFiles(const QString& arquivo) {
    // The cut comes after the upper-casing, which can lengthen a name ("ß" becomes "SS"). The
    // folder is dropped, so files called "nota.xml" in two folders share the row "NOTA.XML".
    return QFileInfo(caminhoLocal(arquivo)).fileName().toUpper().left(100);
}

void gravarXmlForFiles(db::Connection& con, const QString& nome, const QByteArray& bytes) {
    db::Transaction tx(con);
    tx.execute(dm::sql::kGravaXmlForFiles, {nome, db::Value::blob(bytes)});
    tx.commit();
}

std::optional<QByteArray> lerXmlForFiles(db::Connection& con, const QString& nome) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, dm::sql::kLeXmlForFiles);
    st.bind(0, nome);
    auto rs = st.query();
    // Only a missing row gives nullopt; callers test the optional, not the size of the bytes.
    if (!rs.next()) return std::nullopt;
    return rs.value(0).toBytes();
}

bool existeXmlForFiles(db::Connection& con, const QString& nome) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return !tx.scalar(dm::sql::kExisteXmlForFiles, {nome}).isNull();
}

bool apagarXmlForFiles(db::Connection& con, const QString& nome) {
    db::Transaction tx(con);
    const auto n = tx.execute(dm::sql::kApagaXmlForFiles, {nome});
    tx.commit();
    return n > 0;
}

void marcarImportado(const QString& arquivo) {
    const QFileInfo info(caminhoLocal(arquivo));
    // A file already renamed is no longer at this path, so a repeated call ends here.
    if (!info.exists()) return;
    const QString destino = info.absoluteDir().filePath(QStringLiteral("_IMPORTADO_") + info.fileName());
    // QFile::rename refuses a name that exists, so the earlier file has to go first.
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        throw AppError(
            QStringLiteral("O arquivo %1 foi guardado no banco de dados, mas não foi possível substituir %2.")
                .arg(info.absoluteFilePath(), destino));
    if (!QFile::rename(info.absoluteFilePath(), destino))
        throw AppError(
            QStringLiteral("O arquivo %1 foi guardado no banco de dados, mas não foi possível renomeá-lo "
                           "para %2.")
                .arg(info.absoluteFilePath(), destino));
}

bool importarXmlDoDisco(db::Connection& con, const QString& arquivo) {
    const QString local = caminhoLocal(arquivo);
    if (!QFileInfo(local).isFile()) return false;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(local, f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();
    gravarXmlForFiles(con, nomeXmlForFiles(local), bytes);
    marcarImportado(local);
    return true;
}

} // namespace voxa
