// The diário statements of a conta-corrente type (see SqlDiarioCC.h).
//
// The chart comes first and the diário is reached from each marked account
// through the account index. The optimizer cannot estimate "ESPECIFIC LIKE
// '%(n)%'", so left to itself it reads the diário first (by date, launch
// type or entity) and filters it by the chart afterwards, reading the whole
// table for a few accounts. Hence the outer join, which fixes the order
// (chart, then diário), with every condition on the diário in its ON clause
// and the chart rows without a diário row dropped in WHERE; and the date and
// launch type compared as expressions (DATAE + 0, IE + 0), which no index
// serves, so that the entity and account index is the diário's only way in.
#include "monthly/contascorrentes/SqlDiarioCC.h"

#include "monthly/contascorrentes/MotorCC.h"

#include <QStringList>

namespace voxa::monthly::contascorrentes {

namespace {

// A bare column name (letters, digits, '_').
bool nomeSimples(const char* c) {
    for (; *c; ++c)
        if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_'))
            return false;
    return true;
}

// The date and launch type of a diário row, as filters only (see above).
const QString kData = QStringLiteral("D.DATAE + 0");
const QString kIE = QStringLiteral("D.IE + 0");

// The chart joined to the diário under `noDiario` (" AND ..." conditions on
// D), the type's joins, and the type's marked accounts; the marker is the
// caller's next value.
QString de(const DescricaoTipo& t, const QString& noDiario) {
    QString s = QStringLiteral(" FROM CONPLA_TCE P LEFT JOIN CONDIA_TCE D ON D.BALCO = P.BALCO") + noDiario;
    if (!t.juncoes.isEmpty()) s += QLatin1Char(' ') + t.juncoes.trimmed();
    return s + QStringLiteral(" WHERE P.ESPECIFIC LIKE ? AND D.SEQUENCIA IS NOT NULL");
}

QString posicoes(std::size_t n) {
    QStringList l;
    for (std::size_t i = 1; i <= n; ++i)
        l << QString::number(i);
    return l.join(QLatin1Char(','));
}

QString condicaoGrupo(const ContextoCC* cc, std::vector<db::Value>& p) {
    if (!cc) {
        p.emplace_back(1);
        return QStringLiteral(" AND D.UG IN (?)");
    }
    return cc->ctx.escopo.condicaoGrupo(QStringLiteral("D.UG"), p);
}

const QString kDetalha14 = QStringLiteral("COALESCE(P.DETALHA_14, 'S') = 'S'");

// The opening window of `per`, its values appended to `p`.
QString janelaAbertura(const PeriodoCC& per, std::vector<db::Value>& p) {
    p.emplace_back(per.aberturaAntes);
    p.emplace_back(per.ieMaxAbertura);
    return kData + QStringLiteral(" < ? AND ") + kIE + QStringLiteral(" <= ?");
}

// The movement window of `per` (month 14: the accounts it details only).
QString janelaMovimento(const PeriodoCC& per, std::vector<db::Value>& p) {
    QString s;
    if (per.movimentoDesde.isValid()) {
        s += kData + QStringLiteral(" >= ? AND ");
        p.emplace_back(per.movimentoDesde);
    }
    s += kData + QStringLiteral(" <= ? AND ") + kIE + QStringLiteral(" >= ? AND ") + kIE +
         QStringLiteral(" <= ?");
    p.emplace_back(per.movimentoAte);
    p.emplace_back(per.ieMinMovimento);
    p.emplace_back(per.ieMaxMovimento);
    if (per.soDetalha14) s += QStringLiteral(" AND ") + kDetalha14;
    return s;
}

} // namespace

QString listaColunas(const std::vector<const char*>& colunas, const QString& prefixo) {
    QStringList l;
    for (const char* c : colunas)
        l << (nomeSimples(c) ? prefixo + coluna(c) : coluna(c));
    return l.join(QStringLiteral(", "));
}

QString expressaoObrigatoria(const ColunaObrigatoria& c) {
    return c.expressao ? coluna(c.expressao) : QStringLiteral("D.") + coluna(c.coluna);
}

QString sqlSomas(const DescricaoTipo& t, const PeriodoCC& per, const ContextoCC* cc,
                 std::vector<db::Value>& p) {
    // The two windows are bound twice: in the sums and in the join.
    std::vector<db::Value> pa, pm;
    const QString abertura = janelaAbertura(per, pa);
    const QString movimento = janelaMovimento(per, pm);
    const auto soma = [](const QString& janela, const char* valor) {
        return QStringLiteral(", SUM(CASE WHEN ") + janela + QStringLiteral(" THEN D.") + coluna(valor) +
               QStringLiteral(" END)");
    };
    for (const auto* v : {&pa, &pa, &pm, &pm})
        p.insert(p.end(), v->begin(), v->end());
    QString noDiario = condicaoGrupo(cc, p);
    noDiario +=
        QStringLiteral(" AND ((") + abertura + QStringLiteral(") OR (") + movimento + QStringLiteral("))");
    p.insert(p.end(), pa.begin(), pa.end());
    p.insert(p.end(), pm.begin(), pm.end());
    p.emplace_back(t.marcador());
    const QString pos = posicoes(t.chaveDiario.size());
    return QStringLiteral("SELECT ") + listaColunas(t.chaveDiario, QStringLiteral("D.")) +
           soma(abertura, "CREDI") + soma(abertura, "DEBIT") + soma(movimento, "CREDI") +
           soma(movimento, "DEBIT") + de(t, noDiario) + QStringLiteral(" GROUP BY ") + pos +
           QStringLiteral(" ORDER BY ") + pos;
}

QString sqlObrigatorias(const DescricaoTipo& t, const PeriodoCC& per, const ContextoCC* cc,
                        std::vector<db::Value>& p) {
    QStringList cols, nulos;
    for (const ColunaObrigatoria& c : t.obrigatorias) {
        cols << expressaoObrigatoria(c);
        if (c.naCondicao) nulos << expressaoObrigatoria(c) + QStringLiteral(" IS NULL");
    }
    QString noDiario = condicaoGrupo(cc, p);
    if (per.verificaDesde.isValid()) {
        noDiario += QStringLiteral(" AND ") + kData + QStringLiteral(" >= ?");
        p.emplace_back(per.verificaDesde);
    }
    noDiario += QStringLiteral(" AND ") + kData + QStringLiteral(" <= ?");
    p.emplace_back(per.verificaAte);
    if (per.verificaIE.empty()) {
        noDiario += QStringLiteral(" AND ") + kIE + QStringLiteral(" NOT IN (32, 33, 34)");
    } else {
        QStringList q;
        for (int ie : per.verificaIE) {
            q << QStringLiteral("?");
            p.emplace_back(ie);
        }
        noDiario += QStringLiteral(" AND ") + kIE + QStringLiteral(" IN (") + q.join(QLatin1Char(',')) +
                    QLatin1Char(')');
    }
    QString s = QStringLiteral("SELECT D.SEQUENCIA, D.EVENTO, D.GRUPO, D.IE, D.DISCRI, ") +
                cols.join(QStringLiteral(", ")) + de(t, noDiario);
    p.emplace_back(t.marcador());
    if (per.soDetalha14) s += QStringLiteral(" AND ") + kDetalha14;
    // Ordered by the control number, so the lines come in a fixed order.
    return s + QStringLiteral(" AND (") + nulos.join(QStringLiteral(" OR ")) +
           QStringLiteral(") ORDER BY D.SEQUENCIA");
}

QString sqlDetalhamento(const DescricaoTipo& t, const PeriodoCC& per, const ContextoCC* cc,
                        std::vector<db::Value>& p) {
    const QString noDiario = condicaoGrupo(cc, p) + QStringLiteral(" AND ") + kIE + QStringLiteral(" <= 33");
    QString s = QStringLiteral("SELECT ") + listaColunas(t.chaveDiario, QStringLiteral("D.")) +
                QStringLiteral(", SUM(D.DEBIT) - SUM(D.CREDI)") + de(t, noDiario);
    p.emplace_back(t.marcador());
    if (per.soDetalha14) s += QStringLiteral(" AND ") + kDetalha14;
    const QString pos = posicoes(t.chaveDiario.size());
    return s + QStringLiteral(" GROUP BY ") + pos + QStringLiteral(" ORDER BY ") + pos;
}

QString sqlLeituraConjunta(const QStringList& marcas, const QStringList& chaves,
                           const QStringList& obrigatorias, const PeriodoCC& per, const ContextoCC* cc,
                           std::vector<db::Value>& p) {
    QStringList nulos, marcadas;
    for (qsizetype i = 0; i < obrigatorias.size(); ++i)
        nulos << QStringLiteral("IIF(%1 IS NULL, %2, 0)").arg(obrigatorias[i]).arg(qint64(1) << i);
    QString s = QStringLiteral("SELECT P.BALCO, D.DATAE, D.IE, D.DEBIT, D.CREDI, ") +
                (nulos.isEmpty() ? QStringLiteral("0") : nulos.join(QStringLiteral(" + ")));
    for (const QString& c : chaves)
        s += QStringLiteral(", ") + c;
    s += QStringLiteral(" FROM CONPLA_TCE P LEFT JOIN CONDIA_TCE D ON D.BALCO = P.BALCO") +
         condicaoGrupo(cc, p) + QStringLiteral(" AND ") + kData + QStringLiteral(" <= ?");
    p.emplace_back(per.movimentoAte);
    for (const QString& m : marcas) {
        marcadas << QStringLiteral("P.ESPECIFIC LIKE ?");
        p.emplace_back(m);
    }
    return s + QStringLiteral(" WHERE (") + marcadas.join(QStringLiteral(" OR ")) +
           QStringLiteral(") AND D.SEQUENCIA IS NOT NULL");
}

} // namespace voxa::monthly::contascorrentes
