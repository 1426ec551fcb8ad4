// Reading a licitação of the regular file (see LeituraLicitacaoRegular.h).
#include "procurement/geracao/LeituraLicitacaoRegular.h"

#include "procurement/geracao/SqlLicitacaoRegular.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

namespace {

// Adds to each licitação of the regular file what the shared readers do not cover. The selection
// is first read to its end into a vector. Each element is then completed in place: shared parts,
// bidders, the regular file's own columns, and last the lists of comissão, atestados, índices and
// recursos. The five statements here are built once per run and rebound to the NUMLIC of each
// licitação, so the cost of preparing them does not grow with the number of rows.
struct LeituraRegular {
    explicit LeituraRegular(db::Transaction& tx)
        : colunas(tx, sql::kColunasRegular)
        , comissao(tx, sql::kComissaoLicitacao)
        , atestados(tx, sql::kAtestadosLicitacao)
        , indices(tx, sql::kIndicesLicitacao)
        , recursos(tx, sql::kRecursosLicitacao) {}

    // Takes at most one row. When there is none, the fields keep the values they had, and the
    // caller gets no signal of it.
    void leColunas(LicitacaoRegular& l) {
        colunas.bind(0, l.numlic);
        auto r = colunas.query();
        if (!r.next()) return;
        l.editalNumero = r.toString(u"EDITALNUMERO"_s);
        l.editalData = r.toDate(u"EDITALDT"_s);
        l.ano = r.toString(u"ANO"_s);
        l.comp = r.toString(u"COMP"_s);
        l.registroPreco = r.toString(u"REGISTROPRECO"_s);
        l.criterio = r.toString(u"DISCR7"_s);
        l.microEmpresa = r.toString(u"MICROEMPRESA"_s);
        l.natureza = r.toString(u"NATUREZATCE"_s);
        l.lei13121 = r.toString(u"LEI13121"_s);
        l.garantia = r.toString(u"GARANTIA_TCE"_s);
        l.garantiaItem = r.toString(u"GARANTIA_TOPICOITEM_TCE"_s);
        // moeda keeps null apart from zero: a null percentage becomes nullopt, while a stored 0
        // becomes a Money of zero.
        l.garantiaPercentual = moeda(r, u"GARANTIA_PERC_VALOR_TCE"_s);
        l.garantiaValor = moeda(r, u"GARANTIA_VALOR_TCE"_s);
        l.entregaProposta = r.toDate(u"DTENV"_s);
        l.realizacao = r.toDate(u"DTREAL"_s);
        l.encerramento = r.toDate(u"DTENC"_s);
        l.tributosFederais = r.toString(u"TRIBUTOS_FEDERAL"_s);
        l.tributosEstaduais = r.toString(u"TRIBUTOS_ESTADUAL"_s);
        l.tributosMunicipais = r.toString(u"TRIBUTOS_MUNICIPAL"_s);
        l.ataHabilitacao = r.toString(u"JULGAMENTO_DOC"_s);
        l.ataHabilitacaoData = r.toDate(u"JULGAMENTO_DTDOC_TCE"_s);
        l.quadroComparativo = r.toString(u"COMPARA_PROPOSTAS_TCE"_s);
        l.sessaoPublica = r.toString(u"SESSAO_PUBLICA_TCE"_s);
        l.houvePublicacaoHomologacao = r.toString(u"HOUVEPUBLIC_HOM_TCE"_s);
        l.publicacaoHomologacao = r.toDate(u"DTHOMPUBLIC_TCE"_s);
        l.houvePublicacaoAdjudicacao = r.toString(u"HOUVEPUBLIC_ADJ_TCE"_s);
        l.publicacaoAdjudicacao = r.toDate(u"DTADJPUBLIC_TCE"_s);
    }

    // Appends to the four lists without clearing them, so it must run once per licitação: a second
    // call on one with 3 comissão rows would leave 6. A query without rows leaves its list as it
    // was.
    void leSecoes(LicitacaoRegular& l) {
        comissao.bind(0, l.numlic);
        for (auto r = comissao.query(); r.next();)
            l.comissao.push_back({.comissao = r.toString(u"CODCOMISS"_s),
                                  .portaria = r.toString(u"PORTARIA"_s),
                                  .designacao = r.toDate(u"DATA"_s),
                                  .publicaAto = r.toString(u"PUBLIC_ATODESIG"_s),
                                  .publicacaoAto = r.toDate(u"DTPUBLIC_ATODESIG"_s),
                                  .tipo = r.toString(u"TIPO"_s),
                                  .cpf = r.toString(u"CPF"_s),
                                  .nome = r.toString(u"NOME"_s),
                                  .cargo = r.toString(u"CARGO"_s),
                                  .cargoTipo = r.toString(u"CARGOTP"_s),
                                  .cargoEntidade = r.toString(u"CARGO_ENTIDADE"_s)});
        // These values are matched to members by position, so their order must follow the struct's
        // declaration; two swapped strings would still compile.
        atestados.bind(0, l.numlic);
        for (auto r = atestados.query(); r.next();)
            l.atestados.push_back({r.toString(u"ITEMP"_s), r.toString(u"DESCRICAO"_s),
                                   r.toString(u"TOPICOITEM"_s), moeda(r, u"PERC_OBJ"_s), moeda(r, u"QTD"_s)});
        indices.bind(0, l.numlic);
        for (auto r = indices.query(); r.next();)
            l.indices.push_back({r.toString(u"TOPICOITEM"_s), r.toString(u"TPINDICE"_s),
                                 r.toString(u"DESCROUTROS"_s), moeda(r, u"VALOR"_s)});
        recursos.bind(0, l.numlic);
        // The inner braces build the element's first member from five columns; the date and the
        // two texts after them fill the next ones.
        for (auto r = recursos.query(); r.next();)
            l.recursosInterpostos.push_back(
                {{r.toString(u"CODIF"_s), r.toString(u"CODTIP"_s), r.toString(u"AUDESP_NUMERO"_s),
                  r.toString(u"ESTRANGEIRO"_s), r.toString(u"ESTRANGEIRO_DOC"_s)},
                 r.toDate(u"DT_RECURSO"_s),
                 r.toString(u"PRAZO_RESPEITADO"_s),
                 r.toString(u"RESULTADO"_s)});
    }

    db::Statement colunas, comissao, atestados, indices, recursos;
};

} // namespace

std::vector<LicitacaoRegular> leLicitacoesRegulares(db::Transaction& tx, int entidade) {
    std::vector<LicitacaoRegular> r;
    db::Statement st(tx, sql::kLicitacoesRegulares);
    st.bind(0, entidade);
    for (auto rows = st.query(); rows.next();) {
        LicitacaoRegular l;
        // Assigns the base part alone; the members LicitacaoRegular adds stay at their defaults
        // until the loop below.
        static_cast<Licitacao&>(l) = licitacaoDaLinha(rows);
        r.push_back(std::move(l));
    }
    // With nothing selected, none of the readers is built and no further statement is prepared.
    if (r.empty()) return r;
    LeituraPartes partes(tx);
    LeituraLicitantes licitantes(tx);
    LeituraRegular regular(tx);
    for (LicitacaoRegular& l : r) {
        partes.completa(l);
        // Stays in the same pass as partes.completa, since it combines its rows with those partes
        // holds for this licitação.
        licitantes.completa(l, partes, &l.identificacoes);
        regular.leColunas(l);
        regular.leSecoes(l);
    }
    return r;
}

} // namespace voxa::procurement::geracao::licitacao
