// The state table of the PCASP rules.
#include "pcasp/TPCASPUF.h"

namespace voxa::pcasp {

// Holds one row of constants per state and finds a row by its code; the row position is the index
// IndiceUF answers, so rows must not be reordered.
const std::array<PCASPStateConstants, 27>& stateConstants() {
    // The two constants are independent: MT and PR share "0000" but have lengths 10 and 12.
    static const std::array<PCASPStateConstants, 27> table = {{
        {"AC", "00", 8},      {"AL", "00000000", 16}, {"AM", "00", 8},        {"AP", "00", 8},
        {"BA", "00", 8},      {"CE", "00", 8},        {"DF", "00", 8},        {"ES", "00", 8},
        {"GO", "00", 8},      {"MA", "00", 8},        {"MG", "00", 8},        {"MS", "00", 8},
        {"MT", "0000", 10},   {"PA", "0000", 10},     {"PB", "00", 8},        {"PE", "00", 8},
        {"PI", "00", 8},      {"PR", "0000", 12},     {"RJ", "00", 8},        {"RN", "00", 8},
        {"RO", "000000", 14}, {"RR", "00", 8},        {"RS", "000000", 14},   {"SC", "00", 8},
        {"SE", "00", 8},      {"SP", "00", 8},        {"TO", "00000000", 16},
    }};
    return table;
}

int IndiceUF(const QString& uf) {
    const auto& table = stateConstants();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        // "mt" gives 12; nothing is trimmed, so "SP " gives -1.
        if (uf.compare(QLatin1String(table[i].code), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

} // namespace voxa::pcasp
