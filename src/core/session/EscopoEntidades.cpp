// The grouping rule of a run (see EscopoEntidades.h).
#include "core/session/EscopoEntidades.h"

#include "core/session/Sql.h"

#include <algorithm>

namespace voxa {

namespace {

// Works out which entities a run covers and turns them into SQL conditions with bound parameters.
// escopoDaExecucao reads the settings and the entity's code, builds the group, then the covered
// entities, and last picks the entity to record under. condicao and condicaoGrupo answer text
// starting with AND and append their values to the caller's list, so the text must be joined in
// the same order as the parameters. ugsSemEntidade and linhaUgSemEntidade separately find and word
// the UGs reported as not registered.
QString lista(const QString& coluna, const std::vector<int>& ids, std::vector<db::Value>& p) {
    // An empty list must match no row, and "IN ()" is not valid SQL.
    if (ids.empty()) return QStringLiteral(" AND 1 = 0");
    QString s = QStringLiteral(" AND ") + coluna + QStringLiteral(" IN (");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids 3 and 7 give "IN (?, ?)" and append 3 and 7 to p.
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
        p.emplace_back(ids[i]);
    }
    return s + QLatin1Char(')');
}

std::vector<int> inteiros(db::Transaction& tx, const QString& sql, const std::vector<db::Value>& p = {}) {
    db::Statement st(tx, sql);
    st.bindAll(p);
    std::vector<int> r;
    for (auto rs = st.query(); rs.next();)
        r.push_back(rs.toInt(0));
    return r;
}

} // namespace

bool EscopoEntidades::cobre(int ug) const {
    // The binary search needs entidades in ascending order.
    return std::binary_search(entidades.begin(), entidades.end(), ug);
}

QString EscopoEntidades::condicao(const QString& coluna, std::vector<db::Value>& p) const {
    // The joint package may cover more entities than an IN list holds.
    if (conjunto()) return QStringLiteral(" AND ") + coluna + dm::sql::kEscopoConjunto;
    return lista(coluna, entidades, p);
}

QString EscopoEntidades::condicaoGrupo(const QString& coluna, std::vector<db::Value>& p) const {
    return lista(coluna, grupo, p);
}

EscopoEntidades escopoDaExecucao(db::Transaction& tx, Pacote pacote, int entidade) {
    EscopoEntidades e;
    e.pacote = pacote;
    e.entidade = entidade;

    bool porCodigo = false;
    int empresaCliente = 0;
    {
        // The settings table holds one row.
        db::Statement st(tx, dm::sql::kTipoBalancCliente);
        auto rs = st.query();
        // Without a settings row there is no grouping and empresaCliente stays 0.
        if (rs.next()) {
            porCodigo = rs.toString(0).trimmed() == QLatin1String("G");
            empresaCliente = rs.isNull(1) ? 0 : rs.toInt(1);
        }
    }
    const db::Value cod = tx.scalar(dm::sql::kCodAudespEntidade, {entidade});
    if (!cod.isNull()) e.codAudesp = cod.toInt();
    // Grouping needs both the "G" setting and a code on the entity; otherwise the run's entity
    // stands alone.
    e.agrupaPorCodigo = porCodigo && e.codAudesp.has_value();

    if (e.agrupaPorCodigo) e.grupo = inteiros(tx, dm::sql::kEntidadesDoCodigo, {*e.codAudesp});
    // Also fills the empty group of a run without grouping, so grupo is never empty below. Sorting
    // again keeps the order that cobre and front() rely on.
    if (std::find(e.grupo.begin(), e.grupo.end(), entidade) == e.grupo.end()) {
        e.grupo.push_back(entidade);
        std::sort(e.grupo.begin(), e.grupo.end());
    }

    // The joint package widens only entidades; grupo and ugGravada still follow the run's entity.
    if (pacote == Pacote::Conjunto)
        e.entidades = inteiros(tx, dm::sql::kTodasEntidades);
    else
        e.entidades = e.grupo;

    // A group of 3, 5 and 9 records under 5 when empresaCliente is 5, and under 3, the first, when
    // it is 12.
    if (e.grupo.size() == 1)
        e.ugGravada = entidade;
    else if (std::find(e.grupo.begin(), e.grupo.end(), empresaCliente) != e.grupo.end())
        e.ugGravada = empresaCliente;
    else
        e.ugGravada = e.grupo.front();
    return e;
}

std::vector<UgSemEntidade> ugsSemEntidade(db::Transaction& tx, const QDate& ate) {
    QString sql = dm::sql::kUgsSemEntidade;
    std::vector<db::Value> p;
    // An invalid date reads without a limit. The date condition has to be added before the closing
    // part of the statement.
    if (ate.isValid()) {
        sql += dm::sql::kAteData;
        p.emplace_back(ate);
    }
    sql += dm::sql::kUgsSemEntidadeFim;
    db::Statement st(tx, sql);
    st.bindAll(p);
    std::vector<UgSemEntidade> r;
    for (auto rs = st.query(); rs.next();)
        r.push_back({rs.isNull(0) ? 0 : rs.toInt(0), rs.toInt(1)});
    return r;
}

QString linhaUgSemEntidade(const UgSemEntidade& u) {
    return QStringLiteral(
               "ERRO: A UG %1 possui %2 lançamento(s) no diário mas não é uma entidade cadastrada "
               "(TABEMPRESA); os lançamentos não foram considerados. Corrija a UG dos lançamentos e gere "
               "o mês novamente.")
        .arg(u.ug)
        .arg(u.lancamentos);
}

} // namespace voxa
