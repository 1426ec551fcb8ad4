// The entity export of the configuration window: the names of the entities,
// budget units and executing units, written into the court's registration
// workbook layout (sheets "ORG", "UO" and "UE", column B from row 11).
#pragma once

#include <QString>
#include <QStringList>

namespace voxa::db {
class Connection;
}

namespace voxa::mainwin {

struct NomesExportacao {
    QStringList org; // entities with expenditure
    QStringList uo;  // organs with budget
    QStringList ue;  // units with budget that are not also listed as organs
};

NomesExportacao lerNomesExportacao(db::Connection& con);

// Writes the workbook (.xlsx). False with `erro` set when it cannot be written.
bool gravarPlanilha(const QString& arquivo, const NomesExportacao& nomes, QString* erro = nullptr);

// The workbook written for a chosen court spreadsheet: beside it, named
// after it with "_VOXA.xlsx" (a number is added while the name is taken), so
// the court's own file is never overwritten.
QString arquivoExportacao(const QString& planilhaEscolhida);

} // namespace voxa::mainwin
