// One workstation, as a program of its own so that several of them can run
// at once against the same server: starts the central data module on the
// VOXA.INI of the folder given and either runs one month of a monthly
// package through TdmMensais::GerarXML, as the monthly window does
// (answering Yes to every question), loads a contas-correntes file of
// another entity through the import's load run, as the import window does,
// or runs procurement files as the procurement window does.
//
//   voxa_server_client <folder of VOXA.INI and AUDESP.INI> <month 1..14> [options]
//     --correntes      the contas-correntes file (default: the balancete contábil)
//     --ambos          both files, the balancete contábil and the contas-correntes
//     --conjunto       the joint package (default: the isolated one of entity 1)
//     --entidade N     the entity of the isolated package, of the load or of the procurement run
//     --carga FILE     load FILE (a contas-correntes file) instead of a run
//     --licitacao L    the procurement files of the check-list rows L ("12,13"), on
//                      20 December of the exercise, instead of a monthly run
//     --desbloqueia LISTA CHAVE
//                      unlocks, as the selection dialog does, the sent record of the
//                      list LISTA ("documento", "empenho" or "ajuste") whose key
//                      values, joined by ", ", are CHAVE ("1002, 2"), instead of a run
//     --inicio         only the program's start (the month is not used); what its
//                      settling told goes to standard output ("settled: ...")
//     --usuario NAME   the user the host handed over
//     --maquina NAME   the machine's host name, as the program reads it
//
// A test pause: with VOXA_TESTE_PAUSA=<test point>:<n> and
// VOXA_TESTE_PAUSA_ARQUIVO=<path> in the environment, the program stops at
// the n-th time it passes the named test point, creates <path>.parado and
// goes on once <path> exists. With VOXA_TESTE_MATA=<test point> it ends
// itself with SIGKILL the first time it passes that point.
//
// Exit code 0 when the run ended with its success message and an empty error
// memo (a load: when it was committed); 1 when it did not; 2 when the set-up
// failed. What the run showed and logged goes to standard output.
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/base/ThreadsDeixadas.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "core/writer/ArquivoAtomico.h"
#include "core/xmlload/SafeXml.h"
#include "import/CargaImportacao.h"
#include "import/ConsultaImportacaoBanco.h"
#include "import/MapeamentoCorrelacao.h"
#include "import/MapeamentoTabela.h"
#include "monthly/DmMensais.h"
#include "monthly/balancete/ContasContabeis.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/ui/RegrasTela.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/selecao/DmSelecaoLicit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <exception>
#include <map>
#include <vector>

