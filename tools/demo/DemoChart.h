// The demo chart of the court's accounts: a six-level chart in the court's
// numbering (mask 9.9.9.99.99.99, codes stored as nine digits without dots)
// with its synthetic accounts and the level columns N1..N6.
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace voxa::demo {

struct ChartAccount {
    QString balco;                 // nine digits, e.g. "111010101"
    QString titco;                 // title
    QChar dc;                      // nature 'D' or 'C'
    QChar tipo;                    // 'S' synthetic, 'A' analytic
    QChar grupo;                   // 'P' patrimonial, 'O' budget, 'C' control
    QString especific;             // conta-corrente markers such as "(1)", may be empty
    QString isf;                   // default financial-surplus identifier 'F'/'P', may be empty
    int tag = 0;                   // conta-corrente type of the marker in `especific`; 0 none
    QString inverteSaldo;          // 'N' the balance may not invert, 'S' it may
    QString encerra;               // '1' starts the year at zero; '12', '13', '14' closed by
                                   // that month; empty: neither
    int level = 0;                 // 1..6
    std::array<QString, 6> n;      // codes of the containing accounts of levels 1..6; empty = null
};

// Digits per level of an account code (1, 1, 1, 2, 2, 2).
constexpr std::array<int, 6> kLevelDigits{1, 1, 1, 2, 2, 2};

// The code of the level-`level` account that contains `balco` (its first
// digits, padded with zeros to nine digits).
QString levelCode(const QString& balco, int level);

// `analytic` posting accounts (level 6) spread over the eight classes, plus
// every synthetic account above them, ordered by code. At most 8640 analytic
// accounts; fewer than 8 are raised to 8 so every class has one.
std::vector<ChartAccount> buildChart(int analytic);

} // namespace voxa::demo
