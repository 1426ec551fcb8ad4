// The statements of the bank-reconciliation file, each inside the caller's
// transaction: the complement test, the accounts chosen for the month with
// their balances and pending items from the database procedures, the
// staging of ADP_CONCILIA / ADP_CONCILIAMOV, the reading of the staged rows
// and the sent mark with the lock. Every value is bound.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "core/session/EscopoEntidades.h"
#include "monthly/conciliacao/ConciliacaoRegras.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace voxa::monthly::conciliacao {

struct Saldos {
    Money banco, contabil;
};

struct ItemPendente {
    int grupo = 0;
    QDate data;
    DadosHistorico dados;
    Money credito, debito;
};

struct ContaStaged {
    QString conta;
    Domicilio domicilio;
    Money saldoBanco, saldoContabil;
};

struct ItemLido {
    int tag = 0;
    QDate data;
    QString historico;
    Money valor;
};

bool haContasEnviadas(db::Transaction& tx, const EscopoEntidades& e, const QString& mm);
std::vector<QString> contasDoMes(db::Transaction& tx, const EscopoEntidades& e, const QDate& dtfim,
                                 const QString& mm);
Saldos saldos(db::Transaction& tx, const QDate& dtfim, const QString& conta);
std::optional<ContaBancaria> contaBancaria(db::Transaction& tx, const QString& conta);
std::vector<ItemPendente> itensPendentes(db::Transaction& tx, const QDate& dtfim, const QString& conta);

void apagaStaged(db::Transaction& tx, const QString& conta, const QString& exerc, const QString& mm);
void insereConta(db::Transaction& tx, const QString& conta, const QString& exerc, const QString& mm,
                 const Domicilio& d, const Saldos& s);
void insereItem(db::Transaction& tx, const QString& conta, const QString& exerc, const QString& mm, Tag tag,
                const QString& historico, const QDate& data, Money valor);

std::vector<ContaStaged> contasStaged(db::Transaction& tx, const EscopoEntidades& e, const QString& exerc,
                                      const QString& mm);
std::vector<ItemLido> itensStaged(db::Transaction& tx, const QString& conta, const QString& exerc,
                                  const QString& mm);

// SIT 'E' for the month and TRAVA_CONCILIA = the month's last day.
void marcaEnviada(db::Transaction& tx, const QString& conta, const QString& mm, const QDate& ultimoDia);

} // namespace voxa::monthly::conciliacao
