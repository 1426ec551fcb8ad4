// The SQL text of the resend marks.
#include "monthly/reenvio/SqlReenvio.h"

#include "monthly/reenvio/TiposReenvio.h"

namespace voxa::monthly::reenvio::sql {
namespace {

// Assembles the Firebird statements of the resend marks as text and runs none of them. Column
// lists, joins and filters come from a TipoReenvio entry and are written against the alias A, so
// the statements built from them give their table that alias. The builders for the staged tables
// take a bare table name and use unqualified columns. Values stay as ? markers, to be bound in the
// order they appear. catalogoReenvio() runs the builders over both fixed lists and gathers the
// texts under names.
QString tabela(const TipoReenvio& t) {
    return QString::fromLatin1(t.tabela);
}

// "A.K1 = ? AND A.K2 = ?"
QString condicaoChave(const TipoReenvio& t) {
    QStringList partes;
    // The markers follow the order of t.chave: VINCODIGO gives A.VINGRUPO = ? AND A.VINCODIGO = ?,
    // so the group is bound first.
    for (const QString& c : t.chave)
        partes << QStringLiteral("A.") + c + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

} // namespace

QString lista(const TipoReenvio& t) {
    // The select list is decoded as UTF-8 because the CADCONV entry has an accented column alias;
    // read as Latin-1, each accented letter would become two characters.
    return QStringLiteral("SELECT ") + QString::fromUtf8(t.colunasLista) + QStringLiteral(" FROM ") +
           tabela(t) + QStringLiteral(" A") + QString::fromLatin1(t.juncaoLista) +
           QStringLiteral(" WHERE A.REENVIO = ? ORDER BY ") + QString::fromLatin1(t.ordemLista);
}

QString marcaTodos(const TipoReenvio& t) {
    // The parentheses around the OR are needed: AND binds tighter, so without them the extra
    // condition of DESPES would restrict only the rows already marked for the month and let the
    // unmarked ones through.
    return QStringLiteral("UPDATE ") + tabela(t) +
           QStringLiteral(
               " A SET A.REENVIO = ?, A.TIPOREENVIO = ? WHERE (A.REENVIO IS NULL OR A.REENVIO = ?)") +
           QString::fromLatin1(t.filtroTodos);
}

QString contaOutrosMeses(const TipoReenvio& t) {
    // A NULL mark makes <> unknown, so unmarked records are not counted.
    return QStringLiteral("SELECT COUNT(*) FROM ") + tabela(t) + QStringLiteral(" A WHERE A.REENVIO <> ?") +
           QString::fromLatin1(t.filtroTodos);
}

QString marcaUm(const TipoReenvio& t) {
    // Unlike marcaTodos, this does not test the present mark, so it replaces one of another month.
    return QStringLiteral("UPDATE ") + tabela(t) +
           QStringLiteral(" A SET A.REENVIO = ?, A.TIPOREENVIO = ? WHERE ") + condicaoChave(t);
}

QString desmarcaUm(const TipoReenvio& t) {
    return QStringLiteral("UPDATE ") + tabela(t) +
           QStringLiteral(" A SET A.REENVIO = NULL, A.TIPOREENVIO = NULL WHERE ") + condicaoChave(t);
}

QString desmarcaMes(const TipoReenvio& t) {
    // filtroTodos is left out, so marks that marcaUm set on records outside that filter are
    // cleared too.
    return QStringLiteral("UPDATE ") + tabela(t) +
           QStringLiteral(" A SET A.REENVIO = NULL, A.TIPOREENVIO = NULL WHERE A.REENVIO = ?");
}

QString listaPreparadas(const QString& tabela) {
    return QStringLiteral("SELECT * FROM ") + tabela +
           QStringLiteral(" WHERE REENVIO = ? ORDER BY EXERC, MES, CODIGO");
}

QString pesquisaPreparadas(const QString& tabela, const QString& coluna) {
    // Without a column the text has no marker and nothing is bound. The cast of the column lets
    // LIKE compare numbers and dates as text.
    const QString filtro = coluna.isEmpty()
                               ? QString()
                               : QStringLiteral(" WHERE CAST(") + coluna +
                                     QStringLiteral(" AS VARCHAR(1000)) LIKE CAST(? AS VARCHAR(8191))");
    return QStringLiteral("SELECT * FROM ") + tabela + filtro +
           QStringLiteral(" ORDER BY EXERC, MES, CODIGO");
}

QString colunasPreparadas() {
    // Names in the system tables are blank-padded, hence the TRIM; unquoted names are stored in
    // capitals, so the parameter must be in capitals.
    return QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME) AS NOMECAMPO FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"
        " AND RDB$FIELD_NAME NOT IN ('REENVIO', 'MES', 'EXERC', 'ENTIDADE_AUDESP', 'OPERACAO')"
        " ORDER BY 1");
}

