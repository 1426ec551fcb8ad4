// voxa_audesp: the module's entry. The image module, the central data module
// and the database version check come first; only then is the main window
// shown (its widgets are built meanwhile, while the databases attach), and
// its first showing asks the host who is logged in. Every exception that
// reaches the event loop goes to the application's exception handler.
#include "app/AquecimentoFontes.h"
#include "app/EnsaioDoFim.h"
#include "app/FimPorSinal.h"
#include "app/JanelasDosModulos.h"
#include "app/PrincipalAudesp.h"
#include "app/logic/TdmStartupData.h"
#include "core/base/Busy.h"
#include "core/base/Dialogs.h"
#include "core/base/ThreadsDeixadas.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/config/VoxaSettings.h"
#include "core/db/Execucao.h"
#include "core/db/ThreadDaJanela.h"
#include "core/errors/ExceptionHandler.h"
#include "core/session/AnexacaoAntecipada.h"
#include "core/session/TDM.h"
#include "gui/Aguarde.h"
#include "gui/DMImg.h"
#include "gui/QtDialogs.h"
#include "gui/RotulosTextoSimples.h"
#include "gui/TraducoesQt.h"
#include "gui/widgets/ImprimeRelatorio.h"
#include "pcasp/MotorDaSessao.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QThread>

#include <clocale>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace {

// From the main window's close to the process's end, at most: past it the
// guard ends the process.
constexpr int kPrazoDoFimMs = 4000;
// The close's own budget, well within that bound, so that the program ends
// by itself on a loaded machine whatever the database does meanwhile. Each
// step takes what is left of it: the runs going on (cancelled, and given up
// as "Abandonar" gives them up when the cancel does not end them soon), the
// windows' close, the database's taking back of the data module's
// attachments, then the windows' and the data module's ends. Past it the
// process ends without waiting more, its end dropping what is left.
constexpr int kPrazoDoFechamentoMs = 2000;
// ... of which the runs take at most:
constexpr int kEsperaDasExecucoesMs = 1500;

class VoxaApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            voxa::handleException(std::current_exception());
            return false;
        }
    }
};

