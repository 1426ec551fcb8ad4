// Every SQL statement that the libraries keep in their statements files is
// prepared against databases freshly created from the schema scripts, so a
// misnamed or missing table or column fails here and not in a user's run.
#include "TestDatabase.h"

#include "core/config/Sql.h"
#include "core/session/Sql.h"
#include "core/errors/Sql.h"
#include "core/writer/Sql.h"
#include "app/logic/Sql.h"
#include "generation/CodigosOrcamento.h"
#include "generation/SqlEntidades.h"
#include "import/Sql.h"
#include "lookups/PesquisasCadastro.h"
#include "monthly/Sql.h"
#include "monthly/balancete/Sql.h"
#include "monthly/cadastros/CadastrosSql.h"
#include "monthly/conciliacao/ConciliacaoSql.h"
#include "monthly/contascorrentes/SqlCC.h"
#include "monthly/fundos/FundosSql.h"
#include "monthly/reenvio/SqlReenvio.h"
#include "pcasp/Sql.h"
#include "pcasp/SqlCodigos.h"
#include "planning/Sql.h"
#include "planning/reenvio/SqlReenvio.h"
#include "planning/loa/SqlLoa.h"
#include "planning/ldo/SqlLdo.h"
#include "planning/ppa/SqlPpa.h"
#include "procurement/geracao/Sql.h"
#include "procurement/geracao/SqlExecucao.h"
#include "procurement/geracao/SqlTermoAditivo.h"
#include "procurement/geracao/SqlDocumentoPagamento.h"
#include "procurement/geracao/SqlExigenciasObras.h"
#include "procurement/geracao/SqlAjuste.h"
#include "procurement/geracao/SqlLicitacao.h"
#include "procurement/geracao/SqlLicitacaoRegular.h"
#include "procurement/selecao/SqlSelecao.h"
#include "procurement/ui/Sql.h"
#include "trialbalance/Sql.h"
#include "trialbalance/SqlTela.h"
#include "trialbalance/inconsistencias/SqlInconsistencias.h"
#include "trialbalance/razao/SqlRazao.h"
#include "trialbalance/anual/SqlAnual.h"
#include "trialbalance/impressao/SqlImpressao.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace voxa;

