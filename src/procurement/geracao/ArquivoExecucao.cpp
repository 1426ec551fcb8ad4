// The execução file (see ArquivoExecucao.h).
#include "procurement/geracao/ArquivoExecucao.h"

#include "layouts/procurement/Execucao.h"
#include "procurement/geracao/ConsultasExecucao.h"
#include "procurement/geracao/DocumentoExecucao.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/RegrasExecucao.h"

namespace voxa::procurement::geracao {

using namespace execucao;

// Turns the entity's execuções into one document, a record per row, and collects beside it the
// keys of the rows to mark as sent. The frame object `g` carries the whole run: it opens the
// query, starts the document, takes the error lines and registrations, and receives the finished
// document in `encerra`. A row's problems are reported to `g` and the loop goes on.
void GeraXMLExecucao(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                     const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto linhas =
        g.abreConsulta<LinhaExecucao>([&](db::Transaction& tx) { return leExecucoes(tx, ctx.entidade); });
    // No result and an empty result end alike, before a document is started.
    if (!linhas || linhas->empty()) {
        g.encerraVazio();
        return;
    }

    const auto doc = g.iniciaDocumento(layouts::procurement::execucao::NewExecucao);
    for (const LinhaExecucao& l : *linhas) {
        // Without a known section the execução has no record and is not
        // registered; the others are still written, so one run lists them all.
        const std::optional<SecaoExecucao> secao = secaoDoTipoObjeto(l.tipoObjeto);
        if (!secao) {
            g.erro(l.tipoObjeto.trimmed().isEmpty() ? erroTipoObjetoVazio(l.proclic)
                                                    : erroTipoObjetoDesconhecido(l.proclic, l.tipoObjeto));
            // The skipped row counts its step too, so steps and rows stay equal in number.
            g.passo();
            continue;
        }
        const std::vector<QString> erros = preencheExecucao(doc->Get_ArrayExecucao().Add(), l, *secao);
        for (const QString& e : erros)
            g.erro(e);
        // A liquidação is identified by the pair `pkemp` and `numsub`, the execução by its own id.
        for (const LiquidacaoExecucao& q : l.liquidacoes)
            g.registro().adiciona(selecao::LinhaEnvio::liquidacaoExecucao(q.pkemp, q.numsub));
        g.registro().adiciona(selecao::LinhaEnvio::execucao(l.id));
        g.passo();
    }
    g.encerra(doc.document());
}

} // namespace voxa::procurement::geracao
