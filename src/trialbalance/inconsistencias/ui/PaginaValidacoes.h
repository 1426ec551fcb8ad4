// The "VALIDAÇÕES" page of the trial-balance window: the checks of the view
// on display (INCONSISTENCIAS), the window's "Inconsistências" command and
// the page's "&Imprimir" and "Fecha&r", with the error rows of the last run
// (CDSERROS) and the report pperros built in code (A4 portrait, the client's
// header with the logo, the package, entity and month, and the memo's whole
// text; previewed at 80 %).
//
//   PaginaValidacoes pagina(janela, con);   // installs the window's checks hook
//   pagina.btnerrosClick();              // the checks run on the window's worker
#pragma once

#include "trialbalance/inconsistencias/Inconsistencias.h"

#include <QObject>

#include <functional>
#include <memory>

class QTextDocument;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db
namespace voxa::trialbalance::ui {
class TfrmBalanceteAUDESP;
}

namespace voxa::trialbalance::inconsistencias::ui {

class PaginaValidacoes : public QObject {
    Q_OBJECT
public:
    PaginaValidacoes(trialbalance::ui::TfrmBalanceteAUDESP& janela, db::Connection& con);

    // The session's PCASP engine (the checks ask it whether the standard
    // chart is in force) and the CNPJs whose document numbers are their
    // first six characters (the client's AUDESP.INI).
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;
    QStringList cnpjsDocumentoSeis;
    // Where the report goes (empty: the preview).
    std::function<void(const QTextDocument&)> mostraRelatorio;

    // Starts the checks of the window's month, package and entity on the
    // window's worker (false: a run goes on, nothing started); at their end
    // fills the memo and CDSERROS and, unless they failed or were
    // cancelled, calls `depois` with whether anything was found.
    bool INCONSISTENCIAS(std::function<void(bool achou)> depois = {});
    void btnerrosClick(); // "Inconsistências"
    void BitBtn1Click();  // "&Imprimir"
    void BitBtn2Click();  // "Fecha&r"

    const std::vector<LinhaErro>& CDSERROS() const { return ultimo_.erros; }
    const Resultado& ultimo() const { return ultimo_; }
    // The report pperros of the memo as it stands, its header read on the
    // page's worker; nothing when that read did not end well (told).
    std::unique_ptr<QTextDocument> relatorio();
    // The worker of the page's own reads.
    db::Execucao* leituras() const { return leituras_; }

private:
    TotaisTela totaisDaTela() const;

    trialbalance::ui::TfrmBalanceteAUDESP& janela_;
    db::Connection& con_;
    db::Execucao* leituras_;
    Resultado ultimo_;
};

} // namespace voxa::trialbalance::inconsistencias::ui
