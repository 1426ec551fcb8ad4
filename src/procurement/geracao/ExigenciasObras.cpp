// The exigências de obras file (see ExigenciasObras.h).
#include "procurement/geracao/ExigenciasObras.h"

#include "layouts/procurement/ExigenciasObras.h"
#include "procurement/geracao/ExigenciasObrasDocumento.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/SqlExigenciasObras.h"

#include <QHash>
#include <QSet>

namespace voxa::procurement::geracao {

namespace eo = layouts::procurement::exigenciasobras;
using obras::LicencaLida;
using obras::ObraLida;

// Works in two passes over the same transaction: the selection rows first, then the licences of
// each work found. The inner block ends the selection's statement before the licence statement is
// created.
std::vector<ObraLida> leObrasExigencias(db::Transaction& tx, int entidade) {
    std::vector<ObraLida> r;
    {
        db::Statement st(tx, sql::kObrasExigencias);
        st.bind(0, entidade);
        // The selection has two parameters, and both take the entity.
        st.bind(1, entidade);
        // Columns are read by position, so a change to the column order of sql::kObrasExigencias
        // must be made here too.
        for (auto rows = st.query(); rows.next();)
            r.push_back({.contrato = rows.toString(0),
                         .codigoLicitacao = rows.toString(1),
                         .proclic = rows.toString(2),
                         .codigoAjuste = rows.toInt64(3),
                         .empresa = rows.toInt(4),
                         .sequencial = rows.toInt(5),
                         .relatorioImpacto = rows.toString(6),
                         .artigosEstadual = rows.toString(7),
                         .alvara = rows.toString(8),
                         .saneamento = rows.toString(9),
                         .condicoesFisicas = rows.toString(10),
                         .criteriosTecnicos = rows.toString(11),
                         .padronizacao = rows.toString(12),
                         .anotacoes = rows.toString(13),
                         .obrasDoContrato = rows.toInt64(14)});
    }
    // The licences, read once per work (a work may come in several rows).
    db::Statement st(tx, sql::kLicencasDaObra);
    // Keyed by the work's number. If work 12 comes in two rows, the first runs the query and the
    // second takes its licences from here.
    QHash<int, std::vector<LicencaLida>> licencas;
    for (ObraLida& o : r) {
        if (!licencas.contains(o.sequencial)) {
            // This inserts the entry before the query runs, so a work without licences is also
            // remembered, as an empty list, and is not queried again. The reference holds because
            // nothing else is inserted while the rows are read.
            std::vector<LicencaLida>& ls = licencas[o.sequencial];
            st.bind(0, o.sequencial);
            for (auto rows = st.query(); rows.next();)
                ls.push_back({.tipo = rows.toString(1), .numero = rows.toString(2), .data = rows.toDate(3)});
        }
        // Each row gets its own copy, so rows of the same work do not share a list.
        o.licencas = licencas.value(o.sequencial);
    }
    return r;
}

void GeraXMLExigenciaObras(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                           const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    const auto linhas =
        g.abreConsulta<ObraLida>([&](db::Transaction& tx) { return leObrasExigencias(tx, ctx.entidade); });
    // No result and an empty result end the same way, before a document is started.
    if (!linhas || linhas->empty()) {
        g.encerraVazio();
        return;
    }

    // A contract with more than one work stops the file before any record.
    const QStringList contratos = obras::contratosComMaisDeUmaObra(*linhas);
    if (!contratos.isEmpty()) {
        // Reports every contract concerned, not just the first, so one run shows them all.
        for (const QString& l : contratos)
            g.erro(l);
        g.encerraInterrompido();
        return;
    }

    const auto doc = g.iniciaDocumento(eo::NewExigenciasObras);
    QSet<qint64> ajustes;
    for (const ObraLida& obra : *linhas) {
        const obras::AvaliacaoObra a = obras::avaliaObra(obra);
        obras::adicionaExigencia(doc.root(), a.exigencia);
        // avaliaObra turns a missing ajuste code into 0, and only that keeps the record from being
        // marked complete. Other failed checks still add their error lines below.
        if (a.exigencia.codigoAjuste != 0) g.marcaRegistroCompleto();
        for (const QString& l : a.erros)
            g.erro(l);
        // The marker belongs to the ajuste: all its works are sent together.
        if (!ajustes.contains(obra.codigoAjuste)) {
            // Two works of ajuste 500 give two records in the document but a single entry for the
            // send register.
            ajustes.insert(obra.codigoAjuste);
            g.registro().adiciona(selecao::LinhaEnvio::registroObra(obra.codigoAjuste));
        }
        g.passo();
    }
    g.encerra(doc.document());
}

} // namespace voxa::procurement::geracao
