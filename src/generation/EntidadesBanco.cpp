// Entity queries of the generation windows; the typed code is a bound parameter.
#include "generation/EntidadesBanco.h"

#include "core/db/Firebird.h"
#include "generation/SqlEntidades.h"

namespace voxa::generation {

namespace sql = entidades::sql;

// Runs each entity query in a read-only, read-committed transaction of its own on the connection
// the object refers to. The count, the search by code and the lookup list all append kGeradoras,
// so the three agree on which entities qualify. The settings row's entity comes from a join
// instead, without that condition.
const QString EntidadesBanco::kSqlPesquisa = QString(sql::kPesquisa) + sql::kGeradoras + sql::kOrdemPesquisa;

int EntidadesBanco::contarGeradoras() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const int n = static_cast<int>(tx.scalar(QString(sql::kContaGeradoras) + sql::kGeradoras).toInt64());
    tx.commit();
    return n;
}

std::optional<EntidadeTela> EntidadesBanco::entidadeConfiguracao() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kEntidadeConfiguracao);
    std::optional<EntidadeTela> e;
    auto rows = st.query();
    if (rows.next()) e = EntidadeTela{rows.toString(0).trimmed(), rows.toString(1).trimmed()};
    return e;
}

std::optional<EntidadeTela> EntidadesBanco::buscar(const QString& codigo) {
    bool ok = false;
    // Empty text, letters or a value beyond int end the search before a transaction opens; " 007 "
    // is searched as 7.
    const int numero = codigo.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // kGeradoras carries its own parentheses, so its OR stays inside the AND that ties the row to
    // the code.
    db::Statement st(tx, QString(sql::kBusca) + sql::kGeradoras);
    st.bind(0, numero);
    std::optional<EntidadeTela> e;
    auto rows = st.query();
    if (rows.next()) e = EntidadeTela{rows.toString(0).trimmed(), rows.toString(1).trimmed()};
    return e;
}

} // namespace voxa::generation
