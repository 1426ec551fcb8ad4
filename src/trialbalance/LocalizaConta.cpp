/*
 * Searches the chart of accounts and attaches diário balances to the accounts found. The account
 * searches each build a condition with its bound values and end in lista(), which adds the
 * opener's restriction, runs the query read-only and fills the rows. Balances come from a separate
 * step: CALCULA_SALDOS must run, or adotaSaldos take another object's result, before a search can
 * show them. Rows already returned don't change when balances are recalculated.
 */
#include "trialbalance/LocalizaConta.h"

#include "core/writer/Filtros.h"
#include "trialbalance/SqlTela.h"

namespace voxa::trialbalance {

using db::Value;

LocalizaConta::LocalizaConta(db::Connection& principal, db::Connection* pcasp)
    : con_(principal)
    , pcasp_(pcasp) {}

// The copy carries the restriction and balances but reads through the given attachments, which it
// only refers to, so they must outlive it.
LocalizaConta LocalizaConta::sobre(db::Connection& principal, db::Connection* pcasp) const {
    LocalizaConta outra(principal, pcasp);
    outra.filtroGeral = filtroGeral;
    outra.saldos_ = saldos_;
    outra.calculados_ = calculados_;
    return outra;
}

void LocalizaConta::adotaSaldos(const LocalizaConta& outra) {
    saldos_ = outra.saldos_;
    calculados_ = outra.calculados_;
}

// `condicao` is either empty or a complete " WHERE ..." clause, since that decides whether the
// restriction is joined with WHERE or AND. Placeholders are positional, so the restriction's
// values go after those of `condicao`, matching its place in the text.
std::vector<ContaPlano> LocalizaConta::lista(const QString& condicao, std::vector<Value> p) {
    QString sql = QString(sql::kContas) + condicao;
    if (filtroGeral && !filtroGeral->sql.isEmpty()) {
        sql += (condicao.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + filtroGeral->sql;
        p.insert(p.end(), filtroGeral->parametros.begin(), filtroGeral->parametros.end());
    }
    sql += sql::kContasFim;
    std::vector<ContaPlano> out;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    st.bindAll(p);
    for (auto rs = st.query(); rs.next();) {
        auto texto = [&](int c) { return rs.isNull(c) ? QString() : rs.toString(c).trimmed(); };
        ContaPlano c{texto(0), texto(1), texto(2), texto(3), texto(4), texto(5), {}, texto(7), {}};
        // inseridaPeloUsuario() tests for null, so a blank but non-null USUARIO must stay distinct
        // from a database NULL.
        if (!rs.isNull(6)) c.usuario = QStringLiteral("") + rs.toString(6).trimmed(); // never a null text
        // An account without launches has no entry and keeps an empty balance, not zero.
        if (calculados_ && saldos_.contains(c.balco)) c.saldo = saldos_.value(c.balco);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ContaPlano> LocalizaConta::todas() {
    return lista({}, {});
}

std::vector<ContaPlano> LocalizaConta::porCodigo(const QString& codigo) {
    QString digitos;
    // Punctuation is dropped: "1.1.2" searches for "112%". Input without digits leaves just "%",
    // which matches every code.
    for (QChar c : codigo)
        if (c.isDigit()) digitos += c;
    return lista(sql::kPorCodigo, {digitos + QLatin1Char('%')});
}

std::vector<ContaPlano> LocalizaConta::porNome(const QString& nome, const QString& sistema,
                                               const QString& especific) {
    std::vector<Value> p;
    QStringList condicoes;
    if (!nome.trimmed().isEmpty()) {
        const FiltroSql f = FILTRO_LIKE_E(QStringLiteral("TITCO"), nome);
        condicoes << f.condicao;
        for (const QVariant& v : f.valores)
            p.push_back(Value::fromVariant(v));
    }
    // The neutral 1 = 1 lets the system and kind pieces, which start with AND, follow even when no
    // title was typed.
    QString sql = condicoes.isEmpty() ? QStringLiteral(" WHERE 1 = 1")
                                      : QStringLiteral(" WHERE ") + condicoes.join(QString());
    if (!sistema.trimmed().isEmpty()) {
        sql += sql::kComSistema;
        p.emplace_back(sistema.trimmed());
    }
    if (!especific.trimmed().isEmpty()) {
        sql += sql::kComEspecific;
        p.emplace_back(especific.trimmed());
    }
    if (p.empty()) return todas();
    return lista(sql, std::move(p));
}

std::vector<ContaPlano> LocalizaConta::porSistema(const QString& sistema) {
    if (sistema.trimmed().isEmpty()) return todas();
    return lista(sql::kPorSistema, {sistema.trimmed()});
}

QStringList LocalizaConta::sistemas() {
    QStringList out;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kSistemas);
    for (auto rs = st.query(); rs.next();)
        out << rs.toString(0).trimmed();
    out.sort();
    return out;
}

QStringList LocalizaConta::tiposContaCorrente() {
    QStringList out;
    if (!pcasp_) return out;
    db::Transaction tx(*pcasp_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kTiposContaCorrente);
    for (auto rs = st.query(); rs.next();)
        out << rs.toString(0).trimmed();
    out.sort();
    return out;
}

void LocalizaConta::CALCULA_SALDOS(const QString& entidade) {
    // Old balances are dropped first, so a non-numeric entity leaves none showing.
    saldos_.clear();
    calculados_ = false;
    std::vector<Value> p;
    QString sql = sql::kSaldos;
    if (!entidade.trimmed().isEmpty()) {
        bool ok = false;
        const int ug = entidade.trimmed().toInt(&ok);
        if (!ok) return;
        sql += sql::kSaldosUg;
        p.emplace_back(ug);
    }
    sql += sql::kSaldosFim;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    st.bindAll(p);
    for (auto rs = st.query(); rs.next();)
        saldos_.insert(rs.toString(0).trimmed(), rs.toMoney(1));
    // Set only after the last row, so lista() ignores a partly filled table if the read throws.
    calculados_ = true;
}

} // namespace voxa::trialbalance
