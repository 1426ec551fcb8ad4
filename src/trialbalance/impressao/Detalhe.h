// The conta-corrente detail printed under the accounts of BALANCETE_DETALHA:
// per account line (account, UG, ISF) the creditors, bank accounts,
// convênios, contracts and extra-budgetary items of its launches, each with
// its opening balance, debits, credits and closing balance. The period and
// launch types are those of the balancete calculation, so the detail rows
// of an account add up to its balance line; every kind is one grouped pass
// over the diário.
//
//   db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
//   const Detalhe d = DETALHA_CONTA_CORRENTE(tx, pedido);
//   for (const LinhaDetalhe& l : d.daLinha("111", 5, "F")) ...
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "trialbalance/TelaBalancete.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace voxa::trialbalance::impressao {

// Whether the print details conta-correntes: false at start; the print's
// "&Sim" and "&Configurar" set it, "&Não" clears it, and so do the window's
// view and recalculation.
bool& DETALHA_CREDOR();

inline constexpr int kIeMinimo = -999999;

// Dates and launch types of one side of the period.
struct Janela {
    QDate de; // inclusive; invalid: no lower bound
    QDate ate;
    int ieDe = kIeMinimo;
    int ieAte = 0;
};
struct PeriodoDetalhe {
    Janela abertura;
    Janela movimento;
};
// The period of month index `mes` (0..15) of exercise `ano`; `finalizacao`
// is the first final-closing launch's date (needed for 13, 14 and 15).
PeriodoDetalhe periodoDetalhe(int mes, int ano, const QDate& finalizacao = {});

// One detail kind: its label, the lookup table it reads and its TAG list.
struct TipoDetalhe {
    enum class Tabela { Credor, Banco, Extra };
    const char* nome;
    QLatin1String rotulo;
    Tabela tabela;
    std::vector<int> tags;
};
// Piauí from 2017 finds the bank account by the diário's account text.
bool bancoPorContaXml(const QString& estado, int ano);
// The five kinds in print order (creditor, bank account, convênio,
// contract, extra-budgetary) for the settings row's state; `ano` is the
// exercise year.
std::vector<TipoDetalhe> tiposDetalhe(const QString& estado, int ano);

struct LinhaDetalhe {
    QString balco;
    int ug = 0;
    QString isf;
    QString corrente;
    Money saldoInicial, debito, credito, saldoFinal;
};

struct PedidoDetalhe {
    int mes = 0;                 // month index 0..15
    int tipo = Isolado;          // package kind
    std::optional<int> entidade; // isolated package
    // Consolidated package with a chosen entity group: its entities (empty
    // when the group has none).
    std::optional<std::vector<int>> entidadesGrupo;
    QStringList prefixos; // the grid's account filter: LIKE patterns ("21%")
    QString estado;       // CADCLI.EST
    int ano = 0;          // exercise year
};

struct Detalhe {
    std::vector<LinhaDetalhe> linhas; // ordered by account, UG, ISF, label
    QString aviso;                    // the warning shown, when the detail was emptied
    // The rows printed under one balance line.
    std::span<const LinhaDetalhe> daLinha(const QString& balco, int ug, const QString& isf) const;
};

extern const QString kMsgGrupoSemEmpresa;

// Builds the detail for the request when DETALHA_CREDOR() is set; empty
// otherwise. A closing month without its final-closing launch shows the
// warning and leaves the detail empty.
Detalhe DETALHA_CONTA_CORRENTE(db::Transaction& tx, const PedidoDetalhe& pedido);

} // namespace voxa::trialbalance::impressao
