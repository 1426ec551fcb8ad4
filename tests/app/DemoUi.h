// A demo municipality with the central data module started on it, for the
// window tests that read and write a real database. Every message box is
// recorded (and answered) by the scripted dialog service.
//
//   test::DemoUi demo;                     // exercise 2024
//   demo.dm().Conexao ...                  // DM points at it while alive
//   demo.texto("SELECT ... WHERE X = ?", {1});
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "DemoMunicipality.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/session/TDM.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace voxa::test {

class DemoUi {
public:
    explicit DemoUi(int ano = 2024);
    ~DemoUi();
    DemoUi(const DemoUi&) = delete;
    DemoUi& operator=(const DemoUi&) = delete;

    TDM& dm() { return *dm_; }
    const demo::DemoLayout& layout() const { return layout_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    // A scratch folder of the test.
    QString pasta(const QString& nome) const { return dir_.filePath(nome); }

    // The first column of the first row, as text ("" for NULL or no row),
    // read in a transaction of its own.
    QString texto(const QString& sql, const std::vector<db::Value>& params = {});
    // Every row, its columns as text joined by '|' ("NULL" for NULL).
    QStringList linhas(const QString& sql, const std::vector<db::Value>& params = {});
    // Runs a script (DDL, triggers) on the main database.
    void script(const QString& texto);

    // Every AUDESP code of entities, organs and units, and CICLO_PPA: a
    // picture of what the PPA-cycle reset may change.
    QStringList codigosAudesp();

private:
    ScriptedDialogs dialogs_;
    QTemporaryDir dir_;
    demo::DemoLayout layout_;
    std::unique_ptr<TDM> dm_;
};

} // namespace voxa::test
