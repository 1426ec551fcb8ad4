// The SQL text of the investment-fund files.
#include "monthly/fundos/FundosSql.h"

#include "core/writer/Filtros.h"
#include "monthly/fundos/FundosConsultas.h"

namespace voxa::monthly::fundos::sql {

// Builds the statements whose text depends on an entity condition, a filter or a party table; the
// fixed ones are constants in the header. The arguments are joined into the SQL as text, so they
// must be fixed names or conditions, while the values go in through '?' marks, bound in the order
// the marks appear. catalogo() calls these same builders with sample conditions, so a change to a
// builder also reaches the catalogued text.
QString cadastro(const QString& condicaoEntidade) {
    // MESANOENVIO is cut by position: "03/2015" gives "03" and "2015", and the third character is
    // ignored. The entity condition lands after both marks, so its values are bound last.
    return QStringLiteral("SELECT A.* FROM TABFUNDOINVEST A JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA"
                          " WHERE SUBSTRING(A.MESANOENVIO FROM 1 FOR 2) = ?"
                          " AND SUBSTRING(A.MESANOENVIO FROM 4 FOR 4) = ?") +
           condicaoEntidade + QStringLiteral(" ORDER BY A.TIPOENVIO DESC, A.CODFI");
}

QString parte(const QString& tabela, const QString& chave) {
    // FIRST 1 needs the ORDER BY: without it the database could answer with a different row of the
    // fund each time.
    return QStringLiteral("SELECT FIRST 1 A.* FROM ") + tabela +
           QStringLiteral(" A WHERE A.CODFI = ? ORDER BY A.") + chave;
}

QString movimento(const QString& condicaoEntidade) {
    // The two fund columns get a FUNDO_ alias, so they can be read by name next to everything A.*
    // brings.
    return QStringLiteral(
               "SELECT A.*, B.RENDAFIXA AS FUNDO_RENDAFIXA, B.PRAZORESGATETIPO AS FUNDO_PRAZORESGATETIPO"
               " FROM TABFUNDOINVESTMOV A JOIN TABFUNDOINVEST B ON B.CODFI = A.CODFI"
               " JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE A.MES = ?") +
           condicaoEntidade + QStringLiteral(" ORDER BY A.CODMOV DESC");
}

QString listaFundos(const QString& filtro) {
    // The filter follows the table name directly, so it must start with its own blank; an empty
    // one lists every fund. CODFI settles the order of equal names.
    return QStringLiteral("SELECT CODFI, EMPRESA, CNPJ, NOMEFUNDO FROM TABFUNDOINVEST") + filtro +
           QStringLiteral(" ORDER BY NOMEFUNDO, CODFI");
}

QString localizaMovimentos(const QString& filtro) {
    // RepositorioMovimentos::localiza reads these columns by position, 0 CODMOV to 4 NOMEFUNDO, so
    // reordering them means changing it too.
    return QStringLiteral("SELECT A.CODMOV, A.MES, B.EMPRESA, A.CODFI, B.NOMEFUNDO FROM TABFUNDOINVESTMOV A"
                          " JOIN TABFUNDOINVEST B ON B.CODFI = A.CODFI") +
           filtro + QStringLiteral(" ORDER BY B.NOMEFUNDO, A.MES DESC, A.CODMOV");
}

QString apagaPartes(const QString& tabela) {
    // Removes all the fund's rows in the table, not just the one parte() reads.
    return QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE CODFI = ?");
}

QString insereParte(const TabelaParte& t) {
    const QString documento =
        t.parte == Parte::Gestor ? QStringLiteral("CODTIP, CPFCNPJ") : QStringLiteral("CNPJ");
    QString colunas = QString::fromLatin1(t.chave) + QStringLiteral(", CODFI, ") + documento +
                      QStringLiteral(", ") + QString::fromLatin1(t.nome);
    // Counts the columns that take a '?'. The key is left out because it gets the literal 0. A
    // Gestor row with a patrimonio column ends at 4 + 1 + 1 = 6, giving seven values for seven
    // columns.
    int n = t.parte == Parte::Gestor ? 4 : 3;
    if (t.patrimonio) {
        colunas += QStringLiteral(", ") + QString::fromLatin1(t.patrimonio);
        ++n;
    }
    colunas += QStringLiteral(", TEMPOATUACAO");
    ++n;
    QString valores = QStringLiteral("0");
    for (int i = 0; i < n; ++i)
        valores += QStringLiteral(", ?");
    return QStringLiteral("INSERT INTO ") + QString::fromLatin1(t.tabela) + QStringLiteral(" (") + colunas +
           QStringLiteral(") VALUES (") + valores + QStringLiteral(")");
}

db::SqlCatalog catalogo() {
    const QString voxa = QStringLiteral("voxa");
    db::SqlCatalog c{
        {voxa, QStringLiteral("fundos::cadastro"), cadastro(QStringLiteral(" AND A.EMPRESA IN (?)"))},
        {voxa, QStringLiteral("fundos::movimento"), movimento(QStringLiteral(" AND B.EMPRESA IN (?)"))},
    };
    // The table name is part of each entry's name, which keeps the entries of different tables
    // apart.
    for (const TabelaParte& t : partesDoFundo()) {
        const QString tabela = QString::fromLatin1(t.tabela);
        c.push_back(
            {voxa, QStringLiteral("fundos::parte ") + tabela, parte(tabela, QString::fromLatin1(t.chave))});
        c.push_back({voxa, QStringLiteral("fundos::apagaPartes ") + tabela, apagaPartes(tabela)});
        c.push_back({voxa, QStringLiteral("fundos::insereParte ") + tabela, insereParte(t)});
    }
    // Only the condition text of each filter is used here; its values are dropped.
    c.push_back(
        {voxa, QStringLiteral("fundos::listaFundos"),
         listaFundos(QStringLiteral(" WHERE ") + FILTRO_IGUAL(QStringLiteral("CNPJ"), {}).condicao +
                     QStringLiteral(" AND ") + FILTRO_CONTEM(QStringLiteral("NOMEFUNDO"), {}).condicao +
                     QStringLiteral(" AND EMPRESA = ?"))});
    c.push_back({voxa, QStringLiteral("fundos::localizaMovimentos"),
                 localizaMovimentos(QStringLiteral(" WHERE ") +
                                    FILTRO_CONTEM(QStringLiteral("B.NOMEFUNDO"), {}).condicao +
                                    QStringLiteral(" AND B.EMPRESA = ? AND ") +
                                    FILTRO_IGUAL(QStringLiteral("A.MES"), {}).condicao)});
    // This list is kept by hand: a new constant in the header is catalogued only once it is added
    // here.
    for (const auto& [nome, texto] :
         {std::pair{"kFundo", kFundo}, std::pair{"kCnpjsDeOutros", kCnpjsDeOutros},
          std::pair{"kNovoCodigo", kNovoCodigo}, std::pair{"kInsereFundo", kInsereFundo},
          std::pair{"kApagaFundo", kApagaFundo}, std::pair{"kTemMovimento", kTemMovimento},
          std::pair{"kNomeEntidade", kNomeEntidade}, std::pair{"kFundoDoMovimento", kFundoDoMovimento},
          std::pair{"kHaFundos", kHaFundos}, std::pair{"kMovimentoNoMes", kMovimentoNoMes},
          std::pair{"kMovimento", kMovimento}, std::pair{"kNovoMovimento", kNovoMovimento},
          std::pair{"kGravaMovimento", kGravaMovimento}, std::pair{"kApagaMovimento", kApagaMovimento},
          std::pair{"kListaMovimentos", kListaMovimentos}, std::pair{"kExercicio", kExercicio}})
        c.push_back({voxa, QStringLiteral("fundos::") + QLatin1String(nome), texto});
    return c;
}

} // namespace voxa::monthly::fundos::sql
