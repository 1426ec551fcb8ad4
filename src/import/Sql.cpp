// The import's statement list (see Sql.h).
#include "import/Sql.h"

#include "import/MapeamentoDescricao.h"
#include "layouts/monthly/TiposContaCorrente.h"

namespace voxa::importacao::sql {

// Builds the import's variable statements and gathers them with the fixed ones of the header into
// one catalogue. Table and column names are pasted into the text, so they must come from the fixed
// lists and the mapping description, while values stay "?" markers to be bound in column order.
// Here table T with columns A and B gives "INSERT INTO T (A, B) VALUES (?, ?)"; at least one
// column is needed.
QString insereLinha(const QString& tabela, const QStringList& colunas) {
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), colunas.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// catalogo() walks this list too, so a table added here brings both its deletions into the
// catalogue.
const QStringList& tabelasCadastro() {
    static const QStringList tabelas = {
        QStringLiteral("ADP_CAD_APLICACAO"),       QStringLiteral("ADP_CAD_BANCARIO"),
        QStringLiteral("ADP_CAD_FORNECEDOR"),      QStringLiteral("ADP_CAD_GENERICA"),
        QStringLiteral("ADP_CAD_HISTORICO"),       QStringLiteral("ADP_CAD_CONTRATOINICIAL"),
        QStringLiteral("ADP_CAD_CONVENIOINICIAL"), QStringLiteral("ADP_CAD_ADCONTRATO"),
        QStringLiteral("ADP_CAD_ADCONVENIO"),
    };
    return tabelas;
}

QString apagaDoExercicio(const QString& tabela) {
    return QStringLiteral("DELETE FROM ") + tabela +
           QStringLiteral(" WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ?");
}

// Needed beside apagaDoExercicio because EXERC = ? is never true for a null exercise: those rows
// would survive the other deletion. It takes two parameters, not three.
QString apagaSemExercicio(const QString& tabela) {
    return QStringLiteral("DELETE FROM ") + tabela +
           QStringLiteral(" WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC IS NULL");
}

// The first field names the database a statement is prepared against: "pcasp" for the state's
// chart, "voxa" for the others. The fixed statements are listed by hand, so a new constant in the
// header must be added here to be covered.
db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    db::SqlCatalog c = {
        {voxa, QStringLiteral("kEntidadePorCodigoAudesp"), kEntidadePorCodigoAudesp},
        {voxa, QStringLiteral("kCodigoAudespDaEntidade"), kCodigoAudespDaEntidade},
        {QStringLiteral("pcasp"), QStringLiteral("kPlanoAnterior"), kPlanoAnterior},
        {voxa, QStringLiteral("kApagaDescritor"), kApagaDescritor},
        {voxa, QStringLiteral("kGravaDescritor"), kGravaDescritor},
        {voxa, QStringLiteral("kApagaSaldosDoMes"), kApagaSaldosDoMes},
        {voxa, QStringLiteral("kClienteCarga"), kClienteCarga},
        {voxa, QStringLiteral("kMesesCarregados"), kMesesCarregados},
        {voxa, QStringLiteral("kEntidadeCarregavel"), kEntidadeCarregavel},
        {voxa, QStringLiteral("kEntidadeCarregavelAnterior"), kEntidadeCarregavelAnterior},
        {voxa, QStringLiteral("kListaEntidades"), kListaEntidades},
        {voxa, QStringLiteral("kListaEntidadesAnterior"), kListaEntidadesAnterior},
        {voxa, QStringLiteral("kNomeEntidade"), kNomeEntidade},
        {voxa, QStringLiteral("kLargurasDoEstagio"), kLargurasDoEstagio},
    };
    for (const QString& t : tabelasCadastro()) {
        c.push_back({voxa, QStringLiteral("apagaDoExercicio(%1)").arg(t), apagaDoExercicio(t)});
        c.push_back({voxa, QStringLiteral("apagaSemExercicio(%1)").arg(t), apagaSemExercicio(t)});
    }
    // The conta-corrente tables get only the deletion by exercise; the one for a null exercise is
    // for the cadastros tables.
    for (const TipoContaCorrente& t : tiposContaCorrente())
        c.push_back({voxa, QStringLiteral("apagaDoExercicio(%1)").arg(t.tabelaTexto()),
                     apagaDoExercicio(t.tabelaTexto())});
    // Every staging table with every column the mapping may fill: a column
    // the description names and the table lacks fails here.
    for (const ColunasDaTabela& t : colunasDasTabelas())
        c.push_back(
            {voxa, QStringLiteral("insereLinha(%1)").arg(t.tabela), insereLinha(t.tabela, t.colunas)});
    return c;
}

} // namespace voxa::importacao::sql
