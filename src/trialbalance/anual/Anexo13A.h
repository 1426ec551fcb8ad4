// The Anexo 13A of the balanço financeiro: the extra-budget receipts and
// payments of one entity (or of every entity sharing its AUDESP code) up to
// 31 December, by level-3 account group, with the restos a pagar movements
// taken out. The calculation reads the diário once and keeps its rows; the
// yearly balances generation adds up their RECEITA and DESPESA.
//
//   Anexo13A anexo(con, {.ano = 2016, .porCodigo = true, .entidade = 5, .codAudesp = 100});
//   anexo.calcula();
//   const Money receita = anexo.totalReceita();
#pragma once

#include "core/base/Money.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::anual {

// One level-3 group (nine-character codes N1, N2, N3). `calculado` is 'S'
// once the adjustment rewrote the row.
struct LinhaAnexo13A {
    QChar calculado = QLatin1Char('N');
    QString n1, n2, n3;
    Money receita, despesa, credi, debit;
    bool operator==(const LinhaAnexo13A&) const = default;
};

// A group's row as the diário gives it: RECEITA the excess of credits,
// DESPESA the excess of debits.
LinhaAnexo13A linhaDoGrupo(const QString& n1, const QString& n2, const QString& n3, Money credi, Money debit);

// The restos a pagar balance of an expenditure group (the third character
// of the entry's classification) and an account.
struct SaldoRestos {
    QString grupo;
    QString balco;
    Money saldo;
};

// The C38, D39 and D40 amounts; nothing when no entry matched.
struct Saldos3e4 {
    std::optional<Money> c38, d39, d40;
};

// Takes the restos a pagar movements out of the groups 211, 212 and 213
// (their balances under the exact nine-character accounts), the C38 amount
// out of the class-3 debits and the D39 and D40 amounts out of the class-4
// credits; a missing amount takes nothing out. Rewritten rows get 'S' and
// their RECEITA and DESPESA from the adjusted sums.
void ajustaAnexo13A(std::vector<LinhaAnexo13A>& linhas, const std::vector<SaldoRestos>& restos,
                    const Saldos3e4& saldos);

struct ParametrosAnexo13A {
    int ano = 0;
    // Every entity of `codAudesp` (ADP_TIPOBALANC 'G'), else `entidade` alone.
    bool porCodigo = false;
    int entidade = 0;
    int codAudesp = 0;
};

class Anexo13A {
public:
    Anexo13A(db::Connection& conexao, ParametrosAnexo13A parametros);

    // Reads the sums and adjusts the rows (a database error propagates).
    void calcula();

    const ParametrosAnexo13A& parametros() const { return p_; }
    // The groups in N3 order.
    const std::vector<LinhaAnexo13A>& linhas() const { return linhas_; }
    const std::vector<SaldoRestos>& restos() const { return restos_; }
    const Saldos3e4& saldos3e4() const { return saldos_; }
    Money totalReceita() const;
    Money totalDespesa() const;
    // The chart titles of the groups' codes (for the report).
    const std::map<QString, QString>& titulos() const { return titulos_; }

private:
    db::Connection& con_;
    ParametrosAnexo13A p_;
    std::vector<LinhaAnexo13A> linhas_;
    std::vector<SaldoRestos> restos_;
    Saldos3e4 saldos_;
    std::map<QString, QString> titulos_;
};

} // namespace voxa::trialbalance::anual
