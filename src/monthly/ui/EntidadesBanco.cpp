// Entity queries of the monthly window; the typed code is a bound parameter.
#include "monthly/ui/EntidadesBanco.h"

#include "core/db/Firebird.h"

namespace voxa::monthly {

namespace {
// Counts and looks up entities in TABEMPRESA, each call in its own transaction on con_. The
// kGeradoras condition is shared by the search SQL, the count and buscar, so the three agree on
// who qualifies: entities with GERA_AUDESP 'S' and the one named in CADCLI. Its subquery is
// compared with "=", so CADCLI may hold one row at most.
const QString kGeradoras =
    QStringLiteral("(GERA_AUDESP = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))");
}

// Built from kGeradoras at start-up, so it must stay below it in this file.
const QString EntidadesBanco::kSqlPesquisa =
    QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE ") + kGeradoras + QStringLiteral(" ORDER BY NOME");

int EntidadesBanco::contarGeradoras()
{
    db::Transaction tx(con_);
    const int n = static_cast<int>(
        tx.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE ") + kGeradoras).toInt64());
    tx.commit();
    return n;
}

std::optional<EntidadeTela> EntidadesBanco::entidadeConfiguracao()
{
    db::Transaction tx(con_);
    db::Statement st(tx, QStringLiteral("SELECT TABEMPRESA.EMPRESA, TABEMPRESA.NOME FROM TABEMPRESA "
                                        "INNER JOIN CADCLI ON CADCLI.EMPRESA = TABEMPRESA.EMPRESA "
                                        "ORDER BY TABEMPRESA.EMPRESA"));
    // Only the first row is used; the ORDER BY makes that the lowest code.
    std::optional<EntidadeTela> e;
    auto rows = st.query();
    if (rows.next())
        e = EntidadeTela{rows.toString(0).trimmed(), rows.toString(1).trimmed()};
    return e;
}

std::optional<EntidadeTela> EntidadesBanco::buscar(const QString& codigo)
{
    bool ok = false;
    // Blank text, letters or a number too large for int clear ok, and no query is run.
    const int numero = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    db::Transaction tx(con_);
    db::Statement st(tx, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ? AND ") + kGeradoras);
    st.bind(0, numero);
    std::optional<EntidadeTela> e;
    auto rows = st.query();
    if (rows.next())
        e = EntidadeTela{rows.toString(0).trimmed(), rows.toString(1).trimmed()};
    return e;
}

} // namespace voxa::monthly
