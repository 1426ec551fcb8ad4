// The planning run (see ExecucaoPlanejamento.h).
#include "planning/ExecucaoPlanejamento.h"

#include "core/config/IniKeys.h"
#include "core/errors/ErrorMessages.h"
#include "generation/AvisosExecucao.h"
#include "generation/CodigosOrcamento.h"
#include "planning/Sql.h"
#include "planning/cadastro/CadastroPlanejamento.h"
#include "planning/ldo/LdoArquivos.h"
#include "planning/loa/LoaAtualizada.h"
#include "planning/loa/LoaInicial.h"
#include "planning/ppa/PpaAtualizado.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning {

namespace {

const QString kAtencao = u"Atenção"_s;

// Every warning of the run ends it.
void aviso(ILogPlanejamento& log, const QString& texto) {
    generation::mensagemFinal(log, {.kind = DialogKind::Warning, .title = kAtencao, .text = texto});
}

// The answer is whether the query yields at least one row; no column is read. Each call opens its
// own read-only transaction, which ends on return, so two calls in a row may see different
// committed data.
bool existeLinha(db::Connection& con, const QString& texto) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, texto);
    return st.query().next();
}

// The run's log as its writers see it: every row they add, and every state
// they give it, is kept in the run's account as well, so that the rows'
// ends are drawn from it once the run ends, however it ends.
class LogDaConta : public ILogPlanejamento {
public:
    // Both references are kept, not copied, so the log and the account must outlive this object.
    // executaPlanejamento builds it as a local, and the writers must be done with it before that
    // function returns.
    LogDaConta(ILogPlanejamento& log, ContaDoPlanejamento& conta)
        : log_(log)
        , conta_(conta) {}
    void alteraLabel(const QString& texto) override { log_.alteraLabel(texto); }
    void progresso(int posicao, int total) override { log_.progresso(posicao, total); }
    int insere(const QString& descricao) override {
        // The real log goes first because it gives out the row number. The account files the state
        // under that same number, so the two must not be swapped or numbered separately.
        const int linha = log_.insere(descricao);
        conta_.linhaInserida(linha);
        return linha;
    }
    void alteraStatus(int linha, EstadoLinha estado) override {
        log_.alteraStatus(linha, estado);
        // The state is passed on as received to both sides. What the window shows during the run
        // is therefore the writer's own state, while the account can answer a different final one
        // through estadosFinais.
        conta_.estadoDaLinha(linha, estado);
    }
    void adicionaLinhaMemo(const QString& texto) override { log_.adicionaLinhaMemo(texto); }
    bool memoVazio() const override { return log_.memoVazio(); }
    void limpa() override { log_.limpa(); }
    void processaEventos() override { log_.processaEventos(); }
    bool cancelamentoPedido() const override { return log_.cancelamentoPedido(); }
    void emExecucao(bool executando) override { log_.emExecucao(executando); }
    void mostraAbaErros(bool erros) override { log_.mostraAbaErros(erros); }
    DialogAnswer dialogo(const DialogRequest& pedido) override { return log_.dialogo(pedido); }

private:
    ILogPlanejamento& log_;
    ContaDoPlanejamento& conta_;
};

// The settings as trimmed text, so a blank column counts as not set. The first four characters of
// mexer must be the year, and somaMeta is compared with "P" alone.
struct Configuracao {
    QString mexer;
    QString empresa;
    QString somaMeta;
    QString cgc;
};

Configuracao leConfiguracao(db::Connection& con) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kConfiguracao);
    auto r = st.query();
    Configuracao c;
    // Without a settings row all fields stay empty and no error is raised here. The run is still
    // refused later, because an empty mexer does not convert to a year.
    if (r.next())
        c = {r.toString(0).trimmed(), r.isNull(1) ? QString() : r.toString(1).trimmed(),
             r.toString(2).trimmed(), r.toString(3).trimmed()};
    return c;
}

