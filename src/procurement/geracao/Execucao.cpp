// A procurement run (see Execucao.h).
#include "procurement/geracao/Execucao.h"

#include "core/db/Execucao.h"
#include "core/db/FalhaDoCancelamento.h"
#include "core/db/Firebird.h"
#include "core/errors/MensagemDoErro.h"
#include "core/session/ArquivosPendentes.h"
#include "core/session/TravaGeracao.h"
#include "generation/AvisosExecucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"

#include "core/base/ThreadsDeixadas.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace voxa::procurement::geracao {

namespace {

// The thread of the run in progress. A run whose worker was left behind
// inside a database call (db::Execucao::deixada) never ends on that thread:
// it no longer counts, and the run started after it is the one in progress.
std::mutex g_travaDoAndamento;
std::optional<VidaDaThread> g_emAndamento;

bool emAndamento() {
    const std::lock_guard<std::mutex> l(g_travaDoAndamento);
    return g_emAndamento && !threadDeixada(*g_emAndamento);
}

struct EmAndamento {
    const VidaDaThread vida = vidaDestaThread();
    EmAndamento() {
        const std::lock_guard<std::mutex> l(g_travaDoAndamento);
        g_emAndamento = vida;
    }
    ~EmAndamento() {
        // A run left behind that ends after all leaves the later run counted.
        const std::lock_guard<std::mutex> l(g_travaDoAndamento);
        if (g_emAndamento == vida) g_emAndamento.reset();
    }
};

// Every message here ends the run.
void mensagem(ILogLicitacao& log, const QString& texto) {
    generation::mensagemFinal(log, {.kind = DialogKind::Information, .title = QString(), .text = texto});
}

// A row ticked whose generator is not available: its own row in state 0
// and a memo line, so the run is not taken for a success.
void indisponivel(ServicosGeracao& servicos, const DescricaoGerador& d) {
    ILogLicitacao& log = servicos.log;
    log.alteraLabel(d.nomeArquivo());
    servicos.linhaAtual = log.insereLinha({.nome = d.nomeArquivo(),
                                           .registros = 0,
                                           .descricao = d.descricaoLogTexto(),
                                           .estado = EstadoArquivo::DadosIncorretos});
    log.adicionaLinhaMemo(QStringLiteral("ERRO: O arquivo ") + d.textoLinha() +
                          QStringLiteral(" ainda não está disponível nesta versão."));
}

// One lock row per ticked file of the entity (month 0 of the exercise).
std::vector<ChaveTrava> chavesDaTravaLicitacao(const ContextoLicitacao& ctx, const ListaGeradores& marcados) {
    std::vector<ChaveTrava> chaves;
    for (const DescricaoGerador* d : marcados)
        if (d && d->arquivo)
            chaves.push_back(
                selecao::chaveDaTrava(*d->arquivo, ctx.exercicio, ctx.entidade, d->nomeArquivo()));
    return chaves;
}

} // namespace

bool execucaoEmAndamento() {
    return emAndamento();
}

ResultadoExecucao executaGeradores(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                                   const std::vector<int>& linhasMarcadas) {
    ListaGeradores marcados;
    for (const DescricaoGerador* d : arquivosDaLista())
        if (std::find(linhasMarcadas.begin(), linhasMarcadas.end(), d->linha) != linhasMarcadas.end())
            marcados.push_back(d);
    return executaGeradores(ctx, servicos, marcados);
}

ResultadoExecucao executaGeradores(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                                   const ListaGeradores& marcados) {
    if (emAndamento()) return {};
    EmAndamento guarda;
    ILogLicitacao& log = servicos.log;
    if (servicos.conta) {
        QStringList nomes;
        for (const DescricaoGerador* d : marcados)
            if (d) nomes << d->nomeArquivo();
        servicos.conta->iniciaExecucao(nomes);
    }

    // One workstation at a time generates a file of an entity; the other is
    // told who does, before anything of its run starts.
    std::optional<TravaGeracao> trava;
    try {
        trava.emplace(servicos.conexao, chavesDaTravaLicitacao(ctx, marcados), estacaoAtual());
        // What a run of this machine killed after its commit still owes;
        // an outcome the user was left in doubt about is told once: a run
        // given up before its box showed leaves it to the next run or start.
        contaAcerto(completaPendentes(servicos.conexao, {ctx.pasta}), [&log](const QString& texto) {
            return log.dialogo(avisoAoUsuario(QStringLiteral("Atenção"), texto)) == DialogAnswer::Ok;
        });
    } catch (const EmUsoPorOutraEstacao& e) {
        mensagem(log, e.message());
        return {};
    } catch (const std::exception& e) {
        if (db::falhaDoCancelamento(e)) return {};
        mensagem(log, QStringLiteral("Erro ao Gerar o xml!") + QLatin1Char('\r') + mensagemDoErro(e));
        return {};
    }

    log.controlaAba(Aba::Arquivos);
    log.limpaTela();
    servicos.linhaAtual = -1;
    const int total = static_cast<int>(marcados.size());
    log.progresso(Barra::Progtotal, 0, total);
    log.progresso(Barra::Progresso, 0, 0);

    int feitos = 0;
    for (const DescricaoGerador* d : marcados) {
        const int linhaAnterior = servicos.linhaAtual;
        try {
            if (d->gerador)
                d->gerador(ctx, servicos, *d);
            else
                indisponivel(servicos, *d);
        } catch (const ExecucaoInterrompida&) {
            // Reported by the frame, row and memo included; a send left in
            // doubt is told by the window, from the run's account.
            return {};
        } catch (const std::exception& e) {
            // The cancel's doing: the window reports the cancel alone.
            if (db::falhaDoCancelamento(e)) return {};
            const QString causa = mensagemDoErro(e);
            // The failure goes on the file's own row, added now when the
            // generator failed before its selection added it.
            if (servicos.linhaAtual == linhaAnterior)
                servicos.linhaAtual = log.insereLinha({.nome = d->nomeArquivo(),
                                                       .registros = 0,
                                                       .descricao = d->descricaoLogTexto(),
                                                       .estado = EstadoArquivo::DadosIncorretos});
            else
                log.alteraStatus(servicos.linhaAtual, EstadoArquivo::DadosIncorretos);
            log.adicionaLinhaMemo(QStringLiteral("ERRO: ") + d->nomeArquivo() + QStringLiteral(": ") + causa);
            mensagem(log, QStringLiteral("Erro ao Gerar o xml!") + QLatin1Char('\r') + causa);
            return {};
        }
        if (servicos.conta) servicos.conta->arquivoTerminado(d->nomeArquivo());
        log.progresso(Barra::Progtotal, ++feitos, total);
    }

    // Every file ticked went through to its end: what the run registered
    // stands with its files, whatever cancel came while the last
    // registration committed.
    db::Execucao::concluiTrabalho();
    ResultadoExecucao r{.concluida = true};
    if (!log.memoVazio()) {
        r.mensagemFinal = kComErro;
        mensagem(log, r.mensagemFinal);
        log.controlaAba(Aba::Erros);
    } else {
        r.mensagemFinal = kSucesso;
        mensagem(log, r.mensagemFinal);
    }
    return r;
}

} // namespace voxa::procurement::geracao
