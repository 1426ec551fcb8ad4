// One workstation's monthly run, as a program of its own so that two of them
// can run at once against the same server: starts the central data module on
// the VOXA.INI of the folder given, and runs the balancete contábil of one
// month of the prefeitura's isolated package through TdmMensais::GerarXML,
// as the monthly window does. Answers Yes to every question.
//
//   voxa_server_client <folder of VOXA.INI and AUDESP.INI> <month 1..14>
//
// Exit code 0 when the run ended with its success message and an empty error
// memo; 1 when it did not; 2 when the set-up failed. What the run showed and
// logged goes to standard output.
#include "core/base/Dialogs.h"
#include "core/dm/TDM.h"
#include "monthly/DmMensais.h"
#include "monthly/balancete/ContasContabeis.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

namespace {

const char* const kMeses[14] = {
    "Janeiro",
    "Fevereiro",
    "Março",
    "Abril",
    "Maio",
    "Junho",
    "Julho",
    "Agosto",
    "Setembro",
    "Outubro",
    "Novembro",
    "Dezembro",
    "13º Encerramento Parcial",
    "14º Encerramento Final",
};

// The run itself: the window's choices for the balancete of month `mes`.
int executaBalancete(const QString& pastaIni, int mes, QTextStream& out) {
    using namespace voxa;
    ScriptedDialogs dialogs;
    for (int i = 0; i < 20; ++i)
        dialogs.answer(DialogAnswer::Yes);
    TDM central({.pastaIni = pastaIni});
    if (central.DataModuleCreate() != TDM::Inicio::Ok) {
        out << "start-up failed: " << dialogs.texts().join(QLatin1Char('|')) << '\n';
        return 2;
    }
    DM = &central;
    monthly::LogMensalMemoria log;
    monthly::TdmMensais dm;
    dm.tela = &log;
    dm.preparaExecucao();
    monthly::balancete::registraContasContabeis(dm.partes);
    dm.ENTIDADE = QStringLiteral("1");
    dm.CONJUNTO = false;
    dm.GERA_ISOLADO = dm.gravatabela = true;
    dm.ComboTipoIndex = 0;
    dm.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
    dm.ComboMesIndex = mes - 1;
    dm.ComboMesText = QString::fromUtf8(kMeses[mes - 1]);
    dm.ckContaContabilChecked = true;
    dm.GerarXML();
    DM = nullptr;

    for (const auto& d : dialogs.shown())
        out << "dialog: " << d.title << ": " << d.text << '\n';
    for (const QString& l : log.memo)
        out << "memo: " << l << '\n';
    const bool sucesso = !dialogs.shown().empty() &&
                         dialogs.shown().back().text == QLatin1String("Arquivos gerados com sucesso!");
    return sucesso && log.memo.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const int mes = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok || mes < 1 || mes > 14) {
        out << "usage: voxa_server_client <ini folder> <month 1..14>\n";
        return 2;
    }
    try {
        return executaBalancete(args.at(1), mes, out);
    } catch (const std::exception& e) {
        out << "error: " << e.what() << '\n';
        return 1;
    }
}
