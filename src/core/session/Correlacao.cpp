// The correlation cache (see Correlacao.h).
#include "core/session/Correlacao.h"

#include "core/db/Firebird.h"
#include "core/session/Sql.h"

namespace voxa {

// Answers one state and year from the cache, reading the table in a read-only transaction on a
// miss. The key is normalised first, so " sp " and "SP" share an entry. An empty result is cached
// too, while a read that throws stores nothing.
const CorrelacaoContas::Tabela& CorrelacaoContas::tabela(db::Connection& con, const QString& uf,
                                                         const QString& ano) {
    const std::pair<QString, int> chave{uf.trimmed().toUpper(), ano.trimmed().toInt()};
    auto it = cache_.find(chave);
    if (it != cache_.end()) return *it;
    Tabela t;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, dm::sql::kCorrelacao);
    st.bindAll({chave.first, chave.second});
    for (auto rs = st.query(); rs.next();) {
        const QString anterior = rs.toString(0).trimmed();
        // Several rows for one account: the first one read counts.
        if (!t.contains(anterior))
            t.insert(anterior,
                     Linha{rs.toString(1).trimmed(), rs.toString(2).trimmed() == QLatin1String("S")});
    }
    tx.commit();
    // The reference points into the cache: limpar() or a later insertion can invalidate it.
    return *cache_.insert(chave, std::move(t));
}

} // namespace voxa
