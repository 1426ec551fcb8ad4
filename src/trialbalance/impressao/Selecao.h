// The accounts whose conta-corrente detail the balancete print shows: the
// table BALANCETE_DETALHA, the accounts of the offered kinds that are not
// in it, the in-memory filters of both lists and the moves between them.
// TFrmBalanceteDetalha only shows them. Its reads and writes run through
// the executor it is given (the window's worker).
//
//   SelecaoDetalhe s(con, "SP", executor);
//   if (!s.le()) return;      // not read: its end was told
//   s.disponiveis().filtraEspecific("(3) CREDOR");
//   s.adicionaTodas();
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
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
    // `executor`: where each unit of its database work runs (a window's
    // worker); empty: at once on `con`. Nothing is read yet.
    SelecaoDetalhe(db::Connection& con, const QString& estado, db::ExecutorDeTrabalho executor = {});

    // Reads the kinds list and both lists (filters kept). False when the
    // read did not end well (its end told by the executor): the lists stay
    // as they were.
    bool le();
    // The kinds list of both sides (distinct ESPECIFIC of the offered types).
    const QStringList& especifics() const { return especifics_; }
    ListaContas& disponiveis() { return disponiveis_; }
    ListaContas& detalhadas() { return detalhadas_; }

    // Each move is one unit of work: the change committed, then both lists
    // read again. False when it did not end well (its end told by the
    // executor): the lists stay as they were; true, as nothing is asked of
    // the database, when there is nothing to move.
    // ">" and "<": one account.
    bool adiciona(const QString& balco);
    bool remove(const QString& balco);
    // ">>" and "<<": every account the list shows, in one transaction.
    bool adicionaTodas();
    bool removeTodas();

private:
    struct Listas {
        std::vector<ContaDetalhavel> detalhadas, disponiveis;
    };
    static Listas leListas(db::Transaction& tx, const std::vector<int>& tags);
    bool moveContas(const QString& sqlMove, std::vector<QString> contas);

    db::Connection& con_;
    db::ExecutorDeTrabalho executor_;
    std::vector<int> tags_;
    QStringList especifics_;
    ListaContas disponiveis_, detalhadas_;
};

} // namespace voxa::trialbalance::impressao
