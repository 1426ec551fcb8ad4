// The real main window on a demo municipality: the start-up's database work
// goes through the central data module, the host answers from a thread of
// its own; web pages and programs are only recorded.
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "DemoUi.h"
#include "HostThread.h"
#include "app/PrincipalAudesp.h"
#include "app/logic/TdmStartupData.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <memory>

namespace voxa::test {

struct DemoPrincipal {
    DemoPrincipal(DemoUi& demo, const QString& servidorHost)
        : DemoPrincipal(demo.dm(), servidorHost)
    {
    }
    // On a data module of the test's own (another start of the program).
    DemoPrincipal(TDM& dm, const QString& servidorHost)
        : dados(dm)
    {
        // The program's start: the versions checked, the window built.
        const PermiteNoTeste doTeste;
        ui::PrincipalOpcoes o;
        o.dados = &dados;
        o.servidorHost = servidorHost;
        o.esperaHostMs = 5000;
        o.argumentos = {QStringLiteral("voxa_audesp")};
        o.abrirUrl = [](const QUrl&) {};
        o.iniciarPrograma = [](const QString&, const QString&) { return true; };
        o.depurador = false;
        w = std::make_unique<ui::TFrmPrincipalAudesp>(std::move(o));
        encerrar = std::make_unique<QSignalSpy>(w.get(), &ui::TFrmPrincipalAudesp::encerrarPrograma);
    }
    // The main window shown as the program shows it: its first showing
    // (the new planning cycle's reset among it) is the program's start,
    // before the window's thread is left to the windows.
    void mostra() const
    {
        const PermiteNoTeste doTeste;
        w->show();
    }
    void clicar(const char* nome) const { w->findChild<QAbstractButton*>(QString::fromLatin1(nome))->click(); }

    mainwin::TdmStartupData dados;
    std::unique_ptr<ui::TFrmPrincipalAudesp> w;
    std::unique_ptr<QSignalSpy> encerrar;
};

} // namespace voxa::test
