/*
 * Keeps two lists of accounts, those chosen for detail and those still available, and moves
 * accounts between them by writing or deleting rows of one table. Reads and moves both hand a
 * lambda to db::executaTrabalho, which fills a result held on the heap. The members are replaced
 * only after that call returns true. The types picked in the constructor limit the available list
 * and the kinds list, while the filters work in memory on what was last read.
 */
#include "trialbalance/impressao/Selecao.h"

#include "core/db/Execucao.h"
#include "trialbalance/impressao/SqlImpressao.h"

#include <memory>

namespace voxa::trialbalance::impressao {

using db::Value;

bool POSSUI_CC_CREDOR(db::Transaction& tx) {
    db::Statement st(tx, sql::kPossuiCcCredor);
    st.bindAll({QStringLiteral("(3)%"), QStringLiteral("(06)%")});
    // The query asks for one row at most, so next() alone gives the answer and the value is not
    // read.
    return st.query().next();
}

// The comparison is exact, so "am" gets the six common types, not AM's eight. No list is empty,
// which keeps the IN (...) built from it valid SQL.
std::vector<int> tagsOferecidas(const QString& estado) {
    if (estado == QLatin1String("AM")) return {2, 3, 6, 13, 22, 23, 25, 99};
    if (estado == QLatin1String("BA")) return {2, 3, 6, 22, 23, 25, 99};
    return {2, 3, 22, 23, 25, 99};
}

std::vector<ContaDetalhavel> ListaContas::visiveis() const {
    std::vector<ContaDetalhavel> v;
    for (const ContaDetalhavel& c : contas_) {
        bool passa = true;
        switch (filtro_) {
        case Filtro::Nenhum:
            break;
        case Filtro::Conta:
            passa = c.balco.startsWith(texto_);
            break;
        case Filtro::Nome:
            // Case-sensitive: titco is read through UPPER(), so the text matches only in capitals.
            // An empty text is contained in any name and hides nothing.
            passa = c.titco.contains(texto_);
            break;
        case Filtro::Especific:
            passa = c.especific == texto_;
            break;
        }
        if (passa) v.push_back(c);
    }
    return v;
}

SelecaoDetalhe::SelecaoDetalhe(db::Connection& con, const QString& estado, db::ExecutorDeTrabalho executor)
    : con_(con)
    , executor_(std::move(executor))
    , tags_(tagsOferecidas(estado)) {}

namespace {
// Both account queries must select code, name and kind in this order. Trimming matters for the
// exact match on especific, since the kinds offered as filters are trimmed too.
std::vector<ContaDetalhavel> leContas(db::Statement& st) {
    std::vector<ContaDetalhavel> v;
    for (auto rs = st.query(); rs.next();)
        v.push_back({rs.toString(0).trimmed(), rs.isNull(1) ? QString() : rs.toString(1).trimmed(),
                     rs.isNull(2) ? QString() : rs.toString(2).trimmed()});
    return v;
}
} // namespace

SelecaoDetalhe::Listas SelecaoDetalhe::leListas(db::Transaction& tx, const std::vector<int>& tags) {
    Listas l;
    {
        // No type condition here: a chosen account is listed even when the state does not offer
        // its type. Once removed, such an account appears in neither list.
        db::Statement st(tx, sql::kContasDetalhadas);
        l.detalhadas = leContas(st);
    }
    // One value per placeholder: six types give "?, ?, ?, ?, ?, ?" and six bound values.
    std::vector<Value> p(tags.begin(), tags.end());
    db::Statement st(tx, sql::kContasDisponiveis + sql::marcadores(static_cast<int>(tags.size())) +
                             sql::kContasFim);
    st.bindAll(p);
    l.disponiveis = leContas(st);
    return l;
}

bool SelecaoDetalhe::le() {
    struct Lido {
        QStringList especifics;
        Listas listas;
    };
    // Shared with the lambda, which also copies the types and so touches no member of this object
    // while it runs.
    auto lido = std::make_shared<Lido>();
    if (!db::executaTrabalho(executor_, con_, db::TipoDeTrabalho::Leitura,
                             [lido, tags = tags_](db::Connection& con) {
                                 db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                                 {
                                     std::vector<Value> p(tags.begin(), tags.end());
                                     db::Statement st(tx, sql::kEspecificsOferecidos +
                                                              sql::marcadores(static_cast<int>(tags.size())) +
                                                              sql::kEspecificsFim);
                                     st.bindAll(p);
                                     for (auto rs = st.query(); rs.next();)
                                         lido->especifics << rs.toString(0).trimmed();
                                 }
                                 lido->listas = leListas(tx, tags);
                                 tx.commit();
                             }))
        return false;
    especifics_ = std::move(lido->especifics);
    detalhadas_.setContas(std::move(lido->listas.detalhadas));
    disponiveis_.setContas(std::move(lido->listas.disponiveis));
    return true;
}

bool SelecaoDetalhe::moveContas(const QString& sqlMove, std::vector<QString> contas) {
    if (contas.empty()) return true;
    auto listas = std::make_shared<Listas>();
    if (!db::executaTrabalho(
            executor_, con_, db::TipoDeTrabalho::Escrita,
            [listas, sqlMove, contas = std::move(contas), tags = tags_](db::Connection& con) {
                {
                    db::Transaction tx(con);
                    db::Statement st(tx, sqlMove);
                    for (const QString& balco : contas) {
                        st.bindAll({balco});
                        st.execute();
                    }
                    // One commit for all the accounts. A failure after it no longer undoes the
                    // move.
                    tx.commit();
                }
                // Moved: it stands, whatever cancel came while it committed;
                // the lists are read again for the window.
                db::Execucao::concluiTrabalho();
                db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                *listas = leListas(tx, tags);
                tx.commit();
            }))
        return false;
    detalhadas_.setContas(std::move(listas->detalhadas));
    disponiveis_.setContas(std::move(listas->disponiveis));
    return true;
}

namespace {
std::vector<QString> codigosDe(const std::vector<ContaDetalhavel>& contas) {
    std::vector<QString> v;
    for (const ContaDetalhavel& c : contas)
        v.push_back(c.balco);
    return v;
}
} // namespace

bool SelecaoDetalhe::adiciona(const QString& balco) {
    // Adding an account already in the table leaves one row, as the statement matches on BALCO.
    return balco.isEmpty() || moveContas(sql::kInsereDetalhada, {balco});
}

bool SelecaoDetalhe::remove(const QString& balco) {
    return balco.isEmpty() || moveContas(sql::kRemoveDetalhada, {balco});
}

bool SelecaoDetalhe::adicionaTodas() {
    // With 200 accounts available and a filter showing 12, only those 12 are moved.
    return moveContas(sql::kInsereDetalhada, codigosDe(disponiveis_.visiveis()));
}

bool SelecaoDetalhe::removeTodas() {
    return moveContas(sql::kRemoveDetalhada, codigosDe(detalhadas_.visiveis()));
}

} // namespace voxa::trialbalance::impressao
