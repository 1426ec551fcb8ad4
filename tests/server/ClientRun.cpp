// One workstation, as a program of its own so that several of them can run
// at once against the same server: starts the central data module on the
// VOXA.INI of the folder given and either runs one month of a monthly
// package through TdmMensais::GerarXML, as the monthly window does
// (answering Yes to every question), or loads a contas-correntes file of
// another entity through the import's load run, as the import window does.
//
//   voxa_server_client <folder of VOXA.INI and AUDESP.INI> <month 1..14> [options]
//     --correntes      the contas-correntes file (default: the balancete contábil)
//     --conjunto       the joint package (default: the isolated one of entity 1)
//     --entidade N     the entity of the isolated package or of the load
//     --carga FILE     load FILE (a contas-correntes file) instead of a run
//     --usuario NAME   the user the host handed over
//
// A test pause: with VOXA_TESTE_PAUSA=<test point>:<n> and
// VOXA_TESTE_PAUSA_ARQUIVO=<path> in the environment, the program stops at
// the n-th time it passes the named test point, creates <path>.parado and
// goes on once <path> exists.
//
// Exit code 0 when the run ended with its success message and an empty error
// memo (a load: when it was committed); 1 when it did not; 2 when the set-up
// failed. What the run showed and logged goes to standard output.
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/dm/Globals.h"
#include "core/dm/TDM.h"
#include "core/xmlload/SafeXml.h"
#include "import/CargaImportacao.h"
#include "import/ConsultaImportacaoBanco.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "monthly/DmMensais.h"
#include "monthly/balancete/ContasContabeis.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/ui/RegrasTela.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <exception>

namespace {

struct Pedido {
    QString pastaIni;
    int mes = 0;
    bool correntes = false;
    bool conjunto = false;
    int entidade = 1;
    QString carga;
};

// The pause of VOXA_TESTE_PAUSA (see the head of the file).
void instalaPausa() {
    const QString pausa = qEnvironmentVariable("VOXA_TESTE_PAUSA");
    const QString arquivo = qEnvironmentVariable("VOXA_TESTE_PAUSA_ARQUIVO");
    if (pausa.isEmpty() || arquivo.isEmpty()) return;
    const QString ponto = pausa.section(QLatin1Char(':'), 0, 0);
    const int vez = pausa.section(QLatin1Char(':'), 1, 1).toInt();
    voxa::setPontoDeTesteHandler([ponto, vez, arquivo, n = 0](const char* nome) mutable {
        if (QLatin1String(nome) != ponto || ++n != vez) return;
        QFile marca(arquivo + QStringLiteral(".parado"));
        if (marca.open(QIODevice::WriteOnly)) marca.close();
        while (!QFile::exists(arquivo))
            QThread::msleep(20);
    });
}

// The monthly run, with the window's choices.
int executaMes(const Pedido& p, QTextStream& out, voxa::ScriptedDialogs& dialogs) {
    using namespace voxa;
    monthly::LogMensalMemoria log;
    monthly::TdmMensais dm;
    dm.tela = &log;
    dm.preparaExecucao();
    monthly::balancete::registraContasContabeis(dm.partes);
    monthly::contascorrentes::registraContasCorrentes(dm.partes);
    dm.ENTIDADE = QString::number(p.entidade);
    dm.CONJUNTO = p.conjunto;
    dm.GERA_ISOLADO = dm.gravatabela = !p.conjunto;
    dm.ComboTipoIndex = p.conjunto ? 1 : 0;
    dm.ComboTipoText =
        p.conjunto ? QStringLiteral("BALANCETE-CONJUNTO") : QStringLiteral("BALANCETE-ISOLADO");
    dm.ComboMesIndex = p.mes - 1;
    dm.ComboMesText = monthly::RegrasMensais::meses().at(p.mes - 1);
    dm.ckContaContabilChecked = !p.correntes;
    dm.ckContaCorrenteChecked = p.correntes;
    dm.GerarXML();

    for (const auto& d : dialogs.shown())
        out << "dialog: " << d.title << ": " << d.text << '\n';
    for (const QString& l : log.memo)
        out << "memo: " << l << '\n';
    const bool sucesso = !dialogs.shown().empty() &&
                         dialogs.shown().back().text == QLatin1String("Arquivos gerados com sucesso!");
    return sucesso && log.memo.isEmpty() ? 0 : 1;
}

// The load of a contas-correntes file for the entity and month.
int executaCarga(const Pedido& p, voxa::TDM& central, QTextStream& out) {
    using namespace voxa::importacao;
    if (!central.planoConnect()) {
        out << "the chart database did not open\n";
        return 2;
    }
    ArquivoPreparado arquivo = ArquivoPreparado::deBytes(voxa::xmlload::readFileBytes(p.carga));
    arquivo.caminho = p.carga;
    EscolhaImportacao e;
    e.tipo = TipoImportacao::ContasCorrentes;
    e.mes = p.mes;
    e.exercicio = central.cliente(QStringLiteral("MEXER")).toInt();
    e.entidade = p.entidade;
    const QString uf = central.cliente(QStringLiteral("EST"));
    CorrelacaoDoTdm correlacao(central, uf, QString::number(e.exercicio));
    CargaImportacao carga(
        central.Conexao,
        [&](voxa::db::Transaction& t, const EscolhaImportacao&) {
            return std::make_unique<ConsultaImportacaoBanco>(t, central.plano, uf, e.exercicio - 1);
        },
        [&](voxa::db::Transaction& t, const EscolhaImportacao& escolha) {
            return std::make_unique<MapeamentoTabela>(t, escolha, correlacao);
        });
    const ResultadoCarga r = carga.carrega(arquivo, e);
    out << "load: " << static_cast<int>(r.situacao) << ": " << r.mensagem << '\n';
    for (const QString& l : r.erros)
        out << "load error: " << l << '\n';
    return r.gravada() ? 0 : 1;
}

int executa(const Pedido& p, QTextStream& out) {
    using namespace voxa;
    ScriptedDialogs dialogs;
    for (int i = 0; i < 20; ++i)
        dialogs.answer(DialogAnswer::Yes);
    TDM central({.pastaIni = p.pastaIni});
    if (central.DataModuleCreate() != TDM::Inicio::Ok) {
        out << "start-up failed: " << dialogs.texts().join(QLatin1Char('|')) << '\n';
        return 2;
    }
    DM = &central;
    const int codigo = p.carga.isEmpty() ? executaMes(p, out, dialogs) : executaCarga(p, central, out);
    DM = nullptr;
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    Pedido p;
    bool ok = args.size() >= 3;
    p.pastaIni = args.value(1);
    p.mes = args.value(2).toInt(&ok);
    for (qsizetype i = 3; ok && i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--correntes"))
            p.correntes = true;
        else if (a == QLatin1String("--conjunto"))
            p.conjunto = true;
        else if (a == QLatin1String("--entidade") && i + 1 < args.size())
            p.entidade = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--carga") && i + 1 < args.size())
            p.carga = args.at(++i);
        else if (a == QLatin1String("--usuario") && i + 1 < args.size())
            voxa::SESSAO_USUARIO = args.at(++i);
        else
            ok = false;
    }
    if (!ok || p.mes < 1 || p.mes > 14) {
        out << "usage: voxa_server_client <ini folder> <month 1..14> [--correntes] [--conjunto] "
               "[--entidade N] [--carga FILE] [--usuario NAME]\n";
        return 2;
    }
    instalaPausa();
    try {
        return executa(p, out);
    } catch (const std::exception& e) {
        out << "error: " << e.what() << '\n';
        return 1;
    }
}
