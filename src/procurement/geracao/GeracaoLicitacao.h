// The walk every licitação file shares on the common frame: the selection,
// one record per licitação filled by the file's own function (its check
// lines going to the memo) and written as a part of the file, the licitação
// queued for the send register, and the frame's end.
//
//   geraLicitacoes(ctx, servicos, descricao, leDispensas, lic3::NewLicitacao,
//                  [](const auto& doc) { return doc->Get_RegistroPrecosNao3().Add(); }, preencheDispensa);
#pragma once

#include "procurement/geracao/LeituraLicitacao.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/SecoesLicitacao.h"

#include <type_traits>

namespace voxa::procurement::geracao::licitacao {

// A record without a tail of its own: nothing after its own children.
struct SemCauda {};

// A file whose records end with a large list has a tail: `cauda.buraco(r)`
// is the element of the record `r` (as `preenche` left it) after whose
// children the tail goes, null when there is none; `cauda(saida, parte, l,
// erros)` writes the tail a part at a time, `parte(saida, f)` making a part
// with a record, letting `f(registro)` fill it and writing the children of
// the element `f` answers.
template <class Ler, class Novo, class Registro, class Preenche, class Cauda = SemCauda>
void geraLicitacoes(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                    const DescricaoGerador& descricao, Ler ler, Novo novoDocumento, Registro novoRegistro,
                    Preenche preenche, Cauda cauda = {}) {
    // The licitação as the file reads it (Licitacao or a type built on it).
    using Item = typename std::invoke_result_t<Ler, db::Transaction&, int>::value_type;
    GeracaoArquivo g(ctx, servicos, descricao);
    auto licitacoes = g.abreConsulta<Item>([&](db::Transaction& tx) { return ler(tx, ctx.entidade); });
    if (!licitacoes || licitacoes->empty()) {
        g.encerraVazio();
        return;
    }
    const auto doc = g.iniciaDocumento(novoDocumento);
    const QString esquema = descricao.nomeEsquema(ctx);
    const auto parte = [&](SaidaPartes& saida, const auto& preencheParte) {
        const auto p = novoDocumento(esquema);
        const xml::Element de = preencheParte(novoRegistro(p));
        saida.adiciona(p.document(), de);
    };
    // One record a part: each written as it is filled, its licitação let go
    // after it.
    g.encerraEmPartes(doc.document(), [&](SaidaPartes& saida) {
        for (Item& l : *licitacoes) {
            Erros erros(l.proclic);
            const auto p = novoDocumento(esquema);
            const auto registro = novoRegistro(p);
            const bool completo = preenche(registro, l, erros);
            if constexpr (std::is_same_v<Cauda, SemCauda>)
                saida.adiciona(p.document());
            else
                saida.adiciona(p.document(), {}, cauda.buraco(registro),
                               [&](SaidaPartes& dentro) { cauda(dentro, parte, l, erros); });
            if (completo) g.marcaRegistroCompleto();
            for (const QString& linha : erros.linhas())
                g.erro(linha);
            g.registro().adiciona(selecao::LinhaEnvio::licitacao(l.nlicitacao));
            g.passo();
            l = Item{};
        }
    });
}

} // namespace voxa::procurement::geracao::licitacao
