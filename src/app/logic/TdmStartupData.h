// The start-up's database work on the central data module: PCASP version,
// settings row, court chart, script number and the PPA-cycle reset of the
// AUDESP codes in one transaction.
#pragma once

#include "app/logic/MainStartup.h"

namespace voxa {
class TDM;
}

namespace voxa::mainwin {

class TdmStartupData : public StartupData {
public:
    explicit TdmStartupData(TDM& dm)
        : dm_(dm) {}
    int pcaspVersion() override;
    ClientInfo client() override;
    void ensureCourtChart() override;
    int scriptNumber() override;
    void closeMainConnection() override;
    int resetPpaCycle(int ciclo) override;
    QStringList settledOutcomes() override;
    void settledOutcomesTold() override;

private:
    TDM& dm_;
};

} // namespace voxa::mainwin
