/*
 * Exports three lists of names from the database to an Excel workbook. lerNomesExportacao fills
 * them, gravarPlanilha writes each to a sheet of its own, and arquivoExportacao derives an unused
 * file name from the chosen spreadsheet.
 */
#include "core/ui/logic/ExportaEntidades.h"
#include "core/ui/logic/Sql.h"

#include "core/db/Firebird.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace voxa::mainwin {

namespace {

QStringList nomes(db::Transaction& tx, const QString& texto) {
    QStringList out;
    db::Statement st(tx, texto);
    for (auto rows = st.query(); rows.next();)
        out << rows.toString(0).trimmed();
    return out;
}

} // namespace

// nomes() trims each name, so two that differ only in outer spaces count as one when duplicates
// go; removeDuplicates keeps the first, which preserves the query's order.
NomesExportacao lerNomesExportacao(db::Connection& con) {
    db::Transaction tx(con);
    NomesExportacao n;
    // Ordered by type as the court's sheet lists them; the name breaks ties.
    n.org = nomes(tx, sql::kNomesEntidades);
    n.uo = nomes(tx, sql::kNomesOrgaos);
    n.ue = nomes(tx, sql::kNomesUnidades);
    tx.commit();
    // One line per name, as the DISTINCT of the names gave.
    for (QStringList* l : {&n.org, &n.uo, &n.ue})
        l->removeDuplicates();
    return n;
}

bool gravarPlanilha(const QString& arquivo, const NomesExportacao& n, QString* erro) {
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook* wb = workbook_new(caminho.constData());
    if (!wb) {
        if (erro) *erro = QStringLiteral("Não foi possível criar a planilha ") + arquivo;
        return false;
    }
    const auto folha = [wb](const char* nome, const QStringList& linhas) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nome);
        worksheet_set_column(ws, 1, 1, 60, nullptr);
        // Rows and columns count from zero, so column 1 is B and the first name lands in B11.
        lxw_row_t linha = 10; // row 11
        for (const QString& s : linhas)
            worksheet_write_string(ws, linha++, 1, s.toUtf8().constData(), nullptr);
    };
    folha("ORG", n.org);
    folha("UO", n.uo);
    folha("UE", n.ue);
    // The file is assembled only here, and the workbook is freed even when that fails, so wb must
    // not be used afterwards.
    const lxw_error r = workbook_close(wb);
    if (r != LXW_NO_ERROR) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a planilha ") + arquivo + QStringLiteral(": ") +
                    QString::fromUtf8(lxw_strerror(r));
        return false;
    }
    return true;
}

QString arquivoExportacao(const QString& planilhaEscolhida) {
    const QFileInfo fi(planilhaEscolhida);
    const QDir pasta = fi.absoluteDir();
    // Plano.2024.xlsx gives Plano.2024_VOXA.xlsx in the same folder; if that exists, the loop
    // tries Plano.2024_VOXA_2.xlsx, then _3, until a name is free.
    QString nome = fi.completeBaseName() + QStringLiteral("_VOXA.xlsx");
    for (int i = 2; pasta.exists(nome); ++i)
        nome =
            fi.completeBaseName() + QStringLiteral("_VOXA_") + QString::number(i) + QStringLiteral(".xlsx");
    return pasta.absoluteFilePath(nome);
}

} // namespace voxa::mainwin
