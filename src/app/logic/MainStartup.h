// The checks of the main window's creation and first showing, without
// widgets: the PCASP version and status-bar texts, the court chart, the host
// handshake, the database script check and the reset of the AUDESP codes
// when the planning (PPA) cycle changed. The database work goes through
// StartupData so the flow can be driven by tests; TdmStartupData is the one
// the program uses.
#pragma once

#include "app/handshake/ModuleHandshake.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace voxa::mainwin {

// The client's CNPJ (CADCLI.CGC), read when the main window is first shown;
// it names the client's section of AUDESP.INI.
extern QString CNPJ_CLIENTE;

struct ClientInfo {
    QString clnt1;               // client name
    QString mexer;               // exercise
    QString cgc;                 // the client's CNPJ
    std::optional<int> cicloPpa; // CADCLI.CICLO_PPA (empty when NULL)
};

class StartupData {
public:
    virtual ~StartupData() = default;
    // VERSAO.NROVERSAO of the PCASP database.
    virtual int pcaspVersion() = 0;
    // The settings row, read again.
    virtual ClientInfo client() = 0;
    // Loads the court chart when CONPLA_TCE is empty.
    virtual void ensureCourtChart() = 0;
    // VERSAO.NROSCRIPT of the main database.
    virtual int scriptNumber() = 0;
    virtual void closeMainConnection() = 0;
    // Clears CODAUDESP of every entity, organ and unit with budget data and
    // writes CADCLI.CICLO_PPA, all in one transaction. Answers the number of
    // rows that could not be written: when it is above 0 nothing was kept.
    // Any exception leaves the database as it was.
    virtual int resetPpaCycle(int ciclo) = 0;
    // What the start's settling of this machine's pending files found of
    // the outcomes it settled (each told once).
    virtual QStringList settledOutcomes() { return {}; }
    // The user has closed the box of settledOutcomes' texts: they are told.
    // Until then every start tells them again.
    virtual void settledOutcomesTold() {}
};

// Texts of the status bar and the PCASP version (main window creation).
struct CreateInfo {
    int versaoPcasp = 0;
    QString statusCliente;
    QString statusAno;
    QString statusVersao;
};
CreateInfo mainFormCreate(StartupData& data);

// What the first showing found.
struct ShowResult {
    bool continuar = false; // false: the program ends
    QString cnpjCliente;
    handshake::HostLogin login;
    handshake::HandshakeFlags flags;
    // An exception of the PPA-cycle reset (already shown), for the
    // application's exception handler; the program goes on.
    std::exception_ptr erro;
    // What the start's settling found of the outcomes it settled
    // (StartupData::settledOutcomes), for the window to tell in one box
    // over itself once it is on screen (told once the user has closed it:
    // StartupData::settledOutcomesTold).
    QStringList acertados;
};

// The script below which the module refuses to run.
inline constexpr int kUltimoScriptRecusado = 6781;
inline const QString kMsgScriptDesatualizado =
    QStringLiteral("Script desatualizado!!!\rEntre no Módulo Principal > Menu Atualização > Atualizar e "
                   "efetue o download da "
                   "Tabela de Definições (TABDEF)!!!\r\rO sistema será finalizado...");

// Handshake, login values (copied into the session values), script check and
// PPA-cycle reset. Messages go through the dialog service. An exception of
// the reset is shown ("Ocorreu o seguinte erro: ...") and kept in `erro`.
// What the start settled is only taken (`acertados`): the window tells it
// once it is on screen.
ShowResult mainFormShow(StartupData& data, handshake::ModuleHandshake& handshake);

// Only the PPA-cycle part (used by mainFormShow); raises the exception of
// the reset after showing it.
void resetPpaCycleIfChanged(StartupData& data, const ClientInfo& client);

} // namespace voxa::mainwin
