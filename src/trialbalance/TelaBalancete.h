// What the trial-balance window decides, without widgets: the settings it
// reads, when "Recalcular" is allowed, whether an isolated package sums the
// entities of one court code, the rows and totals a view shows, the grid's
// in-memory filter and its colour rule, the ledger hand-over of a line and
// the launches the recalculation must refuse. The window only shows them.
//
//   db::Transaction tx(con);
//   const ConfiguracaoBalancete cfg = leConfiguracao(tx);
//   const auto v = lerVisao(tx, cfg, {.mes = 3, .tipo = Isolado, .entidade = 5}, perguntaAbertura);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "trialbalance/BalanceteCalculo.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace voxa::trialbalance {

// The items of the month list; the index is the month index of the calculation.
const QStringList& nomesMeses();
// The items of the package list; the index is the package kind.
const QStringList& nomesTipos();

struct ConfiguracaoBalancete {
    QString estado;     // EST
    QString tipoBalanc; // ADP_TIPOBALANC
    int empresa = 0;    // the settings row's entity, 0 when none
    QDate trava;        // the diário lock, invalid when none
    int ano = 0;        // the exercise year
    bool sp() const { return estado == QLatin1String("SP"); }
    bool ba() const { return estado == QLatin1String("BA"); }
};
ConfiguracaoBalancete leConfiguracao(db::Transaction& tx);

// The last month index the month list paints as locked, -1 when none.
int mesTravado(const ConfiguracaoBalancete& cfg);
// Whether the month list paints item `indice` red.
bool mesBloqueado(int indice, int mesTravado);

// ---- "Recalcular" ---------------------------------------------------------
struct Habilitacao {
    bool habilitado = true;
    QString mensagem; // shown when the change disables it (or switches the package)
    int tipo = 0;     // the package kind in force after the change
};
extern const QString kMsgRecalcularDesabilitado;
// The package change: which package stays chosen and whether "Recalcular" is allowed.
Habilitacao aoMudarTipo(const ConfiguracaoBalancete& cfg, int tipo);
// The entity check of an isolated package (only São Paulo changes the
// button; elsewhere nothing). `mes` is the month index, -1 when none.
std::optional<Habilitacao> aoVerificarEntidade(db::Transaction& tx, const ConfiguracaoBalancete& cfg,
                                               int entidade, int mes);

// An entity code typed in a box: the number, or nothing when it is not one.
std::optional<int> codigoDigitado(const QString& texto);
// The name of an entity or of an entity group; nothing when missing.
std::optional<QString> nomeEntidade(db::Transaction& tx, int entidade);
std::optional<QString> descricaoGrupo(db::Transaction& tx, int grupo);
// The entities of a group, ascending (empty when it has none).
std::vector<int> entidadesDoGrupo(db::Transaction& tx, int grupo);

// ---- the grouping decision ------------------------------------------------
struct Agrupamento {
    bool mesmoCodigo = false;     // the isolated package sums the entities of one court code
    std::optional<int> codAudesp; // that code
    std::vector<int> entidades;   // the entities summed
    QString mensagem;             // the notice, when grouped
};
Agrupamento decideAgrupamento(db::Transaction& tx, const ConfiguracaoBalancete& cfg, int tipo,
                              std::optional<int> entidade);

// ---- the view -------------------------------------------------------------
struct LinhaBalancete {
    int mes = 0;
    int ug = 0;
    QString balco, isf, grupo, tipo, dc, titco, especific;
    Money saldoInicial, debito, credito, saldoFinal;
    bool sintetica() const { return tipo == QLatin1String("S"); }
};
struct TotaisBalancete {
    Money saldoInicial, debito, credito, saldoFinal;
};
struct EntidadeLegenda {
    QString empresa; // two digits
    QString nome;
};
struct PedidoVisao {
    int mes = -1;
    int tipo = -1;
    std::optional<int> entidade;
    // Joint and consolidated packages: the chosen entity group's entities
    // (BA only); nothing for no group.
    std::optional<std::vector<int>> entidadesGrupo;
    Agrupamento agrupamento;
};
enum class EscolhaAbertura { Abertura, Xml, Cancelar };
using PerguntaAbertura = std::function<EscolhaAbertura()>;
struct Visao {
    bool cancelada = false;
    int mesLido = 0; // the month whose rows are shown (-1 for the loaded closing)
    std::vector<LinhaBalancete> linhas;
    TotaisBalancete totais;
    std::vector<EntidadeLegenda> legenda;
};
extern const QString kTextoAbertura;
// The rows, totals and legend of a view; `pergunta` chooses between the
// opening and the loaded closing of an exercise up to 2009.
Visao lerVisao(db::Transaction& tx, const ConfiguracaoBalancete& cfg, const PedidoVisao& pedido,
               const PerguntaAbertura& pergunta);

