// The ajuste file (see Ajuste.h): reading the records, then the walk of the
// row's instrument through the common frame.
#include "procurement/geracao/Ajuste.h"

#include "procurement/geracao/DocumentoAjuste.h"
#include "procurement/geracao/Geradores.h"
#include "procurement/geracao/Moldura.h"
#include "procurement/geracao/RegrasAjuste.h"
#include "procurement/geracao/SqlAjuste.h"

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao {

namespace ajuste {

namespace {

// Generates the ajuste file for either contracts or empenhos. The readers in the ajuste namespace
// first load the chosen records with all their parts into plain structures; the caminha functions
// then turn those into ArrayAjuste entries, report the failures and register the lines to be
// marked as sent. gera joins the two halves: it reads through the common frame, stops early when
// there is nothing, and otherwise opens the document, walks the records and closes it.
// GeraXMLAjuste picks the reader and walker pair from the variant.
const QString kContratante = u"E"_s; // CPFCONTRATOS.TIPOASSINATURA of the contracting side
const QString kContratado = u"F"_s;  // and of the contracted side

// Shared by contracts and empenhos, which differ only in the statement and in the key bound to it.
// A null item number is kept as an empty entry, so the list has as many entries as the query has
// rows.
ItensLicitacao leItens(db::Statement& st, const db::Value& chave) {
    st.bind(0, chave);
    ItensLicitacao r;
    for (auto rows = st.query(); rows.next();)
        r.push_back(rows.isNull(0) ? std::nullopt : std::optional<int>(rows.toInt(0)));
    return r;
}

// Reads by column name because two different statements feed it, the contract's and the empenho's;
// both must return these five columns.
Signatario signatario(const db::ResultSet& rows) {
    return {rows.toString(u"CPF"_s), rows.toString(u"NOME"_s), rows.toString(u"EMAILPROFISSIONAL"_s),
            rows.toString(u"EMAILPESSOAL"_s), rows.toString(u"ASSINOUCONTRATO"_s)};
}

// One prepared statement serves both sides of a contract: the side is its second parameter, and
// both values are bound anew at each call.
std::vector<Signatario> leSignatarios(db::Statement& st, const db::Value& chave, const QString& lado) {
    st.bindAll({chave, lado});
    std::vector<Signatario> r;
    for (auto rows = st.query(); rows.next();)
        r.push_back(signatario(rows));
    return r;
}

// Keeps a null amount apart from zero, so a guarantee that was not filled in stays distinct from
// one recorded as 0.
std::optional<Money> moedaOuNada(const db::ResultSet& rows, const QString& coluna) {
    if (rows.isNull(coluna)) return std::nullopt;
    return rows.toMoney(coluna);
}

// The statements that read one contract's parts, prepared once per run.
struct LeituraContrato {
    // The statements need the transaction to stay open for as long as this object is used.
    explicit LeituraContrato(db::Transaction& tx)
        : itens(tx, sql::kItensDoContrato)
        , bensServicos(tx, sql::kBensServicosDoContrato)
        , empenhos(tx, sql::kEmpenhosDoContrato)
        , publicacoes(tx, sql::kPublicacoesDoContrato)
        , signatarios(tx, sql::kSignatariosDoContrato) {}

    // Call it once for each contract: the empenhos and publications are appended, so a second call
    // would list them twice, while the items and signers are replaced.
    void completa(Contrato& c) {
        const db::Value codigo{c.codigo};
        c.itens = leItens(itens, codigo);
        bensServicos.bind(0, codigo);
        // Just the first row is used, holding the two values for goods and services in that order;
        // without a row both fields keep their initial values.
        if (auto rows = bensServicos.query(); rows.next()) {
            c.bens = rows.toInt(0);
            c.servicos = rows.toInt(1);
        }
        empenhos.bind(0, codigo);
        // Columns are taken by position, so the order here must follow the select list: key,
        // number, date, amount.
        for (auto rows = empenhos.query(); rows.next();)
            c.empenhos.push_back({.pkemp = rows.toInt(0),
                                  .numero = rows.toInt(1),
                                  .data = rows.toDate(2),
                                  .valor = rows.toMoney(3)});
        publicacoes.bind(0, codigo);
        for (auto rows = publicacoes.query(); rows.next();)
            c.publicacoes.push_back({rows.toString(0), rows.toDate(1), rows.toString(2), rows.toString(3)});
        c.contratantes = leSignatarios(signatarios, codigo, kContratante);
        c.contratados = leSignatarios(signatarios, codigo, kContratado);
    }

    db::Statement itens, bensServicos, empenhos, publicacoes, signatarios;
};

} // namespace

// Works in three stages: the list of ajustes, then the contracts of each one, then the parts of
// each contract. The contracts of an ajuste are found by its codajuste.
std::vector<AjusteContrato> leAjustesContrato(db::Transaction& tx, int entidade) {
    std::vector<AjusteContrato> r;
    db::Statement st(tx, sql::kAjustesContrato);
    st.bind(0, entidade);
    for (auto rows = st.query(); rows.next();)
        r.push_back({.nlicitacao = rows.toInt(0),
                     .proclic = rows.toString(1),
                     .codtce = rows.toString(2),
                     .codajuste = rows.toInt64(3)});
    // With no ajuste the statements below are not even prepared.
    if (r.empty()) return r;

    db::Statement contratos(tx, sql::kContratosDoAjuste);
    LeituraContrato partes(tx);
    for (AjusteContrato& a : r) {
        contratos.bind(0, a.codajuste);
        for (auto rows = contratos.query(); rows.next();) {
            Contrato c;
            c.codigo = rows.toString(u"CONTRATO"_s);
            c.numero = rows.toString(u"NUMCONTRATO"_s);
            c.ano = rows.toString(u"ANOCONTRATO"_s);
            c.valor = rows.toMoney(u"VALORCONTRATO"_s);
            c.objeto = rows.toString(u"OBJETOCONTRATO"_s);
            c.tipoFornecedor = rows.toString(u"CODTIP"_s);
            c.documento = rows.toString(u"DOCUMENTOCONTRATADO"_s);
            c.nome = rows.toString(u"NOMECONTRATADO"_s);
            c.clausulasFinanceira = rows.toString(u"CLAUSULASFINANCEIRA"_s);
            c.elemento = rows.toString(u"ELEMENTOECONOMICO"_s);
            c.exigeGarantia = rows.toString(u"EXIGARANTIA"_s);
            c.valorGarantia = moedaOuNada(rows, u"VALORGARANTIA"_s);
            c.percentualGarantia = moedaOuNada(rows, u"VALORGARANTIAPERC"_s);
            c.clausulasGarantia = rows.toString(u"CLAUSULASGARANTIA"_s);
            c.exigeClausulasPenais = rows.toString(u"EXICLAUPENAL"_s);
            c.clausulasPenais = rows.toString(u"CLAUSULASPENAIS"_s);
            c.gestorCpf = rows.toString(u"GESTORCPF"_s);
            c.gestorCargo = rows.toString(u"GESTORCARGO"_s);
            c.inicioVigencia = rows.toDate(u"INICIOVIGENCIADT"_s);
            c.fimVigencia = rows.toDate(u"FIMVIGENCIADT"_s);
            c.assinatura = rows.toDate(u"ASSINATURADT"_s);
            a.contratos.push_back(std::move(c));
        }
        // Runs after the contracts' result set has gone out of scope and the vector has stopped
        // growing, so the references stay valid and the part queries do not interleave with the
        // contract query.
        for (Contrato& c : a.contratos)
            partes.completa(c);
    }
    return r;
}

// The outer level is the licitação and not the ajuste: each one gathers its notes, and each note
// carries its own codajuste.
std::vector<LicitacaoEmpenhos> leAjustesEmpenho(db::Transaction& tx, int entidade) {
    std::vector<LicitacaoEmpenhos> r;
    db::Statement st(tx, sql::kLicitacoesAjusteEmpenho);
    st.bind(0, entidade);
    for (auto rows = st.query(); rows.next();)
        r.push_back({.nlicitacao = rows.toInt(0), .proclic = rows.toString(1), .codtce = rows.toString(2)});
    if (r.empty()) return r;

    db::Statement notas(tx, sql::kEmpenhosAjusteEmpenho);
    db::Statement itens(tx, sql::kItensDoEmpenho);
    db::Statement signatario(tx, sql::kSignatarioDoEmpenho);
    // Takes the first signer the query returns for that side and ignores further rows, unlike a
    // contract, which keeps them all. Without a row the signer stays empty.
    const auto primeiro = [&](int pkemp, const QString& lado) -> std::optional<Signatario> {
        signatario.bindAll({pkemp, lado});
        auto rows = signatario.query();
        if (!rows.next()) return std::nullopt;
        // The namespace is needed because the local statement of the same name hides the function.
        return ajuste::signatario(rows);
    };
    for (LicitacaoEmpenhos& l : r) {
        // The licitação number is bound together with the entity, so the notes come from the same
        // entity as the list above.
        notas.bindAll({entidade, l.nlicitacao});
        for (auto rows = notas.query(); rows.next();) {
            NotaEmpenho n;
            n.codajuste = rows.toInt64(u"CODAJUSTE"_s);
            n.pkemp = rows.toInt(u"PKEMP"_s);
            n.tipoFornecedor = rows.toString(u"TIPODOCFORNECEDOR"_s);
            n.documento = rows.toString(u"DOCFORNECEDOR"_s);
            n.nome = rows.toString(u"NOMEFORNECEDOR"_s);
            n.numero = rows.toInt(u"NUMNOTAEMPENHO"_s);
            n.data = rows.toDate(u"NOTAEMPENHODT"_s);
            n.valor = rows.toMoney(u"NOTAEMPENHOVALOR"_s);
            n.julgamentoGlobal = rows.toString(u"JULGAMENTOGLOBAL"_s) == u"S"_s;
            n.itemSemLote = rows.toString(u"ITEMSEMLOTE"_s) == u"S"_s;
            l.notas.push_back(std::move(n));
        }
        for (NotaEmpenho& n : l.notas) {
            // Items are read just for a judgement that is not global. For a global one the list
            // stays empty and the query is saved.
            if (tipoLicitacao(n.julgamentoGlobal, n.itemSemLote) != TipoLicitacao::Global)
                n.itens = leItens(itens, db::Value(n.pkemp));
            n.contratante = primeiro(n.pkemp, kContratante);
            n.contratado = primeiro(n.pkemp, kContratado);
        }
    }
    return r;
}

} // namespace ajuste

namespace {

using selecao::Exigencia;
using selecao::LinhaEnvio;
using selecao::TipoEnvioEmpenho;
namespace ajs = layouts::procurement::ajuste;

// Every failure of a record in the memo: its line, and its remedy followed
// by an empty line.
void relata(GeracaoArquivo& g, const ajuste::Falhas& falhas) {
    for (const ajuste::Falha& f : falhas) {
        g.erro(f.linha);
        if (f.solucao.isEmpty()) continue;
        g.linhaMemo(f.solucao);
        g.linhaMemo(QString());
    }
}

// The start of every ArrayAjuste: the licitação of the body itself and its
// court code; the row shows image 1 when the code is there.
void iniciaRegistro(GeracaoArquivo& g, const ajs::IXMLArrayAjuste_t& a, ajuste::Instrumento instrumento,
                    const QString& codtce, const QString& proclic) {
    a.Set_LicitacaoProprioOrgaoSim(u"S"_s);
    ajuste::Falhas falhas;
    a.Set_CodigoLicitacao(ajuste::codigoLicitacao(instrumento, codtce, proclic, falhas));
    // Tested before anything else is filled in: falhas holds only the failures of the licitação
    // code, so a later failure in a contract or note does not affect this mark.
    if (falhas.empty()) g.marcaRegistroCompleto();
    relata(g, falhas);
}

// Each ajuste becomes one ArrayAjuste with all its contracts inside. For every contract the order
// is fill, report, check, and then register its empenhos.
void caminhaContratos(GeracaoArquivo& g, const ajs::DocumentoAjuste& doc,
                      const std::vector<ajuste::AjusteContrato>& ajustes) {
    for (const ajuste::AjusteContrato& aj : ajustes) {
        const auto a = doc->Get_ArrayAjuste().Add();
        iniciaRegistro(g, a, ajuste::Instrumento::Contrato, aj.codtce, aj.proclic);
        for (const ajuste::Contrato& c : aj.contratos) {
            // A fresh list for each contract; one shared by the loop would report the earlier
            // contracts' failures again.
            ajuste::Falhas falhas;
            ajuste::preencheContrato(a.Get_Contrato().Add(), aj.codajuste, c, falhas);
            relata(g, falhas);
            g.confereRegistro(doc.document(), u"Contrato: "_s + c.codigo);
            for (const ajuste::EmpenhoContrato& e : c.empenhos)
                // Taken along with its contract, whatever its marker.
                g.registro().adiciona(
                    LinhaEnvio::empenho(e.pkemp, e.numero, TipoEnvioEmpenho::Contrato, Exigencia::Nenhuma));
        }
        // Placed after the contract loop, so the ajuste is registered once, whether it has one
        // contract, several or none.
        g.registro().adiciona(LinhaEnvio::ajuste(aj.codajuste));
        g.passo();
    }
}

// Each licitação becomes one ArrayAjuste holding its notes. Progress therefore advances once per
// licitação, however many notes it has.
void caminhaEmpenhos(GeracaoArquivo& g, const ajs::DocumentoAjuste& doc,
                     const std::vector<ajuste::LicitacaoEmpenhos>& licitacoes) {
    for (const ajuste::LicitacaoEmpenhos& l : licitacoes) {
        const auto a = doc->Get_ArrayAjuste().Add();
        iniciaRegistro(g, a, ajuste::Instrumento::Empenho, l.codtce, l.proclic);
        // Holds the ajustes already registered for this licitação. With notes of ajustes 7, 7 and
        // 9, the first 7 and the 9 are registered and the second 7 is skipped, while all three
        // empenhos are still registered.
        std::vector<std::int64_t> ajustes;
        for (const ajuste::NotaEmpenho& n : l.notas) {
            ajuste::Falhas falhas;
            ajuste::preencheNotaEmpenho(a.Get_NotaEmpenhoDocSimilar().Add(), n, falhas);
            relata(g, falhas);
            g.confereRegistro(doc.document(), u"Empenho: Emp. "_s + QString::number(n.numero));
            // The instrument of its ajuste, which is the record chosen.
            g.registro().adiciona(
                LinhaEnvio::empenho(n.pkemp, n.numero, TipoEnvioEmpenho::Empenho, Exigencia::Nenhuma));
            // An ajuste is marked once, however many of its empenhos the file lists.
            if (std::find(ajustes.begin(), ajustes.end(), n.codajuste) == ajustes.end()) {
                ajustes.push_back(n.codajuste);
                g.registro().adiciona(LinhaEnvio::ajuste(n.codajuste));
            }
        }
        g.passo();
    }
}

// The record type is given explicitly by the caller, as it selects both the reader's result and
// the matching walker.
template <class Registro, class Caminho>
void gera(GeracaoArquivo& g, const std::function<std::vector<Registro>(db::Transaction&)>& ler,
          Caminho caminha) {
    const auto registros = g.abreConsulta<Registro>(ler);
    // A query that gave no result and one that gave an empty list end alike, before any document
    // is created.
    if (!registros || registros->empty()) {
        g.encerraVazio();
        return;
    }
    const auto doc = g.iniciaDocumento(ajs::NewAjuste);
    caminha(g, doc, *registros);
    g.encerra(doc.document());
}

} // namespace

// The text CONTRATO selects the contracts; any other variant falls to the empenhos. The readers
// take the entity from the context, and the frame object lives through the whole run.
void GeraXMLAjuste(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                   const DescricaoGerador& descricao) {
    GeracaoArquivo g(ctx, servicos, descricao);
    if (descricao.varianteTexto() == u"CONTRATO"_s)
        gera<ajuste::AjusteContrato>(
            g, [&](db::Transaction& tx) { return ajuste::leAjustesContrato(tx, ctx.entidade); },
            caminhaContratos);
    else
        gera<ajuste::LicitacaoEmpenhos>(
            g, [&](db::Transaction& tx) { return ajuste::leAjustesEmpenho(tx, ctx.entidade); },
            caminhaEmpenhos);
}

} // namespace voxa::procurement::geracao