// RETORNA_ENTIDADE: the court code of the entity, 0 with a memo line when
// the entity is not set or not found.
int retornaEntidade(db::Connection& con, const QString& e, const QString& modulo, QStringList& memo) {
    if (e.isEmpty()) {
        memo << modulo + u" SEM ESPECIFICAÇÃO DA ENTIDADE CONTÁBIL"_s;
        return 0;
    }
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::kCodigoEntidade);
    st.bind(0, e.toInt());
    auto r = st.query();
    if (!r.next()) {
        memo << modulo + u"-> ENTIDADE: "_s + e + u" NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS"_s;
        return 0;
    }
    // A row whose code is null also gives 0, but without a memo line; the two cases above are the
    // ones that add one.
    return r.isNull(0) ? 0 : r.toInt(0);
}

} // namespace

// The year appears in one text alone, the PPA item under the Inicial package. With no package
// chosen the comparison is false and the item reads plain "PPA". A number outside the five items
// gives an empty text.
QString textoItem(int item, std::optional<Pacote> pacote, const QString& ano) {
    switch (item) {
    case ItemCadastros:
        return u"CADASTROS PLANEJAMENTO"_s;
    case ItemPpa:
        return pacote == Pacote::Inicial ? u"PPA (Arquivo Inicial não é necessário para "_s + ano + u")"_s
                                         : u"PPA"_s;
    case ItemLdo:
        return u"LDO"_s;
    case ItemLoa:
        return u"LOA"_s;
    case ItemReenvio:
        return u"CADASTROS (REENVIO)"_s;
    }
    return {};
}

std::array<bool, kItens> itensHabilitados(Pacote pacote) {
    // The values stand in the order of ItemPlanejamento, so position 1 is ItemPpa, the one that
    // depends on the package. Reordering the enum means reordering this list.
    return {true, pacote == Pacote::Atualizado, true, true, true};
}

QString caixaDoCancelamento(const ContaDoPlanejamento::Estado& conta) {
    QString texto = u"Operação Cancelada pelo Usuário!"_s;
    // The codes were committed in a transaction of their own, so a cancel does not undo them and
    // the user has to be told.
    if (conta.codigos) texto += u'\n' + msg::kContinuaGravado.arg(kCodigosDoTce);
    // The item the cancel stopped in is one of those not generated.
    return texto +
           generation::colocadosAntesDoFim(conta.colocados, conta.naoIniciados > 0 || conta.emAndamento);
}

