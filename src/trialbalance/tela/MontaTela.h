#pragma once
// The trial-balance window with its pages and prints connected: the ledger on
// a line's double click, the "VALIDAÇÕES" page with its checks, and the
// balancete print's signatures and footer stamp.
#include "pcasp/IPCASP.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace voxa {
class TDM;
namespace db {
class Connection;
}
} // namespace voxa

namespace voxa::trialbalance {
namespace ui {
class TfrmBalanceteAUDESP;
}

struct OpcoesTelaBalancete {
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ; // the session's PCASP engine
    QStringList cnpjsDocumentoSeis;           // inconsistencias::cnpjsDocumentoSeis of the client
    QString login;                            // the host's login, for the footer stamp
};

// Connects the window's hooks; the checks page lives as long as the window.
// `dm` is the data module whose VerificaAssinatura the prints ask.
void montaTelaBalancete(ui::TfrmBalanceteAUDESP& janela, db::Connection& con, TDM& dm,
                        const OpcoesTelaBalancete& opcoes);

} // namespace voxa::trialbalance