namespace {

struct Pedido {
    QString pastaIni;
    int mes = 0;
    bool correntes = false;
    bool contabil = true;
    bool conjunto = false;
    int entidade = 1;
    QString carga;
    std::vector<int> licitacao;
    QString listaDesbloqueio;
    QString chaveDesbloqueio;
    bool soInicio = false;
};

// The pause of VOXA_TESTE_PAUSA and the kill of VOXA_TESTE_MATA (see the
// head of the file).
void instalaPausa() {
    const QByteArray mata = qgetenv("VOXA_TESTE_MATA");
    if (!mata.isEmpty()) {
        voxa::setPontoDeTesteHandler([mata](const char* nome) {
            if (mata == nome) ::raise(SIGKILL);
        });
        return;
    }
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
    dm.ckContaContabilChecked = p.contabil;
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

// The procurement files of the rows asked, with the window's context.
int executaLicitacao(const Pedido& p, voxa::TDM& central, QTextStream& out) {
    using namespace voxa;
    using namespace voxa::procurement::geracao;
    const QString exercicio = central.cliente(QStringLiteral("MEXER")).trimmed();
    const QString cnpj = central.cliente(QStringLiteral("CGC"));
    const IniFile ini(QDir(p.pastaIni).filePath(AudespIni::kFileName));
    ContextoLicitacao ctx;
    ctx.municipio = AudespIni::siafiCode(ini.readString(cnpj, AudespIni::kSiafiCodigo));
    ctx.entidade = p.entidade;
    ctx.codigoAudesp = codigoAudespDaEntidade(central.Conexao, p.entidade).value_or(0);
    ctx.pasta = ini.readString(cnpj, AudespIni::dirKey(exercicio));
    ctx.exercicio = exercicio.toInt();
    ctx.dia = QDate(ctx.exercicio, 12, 20);
    ctx.esquemas = esquemasDoExercicio(ctx.exercicio);
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{central.Conexao, log};
    const ResultadoExecucao r = executaGeradores(ctx, servicos, p.licitacao);
    for (const LinhaArquivo& l : log.linhas)
        out << "file: " << l.nome << ": " << l.registros << '\n';
    for (const QString& l : log.memo)
        out << "memo: " << l << '\n';
    return r.mensagemFinal == kSucesso && log.memoVazio() ? 0 : 1;
}

// The unlock of one sent record, through the selection's data module with
// every record of the entity listed (sent ones included).
int executaDesbloqueio(const Pedido& p, voxa::TDM& central, QTextStream& out) {
    using namespace voxa::procurement::selecao;
    const std::map<QString, Lista> listas{{QStringLiteral("documento"), Lista::DocumentoFiscal},
                                          {QStringLiteral("empenho"), Lista::Empenho},
                                          {QStringLiteral("ajuste"), Lista::Ajuste}};
    const auto l = listas.find(p.listaDesbloqueio);
    if (l == listas.end()) {
        out << "unknown list: " << p.listaDesbloqueio << '\n';
        return 2;
    }
    TdmSelecaoLicit dm;
    dm.setConexao(&central.Conexao);
    dm._empresa = QString::number(p.entidade);
    dm.inicializaCds(true, true, true, true, true, true, true, true);
    dm.pesquisa_doc(false, {}, {}, {});
    dm.pesquisa_empenho(false, {}, {});
    dm.pesquisa_ajuste(false, {}, {}, {});
    ListaRegistros& ls = dm.lista(l->second);
    const DescricaoMarcador& d = descricao(tipoDaLista(l->second));
    for (int linha = 0; linha < ls.linhas(); ++linha) {
        QStringList chave;
        for (QLatin1String c : d.chave)
            chave << ls.texto(linha, QString(c)).trimmed();
        if (chave.join(QStringLiteral(", ")) != p.chaveDesbloqueio) continue;
        const bool ok = dm.desbloqueia(l->second, linha);
        out << (ok ? "unlock: done" : "unlock: refused: ") << dm.MsgErro << '\n';
        return ok ? 0 : 1;
    }
    out << "no record " << p.chaveDesbloqueio << '\n';
    return 2;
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
    int codigo = 0;
    if (p.soInicio) {
        // What the start's settling told, one line each.
        for (const QString& aviso : central.tomaAvisosDoAcerto())
            out << "settled: " << aviso << '\n';
        central.avisosDoAcertoDitos();
        codigo = 0;
    } else if (!p.licitacao.empty())
        codigo = executaLicitacao(p, central, out);
    else if (!p.listaDesbloqueio.isEmpty())
        codigo = executaDesbloqueio(p, central, out);
    else
        codigo = p.carga.isEmpty() ? executaMes(p, out, dialogs) : executaCarga(p, central, out);
    if (!p.licitacao.empty())
        for (const auto& d : dialogs.shown())
            out << "dialog: " << d.title << ": " << d.text << '\n';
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
        if (a == QLatin1String("--correntes")) {
            p.correntes = true;
            p.contabil = false;
        } else if (a == QLatin1String("--ambos")) {
            p.correntes = p.contabil = true;
        } else if (a == QLatin1String("--conjunto")) {
            p.conjunto = true;
        } else if (a == QLatin1String("--entidade") && i + 1 < args.size()) {
            p.entidade = args.at(++i).toInt(&ok);
        } else if (a == QLatin1String("--carga") && i + 1 < args.size()) {
            p.carga = args.at(++i);
        } else if (a == QLatin1String("--licitacao") && i + 1 < args.size()) {
            for (const QString& l : args.at(++i).split(QLatin1Char(','))) {
                p.licitacao.push_back(l.toInt(&ok));
                if (!ok) break;
            }
        } else if (a == QLatin1String("--desbloqueia") && i + 2 < args.size()) {
            p.listaDesbloqueio = args.at(++i);
            p.chaveDesbloqueio = args.at(++i);
        } else if (a == QLatin1String("--inicio"))
            p.soInicio = true;
        else if (a == QLatin1String("--usuario") && i + 1 < args.size())
            voxa::SESSAO_USUARIO = args.at(++i);
        else if (a == QLatin1String("--maquina") && i + 1 < args.size())
            voxa::defineNomeDaMaquina(args.at(++i));
        else
            ok = false;
    }
    if (!ok || p.mes < 1 || p.mes > 14) {
        out << "usage: voxa_server_client <ini folder> <month 1..14> [--correntes | --ambos] [--conjunto] "
               "[--entidade N] [--carga FILE] [--licitacao ROWS] [--desbloqueia LIST KEY] [--inicio] "
               "[--usuario NAME] [--maquina NAME]\n";
        return 2;
    }
    instalaPausa();
    int rc = 1;
    try {
        rc = executa(p, out);
    } catch (const std::exception& e) {
        out << "error: " << e.what() << '\n';
    }
    out.flush();
    voxa::fimDoProcesso(rc);
}
