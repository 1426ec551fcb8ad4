// The documento fiscal and pagamento files (see DocumentoPagamento.h).
#include "procurement/geracao/DocumentoPagamento.h"

#include "procurement/geracao/DocumentoPagamentoElementos.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/SqlDocumentoPagamento.h"

#include <set>
#include <utility>

namespace voxa::procurement::geracao {

namespace df = layouts::procurement::documentofiscal;
namespace pg = layouts::procurement::pagamento;

namespace {

// The four branches each take the entity.
void bindEntidade(db::Statement& st, int entidade) {
    // Gives the entity to every parameter, however many the statement has. A parameter with
    // another meaning added to either query would silently receive the entity too.
    for (int i = 0; i < st.parameterCount(); ++i)
        st.bind(i, entidade);
}

// One failed check: its line, its remedy and an empty line.
void reporta(GeracaoArquivo& g, const std::vector<Problema>& problemas) {
    for (const Problema& p : problemas) {
        g.erro(p.linha);
        g.linhaMemo(p.solucao);
        g.linhaMemo(QString());
    }
}

using Chave = std::pair<int, int>; // PKEMP, NUMSUB

} // namespace

// Columns are read by position, so the select list and these indexes must change together. Column
// 0, the branch the row came from, yields both the source and the path. The ajuste code is kept as
// a raw value, unlike the other fields.
std::vector<LinhaDocumentoFiscal> leDocumentosFiscais(db::Transaction& tx, int entidade) {
    db::Statement st(tx, sql::documentosFiscais());
    bindEntidade(st, entidade);
    std::vector<LinhaDocumentoFiscal> r;
    for (auto rows = st.query(); rows.next();) {
        const int ramo = rows.toInt(0);
        r.push_back({.fonte = fonteDoRamo(ramo),
                     .caminho = caminhoDoRamo(ramo),
                     .pkemp = rows.toInt(1),
                     .numsub = rows.toInt(2),
                     .codigoAjuste = rows.value(3),
                     .codigoLicitacao = rows.toString(4),
                     .empenho = rows.toInt(5),
                     .dataEmpenho = rows.toDate(6),
                     .medicao = rows.toInt(7),
                     .documento = rows.toString(8),
                     .dataDocumento = rows.toDate(9),
                     .valor = rows.toMoney(10),
                     .uf = rows.toString(11)});
    }
    return r;
}

// The positions are not those of the other reader: the liquidação in column 3 moves the fields
// after it by one, up to the document's date. Column 10 is not read. The last column carries the
// number of documents of the liquidação, and the withholding counts as yes only for "S".
std::vector<LinhaPagamento> lePagamentos(db::Transaction& tx, int entidade) {
    db::Statement st(tx, sql::pagamentos());
    bindEntidade(st, entidade);
    std::vector<LinhaPagamento> r;
    for (auto rows = st.query(); rows.next();) {
        const int ramo = rows.toInt(0);
        r.push_back({.fonte = fonteDoRamo(ramo),
                     .caminho = caminhoDoRamo(ramo),
                     .pkemp = rows.toInt(1),
                     .numsub = rows.toInt(2),
                     .liquidacao = rows.toInt(3),
                     .codigoAjuste = rows.value(4),
                     .empenho = rows.toInt(5),
                     .dataEmpenho = rows.toDate(6),
                     .medicao = rows.toInt(7),
                     .documento = rows.toString(8),
                     .dataDocumento = rows.toDate(9),
                     .uf = rows.toString(11),
                     .valorPago = rows.toMoney(12),
                     .dataPagamento = rows.toDate(13),
                     .retencaoPrevidenciaria = rows.toString(14).trimmed() == QLatin1String("S"),
                     .documentosDaLiquidacao = rows.toInt(15)});
    }
    return r;
}

void GeraXMLDocumentoFiscal(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                            const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto linhas = g.abreConsulta<LinhaDocumentoFiscal>(
        [&](db::Transaction& tx) { return leDocumentosFiscais(tx, ctx.entidade); });
    // A query that gave no result and one that gave no rows end the same way, before a document is
    // started. The first test must stay first, since the second looks into the result.
    if (!linhas || linhas->empty()) {
        g.encerraVazio();
        return;
    }

    const auto doc = g.iniciaDocumento(df::NewDocumentoFiscal);
    // A liquidação is marked once, with all its notas and other documents,
    // whichever of them the records came from.
    std::set<Chave> liquidacoes;
    // Each row gives a record, even when its check finds problems: they are reported first, and
    // the result of the check then goes into the filling.
    for (const LinhaDocumentoFiscal& l : *linhas) {
        const DocumentoVerificado v = verificaDocumento(l);
        reporta(g, v.problemas);
        preencheDocumentoFiscal(doc->Get_ArrayDocumentoFiscal().Add(), l, v);
        // insert answers true only for a key not seen before. Rows with the keys (10,1), (10,1)
        // and (10,2) thus write three records but mark two liquidações, each with its three kinds
        // of line.
        if (liquidacoes.insert({l.pkemp, l.numsub}).second) {
            g.registro().adiciona(selecao::LinhaEnvio::documentoFiscal(l.pkemp, l.numsub));
            g.registro().adiciona(selecao::LinhaEnvio::notaFiscal(l.pkemp, l.numsub));
            g.registro().adiciona(selecao::LinhaEnvio::outroDocumentoFiscal(l.pkemp, l.numsub));
        }
        g.passo();
    }
    g.encerra(doc.document());
}

void GeraXMLPagamento(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                      const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto linhas =
        g.abreConsulta<LinhaPagamento>([&](db::Transaction& tx) { return lePagamentos(tx, ctx.entidade); });
    if (!linhas || linhas->empty()) {
        g.encerraVazio();
        return;
    }

    const auto doc = g.iniciaDocumento(pg::NewPagamento);
    // A payment that gives no record (several documents) comes once per
    // document: its line is told once.
    std::set<Chave> recusados;
    // Kept apart from `recusados`, because a key in that set must not count as already marked.
    std::set<Chave> marcados;
    for (const LinhaPagamento& l : *linhas) {
        const Chave chave{l.pkemp, l.numsub};
        const PagamentoVerificado v = verificaPagamento(l);
        // A refused row adds no record and no mark, but it still counts as a step, so the progress
        // covers all rows read. A payment with three documents comes as three rows: one report,
        // three steps, nothing written.
        if (!v.escreve) {
            if (recusados.insert(chave).second) reporta(g, v.problemas);
            g.passo();
            continue;
        }
        // A row that is written can have problems as well; these are reported for each row, not
        // once for each key.
        reporta(g, v.problemas);
        preenchePagamento(doc->Get_ArrayPagamento().Add(), l, v);
        // The key is marked after its first record is filled; further rows with the same key add
        // records but no second mark.
        if (marcados.insert(chave).second)
            g.registro().adiciona(selecao::LinhaEnvio::pagamento(l.pkemp, l.numsub));
        g.passo();
    }
    g.encerra(doc.document());
}

} // namespace voxa::procurement::geracao