QString marcaPreparada(const QString& tabela) {
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET REENVIO = ? WHERE CODIGO = ?");
}

QString desmarcaPreparada(const QString& tabela) {
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET REENVIO = NULL WHERE CODIGO = ?");
}

QString secaoPreparada(const QString& tabela) {
    return QStringLiteral("SELECT * FROM ") + tabela +
           QStringLiteral(" WHERE REENVIO = ? AND ENTIDADE_VOXA = ? ORDER BY CODIGO ASCENDING");
}

QString configuracaoReenvio() {
    // The settings table holds one row.
    return QStringLiteral("SELECT FIRST 1 MEXER, CGC FROM CADCLI");
}

QString codigoAudespEntidade() {
    return QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?");
}

namespace {
// A NULL GERA_AUDESP can make the NOT unknown and drop the row, so the second branch admits it.
// The outer parentheses hold that OR together when entidadeNaoGerada() joins it to its EMPRESA
// condition with AND.
const char* const kNaoGeradas =
    "(NOT (GERA_AUDESP = 'S' OR EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI))"
    " OR (GERA_AUDESP IS NULL))";
}

QString entidadesNaoGeradas() {
    return QStringLiteral("SELECT * FROM TABEMPRESA WHERE ") + QLatin1String(kNaoGeradas) +
           QStringLiteral(" ORDER BY EMPRESA");
}

QString entidadeNaoGerada() {
    return QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ? AND ") +
           QLatin1String(kNaoGeradas);
}

// Six statements for each of 8 types, five single ones and six for each of 9 staged tables make
// 107 entries. A new builder is listed only once it is added here by hand.
db::SqlCatalog catalogoReenvio() {
    db::SqlCatalog c;
    const auto add = [&c](const QString& nome, const QString& texto) {
        c.push_back({QStringLiteral("voxa"), nome, texto});
    };
    for (const TipoReenvio& t : tiposReenvio()) {
        const QString n = QString::fromLatin1(t.tabela);
        add(QStringLiteral("lista ") + n, lista(t));
        add(QStringLiteral("marcaTodos ") + n, marcaTodos(t));
        add(QStringLiteral("contaOutrosMeses ") + n, contaOutrosMeses(t));
        add(QStringLiteral("marcaUm ") + n, marcaUm(t));
        add(QStringLiteral("desmarcaUm ") + n, desmarcaUm(t));
        add(QStringLiteral("desmarcaMes ") + n, desmarcaMes(t));
    }
    add(QStringLiteral("colunasPreparadas"), colunasPreparadas());
    add(QStringLiteral("configuracaoReenvio"), configuracaoReenvio());
    add(QStringLiteral("codigoAudespEntidade"), codigoAudespEntidade());
    add(QStringLiteral("entidadesNaoGeradas"), entidadesNaoGeradas());
    add(QStringLiteral("entidadeNaoGerada"), entidadeNaoGerada());
    for (const TabelaPreparada& t : tabelasPreparadas()) {
        const QString n = QString::fromLatin1(t.tabela);
        add(QStringLiteral("listaPreparadas ") + n, listaPreparadas(n));
        add(QStringLiteral("pesquisaPreparadas ") + n, pesquisaPreparadas(n));
        // The search has two shapes, so the one with a column is listed as well; CODIGO serves
        // because the ORDER BY already needs it in the table.
        add(QStringLiteral("pesquisaPreparadas coluna ") + n,
            pesquisaPreparadas(n, QStringLiteral("CODIGO")));
        add(QStringLiteral("marcaPreparada ") + n, marcaPreparada(n));
        add(QStringLiteral("desmarcaPreparada ") + n, desmarcaPreparada(n));
        add(QStringLiteral("secaoPreparada ") + n, secaoPreparada(n));
    }
    return c;
}

} // namespace voxa::monthly::reenvio::sql
