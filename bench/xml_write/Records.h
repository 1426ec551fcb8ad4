// The values of the benchmark's contas-correntes records, shared by the
// project's writer and the hand-written one so that both write the same
// document. Record i is of kind i % 4; amounts are exact (voxa::Money).
#pragma once

#include "core/base/Money.h"

#include <cstdint>

namespace voxa::bench::xmlwrite {

enum class Kind { EmissaoEmpenho, DotacaoOrcamentaria, CredorFornecedor, PagamentoEmpenho };

struct Amounts {
    Money saldoInicial, movimentoCredito, movimentoDebito, saldoFinal;
};

inline Kind kindOf(int i)
{
    return static_cast<Kind>(i % 4);
}

inline Amounts amountsOf(int i)
{
    auto money = [](std::int64_t units, std::int64_t cents) { return Money::fromRaw(units * 10000 + cents * 100); };
    return {money(100000 + i, 25), money(i % 9973, 10), money(i % 7919, 0), money(99000 + i, 15)};
}

// The CPF of a creditor record.
inline std::int64_t cpfOf(int i)
{
    return 10000000000LL + i;
}

// Fixed values of every record.
constexpr int kAno = 2017;
constexpr int kMes = 5;
constexpr int kEntidade = 12345;

} // namespace voxa::bench::xmlwrite