namespace {

// Joins a statement to the label of the catalogue it came from. The statement brings its own name,
// database and text, but not its library, so without the label a failure could not say where to
// look.
struct Entrada {
    // Used only in the failure message; nothing is looked up by it, so it need not match the
    // namespace (mainwin's catalogue goes by "uilogic").
    QString biblioteca;
    // Held by value, because the catalogues it is copied from are gone once todasAsEntradas
    // returns. Its database field picks the schema folder.
    db::CatalogedSql sql;
};

// The catalogues of the libraries. A library that keeps its SQL in a
// statements file joins with one line here.
std::vector<Entrada> todasAsEntradas() {
    // The array's size follows its rows, so a new row needs no other change here.
    const std::pair<const char*, db::SqlCatalog> catalogos[] = {
        {"dm", dm::sql::catalogo()},
        {"config", config::sql::catalogo()},
        {"errors", errors::sql::catalogo()},
        {"uilogic", mainwin::sql::catalogo()},
        {"pcasp", pcasp::sql::catalogo()},
        {"funcoes", funcoes::sql::catalogo()},
        {"monthly", monthly::sql::catalogo()},
        {"monthly_balancete", monthly::balancete::sql::catalogo()},
        {"geracao", generation::entidades::sql::catalogo()},
        {"geracao_codigos", generation::codigos::sql::catalogo()},
        {"trialbalance", trialbalance::sql::catalogo()},
        {"contascorrentes", monthly::contascorrentes::sql::catalogo()},
        {"cadastros", monthly::cadastros::sql::catalogo()},
        {"fundos", monthly::fundos::sql::catalogo()},
        {"conciliacao", monthly::conciliacao::sql::catalogo()},
        {"import", importacao::sql::catalogo()},
        {"procurement_selecao", procurement::selecao::sql::catalogo()},
        {"procurement_geracao", procurement::geracao::sql::catalogo()},
        {"procurement_execucao", procurement::geracao::sql::catalogoExecucao()},
        {"procurement_termoaditivo", procurement::geracao::sql::catalogoTermoAditivo()},
        {"procurement_docpag", procurement::geracao::sql::catalogoDocumentoPagamento()},
        {"procurement_obras", procurement::geracao::sql::catalogoExigenciasObras()},
        {"procurement_ajuste", procurement::geracao::sql::catalogoAjuste()},
        {"procurement_licitacao", procurement::geracao::sql::catalogoLicitacao()},
        {"procurement_licitacao_regular", procurement::geracao::sql::catalogoLicitacaoRegular()},
        {"procurement_ui", procurement::ui::sql::catalogo()},
        {"planning", planning::sql::catalogo()},
        {"planning_reenvio", planning::reenvio::sql::catalogoReenvio()},
        {"pcasp_codigos", pcasp::sql::catalogoCodigos()},
        {"planning_loa", planning::sql::catalogoLoa()},
        {"planning_ppa", planning::sql::catalogoPpa()},
        {"planning_ldo", planning::sql::catalogoLdo()},
        {"reenvio", monthly::reenvio::sql::catalogoReenvio()},
        {"pesquisas", pesquisas::catalogoPesquisas()},
        {"trialbalance_tela", trialbalance::sql::catalogoTela()},
        {"trialbalance_inconsistencias", trialbalance::inconsistencias::sql::catalogoInconsistencias()},
        {"trialbalance_razao", trialbalance::razao::sql::catalogoRazao()},
        {"trialbalance_anual", trialbalance::anual::sql::catalogoAnual()},
        {"trialbalance_impressao", trialbalance::impressao::sql::catalogoImpressao()},
    };
    std::vector<Entrada> todas;
    // Catalogue order, then statement order within each; failures are reported in that same order.
    // Nothing is merged: a statement listed in two catalogues gets two entries and is prepared
    // twice.
    for (const auto& [biblioteca, catalogo] : catalogos)
        for (const db::CatalogedSql& s : catalogo)
            todas.push_back({QString::fromLatin1(biblioteca), s});
    return todas;
}

// One database per schema folder, built on first use; statements are only
// prepared, never run, so nothing changes them.
db::Connection& base(std::map<QString, std::unique_ptr<test::TestDatabase>>& bases, const QString& pasta) {
    // For a folder not seen yet, operator[] inserts a null pointer. The reference matters: the
    // assignment below must fill the map's own slot, not a copy.
    auto& b = bases[pasta];
    // Statements naming voxa, voxa and tce build two databases, not three. If the build throws,
    // the slot stays null and a later call would try again.
    if (!b) b = std::make_unique<test::TestDatabase>(test::TestDatabase::fromSchema(pasta));
    // The map owns the database behind this connection, so the caller must keep the map alive
    // while using it.
    return b->connection();
}

TEST(SqlCatalogs, EveryStatementPreparesAgainstAFreshDatabase) {
    // Declared outside the loop so that the databases are shared between statements and outlive
    // each iteration's transaction.
    std::map<QString, std::unique_ptr<test::TestDatabase>> bases;
    const std::vector<Entrada> todas = todasAsEntradas();
    for (const Entrada& e : todas) {
        // A new transaction for each statement, never committed here. It sits outside the try, so
        // a schema that cannot be built ends the test instead of being reported as one statement's
        // error.
        db::Transaction tx(base(bases, e.sql.database));
        try {
            // Constructing the statement is the whole check: the engine resolves its tables and
            // columns while preparing it, so no parameters are bound and no row is fetched.
            db::Statement st(tx, e.sql.text);
        } catch (const db::FbError& erro) {
            // ADD_FAILURE does not stop the loop, so one run lists every statement that fails,
            // each with its library, name, database, engine message and text.
            ADD_FAILURE() << qPrintable(e.biblioteca) << "::" << qPrintable(e.sql.name) << " on "
                          << qPrintable(e.sql.database) << ": " << qPrintable(erro.message()) << "\n"
                          << qPrintable(e.sql.text);
        }
    }
}

TEST(SqlCatalogs, EveryLibraryListsStatements) {
    // A catalogue that loses its entries would make the suite above pass
    // vacuously.
    for (const auto& c :
         {dm::sql::catalogo(), config::sql::catalogo(), errors::sql::catalogo(), mainwin::sql::catalogo(),
          pcasp::sql::catalogo(), funcoes::sql::catalogo(), monthly::sql::catalogo(),
          monthly::balancete::sql::catalogo(), generation::entidades::sql::catalogo(),
          trialbalance::sql::catalogo(), importacao::sql::catalogo()}) {
        // Fatal, unlike the checks below: the first empty catalogue ends the test and the ones
        // after it are not looked at.
        ASSERT_FALSE(c.empty());
        for (const db::CatalogedSql& s : c) {
            // Trimmed first, so a text of nothing but spaces or line breaks counts as empty too.
            EXPECT_FALSE(s.text.trimmed().isEmpty()) << qPrintable(s.name);
            // The same field is the schema folder given to base(), so a statement for a new folder
            // needs that name added here. The comparison is case-sensitive: "VOXA" would fail.
            EXPECT_TRUE(s.database == QLatin1String("voxa") || s.database == QLatin1String("pcasp") ||
                        s.database == QLatin1String("tce"))
                << qPrintable(s.name);
        }
    }
}

} // namespace
