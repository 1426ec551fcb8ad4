// The import's statement list (see Sql.h).
#include "import/Sql.h"

#include "core/registro/TiposContaCorrente.h"
#include "import/MapeamentoDescricao.h"

namespace voxa::importacao::sql {

QString apagaPreparadas(const QString& tabela) {
    return QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ?").arg(tabela);
}

QString apagaPreparadasSemExercicio(const QString& tabela) {
    return QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC IS NULL").arg(tabela);
}

QString insereLinha(const QString& tabela, const QStringList& colunas) {
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), colunas.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

db::SqlCatalog catalogo() {
    db::SqlCatalog c{
        {QStringLiteral("voxa"), QStringLiteral("kEntidadePorCodigoAudesp"), kEntidadePorCodigoAudesp},
        {QStringLiteral("voxa"), QStringLiteral("kCodigoAudespDaEntidade"), kCodigoAudespDaEntidade},
        {QStringLiteral("pcasp"), QStringLiteral("kPlanoAnterior"), kPlanoAnterior},
        {QStringLiteral("voxa"), QStringLiteral("kApagaDescritor"), kApagaDescritor},
        {QStringLiteral("voxa"), QStringLiteral("kApagaSaldos"), kApagaSaldos},
    };
    // Every staging table with every column the mapping may fill: a column
    // the description names and the table lacks fails here.
    for (const ColunasDaTabela& t : colunasDasTabelas()) {
        c.push_back({QStringLiteral("voxa"), QStringLiteral("insereLinha(%1)").arg(t.tabela),
                     insereLinha(t.tabela, t.colunas)});
        if (t.tabela == QLatin1String("CONPLA_TCE_MES")) continue;
        c.push_back({QStringLiteral("voxa"), QStringLiteral("apagaPreparadas(%1)").arg(t.tabela),
                     apagaPreparadas(t.tabela)});
        c.push_back({QStringLiteral("voxa"), QStringLiteral("apagaPreparadasSemExercicio(%1)").arg(t.tabela),
                     apagaPreparadasSemExercicio(t.tabela)});
    }
    return c;
}

} // namespace voxa::importacao::sql