// Works in three stages. The pre-checks return Recusada at the first failure, before the log is
// cleared or a writer called. Then the ticked items run one after another inside a try, reporting
// to the module's account. The end block turns cancel, memo lines or a caught error into one
// outcome. A writer's error leaves as an exception instead of a return value, unless the run was
// cancelled.
FimExecucao executaPlanejamento(const EscolhasPlanejamento& escolhas, const AmbientePlanejamento& ambiente,
                                TdmInicial& dm, ILogPlanejamento& log) {
    db::Connection& con = ambiente.conexao;
    // 1, 2.
    Configuracao cfg = leConfiguracao(con);
    // These three calls come before the first check, so a refused run makes them too. The rows and
    // memo lines of the previous run stay until limpa.
    log.mostraAbaErros(false);
    log.emExecucao(false);
    log.processaEventos();

    // A run needs a package; a disabled item never runs.
    if (!escolhas.pacote) {
        aviso(log, u"Especifique primeiramente o tipo de pacote!"_s);
        return FimExecucao::Recusada;
    }
    const Pacote pacote = *escolhas.pacote;
    std::array<bool, kItens> itens{};
    bool algum = false;
    for (int i = 0; i < kItens; ++i) {
        // An item needs all three: ticked, enabled by the window and enabled by the package. A PPA
        // tick left over from another choice is dropped here when the package is Inicial.
        itens[i] = escolhas.marcados[i] && escolhas.habilitados[i] && itensHabilitados(pacote)[i];
        algum = algum || itens[i];
    }
    // 3.
    if (generation::recusaSemArquivos(
            algum, log, u"Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!"_s))
        return FimExecucao::Recusada;
    // 4. Court codes: null or 0 is missing.
    if (existeLinha(con, sql::kEmpresasSemCodigo)) {
        aviso(
            log,
            u"Existem empresas sem especificação do codigo Audesp fornecido pelo TCE. Entre na opção "
            u"\"Configurações Iniciais\" e informe o codigo Audesp de cada uma das entidades existentes!"_s);
        return FimExecucao::Recusada;
    }
    // The checks run in the order of the list and the first one that finds a row refuses the run,
    // so the user sees one message at a time.
    for (const generation::ChecagemCodigo& c :
         generation::checagensOrgaosUnidades(generation::CodigoAusente::NuloOuZero))
        if (existeLinha(con, c.sql)) {
            aviso(log, c.mensagem);
            return FimExecucao::Recusada;
        }
    // 5.
    const QString anoTexto = cfg.mexer.left(4);
    bool anoOk = false;
    const int ano = anoTexto.toInt(&anoOk);
    if (!anoOk) {
        const QString m = u"O exercício \""_s + cfg.mexer + u"\" das configurações não é um ano!"_s;
        aviso(log, m);
        return FimExecucao::Recusada;
    }
    // 6.
    if (cfg.empresa.isEmpty()) {
        aviso(
            log,
            u"A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
            u"\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente a este "
            u"controle contábil!"_s);
        return FimExecucao::Recusada;
    }
    // 7.
    const QString dirXml = ambiente.caminho(cfg.cgc, AudespIni::dirKey(anoTexto));
    const QString municipio = AudespIni::siafiCode(ambiente.caminho(cfg.cgc, AudespIni::kSiafiCodigo));
    // The entity's memo lines wait in this list because later checks may still refuse the run,
    // which must leave the log as it was, and because limpa would wipe lines added now.
    QStringList memoEntidade;
    const int entidade = retornaEntidade(con, cfg.empresa, u"MODULO CONTAS:"_s, memoEntidade);
    // 8.
    if (municipio.trimmed().isEmpty()) {
        aviso(
            log,
            u"O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e informe!"_s);
        return FimExecucao::Recusada;
    }
    // 9.
    if (dirXml.isEmpty()) {
        aviso(log,
              u"O diretório onde serão salvos os arquivos XML não foi especificado! Entre em \"configurações "
              u"Iniciais\" e especifique!"_s);
        return FimExecucao::Recusada;
    }
    if (!QFileInfo(dirXml).isDir()) {
        aviso(log, u"O diretório "_s + dirXml + u" onde serão salvos os arquivos XML não existe!"_s);
        return FimExecucao::Recusada;
    }
    // Every item's own check before any writer runs.
    if (pacote == Pacote::Atualizado && !escolhas.quadrimestre) {
        aviso(log, u"Informe o Quadrimestre de referência!"_s);
        return FimExecucao::Recusada;
    }
    if (itens[ItemLdo]) {
        const QString exe = ambiente.executavelPpa.trimmed();
        // The empty test has to come first: joining an empty name to the folder gives the folder
        // itself, which exists, and the check would pass.
        if (exe.isEmpty() || !QFileInfo::exists(QDir(ambiente.pastaPrograma).filePath(exe))) {
            aviso(log,
                  u"Geração do Arquivo XML não Permitida!!!\nEfetue a Atualização do Módulo PPA/LDO!!!"_s);
            return FimExecucao::Recusada;
        }
        // Refuses when the first query finds rows and the second finds none, the state in which
        // the data still awaits conversion. A database where neither finds rows goes through.
        if (existeLinha(con, sql::kExistePpaprog) && !existeLinha(con, sql::kExistePpaPrograma)) {
            aviso(
                log,
                u"Geração do Arquivo XML não Permitida!!!\nEntre no Módulo PPA\\LDO e efetue a Conversão dos "
                u"Dados!!!"_s);
            return FimExecucao::Recusada;
        }
    }
    if (itens[ItemLoa] && pacote == Pacote::Atualizado && existeLinha(con, sql::kCadcliSemEmpresa)) {
        aviso(
            log,
            u"Entre no Módulo Orçamento, Menu Parâmetros > Informações da Entidade e informe a Entidade!!!"_s);
        return FimExecucao::Recusada;
    }

    // 10.
    log.limpa();
    for (const QString& l : memoEntidade)
        log.adicionaLinhaMemo(l);
    // A quadrimester still selected in the window is dropped for the Inicial package, so the
    // writers do not see it. The somaMeta flag is true for any value but "P", an empty one
    // included.
    const ContextoPlanejamento ctx = ContextoPlanejamento::para(
        pacote, pacote == Pacote::Atualizado ? escolhas.quadrimestre : std::nullopt, ano, dirXml, municipio,
        entidade, cfg.somaMeta != u"P", ambiente.hoje);

    // 11. The items in the order 0, 4, 1, 2, 3. The run's account keeps
    // each file as it is put in place, and the rows of each item: an end
    // the run does not tell itself (an abandon) names the files, and every
    // ending draws the rows' ends from it.
    ContaDoPlanejamento& conta = dm.conta();
    // The count covers the filtered items, not the raw ticks. The account needs it before the
    // first itemIniciado to tell how many were not begun.
    conta.iniciaExecucao(static_cast<int>(std::count(itens.begin(), itens.end(), true)));
    LogDaConta logItens(log, conta);
    bool cancelada = false;
    std::exception_ptr erro;
    try {
        for (const int item : {ItemCadastros, ItemReenvio, ItemPpa, ItemLdo, ItemLoa}) {
            if (!itens[item]) continue;
            // Repeated for each item, yet one emExecucao(false) after the loop is enough, since
            // both catch blocks lead there.
            log.emExecucao(true);
            conta.itemIniciado();
            QString escrito;
            switch (item) {
            case ItemCadastros:
                escrito = CADASTRO_PLANEJAMENTO(
                    ctx, pacote == Pacote::Inicial ? TipoCadastro::Inicial : TipoCadastro::Quadrimestre, dm,
                    logItens);
                break;
            case ItemReenvio:
                escrito = CADASTRO_PLANEJAMENTO(ctx, TipoCadastro::Reenvio, dm, logItens);
                break;
            case ItemPpa:
                escrito = PPA_ATUAL(ctx, dm, logItens);
                break;
            case ItemLdo:
                if (pacote == Pacote::Inicial) {
                    // This dialog goes to the plain log and its answer is not used: it is a
                    // reminder, and the item goes on after it.
                    log.dialogo({.kind = DialogKind::Plain,
                                 .title = QString(),
                                 .text =
                                     u"Efetue a conferencia das Metas Fiscais no Módulo PPA/LDO > Menu LDO > "
                                     u"Digitação da LDO > Metas Fiscais, pois, após o armazenamento da LDO "
                                     u"Inicial o mesmo não poderá ser alterado!"_s});
                    escrito = LDO_INICIAL(ctx, dm, ambiente.pastaDados ? ambiente.pastaDados() : QString(),
                                          logItens);
                } else {
                    escrito =
                        LDO_ATUAL(ctx, dm, ambiente.pastaDados ? ambiente.pastaDados() : QString(), logItens);
                }
                break;
            case ItemLoa:
                escrito = pacote == Pacote::Inicial ? loa::LOA_INICIAL(ctx, dm, logItens)
                                                    : loa::LOA_ATUAL(ctx, dm, logItens);
                break;
            }
            // An empty name means the item put no file in place. The file must be recorded before
            // itemTerminado, because the account ties it to the item going on. A writer that
            // throws skips both calls, which leaves the item marked as unfinished.
            if (!escrito.isEmpty()) conta.arquivoColocado(QFileInfo(escrito).fileName());
            conta.itemTerminado();
        }
    } catch (const RunCancelada&) {
        cancelada = true;
    } catch (...) {
        // The error is held rather than passed on at once, so that the end block still runs. The
        // remaining items are not begun.
        erro = std::current_exception();
    }

    // 12. The end block.
    cancelada = cancelada || log.cancelamentoPedido();
    log.emExecucao(false);
    FimExecucao fim;
    if (cancelada) {
        // What failed once the cancel was asked for is the cancel's doing;
        // what the run recorded before it stands, and its box says so.
        aviso(log, caixaDoCancelamento(conta.estado()));
        return FimExecucao::Cancelada;
    } else if (!log.memoVazio()) {
        aviso(log, u"Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!"_s);
        log.mostraAbaErros(true);
        fim = FimExecucao::ComErros;
    } else if (!erro) {
        generation::mensagemFinal(
            log,
            {.kind = DialogKind::Information, .title = u"OK"_s, .text = u"Arquivos gerados com sucesso!"_s});
        fim = FimExecucao::Sucesso;
    } else {
        fim = FimExecucao::Falha;
    }
    // Thrown last, after the window has left its running state and any memo warning was shown. The
    // caller then gets the exception and no FimExecucao.
    if (erro) std::rethrow_exception(erro);
    return fim;
}

} // namespace voxa::planning
