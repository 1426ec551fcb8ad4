// Database look-ups of the import walk (see ConsultaImportacaoBanco.h).
#include "import/ConsultaImportacaoBanco.h"

#include "core/db/Firebird.h"
#include "import/Sql.h"

namespace voxa::importacao {

// Answers the walk's questions about entities and about the earlier chart of accounts in two
// different ways. The entity look-ups send a query on each call through the transaction the caller
// lent, so that transaction must outlive this object. The chart look-up opens its own read-only
// transaction on the other connection the first time, fills a hash and answers from memory
// afterwards.
ConsultaImportacaoBanco::ConsultaImportacaoBanco(db::Transaction& execucao, db::Connection& pcasp, QString uf,
                                                 int anoPlano)
    : execucao_(execucao)
    , pcasp_(pcasp)
    , uf_(uf.trimmed().toUpper())
    , anoPlano_(anoPlano) {}

std::optional<int> ConsultaImportacaoBanco::entidadePorCodigoAudesp(int codigoAudesp) {
    db::Statement st(execucao_, sql::kEntidadePorCodigoAudesp);
    st.bindAll({codigoAudesp});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return rs.toInt(0);
}

int ConsultaImportacaoBanco::codigoAudespDaEntidade(int entidade) {
    db::Statement st(execucao_, sql::kCodigoAudespDaEntidade);
    st.bindAll({entidade});
    auto rs = st.query();
    // A missing entity and a null code both come back as 0, so the caller cannot tell them apart.
    return rs.next() && !rs.isNull(0) ? rs.toInt(0) : 0;
}

std::optional<bool> ConsultaImportacaoBanco::contaSinteticaAnterior(const QString& conta) {
    if (!planoLido_) {
        db::Transaction tx(pcasp_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::kPlanoAnterior);
        st.bindAll({uf_, anoPlano_});
        for (auto rs = st.query(); rs.next();)
            sinteticas_.insert(rs.toString(0).trimmed(), rs.toString(1).trimmed() == QLatin1String("S"));
        tx.commit();
        // Set only after the whole read succeeded: if the query throws, the next call reads the
        // chart again, and repeated inserts just overwrite.
        planoLido_ = true;
    }
    const auto it = sinteticas_.constFind(conta.trimmed());
    // No value means the account is not in the chart; false means it is there with a type other
    // than S.
    if (it == sinteticas_.constEnd()) return std::nullopt;
    return *it;
}

} // namespace voxa::importacao
