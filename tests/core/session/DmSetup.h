// A small municipality set-up on disk for the central data module's tests:
// VOXA.INI in local mode, the main database ARQ<ano>/VOXA<ano>.FDB and the
// PCASP database TABDEF/TCE_PCASP.FDB built from the schema scripts, with a
// settings row and four entities.
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QTemporaryDir>

namespace voxa::test {

class DmSetup {
public:
    // `criarBases` false writes only VOXA.INI (a set-up whose databases are missing).
    explicit DmSetup(const QString& ano = QStringLiteral("2024"), bool criarBases = true);

    QString pasta() const { return root_; }
    QString baseAno() const { return mainDb_; }
    QString basePcasp() const { return pcaspDb_; }
    // Runs script text on the main or the PCASP database.
    void principal(const QString& script) const;
    void pcasp(const QString& script) const;
    // Writes VOXA.INI again with another year.
    void escreverIni(const QString& ano) const;

private:
    QTemporaryDir dir_;
    QString root_;
    QString mainDb_;
    QString pcaspDb_;
};

} // namespace voxa::test
