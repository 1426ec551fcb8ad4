// The session's PCASP engine on the data module's PCASP connection (attached
// by its creation), kept for the run. The program has the data module's
// creation create it (criacao), so its two queries run at every start and an
// error in them fails the start; elsewhere it is created at its first use.
#pragma once

#include "pcasp/IPCASP.h"

#include <functional>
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

    // The data module's creation step (TDM::Opcoes::criaMotorPcasp) that
    // creates the session's engine into `PCASP_OBJ`, which must outlive the
    // data module's creation.
    static std::function<void(TDM&)> criacao(std::shared_ptr<IPCASP>& PCASP_OBJ);

private:
    TDM& dm_;
    std::shared_ptr<IPCASP> motor_;
};

} // namespace voxa::pcasp
