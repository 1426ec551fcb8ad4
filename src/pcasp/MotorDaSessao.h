// The session's PCASP engine: created at its first use on the data module's
// PCASP connection (attached by its creation) and kept for the run. The
// program creates one beside the data module and hands it to what needs the
// engine.
#pragma once

#include "pcasp/IPCASP.h"

#include <memory>

namespace voxa {
class TDM;
}

namespace voxa::pcasp {

class MotorDaSessao {
public:
    explicit MotorDaSessao(TDM& dm)
        : dm_(dm) {}
    MotorDaSessao(const MotorDaSessao&) = delete;
    MotorDaSessao& operator=(const MotorDaSessao&) = delete;

    // The engine, created at the first call on the session's PCASP
    // connection. Raises Aborted (after the fatal message) when the PCASP
    // database cannot be attached, and the engine's own errors.
    std::shared_ptr<IPCASP> motor();
    bool criado() const { return motor_ != nullptr; }

private:
    TDM& dm_;
    std::shared_ptr<IPCASP> motor_;
};

} // namespace voxa::pcasp
