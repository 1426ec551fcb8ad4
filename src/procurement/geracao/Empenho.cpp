// The empenho file (see Empenho.h).
#include "procurement/geracao/Empenho.h"

#include "layouts/procurement/Empenho.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao {

namespace emp = layouts::procurement::empenho;

// Reads the marked empenhos and writes one record for each. leEmpenhos runs inside the frame's
// abreConsulta; GeraXMLEmpenho then starts the document, fills, checks and registers row by row,
// and hands the whole to encerra. An empty selection leaves through encerraVazio, before any
// document is started.
std::vector<LinhaEmpenho> leEmpenhos(db::Transaction& tx, int entidade) {
    db::Statement st(tx, sql::kEmpenhos);
    st.bind(0, entidade);
    std::vector<LinhaEmpenho> r;
    // The column numbers follow the select list of sql::kEmpenhos, so a change of order there must
    // be repeated here.
    for (auto rows = st.query(); rows.next();)
        r.push_back({.pkemp = rows.toInt(0),
                     .codigoAjuste = rows.toInt64(1),
                     .numero = rows.toInt(2),
                     .data = rows.toDate(3),
                     .valor = rows.toMoney(4)});
    return r;
}

void GeraXMLEmpenho(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                    const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto linhas =
        g.abreConsulta<LinhaEmpenho>([&](db::Transaction& tx) { return leEmpenhos(tx, ctx.entidade); });
    // The result is tested before it is dereferenced; no result and no rows end the same way.
    if (!linhas || linhas->empty()) {
        g.encerraVazio();
        return;
    }

    const auto doc = g.iniciaDocumento(emp::NewEmpenho);
    for (const LinhaEmpenho& l : *linhas) {
        const auto item = doc->Get_ArrayNovoEmpenho().Add();
        item.Set_CodigoAjuste(l.codigoAjuste);
        const auto nota = item.Get_Empenho();
        nota.Set_NumNotaEmpenho(l.numero);
        if (l.data.isValid()) {
            nota.Set_NotaEmpenhoDt(l.data);
        } else {
            // The file is then neither registered nor written; the run goes on.
            g.erro(u"Empenho: \"Data\" do Empenho não informada. Emp. "_s + QString::number(l.numero));
            g.linhaMemo(u"Solução: Entre no módulo Contas e altere o Empenho e informe a Data!"_s);
            // The empty line separates this error from the next one, as later empenhos are still
            // checked.
            g.linhaMemo(QString());
        }
        // Set with or without a date, so the record is otherwise complete when confereRegistro
        // looks at the document.
        nota.Set_NotaEmpenhoValor(l.valor);
        g.confereRegistro(doc.document(), u"Empenho: Emp. "_s + QString::number(l.numero));
        g.registro().adiciona(
            selecao::LinhaEnvio::empenho(l.pkemp, l.numero, selecao::TipoEnvioEmpenho::Empenho));
        g.passo();
    }
    g.encerra(doc.document());
}

} // namespace voxa::procurement::geracao
