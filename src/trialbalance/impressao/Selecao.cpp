#include "trialbalance/impressao/Selecao.h"

#include "trialbalance/impressao/SqlImpressao.h"

namespace voxa::trialbalance::impressao {

using db::Value;

bool POSSUI_CC_CREDOR(db::Transaction& tx) {
    db::Statement st(tx, sql::kPossuiCcCredor);
    st.bindAll({QStringLiteral("(3)%"), QStringLiteral("(06)%")});
    return st.query().next();
}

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

SelecaoDetalhe::SelecaoDetalhe(db::Connection& con, const QString& estado)
    : con_(con)
    , tags_(tagsOferecidas(estado)) {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    {
        std::vector<Value> p(tags_.begin(), tags_.end());
        db::Statement st(tx, sql::kEspecificsOferecidos + sql::marcadores(static_cast<int>(tags_.size())) +
                                 sql::kEspecificsFim);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            especifics_ << rs.toString(0).trimmed();
    }
    tx.commit();
    atualiza();
}

namespace {
std::vector<ContaDetalhavel> le(db::Statement& st) {
    std::vector<ContaDetalhavel> v;
    for (auto rs = st.query(); rs.next();)
        v.push_back({rs.toString(0).trimmed(), rs.isNull(1) ? QString() : rs.toString(1).trimmed(),
                     rs.isNull(2) ? QString() : rs.toString(2).trimmed()});
    return v;
}
} // namespace

void SelecaoDetalhe::atualiza() {
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    {
        db::Statement st(tx, sql::kContasDetalhadas);
        detalhadas_.setContas(le(st));
    }
    {
        std::vector<Value> p(tags_.begin(), tags_.end());
        db::Statement st(tx, sql::kContasDisponiveis + sql::marcadores(static_cast<int>(tags_.size())) +
                                 sql::kContasFim);
        st.bindAll(p);
        disponiveis_.setContas(le(st));
    }
    tx.commit();
}

void SelecaoDetalhe::adiciona(const QString& balco) {
    if (balco.isEmpty()) return;
    db::Transaction tx(con_);
    tx.execute(sql::kInsereDetalhada, {balco});
    tx.commit();
    atualiza();
}

void SelecaoDetalhe::remove(const QString& balco) {
    if (balco.isEmpty()) return;
    db::Transaction tx(con_);
    tx.execute(sql::kRemoveDetalhada, {balco});
    tx.commit();
    atualiza();
}

void SelecaoDetalhe::adicionaTodas() {
    const auto contas = disponiveis_.visiveis();
    db::Transaction tx(con_);
    {
        db::Statement st(tx, sql::kInsereDetalhada);
        for (const ContaDetalhavel& c : contas) {
            st.bindAll({c.balco});
            st.execute();
        }
    }
    tx.commit();
    atualiza();
}

void SelecaoDetalhe::removeTodas() {
    const auto contas = detalhadas_.visiveis();
    db::Transaction tx(con_);
    {
        db::Statement st(tx, sql::kRemoveDetalhada);
        for (const ContaDetalhavel& c : contas) {
            st.bindAll({c.balco});
            st.execute();
        }
    }
    tx.commit();
    atualiza();
}

} // namespace voxa::trialbalance::impressao
