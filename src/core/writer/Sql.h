// The SQL text of the shared functions (the report PDFs kept in
// TAB_TRANSP_WEB), kept in one place. The columns written vary with what a
// report gives; catalogo() lists the look-up with both entity conditions and
// the update and insert with every column, for the test that prepares them
// all.
#pragma once

#include "core/db/SqlCatalog.h"

#include <QLatin1String>
#include <QStringList>

namespace voxa::funcoes::sql {

// The row of a report: the entity condition goes between the two pieces.
inline constexpr QLatin1String kCodigoRelatorioWeb{
    "SELECT CODIGO FROM TAB_TRANSP_WEB WHERE EXERCICIO = ? AND "};
inline constexpr QLatin1String kSemEntidade{"ENTIDADE IS NULL"};
inline constexpr QLatin1String kDaEntidade{"ENTIDADE = ?"};
// The row for exactly this period comes before one without period.
inline constexpr QLatin1String kCodigoRelatorioWebFim{
    " AND GRUPO = ? AND SUBGRUPO = ? AND CODIGOREL = ? AND (PERIODO = ? OR PERIODO IS NULL)"
    " ORDER BY CASE WHEN PERIODO IS NULL THEN 1 ELSE 0 END, CODIGO"};

// Columns always written; then, when given, kColunaItem, kColunaPeriodo and
// kColunaEntidade; an insert puts kColunaCodigo first.
inline constexpr QLatin1String kColunasRelatorioWeb[] = {
    QLatin1String("EXERCICIO"), QLatin1String("GRUPO"),     QLatin1String("SUBGRUPO"),
    QLatin1String("RELATORIO"), QLatin1String("CODIGOREL"), QLatin1String("PDF")};
inline constexpr QLatin1String kColunaItem{"ITEM"};
inline constexpr QLatin1String kColunaPeriodo{"PERIODO"};
inline constexpr QLatin1String kColunaEntidade{"ENTIDADE"};
inline constexpr QLatin1String kColunaCodigo{"CODIGO"};
// "<coluna> = ?, ..." follows kAtualiza, before kAtualizaFim; the insert is
// kInsere + columns + kInsereValores + marks + ")".
inline constexpr QLatin1String kAtualiza{"UPDATE TAB_TRANSP_WEB SET "};
inline constexpr QLatin1String kAtualizaFim{" WHERE CODIGO = ?"};
inline constexpr QLatin1String kInsere{"INSERT INTO TAB_TRANSP_WEB ("};
inline constexpr QLatin1String kInsereValores{") VALUES ("};

inline db::SqlCatalog catalogo() {
    db::SqlCatalog c;
    auto add = [&](const char* nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), QString::fromLatin1(nome), texto});
    };
    add("kCodigoRelatorioWeb+kSemEntidade",
        QString(kCodigoRelatorioWeb) + kSemEntidade + kCodigoRelatorioWebFim);
    add("kCodigoRelatorioWeb+kDaEntidade",
        QString(kCodigoRelatorioWeb) + kDaEntidade + kCodigoRelatorioWebFim);
    QStringList colunas;
    for (QLatin1String col : kColunasRelatorioWeb)
        colunas << col;
    colunas << kColunaItem << kColunaPeriodo << kColunaEntidade;
    add("kAtualiza",
        kAtualiza + colunas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?") + kAtualizaFim);
    colunas.prepend(kColunaCodigo);
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    add("kInsere", kInsere + colunas.join(QStringLiteral(", ")) + kInsereValores +
                       marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return c;
}

} // namespace voxa::funcoes::sql
