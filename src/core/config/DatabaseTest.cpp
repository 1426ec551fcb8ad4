// Trial connection and user-permission lookup (see DatabaseTest.h).
#include "core/config/DatabaseTest.h"
#include "core/config/Sql.h"

#include "core/config/Cipher.h"
#include "core/config/Paths.h"
#include "core/db/CausaFalha.h"
#include "core/db/Firebird.h"

#include <QCoreApplication>
#include <QMutex>

namespace voxa {

namespace {

QMutex gUserMutex;
// An engaged but empty string is a real override, distinct from nullopt, which lets the command
// line answer.
std::optional<QString> gUserCode; // guarded by gUserMutex

} // namespace

bool TESTA_BANCO(const QString& file, const QString& code, const DatabaseLogin& login) {
    return testaBanco(file, code, login).ok;
}

QString TesteBanco::descricao() const {
    return causa.isEmpty() ? caminho : caminho + QStringLiteral(" (") + causa + QLatin1Char(')');
}

// Path errors leave as exceptions because the path is built before the try; failures to attach
// come back in causa, with caminho already set for the message.
TesteBanco abreBanco(db::Connection& con, const QString& file, const QString& code,
                     db::ConnectionParams params) {
    TesteBanco r;
    QString serverCode = code;
    if (const qsizetype d = serverCode.indexOf(u'D'); d >= 0) serverCode[d] = u'B';
    QString path = CAMINHO_POR_CODIGO(serverCode) + file; // raises its own folder errors
    // Only a path without a host is turned into a local one; a "host:path" goes to the server as
    // it stands.
    if (db::DatabaseLocation::parse(path).host.isEmpty()) path = toLocalPath(path);
    try {
        params.database = path;
        r.caminho = path;
        con.open(params);
        r.ok = true;
    } catch (const db::FbError& e) {
        // The cancel or abandon of the run that attaches ended the attach:
        // that is the run's end, not a database that cannot be opened.
        if (e.isCancelled() || db::ControleChamadas::trabalhoCancelado()) throw;
        r.causa = db::causaDaFalha(e);
        // The fallback keeps the first line of the server's message, so that descricao() stays on
        // one line.
        if (r.causa.isEmpty()) r.causa = e.message().section(QLatin1Char('\n'), 0, 0).trimmed();
    } catch (const std::exception& e) {
        r.causa = QString::fromLocal8Bit(e.what());
    }
    return r;
}

TesteBanco testaBanco(const QString& file, const QString& code, const DatabaseLogin& login) {
    db::ConnectionParams params;
    params.user = login.user;
    params.password = login.password;
    db::Connection con;
    return abreBanco(con, file, code, params);
}

QString commandLineUserCode() {
    {
        QMutexLocker lock(&gUserMutex);
        if (gUserCode) return *gUserCode;
    }
    // Argument 0 is the program, so index 2 is the second argument; value() gives an empty string
    // when it is missing.
    return QCoreApplication::instance() ? QCoreApplication::arguments().value(2) : QString();
}

void setCommandLineUserCode(std::optional<QString> code) {
    QMutexLocker lock(&gUserMutex);
    gUserCode = std::move(code);
}

bool PERMISSAO_USUARIO(db::Connection& connection) {
    const QString key = cipher::kPermissionKey;
    try {
        db::Transaction tx(connection, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, config::sql::kPermissaoUsuario);
        // The user is looked up by the enciphered code, which works because the same text and key
        // always encipher alike.
        st.bind(0, cipher::encipher(commandLineUserCode(), key));
        auto rows = st.query();
        if (!rows.next()) return false;
        // Blanks around the stored text are not hexadecimal digits and would make decipher fail. A
        // failed decipher gives an empty text, which the length test below turns into false.
        const QString permissions =
            cipher::decipher(rows.toString(QStringLiteral("PERMISSAO")).trimmed(), key);
        return permissions.size() >= 20 && permissions.at(19) == u'S';
    } catch (const std::exception&) {
        return false;
    }
}

bool TRANSP_WEB_PERMITIDO(db::Connection& connection) {
    try {
        bool allowed = false;
        {
            // The inner block ends this transaction before PERMISSAO_USUARIO starts its own on the
            // same connection. No settings row leaves allowed false, and the user is then not
            // looked up.
            db::Transaction tx(connection, {.isolation = db::Isolation::ReadCommittedReadOnly});
            // CADCLI holds the one settings row.
            db::Statement st(tx, config::sql::kTranspWeb);
            auto rows = st.query();
            allowed = rows.next() && rows.toString(0).trimmed() == QLatin1String("S");
        }
        return allowed && PERMISSAO_USUARIO(connection);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace voxa