// The program's folder, as the application object would give it, without
// one; empty when the system does not say.
QString pastaDoPrograma() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The program, from its start to the end of its window, its data module
// and its application object: what it wrote is written once this returns.
int executa(int argc, char* argv[]) {
    // VOXA.INI and AUDESP.INI live beside the program; VOXA_INI_DIR names
    // another folder (a demo or test set-up). Known before the application
    // object, so the databases attach while the display connects.
    // Closed while it starts (a server that does not answer its attach),
    // the program ends at once; the clean end takes over once the session
    // exists.
    voxa::app::instalaFimNaPartida();
    const QString pastaIni = qEnvironmentVariable("VOXA_INI_DIR");
    const QString pasta = pastaIni.isEmpty() ? pastaDoPrograma() : QDir(pastaIni).absolutePath();
    std::optional<voxa::AnexacaoAntecipada> antecipada;
    voxa::TDM::Opcoes opcoesDm;
    if (!pasta.isEmpty()) {
        voxa::setApplicationFolder(pasta + QLatin1Char('/'));
        // The application object sets the same locale again; set before
        // any other thread runs, it does not change under one.
        std::setlocale(LC_ALL, "");
        // Qt takes the first thread that asks for its thread data as the
        // main one: this one, before the worker touches a Qt object.
        QThread::currentThread();
        antecipada.emplace([opcoesDm] {
            // Under terminal services the INI files are the user's copies,
            // whose folder the application object gives: the data module
            // attaches those sessions' databases itself.
            const QString ini = voxa::applicationFolder() + voxa::VoxaIni::kFileName;
            if (voxa::VoxaSettings::read(voxa::IniFile(ini)).terminalServicesOn())
                return std::vector<voxa::AnexacaoAntecipada::Alvo>{};
            return voxa::TDM::alvosIniciais(opcoesDm);
        });
        opcoesDm.antecipada = &*antecipada;
    }
    // The font catalogue is read beside the display's connection and the
    // databases' attachment.
    voxa::ui::AquecimentoFontes fontes;
    VoxaApplication app(argc, argv);
    fontes.aplicacaoCriada();
    QCoreApplication::setApplicationName(QStringLiteral("voxa_audesp"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VOXA_VERSION));
    // Qt's own dialogs in Portuguese; without the translations they stay in
    // English and the program goes on.
    if (!voxa::ui::instalarTraducoesQt())
        qWarning("As traduções do Qt (qtbase_pt_BR, pacote qt6-translations-l10n) não foram encontradas.");

    voxa::ui::instalarRotulosTextoSimples();

    voxa::ui::QtDialogs dialogs;
    voxa::setDialogService(&dialogs);
    voxa::ui::AguardeIndicator espera;
    voxa::setBusyIndicator(&espera);

    int resultado = 0;
    try {
        voxa::ui::DMImg();
        // The session's PCASP engine, created by the data module's creation
        // on its PCASP attachment and kept for the whole run.
        std::shared_ptr<voxa::pcasp::IPCASP> PCASP_OBJ;
        opcoesDm.criaMotorPcasp = voxa::pcasp::MotorDaSessao::criacao(PCASP_OBJ);
        voxa::TDM dm(opcoesDm);
        voxa::mainwin::TdmStartupData dados(dm);
        voxa::ui::PrincipalOpcoes opcoes;
        opcoes.argumentos = QCoreApplication::arguments();
        opcoes.janelas = voxa::app::janelasDosModulos();
        // Once the window starts closing, nothing it or the data module
        // waits for holds the program past the bound; the close's budget
        // counts from there.
        opcoes.prazoDoFechamentoMs = kPrazoDoFechamentoMs;
        opcoes.esperaDasExecucoesMs = kEsperaDasExecucoesMs;
        opcoes.aoFechar = [](bool fecha) {
            if (fecha && !voxa::app::ensaioDoFimSemGuarda())
                voxa::app::armaFimNoPrazo(0, kPrazoDoFimMs);
            else
                voxa::app::desarmaFim();
        };
        // The window's widgets are built while the worker attaches the
        // databases; the window gets its data, and is shown, only once the
        // data module is created and the versions checked.
        fontes.aguardar();
        voxa::ui::TFrmPrincipalAudesp principal(std::move(opcoes));
        if (dm.DataModuleCreate() != voxa::TDM::Inicio::Ok) return 1;
        voxa::DM = &dm;
        // A report's PDF is proposed in the exercise's output folder.
        voxa::definePastaSaidaRelatorios([] { return voxa::DM ? voxa::DM->pastaArquivosXml() : QString(); });
        // After the engine has loaded (it catches both signals for itself).
        // The engine's own shutdown closes every attachment and rolls their
        // work back; detaching them one by one from here could leave the
        // engine spinning in its monitoring memory.
        voxa::app::instalaFimPorSinal([] {
            // A run going on stops at its next statement (the one running
            // is cancelled); the engine's shutdown rolls its work back.
            for (voxa::db::Execucao* e : voxa::db::Execucao::ativas())
                e->cancela();
            voxa::db::shutdownEngine(voxa::app::kPrazoDoMotorNoFimMs);
        });
        if (!voxa::VERIFICA_VERSAO(true)) {
            dm.Conexao.close();
            voxa::DM = nullptr;
            return 0;
        }
        voxa::ui::QtDialogs::setTituloAplicacao(QStringLiteral("Audesp (Layout 2017)"));

        principal.usarDados(dados);
        QObject::connect(&principal, &voxa::ui::TFrmPrincipalAudesp::encerrarPrograma, &app,
                         &QCoreApplication::quit, Qt::QueuedConnection);
        // Without a window manager (a bare X server) "maximised" is only
        // a state: give the window the screen's size as well.
        if (const QScreen* tela = principal.screen()) principal.setGeometry(tela->availableGeometry());
        principal.showMaximized();
        // From here on no database call waits on the window's thread: what
        // the windows read runs on a worker. A call made there all the same
        // is written to the log.
        voxa::db::ThreadDaJanela::marca();
        voxa::db::ThreadDaJanela::arma(true);
        voxa::app::ensaiaFim(principal, dm.Conexao.params());
        resultado = app.exec();
        // After a signal the engine is shut down: nothing may touch a
        // connection again, so the program ends here, without the
        // windows' and connections' own endings.
        if (voxa::app::encerradoPorSinal()) std::_Exit(resultado);
        // Closing never waits for a server that does not answer: the data
        // module's attachments close within what is left of the close's
        // budget (all of it when the program ends without its window's
        // close), and past it (or with a run that its abandon has not ended
        // yet, or an attach of a run given up still waiting for its server)
        // the program ends here, the process's end dropping what is left.
        const QDeadlineTimer prazo = principal.prazoDoFechamento().isForever()
                                         ? QDeadlineTimer(kPrazoDoFechamentoMs)
                                         : principal.prazoDoFechamento();
        const bool fechadas = voxa::db::Execucao::ativas().isEmpty() && dm.fechaConexoes(prazo);
        if (!fechadas || voxa::db::ControleChamadas::anexacoesEmCurso() > 0 || prazo.hasExpired())
            voxa::fimDoProcesso(resultado);
        // The window ends first, with the data module still in place; the
        // data module's end clears DM. Nothing of them waits any more: their
        // attachments are closed, and no run goes on.
    } catch (...) {
        voxa::handleException(std::current_exception());
        resultado = 1;
    }
    voxa::setBusyIndicator(nullptr);
    voxa::setDialogService(nullptr);
    return resultado;
}

} // namespace

int main(int argc, char* argv[]) {
    // Everything of the program has ended once executa returns.
    voxa::fimDoProcesso(executa(argc, argv));
}
