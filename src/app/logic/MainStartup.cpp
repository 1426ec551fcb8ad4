/*
 * Runs the checks of the main window's creation and first showing, and copies what they find into
 * the session globals. The showing goes through the host handshake, the script check and the
 * client's row in that order, and stops at the first refusal with continuar still false. The
 * planning-cycle reset comes last and cannot stop the program.
 */
#include "app/logic/MainStartup.h"

#include "app/logic/MainCommands.h"
#include "core/base/Dialogs.h"
#include "core/errors/MensagemDoErro.h"
#include "core/writer/Sistema.h"

#include <exception>

#include "core/session/Globals.h"

namespace voxa::mainwin {

QString CNPJ_CLIENTE;

CreateInfo mainFormCreate(StartupData& data) {
    CreateInfo info;
    info.versaoPcasp = data.pcaspVersion();
    VERSAO_PCASP = info.versaoPcasp;
    const ClientInfo c = data.client();
    info.statusCliente = c.clnt1;
    info.statusAno = QStringLiteral("Exercício: ") + c.mexer;
    info.statusVersao = QStringLiteral("Versão: ") + VERSAO_EXE(QString());
    data.ensureCourtChart();
    return info;
}

void resetPpaCycleIfChanged(StartupData& data, const ClientInfo& client) {
    const int ciclo = cicloPpa(client.mexer);
    // An exercise outside the known cycles resets nothing.
    if (ciclo == 0 || (client.cicloPpa && *client.cicloPpa == ciclo)) return;
    try {
        const int erros = data.resetPpaCycle(ciclo);
        if (erros > 0)
            showError(QStringLiteral("Erro ao analisar a Classificação Orçamentária"),
                      QStringLiteral("Atenção"));
        else
            showMessage(
                QStringLiteral("Atenção"),
                QStringLiteral("Devido a mudança de PPA efetue novamente a Classificação Orçamentária!!!"),
                DialogKind::Information);
    } catch (const std::exception& e) {
        const QString texto = mensagemDoErro(e); // a database failure in Portuguese
        showError(QStringLiteral("Ocorreu o seguinte erro: ") + texto, QStringLiteral("Atenção"));
        // Thrown again after the box so that mainFormShow can hand it over in erro.
        throw;
    }
}

ShowResult mainFormShow(StartupData& data, handshake::ModuleHandshake& handshake) {
    ShowResult r;
    if (!handshake.moduloLiberado()) return r;
    r.login = handshake.login();
    r.flags = handshake.flags();
    SESSAO_USUARIO = r.login.usuario;
    SESSAO_USUARIO2 = r.login.usuario2;
    SESSAO_LOGIN = r.login.login;
    SESSAO_CODIGO = r.login.codigo;
    // Cut to at most three characters; a shorter code stays whole.
    SESSAO_CODIGO_CURTO = r.login.codigoCurto.left(3);
    SESSAO_FLAGS = r.flags.toArray();

    // The limit itself is refused: 6781 ends here, 6782 goes on.
    if (data.scriptNumber() <= kUltimoScriptRecusado) {
        showMessage(QStringLiteral("ATENÇÃO"), kMsgScriptDesatualizado, DialogKind::Warning);
        data.closeMainConnection();
        return r;
    }

    const ClientInfo c = data.client();
    r.cnpjCliente = c.cgc;
    CNPJ_CLIENTE = c.cgc;
    // Set before the reset, so a failure there still lets the window open.
    r.continuar = true;
    // A delivery or send left uncertain (its commit unanswered) that the
    // start settled: taken once, told by the window over itself.
    r.acertados = data.settledOutcomes();
    try {
        resetPpaCycleIfChanged(data, c);
    } catch (...) {
        r.erro = std::current_exception();
    }
    return r;
}

} // namespace voxa::mainwin
