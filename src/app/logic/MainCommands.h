// What the main window decides without widgets: its caption, the layout
// version, the planning (PPA) cycle of an exercise, the purchases start, the
// debugger check, the court's web addresses and the collector launch plan.
#pragma once

#include "core/config/InicioCompras.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace voxa::mainwin {

// The layout version of this program.
inline const QString VERSAO_LAYOUT = QStringLiteral("2017");

// The designed caption of the main window.
inline const QString kDesignCaption =
    QStringLiteral("Programa de geração dos arquivos XML para o tribunal e incorporação na prefeitura");

// The caption built from the executable's date and the program's version:
// "VOXA 8.0 - MÓDULO AUDESP(2017) - Atualizado dia dd/mm/aaaa hh:nn:ss - Versão : " + VERSAO_EXE("").
// The designed caption when the executable file cannot be found.
QString mainCaption(const QString& executablePath);

// The planning cycle of an exercise: 1 for 2006-2009, 2 for 2010-2013, 3 for
// 2014-2017, 4 for 2018-2021; 0 (no reset) outside those years.
int cicloPpa(const QString& exercicio);

// True while a debugger is attached (TracerPid of /proc/self/status).
bool runningUnderDebugger();
// The same answer from the text of a process's status file.
bool rastreadoSegundoStatus(const QByteArray& status);

// The court's pages.
QUrl portalProducao();
QUrl portalTeste();
QUrl paginaInstrucoes();

// The "Contas Anuais" warning.
QString avisoContasAnuais();

// What the "Coletor Audesp" command does.
struct CollectorPlan {
    enum class Kind {
        Message,       // show `text` (caption "ATENÇÃO", information icon)
        StartInFolder, // start `program` with `folder` as its working folder
        RunCommand,    // run `program` as given, no check of its own
    };
    Kind kind = Kind::Message;
    QString text;
    QString program;
    QString folder;
};

// Plans the collector launch from AUDESP.INI at `audespIniPath`.
CollectorPlan planCollector(const QString& audespIniPath);

} // namespace voxa::mainwin
