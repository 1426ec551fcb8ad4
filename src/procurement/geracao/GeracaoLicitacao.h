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

#include <type_traits>

namespace voxa::procurement::geracao::licitacao {

template <class Ler, class Novo, class Registro, class Preenche>
void geraLicitacoes(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                    const DescricaoGerador& descricao, Ler ler, Novo novoDocumento, Registro novoRegistro,
                    Preenche preenche) {
    // The licitação as the file reads it (Licitacao or a type built on it).
    using Item = typename std::invoke_result_t<Ler, db::Transaction&, int>::value_type;
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto licitacoes = g.abreConsulta<Item>([&](db::Transaction& tx) { return ler(tx, ctx.entidade); });
    if (!licitacoes || licitacoes->empty()) {
        g.encerraVazio();
        return;
    }
    const auto doc = g.iniciaDocumento(novoDocumento);
    for (const Item& l : *licitacoes) {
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
