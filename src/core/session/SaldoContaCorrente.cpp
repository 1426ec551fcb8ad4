// Conta-corrente balance statements (see SaldoContaCorrente.h).
#include "core/session/SaldoContaCorrente.h"

#include "core/session/Sql.h"

#include <QStringList>

#include <array>
#include <utility>

namespace voxa {

namespace {

// Builds one grouped SELECT of debits, credits and balance for a conta-corrente type, along with
// the values for its question marks. The type marker picks the key columns from a fixed table, and
// the same list serves SELECT and GROUP BY. Optional pieces then narrow the result by zero total,
// caller's condition, account, entity or non-zero balance. Parameters are matched by position, so
// values must be appended in the order in which their pieces stand in the final text.
const QString kBase = QStringLiteral("UG,CONDIA_TCE.BALCO");
// Shared by types 7 and 27 and extended by 8, 9 and 26, so a column changed here changes the
// grouping of all five.
const QString kOrcamento = QStringLiteral("UG,CONDIA_TCE.BALCO,CDCATEC,UO,UE,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,"
                                          "CDPROJATIV,FONGRUPO,VINGRUPO,VINCODIGO");
const QString kDocumento = QStringLiteral("UG,CONDIA_TCE.BALCO,UO,UE,DATA_XML,ANO_DOC,NDOC");
const QString kConcedido =
    QStringLiteral("UG,CONDIA_TCE.BALCO,FONGRUPO,VINGRUPO,VINCODIGO,ORGAOCONCESSOR,ORGAORECEBEDOR,MES");
const QString kConvenio =
    QStringLiteral("UG,CONDIA_TCE.BALCO,ANO_CONV,NUMCONV,DATA_XML,FORN_TIPO,FORN_IDENT");
const QString kCredorDoc =
    QStringLiteral("UG,CONDIA_TCE.BALCO,UO,UE,DATA_XML,ANO_DOC,NDOC,FORN_TIPO,FORN_IDENT");

struct Chave {
    int tipo;
    QString colunas;
};

// Built on the first call from the constants above, which must be initialised by then. The order
// of entries is free because the lookup compares tipo. Type 13 has no entry and therefore yields
// no statement.
const std::vector<Chave>& tabela() {
    static const std::vector<Chave> t = {
        {1, QStringLiteral("UG,CONDIA_TCE.BALCO,FONGRUPO,VINGRUPO,VINCODIGO")},
        {2, QStringLiteral("UG,CONDIA_TCE.BALCO,BANCO,AGENCIA,DVAGENCIA,CONTA_XML,DVCONTA_XML")},
        {3, QStringLiteral("UG,CONDIA_TCE.BALCO,FORN_TIPO,FORN_IDENT")},
        {4, QStringLiteral("UG,CONDIA_TCE.BALCO,CODRE")},
        {5, QStringLiteral("UG,CONDIA_TCE.BALCO,CODRE,FONGRUPO,VINGRUPO,VINCODIGO")},
        {6, QStringLiteral("UG,CONDIA_TCE.BALCO,CODRE,FONGRUPO,VINGRUPO,VINCODIGO,MES")},
        {7, kOrcamento},
        {27, kOrcamento},
        {8, kOrcamento + QStringLiteral(",DATA_XML")},
        {9, kOrcamento +
                QStringLiteral(
                    ",DATA_XML,ANO_DOC,NDOC,TPEM_NDOC,LICIT,NUMLIC,REGIMEDESPESA,FORN_TIPO,FORN_IDENT")},
        {10, kDocumento},
        {11, kDocumento},
        {14, kDocumento},
        {15, kDocumento},
        {16, kDocumento},
        {17, kDocumento},
        {29, kDocumento},
        {12, QStringLiteral("UG,CONDIA_TCE.BALCO,FONGRUPO,VINGRUPO,VINCODIGO,GRUPO_DES,MES")},
        {18, QStringLiteral("UG,CONDIA_TCE.BALCO,CODRE,FONGRUPO,VINGRUPO,DATA_XML")},
        {19, kCredorDoc + QStringLiteral(",AD_PERIODO")},
        {20, kCredorDoc},
        {21, kCredorDoc},
        {22, kConvenio},
        {23, kConvenio},
        {24, kConvenio},
        {25, QStringLiteral("UG,CONDIA_TCE.BALCO,ANO_CONTRATO,NUMCONTRATO,FORN_TIPO,FORN_IDENT")},
        {26, kOrcamento + QStringLiteral(",PROCESSO,DATA_XML")},
        {28, QStringLiteral("UG,CONDIA_TCE.BALCO,CDCATEC,UO,UE,NDOC,ANO_DOC")},
        {30, QStringLiteral("UG,CONDIA_TCE.BALCO,ORGAORECEBEDOR")},
        {31,
         QStringLiteral(
             "UG,CONDIA_TCE.BALCO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,FONGRUPO,VINGRUPO,VINCODIGO")},
        {32, QStringLiteral("UG,CONDIA_TCE.BALCO,ORGAOCONCESSOR")},
        {33, kConcedido},
        {34, kConcedido + QStringLiteral(",ANO_DOC,CODCONTRIBUICAO")},
        {35,
         QStringLiteral("UG,CONDIA_TCE.BALCO,FONGRUPO,VINGRUPO,VINCODIGO,ANO_CONTRATO,NUMCONTRATO,FORN_TIPO,"
                        "FORN_IDENT,DATA_XML")},
    };
    return t;
}

// " AND ( CONDIA_TCE.UG=? OR CONDIA_TCE.UG IN (?,...))" with its values.
std::pair<QString, std::vector<db::Value>> condicaoUg(const QString& ug,
                                                      const std::vector<int>& mesmoCodigo) {
    // No entity means empty text and no values, so the caller can add both without a test.
    if (ug.trimmed().isEmpty()) return {};
    std::vector<db::Value> valores{db::Value(ug.trimmed().toInt())};
    QStringList marcas;
    for (int c : mesmoCodigo) {
        marcas << QStringLiteral("?");
        valores.emplace_back(c);
    }
    QString sql = dm::sql::kSaldoCcUg;
    if (!marcas.isEmpty())
        sql += dm::sql::kSaldoCcUgMesmoCodigo + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    // Closes the parenthesis opened in kSaldoCcUg, which keeps the OR from loosening the other
    // conditions. Entity 5 with the list 7, 9 gives " AND ( CONDIA_TCE.UG=? OR CONDIA_TCE.UG IN
    // (?,?))" and the values 5, 7, 9.
    sql += QLatin1Char(')');
    return {sql, valores};
}

void anexar(std::vector<db::Value>& a, const std::vector<db::Value>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

} // namespace

QString chavesContaCorrente(const QString& marcador) {
    const QString m = marcador.trimmed();
    // Three characters is the shortest marker, as in "(7)". For "(14)" the text between the
    // parentheses is "14"; anything there that is not a number gives the empty result.
    if (m.size() < 3 || !m.startsWith(QLatin1Char('(')) || !m.endsWith(QLatin1Char(')'))) return {};
    bool ok = false;
    const int tipo = m.mid(1, m.size() - 2).toInt(&ok);
    if (!ok) return {};
    for (const Chave& c : tabela())
        if (c.tipo == tipo) return c.colunas;
    return {};
}

SqlComParametros montarSqlSaldoContaCorrente(const FiltroSaldoContaCorrente& f,
                                             const std::vector<int>& ugsMesmoCodigo) {
    SqlComParametros r;
    // The type marker is the first four characters of the ESPECIFIC text.
    const QString chaves = chavesContaCorrente(f.especific.left(4));
    // A one-digit marker followed by a space, "(7) ", still matches because the lookup trims it.
    // An unknown type returns an empty statement, which vazio() reports.
    if (chaves.isEmpty()) return r;
    const auto [ugSql, ugValores] = condicaoUg(f.ug, ugsMesmoCodigo);
    // The whole ESPECIFIC text is searched for, not just its marker, and it may stand anywhere in
    // the chart's field.
    const QString like = QLatin1Char('%') + f.especific + QLatin1Char('%');

    QString zerados;
    QStringList condicoes;
    std::vector<db::Value> valores;
    if (f.soZerados) {
        // Accounts of the type whose debits and credits (each summed to
        // cents) cancel out; none of them selects nothing.
        zerados = dm::sql::kSaldoCcZerados +
                  QString(ugSql).replace(QLatin1String("CONDIA_TCE.UG"), QLatin1String("D.UG")) +
                  dm::sql::kSaldoCcZeradosFim;
        // The zero-total join stands before WHERE, so its pattern and entities come first. Its
        // subquery calls the diário D, which is why the entity condition was rewritten to D.UG.
        valores.emplace_back(like);
        anexar(valores, ugValores);
    }
    // The text is joined by AND as it stands, so a condition containing OR must bring its own
    // parentheses. Its values must match its question marks in number and order.
    if (!f.condicaoExtra.trimmed().isEmpty()) {
        condicoes << f.condicaoExtra;
        anexar(valores, f.parametrosExtra);
    }
    // Present in every statement, so WHERE is never empty and ugSql, which begins with AND, has
    // something to follow.
    condicoes << dm::sql::kSaldoCcTipo;
    valores.emplace_back(like);
    if (!f.balco.trimmed().isEmpty()) {
        condicoes << dm::sql::kSaldoCcConta;
        valores.emplace_back(f.balco.trimmed());
    }

    r.sql = QStringLiteral("SELECT ") + chaves + dm::sql::kSaldoCcSomas + zerados +
            QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")) + ugSql +
            QStringLiteral(" GROUP BY ") + chaves;
    // The entity values are needed a second time, for the outer WHERE. With soZerados, an account
    // and entity 5 alone, the order is pattern, 5, pattern, account, 5.
    anexar(valores, ugValores);
    // HAVING has to follow GROUP BY, so this piece goes last; it takes no value.
    if (f.modo == 1) r.sql += dm::sql::kSaldoCcNaoZero;
    r.parametros = std::move(valores);
    return r;
}

} // namespace voxa
