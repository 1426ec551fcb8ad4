// The account lookup's searches, without widgets: accounts of the court's
// chart by code prefix, by words of the title, by system (the accounts
// without a system included), by conta-corrente kind, and each account's
// diário balance of one entity or of all. Every typed value is bound.
//
//   LocalizaConta busca(DM->Conexao, &DM->ConexaoPCASP);
//   busca.CALCULA_SALDOS(QStringLiteral("5"));
//   for (const ContaPlano& c : busca.porNome("caixa;banco", {}, {})) ...
#pragma once

#include "core/base/Money.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxa::trialbalance {

struct ContaPlano {
    QString balco, tipo, titco, dc, grupo, especific, usuario, funcao;
    std::optional<Money> saldo; // empty until balances are calculated
    bool sintetica() const { return tipo == QLatin1String("S"); }
    bool inseridaPeloUsuario() const { return !usuario.isNull(); }
};

class LocalizaConta {
public:
    // `pcasp`: the PCASP database, which holds the conta-corrente kinds.
    LocalizaConta(db::Connection& principal, db::Connection* pcasp);

    // The opener's restriction of the list (the window's Tag not 0): a
    // condition (without leading " AND ") with its values; none by default.
    std::optional<CondicaoSql> filtroGeral;

    std::vector<ContaPlano> todas();
    // Accounts whose code begins with the digits typed.
    std::vector<ContaPlano> porCodigo(const QString& codigo);
    // Accounts whose title begins with the first word and holds the later
    // ones ("caixa;banco"), of a system (and without one) and a kind.
    std::vector<ContaPlano> porNome(const QString& nome, const QString& sistema, const QString& especific);
    std::vector<ContaPlano> porSistema(const QString& sistema);
    QStringList sistemas();
    QStringList tiposContaCorrente();

    // The balances the list shows: of entity `entidade`, or of every
    // entity when it is empty; a code that is not a number clears them.
    void CALCULA_SALDOS(const QString& entidade);
    bool saldosCalculados() const { return calculados_; }

    // The same searches (the opener's restriction, the balances calculated)
    // on other attachments: those of a worker that reads for a window.
    LocalizaConta sobre(db::Connection& principal, db::Connection* pcasp) const;
    // Takes the balances `outra` calculated.
    void adotaSaldos(const LocalizaConta& outra);
    // The main database's attachment the searches read.
    db::Connection& conexao() const { return con_; }

private:
    std::vector<ContaPlano> lista(const QString& condicao, std::vector<db::Value> p);

    db::Connection& con_;
    db::Connection* pcasp_;
    QHash<QString, Money> saldos_;
    bool calculados_ = false;
};

} // namespace voxa::trialbalance
