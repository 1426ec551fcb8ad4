// The walk every licitação file shares on the common frame: the selection,
// one record per licitação filled by the file's own function (its check
// lines going to the memo), the licitação queued for the send register, and
// the frame's end.
//
//   geraLicitacoes(ctx, servicos, descricao, leDispensas, lic3::NewLicitacao,
//                  [](const auto& doc) { return doc->Get_RegistroPrecosNao3().Add(); }, preencheDispensa);
#pragma once

#include "procurement/geracao/LeituraLicitacao.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/SecoesLicitacao.h"

namespace voxa::procurement::geracao::licitacao {

template <class Ler, class Novo, class Registro, class Preenche>
void geraLicitacoes(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                    const DescricaoGerador& descricao, Ler ler, Novo novoDocumento, Registro novoRegistro,
                    Preenche preenche) {
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto licitacoes =
        g.abreConsulta<Licitacao>([&](db::Transaction& tx) { return ler(tx, ctx.entidade); });
    if (!licitacoes || licitacoes->empty()) {
        g.encerraVazio();
        return;
    }
    const auto doc = g.iniciaDocumento(novoDocumento);
    for (const Licitacao& l : *licitacoes) {
        Erros erros(l.proclic);
        if (preenche(novoRegistro(doc), l, erros)) g.marcaRegistroCompleto();
        for (const QString& linha : erros.linhas())
            g.erro(linha);
        g.registro().adiciona(selecao::LinhaEnvio::licitacao(l.nlicitacao));
        g.passo();
    }
    g.encerra(doc.document());
}

} // namespace voxa::procurement::geracao::licitacao
