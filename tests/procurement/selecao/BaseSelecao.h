// A database made from the schema scripts for one test of the record
// selection: a copy of the template the executable builds once, opened
// through the embedded engine, with helpers to read columns back as text.
#pragma once

#include "core/db/Firebird.h"
#include "core/db/ThreadDaJanela.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

namespace voxa::test {

// The text BaseSelecao::le gives for NULL.
inline const QString kNulo = QStringLiteral("<null>");

class BaseSelecao {
public:
    // A fresh copy of the schema, with `sql` run on it.
    explicit BaseSelecao(const QString& sql = {});
    ~BaseSelecao();

    db::Connection& con() { return *con_; }
    // The same file again, for a second workstation.
    const db::ConnectionParams& params() const { return params_; }
    void exec(const QString& sql) {
        const db::ThreadDaJanela::Permitida doTeste;
        con_->executeScript(sql);
    }
    // Every value of the query's rows, in order, as trimmed text ("<null>"
    // for NULL); dates "YYYY-MM-DD".
    QStringList le(const QString& sql);
    // The first value of le(), or "<none>" when there is no row.
    QString um(const QString& sql);

private:
    QTemporaryDir dir_;
    db::ConnectionParams params_;
    std::unique_ptr<db::Connection> con_;
};

} // namespace voxa::test