// ---- the grid -------------------------------------------------------------
// A balance against the account's nature: an analytic credit account above
// zero, or any debit account below zero.
bool saldoInvertido(const LinhaBalancete& l);

// The boxes the grid's filter is rebuilt from.
struct EntradaFiltro {
    QString prefixos;                               // "Filtrar Conta Iniciando"
    int tipo = 0;                                   // package kind
    bool porEntidade = true;                        // "Mostrar Valores por Entidade"
    std::optional<std::vector<int>> entidadesGrupo; // the chosen group (BA consolidated)
};
struct FiltroGrade {
    QStringList prefixos;                // account codes beginning with any of these
    QChar sistema;                       // GRUPO, when filtering by system
    bool soUgZero = false;               // the consolidated sums alone
    std::optional<std::vector<int>> ugs; // the group's entities (and UG 0)
    bool mostraTotais = true;            // whether the totals strip stays shown
    bool ativo() const { return !prefixos.isEmpty() || !sistema.isNull() || soUgZero || ugs.has_value(); }
    bool aceita(const LinhaBalancete& l) const;
};
// The filter after a change of the prefix box or of the entity tick,
// rebuilt from the boxes as they are.
FiltroGrade filtroPorPrefixo(const EntradaFiltro& e);
// The filter after a choice of "Filtrar Sistema" (item text; empty for none).
FiltroGrade filtroPorSistema(const QString& item);
// The typed characters the account boxes keep.
bool caractereAceito(QChar c);

// ---- the ledger hand-over -------------------------------------------------
struct PedidoRazao {
    QString entidade;         // the window's entity box
    bool porEntidade = false; // the ledger's second entity option
    QString balco, isf;
    QDate de, ate;
    int tag = 0; // 13, 14, 15 or 0
    // Whether the ledger ticks a launch type.
    bool marcaTipo(int ie) const;
};
extern const QString kMsgRazaoSintetica;
// The hand-over of a line for month index `mes`; nothing (after the
// message) for a synthetic line or a closing month without its launch.
// `entidades`: the scope of the closing dates (every entity when empty).
std::optional<PedidoRazao> pedidoRazao(db::Transaction& tx, const ConfiguracaoBalancete& cfg, int mes,
                                       const LinhaBalancete& linha, const QString& caixaEntidade,
                                       const std::vector<int>& entidades);

// ---- recalculation --------------------------------------------------------
// The memo lines of the launches whose account is missing from the chart,
// in the scope of the package (none for the consolidated one).
QStringList lancamentosSemConta(db::Transaction& tx, int tipo, std::optional<int> entidade,
                                const Agrupamento& agrupamento);

// ---- the synthetic-account report -----------------------------------------
struct LancamentoTitulo {
    int sequencia = 0, ug = 0;
    QString balco, discri;
    QDate data;
    Money debito, credito;
};
std::vector<LancamentoTitulo> lancamentosEmTitulos(db::Transaction& tx);
extern const QString kMsgTitulos;

} // namespace voxa::trialbalance

namespace voxa::trialbalance {
// The conta-corrente type marker of an account: "(" + the digits of
// ESPECIFIC + ")", at most four characters; empty without ESPECIFIC.
QString marcaContaCorrente(const QString& especific);
// An account code under the chart's mask ("111" -> "1.1.1").
QString contaMascarada(const QString& balco);
} // namespace voxa::trialbalance
