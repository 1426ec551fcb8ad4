// TdmAuxiliar, the data module of the yearly balances: the thirteen balance
// queries from which the generation takes every statement value, the AUDESP
// code of an entity with budget or planning data, the month names and the
// bank-code test. Each query runs in its own read-only transaction on the
// connection given and answers its rows; nothing is kept between calls.
//
//   TdmAuxiliar dm(con);
//   const Escopo e{sql::Restricao::Codigo, 100};        // every entity of code 100
//   const auto orc = dm.receita_despesa(e, 2016);        // COD -> SALDO_FINAL
//   const Money saldo = valorDe(dm.ATIVO_FINANCEIRO(2016, e));
#pragma once

#include "core/base/Money.h"
#include "trialbalance/anual/SqlAnual.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace voxa::db {
class Connection;
class Transaction;
} // namespace voxa::db

namespace voxa::trialbalance::anual {

// The entities a query sums: none (all), one entity code, or one AUDESP code.
struct Escopo {
    sql::Restricao restricao = sql::Restricao::Todas;
    int valor = 0;
};

// The rows of a balance query in order: a null amount is nothing; a query
// with a HAVING may answer no row at all.
using Linhas = std::vector<std::optional<Money>>;

// The single value of a query: the first row's amount, 0 when it is null or
// there is no row.
Money valorDe(const Linhas& linhas);
// The sum of every row's amount (nulls as 0).
Money somaDe(const Linhas& linhas);

// The balance queries that answer SALDO rows, as the generation uses them.
enum class Funcao {
    SaldoAnteriorContas,
    ReceitaOrcamentaria,
    RestosPagarReceita,
    DespesaOrcamentaria,
    RestosPagarDespesa,
    SaldoExercicioSeguinte,
    AtivoFinanceiro,
    AtivoPermanente,
    PassivoFinanceiro,
    PassivoPermanente,
    VariacoesAtivas,
    VariacoesPassivas,
};

class TdmAuxiliar {
public:
    explicit TdmAuxiliar(db::Connection& conexao);

    // The four budget rows by COD ('1' revenue budgeted, '2' collected,
    // '3' appropriation, '4' committed); a row the query did not give is
    // absent from the map.
    std::map<QString, std::optional<Money>> receita_despesa(const Escopo& escopo, int ano);

    Linhas consulta(Funcao funcao, int ano, const Escopo& escopo);

    Linhas SALDO_ANTERIOR_CONTAS(int ano, const Escopo& e) {
        return consulta(Funcao::SaldoAnteriorContas, ano, e);
    }
    Linhas RECEITA_ORCAMENTARIA(int ano, const Escopo& e) {
        return consulta(Funcao::ReceitaOrcamentaria, ano, e);
    }
    Linhas RESTOS_PAGAR_RECEITA(int ano, const Escopo& e) {
        return consulta(Funcao::RestosPagarReceita, ano, e);
    }
    Linhas DESPESA_ORCAMENTARIA(int ano, const Escopo& e) {
        return consulta(Funcao::DespesaOrcamentaria, ano, e);
    }
    Linhas RESTOS_PAGAR_DESPESA(int ano, const Escopo& e) {
        return consulta(Funcao::RestosPagarDespesa, ano, e);
    }
    Linhas SALDO_EXERCICIO_SEGUINTE(int ano, const Escopo& e) {
        return consulta(Funcao::SaldoExercicioSeguinte, ano, e);
    }
    Linhas ATIVO_FINANCEIRO(int ano, const Escopo& e) { return consulta(Funcao::AtivoFinanceiro, ano, e); }
    Linhas ATIVO_PERMANENTE(int ano, const Escopo& e) { return consulta(Funcao::AtivoPermanente, ano, e); }
    Linhas PASSIVO_FINANCEIRO(int ano, const Escopo& e) {
        return consulta(Funcao::PassivoFinanceiro, ano, e);
    }
    Linhas PASSIVO_PERMANENTE(int ano, const Escopo& e) {
        return consulta(Funcao::PassivoPermanente, ano, e);
    }
    Linhas VARIACOES_AUMENTATIVAS_ATIVAS(int ano, const Escopo& e) {
        return consulta(Funcao::VariacoesAtivas, ano, e);
    }
    Linhas VARIACOES_AUMENTATIVAS_PASSIVA(int ano, const Escopo& e) {
        return consulta(Funcao::VariacoesPassivas, ano, e);
    }

    // The AUDESP code of entity E among the entities with budget or planning
    // data; 0 for an empty text, "0", a text that is no entity code, an
    // entity without such data or without a code.
    int RETORNA_ENTIDADE(const QString& E);

    // "JANEIRO" .. "DEZEMBRO" ("MARCO" without cedilla), 13 "ENCERRAMENTO",
    // empty otherwise.
    static QString RETORNA_NOME_MES(int mes);
    // Whether E is one of the court's three-digit bank codes (empty counts
    // as "001"); only a whole code of the list answers true.
    static bool VALIDA_BANCO(const QString& E);

private:
    db::Connection& con_;
};

} // namespace voxa::trialbalance::anual
