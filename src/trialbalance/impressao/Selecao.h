// The accounts whose conta-corrente detail the balancete print shows: the
// table BALANCETE_DETALHA, the accounts of the offered kinds that are not
// in it, the in-memory filters of both lists and the moves between them.
// TFrmBalanceteDetalha only shows them.
//
//   SelecaoDetalhe s(con, "SP");
//   s.disponiveis().filtraEspecific("(3) CREDOR");
//   s.adicionaTodas();
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace voxa::trialbalance::impressao {

// Whether the chart has conta-corrente accounts of the creditor kinds
// (ESPECIFIC beginning "(3)" or "(06)").
bool POSSUI_CC_CREDOR(db::Transaction& tx);

// The conta-corrente types offered for the detail in a state.
std::vector<int> tagsOferecidas(const QString& estado);

struct ContaDetalhavel {
    QString balco, titco, especific;
};

// One list of the window with its filter: one at a time, each replacing
// the previous one.
class ListaContas {
public:
    enum class Filtro { Nenhum, Conta, Nome, Especific };

    void setContas(std::vector<ContaDetalhavel> contas) { contas_ = std::move(contas); }
    void filtraConta(const QString& texto) { set(Filtro::Conta, texto); }
    void filtraNome(const QString& texto) { set(Filtro::Nome, texto); }
    // Empty: the filter is switched off.
    void filtraEspecific(const QString& valor) {
        set(valor.isEmpty() ? Filtro::Nenhum : Filtro::Especific, valor);
    }
    // The accounts the list shows.
    std::vector<ContaDetalhavel> visiveis() const;
    const std::vector<ContaDetalhavel>& todas() const { return contas_; }

private:
    void set(Filtro f, const QString& t) {
        filtro_ = f;
        texto_ = t;
    }
    std::vector<ContaDetalhavel> contas_;
    Filtro filtro_ = Filtro::Nenhum;
    QString texto_;
};

class SelecaoDetalhe {
public:
    SelecaoDetalhe(db::Connection& con, const QString& estado);

    // The kinds list of both sides (distinct ESPECIFIC of the offered types).
    const QStringList& especifics() const { return especifics_; }
    ListaContas& disponiveis() { return disponiveis_; }
    ListaContas& detalhadas() { return detalhadas_; }

    // Re-reads both lists from the database (filters kept).
    void atualiza();
    // ">" and "<": one account; nothing when empty.
    void adiciona(const QString& balco);
    void remove(const QString& balco);
    // ">>" and "<<": every account the list shows, in one transaction.
    void adicionaTodas();
    void removeTodas();

private:
    db::Connection& con_;
    std::vector<int> tags_;
    QStringList especifics_;
    ListaContas disponiveis_, detalhadas_;
};

} // namespace voxa::trialbalance::impressao
