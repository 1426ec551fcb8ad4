#include "pcasp/MotorDaSessao.h"

#include "core/errors/Exceptions.h"
#include "core/session/TDM.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVOXA.h"

namespace voxa::pcasp {

std::shared_ptr<IPCASP> MotorDaSessao::motor() {
    if (!motor_) {
        // The engine's PCASP queries go through the session's PCASP
        // connection (missing file: fatal message, abort), for the settings
        // row's state and exercise.
        TDM& dm = dm_;
        auto acesso = std::make_shared<TPCASPDataVOXA>(dm.Conexao, [&dm]() -> db::Connection& {
            if (!dm.ConexaoPCASPConnect()) throw Aborted();
            return dm.ConexaoPCASP;
        });
        if (!dm.QrCliente.active()) dm.abrirCliente();
        motor_ = std::make_shared<TPCASP>(dm.cliente(QStringLiteral("EST")),
                                          dm.cliente(QStringLiteral("MEXER")), acesso);
    }
    return motor_;
}

std::function<void(TDM&)> MotorDaSessao::criacao(std::shared_ptr<IPCASP>& PCASP_OBJ) {
    return [&PCASP_OBJ](TDM& dm) { PCASP_OBJ = MotorDaSessao(dm).motor(); };
}

} // namespace voxa::pcasp
