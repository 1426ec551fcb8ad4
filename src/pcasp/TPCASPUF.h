// The 27 states in the fixed order the PCASP tables use, and the per-state
// constants of the PCASP rules.
#pragma once

#include <QString>
#include <array>

namespace voxa::pcasp {

enum class TPCASPUF {
    ufAC,
    ufAL,
    ufAM,
    ufAP,
    ufBA,
    ufCE,
    ufDF,
    ufES,
    ufGO,
    ufMA,
    ufMG,
    ufMS,
    ufMT,
    ufPA,
    ufPB,
    ufPE,
    ufPI,
    ufPR,
    ufRJ,
    ufRN,
    ufRO,
    ufRR,
    ufRS,
    ufSC,
    ufSE,
    ufSP,
    ufTO
};

struct PCASPStateConstants {
    const char* code;
    // The run of zeros that stands for an absent subdesdobro in an undotted
    // expense code.
    const char* subdesdobroPadrao;
    // The length of the state's revenue code.
    int tamanhoCodigoReceita;
};

// In TPCASPUF order.
const std::array<PCASPStateConstants, 27>& stateConstants();

// The ordinal of a state code ("AC" 0 ... "TO" 26), without regard to letter
// case; -1 for any other text.
int IndiceUF(const QString& uf);

} // namespace voxa::pcasp
