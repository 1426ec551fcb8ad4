/*
 * Gives each test its own Firebird database by copying a template file instead of running the
 * schema scripts again. The constructor copies, opens and then applies the test's SQL; the readers
 * run each query in its own transaction and return text.
 */
#include "BaseSelecao.h"

#include "ChecagemThreadDaJanela.h"

#include "FileTemplate.h"
#include "TestSupport.h"
#include "core/db/Schema.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace voxa::test {

namespace {

const FileTemplate kEsquema(QStringLiteral("selecao-esquema"), [](const QString& pasta) {
    db::ConnectionParams p;
    p.database = pasta + QStringLiteral("/VOXA.FDB");
    p.forcedWrites = false;
    db::createDatabaseFromScripts(p, schemaDir() + QStringLiteral("/voxa"));
});

} // namespace

BaseSelecao::BaseSelecao(const QString& sql)
    : con_(std::make_unique<db::Connection>()) {
    params_.database = dir_.path() + QStringLiteral("/VOXA.FDB");
    params_.forcedWrites = false;
    if (!QFile::copy(kEsquema.folder() + QStringLiteral("/VOXA.FDB"), params_.database))
        throw std::runtime_error("cannot copy the selection template database");
    // QFile::copy carries the source's permissions over, so the copy is made writable whatever the
    // template's are.
    QFile::setPermissions(params_.database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const PermiteNoTeste doTeste;
    con_->open(params_);
    if (!sql.isEmpty()) exec(sql);
}

BaseSelecao::~BaseSelecao() {
    const PermiteNoTeste doTeste;
    // Resetting here closes the connection while doTeste is still in scope; left to member
    // destruction, it would close after the permit had ended.
    con_.reset();
}

QStringList BaseSelecao::le(const QString& sql) {
    const PermiteNoTeste doTeste;
    db::Transaction tx(*con_);
    db::Statement st(tx, sql);
    QStringList valores;
    auto rs = st.query();
    while (rs.next())
        for (int c = 0; c < rs.columnCount(); ++c)
            valores << (rs.isNull(c) ? kNulo : rs.value(c).toString().trimmed());
    return valores;
}

QString BaseSelecao::um(const QString& sql) {
    const QStringList v = le(sql);
    return v.isEmpty() ? QStringLiteral("<none>") : v.front();
}

} // namespace voxa::test
