// Rules of the PPA and LDO files that need no database: the number a law is
// written with (and the memo lines of a law without number or date, or
// with characters other than digits), and the revenue estimate's values.
// Pure functions, table-tested.
#pragma once

#include "core/base/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace voxa::planning {

// A row of the plan's law register (PPA_CADASTRO).
struct LeiPlanejamento {
    int codlei = 0;
    std::optional<int> codigo; // the register's row code
    QString lei;               // empty when not informed
    QDate dtlei;               // null when not informed
    QString modulo;            // "PPA", "LDO", "ALT"
};

struct NumeroLei {
    QString texto;         // aux:Numero
    QStringList memo;      // lines for the error memo
    bool problema = false; // the section's row ends in the problem state
};

// The law's number, "/" and the year of its date. Without number: "0/" +
// the exercise and the line `semNumero`. Without date: the year of the zero
// date (1899), the line "ERRO: Data da Lei <number> não informada!" and the
// problem state. With `soNumeros` only the number's digits are kept, with a
// line naming the law and the problem state when other characters were
// dropped.
NumeroLei numeroLei(const LeiPlanejamento& l, int ano, const QString& semNumero, bool soNumeros);

// The revenue values as the file writes them: without their sign.
std::array<Money, 4> valoresReceita(const std::array<Money, 4>& anos);
// The memo line of a revenue row with a negative year; nothing otherwise.
std::optional<QString> memoReceitaNegativa(const QString& codigoPpa, const QString& codigo,
                                           const std::array<Money, 4>& anos);

} // namespace voxa::planning
