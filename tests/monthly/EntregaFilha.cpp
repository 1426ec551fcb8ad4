// A monthly run of the demo municipality in a process of its own, for the
// tests that kill it at a named point of the run's end and then look at the
// database and the output folder.
//
//   entrega_filha <folder of VOXA.INI> <point | - | inicio>
//
// "inicio" only starts the program (which settles the files of a run
// killed after its record committed) and ends.
// The balancete part is a small stand-in that writes its file through the
// real XML writer. Exit status 0: a clean run; 1: the memo had lines; 2: the
// start-up failed. A point that is reached ends the process with SIGKILL.
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "core/writer/SalvaArquivoXml.h"
#include "monthly/DmMensais.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

using namespace voxa;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    const QByteArray ponto = argv[2];
    setPontoDeTesteHandler([ponto](const char* nome) {
        if (ponto == nome) ::raise(SIGKILL);
    });

    ScriptedDialogs dialogs;
    TDM tdm({.pastaIni = pasta});
    if (tdm.DataModuleCreate() != TDM::Inicio::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogs.texts().join(QLatin1Char('|'))));
        return 2;
    }
    DM = &tdm;
    int rc = 0;
    if (ponto == "inicio") {
        DM = nullptr;
        return 0;
    }
    {
        monthly::TdmMensais dm;
        monthly::LogMensalMemoria log;
        dm.tela = &log;
        dm.preparaExecucao();
        dm.partes.ContasContabeis = [](const monthly::ContextoExecucao& ctx, monthly::TdmMensais& m) {
            m.Insere(QStringLiteral("ContasContabeis"));
            SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"),
                               QStringLiteral("<BalanceteContabilGeral>"),
                               QStringLiteral("  <MesExercicio>3</MesExercicio>"),
                               QStringLiteral("</BalanceteContabilGeral>")},
                              ctx.pasta + QStringLiteral("BALANCETE.XML"), QString());
            m.alteraStatusXML(generation::EstadoArquivo::Gerado);
        };
        dm.ENTIDADE = QStringLiteral("1");
        dm.GERA_ISOLADO = dm.gravatabela = true;
        dm.ComboTipoIndex = 0;
        dm.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
        dm.ComboMesIndex = 2;
        dm.ComboMesText = QStringLiteral("Março");
        dm.ckContaContabilChecked = true;
        dm.GerarXML();
        rc = dm.MemoVazio() ? 0 : 1;
        for (const QString& l : dm.linhasMemo())
            std::fprintf(stderr, "%s\n", qPrintable(l));
    }
    std::printf("%s\n", qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    DM = nullptr;
    return rc;
}
