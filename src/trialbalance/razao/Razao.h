// The patrimonial ledger ("razão") of the diário in the court's chart: per
// account and ISF the balance before the period, every line of the period
// with its running balance and nature, the movement and the current balance.
// The filters are those of the ledger window TFrmRazao; every value is bound.
//
//   FiltroRazao f{.conta = "111", .de = ..., .ate = ...};
//   db::Transaction tx(con);
//   const DadosRazao d = leRazao(tx, f, estadoMtOuPa);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxa::trialbalance::razao {

// "Nenhuma Empresa foi Encontrada Nesse Grupo("Consolidado") !"
extern const QString kMsgGrupoVazio;

// The item of the launch-type list for a type ("1 - Saldos Iniciais").
QString itemTipoLancamento(int ie);

// A condition piece (leading " AND ") and its bound values.
struct Condicao {
    QString sql;
    std::vector<db::Value> valores;
    bool vazia() const { return sql.isEmpty(); }
};

// The launch-type condition of the ticked items (their first two
// characters are the type; an item with empty text matches no type):
// " AND (A.IE = ? OR ...)", empty when nothing is ticked. Any number of items.
Condicao MONTA_FILTRO_LISTA(const QStringList& marcados);

// The bank account's court number and check digit the ledger also matches.
struct ContaAlternativa {
    QString numero, digito;
};
// From the account as typed and its DESCON row (empty values without one):
// in Mato Grosso and Pará the CONTAC; elsewhere CONTA_XML with its check
// digit; otherwise the digits of the text without its last character, and
// that character in upper case as check digit. Nothing when the number is blank.
std::optional<ContaAlternativa> contaAlternativa(const QString& conta, bool mtOuPa, const QString& contaXml,
                                                 const QString& dvContaXml, const QString& contac);
Condicao condicaoContaBancaria(db::Transaction& tx, const QString& conta, bool mtOuPa);

enum class Escopo { Consolidado = 0, Entidade = 1, Grupo = 2 };

struct FiltroRazao {
    QString conta; // account prefix
    QDate de, ate; // the period (an invalid `de` is 1 January)
    Escopo escopo = Escopo::Consolidado;
    QString entidade, grupo; // the entity box and the group box
    QString vinGrupo, vinCodigo;
    QString contaBancaria;
    QString isf;               // "F", "P"; "-" or empty for every ISF
    QStringList tiposMarcados; // ticked items of the launch-type list
    int tag = 0;               // 13 or 14 for the closing months, 15 for the year, 0 otherwise
    int primeiraPagina = 1;
};

struct LinhaRazao {
    QString balco, isf, tipo, titco, discri;
    int ug = 0;
    QDate data;
    Money debito, credito;
    Money saldoAnterior, saldo;
    QString dcAnterior, dc;
};

// The ISF group of an account: its lines and the group footer's figures.
struct GrupoRazao {
    QString balco, isf, titco;
    Money saldoAnterior;
    QString dcAnterior;
    std::vector<LinhaRazao> linhas;
    Money somaDebito, somaCredito;
    // The movement's balance: debits minus credits when above zero ("D"),
    // credits minus debits when above zero ("C"); nothing when equal.
    std::optional<Money> saldoMovimento;
    QString dcMovimento;
    Money saldoAtual;
    QString dcAtual;
};

struct DadosRazao {
    std::vector<LinhaRazao> linhas;
    bool grupoSemEntidades = false; // the chosen group has no entity (the ledger covers all)
};

// Conditions of the balance before the period and of the period's lines.
// Outside the closing months both differ only by their dates: `ateOFim`
// then holds the lines up to the period's end, those before `inicio`
// making the balance before it, so one read serves both.
struct CondicoesRazao {
    Condicao anterior, periodo;
    std::optional<Condicao> ateOFim;
    QDate inicio;
    bool grupoSemEntidades = false;
};
CondicoesRazao condicoesRazao(db::Transaction& tx, const FiltroRazao& f, bool mtOuPa);

// Reads the lines with their running balance. The balance is carried row by
// row within an account and ISF (across its entities), starting from the
// balance before the period (0, "D", without earlier entries). Outside the
// closing months one statement reads the earlier lines and the period's.
DadosRazao leRazao(db::Transaction& tx, const FiltroRazao& f, bool mtOuPa);

// The running balance over lines in statement order, given the balances
// before the period by (account, ISF).
struct SaldoAnterior {
    QString balco, isf;
    Money saldo;
};
void calculaSaldos(std::vector<LinhaRazao>& linhas, const std::vector<SaldoAnterior>& anteriores);

// The report's groups (account, then ISF) with their footers; the lines
// move into their groups.
std::vector<GrupoRazao> agrupa(std::vector<LinhaRazao> linhas);

// The vínculo line of the header.
QString linhaVinculo(const QString& vinGrupo, const QString& vinCodigo, const QString& nomeGrupo,
                     const QString& nomeCodigo);

} // namespace voxa::trialbalance::razao
