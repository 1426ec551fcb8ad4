// Reading a licitação and its parts (see LeituraLicitacao.h).
#include "procurement/geracao/LeituraLicitacao.h"

#include "procurement/geracao/SqlLicitacao.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

namespace {

std::optional<Money> moeda(const db::ResultSet& rows, const QString& coluna) {
    if (rows.isNull(coluna)) return std::nullopt;
    return rows.toMoney(coluna);
}

} // namespace

bool Recursos::existe() const {
    for (const QString* f :
         {&tesouro, &fundoEspecial, &admIndireta, &estadual, &federal, &operacaoCredito, &outrasFontes})
        if (recursoConta(*f)) return true;
    return false;
}

Licitacao licitacaoDaLinha(const db::ResultSet& r) {
    Licitacao l;
    l.nlicitacao = r.toInt(u"NLICITACAO"_s);
    l.numlic = r.toInt(u"NUMLIC"_s);
    l.proclic = r.toString(u"PROCLIC"_s);
    l.tipoObjeto = r.toString(u"TIPOOBJETOTCE"_s);
    l.objeto = r.toString(u"OBJETOLICTCE"_s);
    l.codtce = r.toString(u"CODTCE"_s);
    l.processo = r.toString(u"PROCESSO"_s);
    l.processoAno = r.toString(u"PROCESSO_ANO"_s);
    l.descricao = r.toString(u"DISCR"_s);
    l.justificativa = r.toString(u"JUSTIFCONTRATACAOTCE"_s);
    l.valor = moeda(r, u"VALOR"_s);
    l.subcontratacao = r.toString(u"SUBCONTRATACAO"_s);
    l.amostra = r.toString(u"AMOSTRAS_TCE"_s);
    l.amostraItem = r.toString(u"AMOSTRAS_TOPICOITEM_TCE"_s);
    const char* ti[] = {"COMPTI_FINALIDADE_TCE", "COMPTI_COMPATIBLIDADE_TCE", "COMPTI_SUBSTITUICAO_TCE",
                        "COMPTI_MARCAS_TCE",     "COMPTI_DESCTECNICA_TCE",    "COMPTI_SOFTWARE_TCE",
                        "COMPTI_MANUAIS_TCE",    "COMPTI_HOMOLOGACAO_TCE"};
    for (std::size_t i = 0; i < l.ti.size(); ++i)
        l.ti[i] = r.toString(QString::fromLatin1(ti[i]));
    l.visita = r.toString(u"VISITATEC_TCE"_s);
    l.visitaEmpresas = r.toString(u"VISITATEC_QTDEMP_TCE"_s);
    l.visitaItem = r.toString(u"VISITATEC_TOPICOITEM_TCE"_s);
    l.visitaPrazo = r.toString(u"VISITATEC_PRAZO_TCE"_s);
    l.visitaCurriculo = r.toString(u"VISITATEC_CURRICULO_TCE"_s);
    l.visitaCrea = r.toString(u"VISITATEC_CREA_TCE"_s);
    l.quantidadeLotes = r.toInt(u"QUANTIDADELOTES"_s);
    Recursos& rec = l.recursos;
    rec.tesouro = r.toString(u"TESOURO"_s);
    rec.admIndireta = r.toString(u"RECURSOPROP_ADM"_s);
    rec.estadual = r.toString(u"TRANSFCONV_EST"_s);
    rec.federal = r.toString(u"TRANSFCONV_FED"_s);
    rec.operacaoCredito = r.toString(u"OPERACAOCRED"_s);
    rec.outrasFontes = r.toString(u"OUTRASFONTE_REC"_s);
    rec.fundoEspecial = r.toString(u"RECURSOPROP_FUN"_s);
    rec.data = r.toDate(u"DTDECLARACAO"_s);
    rec.valor = moeda(r, u"VALORRECURSO"_s);
    rec.outrasDescricao = r.toString(u"DESCROUTROS"_s);
    l.lrf = r.toString(u"LRF_ESPECIE_TCE"_s);
    l.estimativaTrienal = r.toString(u"LRF_ESTIMATIVA_TCE"_s);
    l.adequacaoPlano = r.toString(u"LRF_ADEQUACAO_TCE"_s);
    l.metasResultado = r.toString(u"LRF_METAS_TCE"_s);
    l.medidasCompensacao = r.toString(u"LRF_MEDIDAS_TCE"_s);
    l.previsaoPpaLdo = r.toString(u"LRF_PPALDO_TCE"_s);
    l.parecer = r.toString(u"PARECER"_s);
    l.audiencia = r.toString(u"AUDIENCIAPUBLIC_TCE"_s);
    l.audienciaData = r.toDate(u"DTAUDIENCIAPUBLIC_TCE"_s);
    l.ratificacao = r.toDate(u"DATAE"_s);
    l.licit = r.toString(u"LICIT"_s);
    l.artigoInciso = r.toString(u"ARTIGO_INCISO"_s);
    l.declaraDoc = r.toString(u"DECLARA_DOC_TCE"_s);
    l.autorizacao = r.toString(u"AUTORIZACAO_TCE"_s);
    l.ataRegistro = r.toString(u"CONTROLE_ATA_RP"_s);
    l.homologacao = r.toDate(u"DTHOM"_s);
    l.nomeDetentor = r.toString(u"NOME_ORGAO_CARONA_RP"_s);
    l.numeroModalidade = r.toString(u"NUMPRO"_s);
    l.autorizacaoCarona = r.toDate(u"DTAUTORIZA_CARONA_RP"_s);
    l.validadeTexto = r.toString(u"DISCR10"_s);
    l.possuiParticipantes = r.toString(u"POSSUI_PARTICIPANTES"_s);
    return l;
}

struct LeituraPartes::Impl {
    explicit Impl(db::Transaction& tx)
        : lotes(tx, sql::kLotes)
        , itensGlobal(tx, sql::kItensLoteGlobal)
        , itensLote(tx, sql::kItensLoteLote)
        , itensItem(tx, sql::kItensLoteItem)
        , tiposObra(tx, sql::kTiposObraLote)
        , locais(tx, sql::kLocaisLote)
        , publicacoes(tx, sql::kPublicacoesLicitacao)
        , convenios(tx, sql::kConveniosLicitacao)
        , financiamentos(tx, sql::kFinanciamentosLicitacao) {}

    void leItens(Licitacao& l, Lote& lote) {
        db::Statement* st = &itensItem;
        if (lote.tipo == u"GLOBAL"_s) {
            st = &itensGlobal;
            st->bindAll({l.numlic, lote.numero});
        } else if (lote.tipo == u"LOTE"_s) {
            st = &itensLote;
            st->bindAll({l.numlic, lote.numero});
        } else {
            st->bindAll({l.numlic, lote.itemStatus});
        }
        for (auto r = st->query(); r.next();) {
            const QString item = r.toString(u"ITEM"_s);
            if (lote.itens.empty() || lote.itens.back().item != item) {
                ItemLote novo;
                novo.item = item;
                novo.produto = r.toString(u"PRODUTO"_s);
                novo.quantidade = moeda(r, u"QUAN1"_s);
                novo.unidade = r.toString(u"UNIDADEMEDIDA"_s);
                novo.elemento = r.toString(u"ELEMENTOECONOMICO"_s);
                lote.itens.push_back(std::move(novo));
            }
            if (r.isNull(u"CODIF"_s)) continue; // an item without a quote
            ItemLote& atual = lote.itens.back();
            atual.cotacoes.push_back(
                {.fornecedor = {r.toString(u"CODIF"_s), r.toString(u"CODTIP"_s),
                                r.toString(u"AUDESP_NUMERO"_s), r.toString(u"ESTRANGEIRO"_s),
                                r.toString(u"ESTRANGEIRO_DOC"_s)},
                 .valorUnitario = moeda(r, u"VLRUNI"_s),
                 .quantidade = atual.quantidade,
                 .unidade = atual.unidade,
                 .data = r.toDate(u"DTORC"_s)});
        }
    }

    void leObra(const Licitacao& l, Lote& lote) {
        tiposObra.bindAll({l.numlic, lote.itemp});
        for (auto r = tiposObra.query(); r.next();)
            lote.tiposObra.push_back(
                {r.toString(u"DESCTOPICO_INFOBRAS_TP"_s), r.toString(u"COD_INFOBRAS_TP_TCE"_s)});
        locais.bindAll({l.numlic, lote.itemp});
        for (auto r = locais.query(); r.next();)
            lote.locais.push_back({r.toString(u"DESC_LATLNG"_s), r.toString(u"LATITUDE_LATLNG"_s),
                                   r.toString(u"LONGITUDE_LATLNG"_s)});
    }

    std::vector<Convenio> leConvenios(int numlic, const QString& tipo) {
        convenios.bindAll({numlic, tipo});
        std::vector<Convenio> r;
        for (auto c = convenios.query(); c.next();)
            r.push_back({c.toString(u"NUMCONV"_s), c.toString(u"ANOCONV"_s), moeda(c, u"VALORREPASSE"_s),
                         moeda(c, u"VALORCONTRAP"_s)});
        return r;
    }

    db::Statement lotes, itensGlobal, itensLote, itensItem, tiposObra, locais, publicacoes, convenios,
        financiamentos;
};

LeituraPartes::LeituraPartes(db::Transaction& tx)
    : d_(std::make_unique<Impl>(tx)) {}
LeituraPartes::~LeituraPartes() = default;

void LeituraPartes::completa(Licitacao& l) {
    const bool obra = tipoObjeto(l.tipoObjeto) == TipoObjeto::Obra;
    d_->lotes.bindAll({l.numlic, l.numlic, l.numlic});
    for (auto r = d_->lotes.query(); r.next();) {
        Lote lote;
        lote.tipo = apara(r.toString(u"TIPO"_s));
        lote.itemp = r.toInt(u"ITEMP"_s);
        lote.itemStatus = r.toInt(u"ITEMSTATUS"_s);
        lote.numero = r.toString(u"NUMEROLOTE"_s);
        lote.descricao = r.toString(u"DESCRICAOLOTE"_s);
        lote.quantidade = moeda(r, u"QUANTIDADE"_s);
        lote.unidade = r.toString(u"UNIDADEMEDIDA"_s);
        lote.temCotacao = r.toInt(u"TEM_COTACAO"_s);
        lote.tipoExecucao = r.toString(u"TIPOEXECUCAO"_s);
        lote.elemento = r.toString(u"ELEMENTOECONOMICO"_s);
        l.lotes.push_back(std::move(lote));
    }
    for (Lote& lote : l.lotes) {
        d_->leItens(l, lote);
        if (obra) d_->leObra(l, lote);
    }
    d_->publicacoes.bind(0, l.numlic);
    for (auto r = d_->publicacoes.query(); r.next();)
        l.publicacoes.push_back({r.toString(u"CODPUBL"_s), r.toDate(u"DTPUB"_s), r.toString(u"TIPOPUBL"_s),
                                 r.toString(u"NOMPUBL"_s), r.toString(u"PUBLICACAOOFICIAL"_s)});
    Recursos& rec = l.recursos;
    if (recursoConta(rec.estadual)) rec.estaduais = d_->leConvenios(l.numlic, u"E"_s);
    if (recursoConta(rec.federal)) rec.federais = d_->leConvenios(l.numlic, u"F"_s);
    if (recursoConta(rec.operacaoCredito)) {
        d_->financiamentos.bind(0, l.numlic);
        for (auto r = d_->financiamentos.query(); r.next();)
            rec.financiamentos.push_back({r.toString(u"NOME_AGENTE"_s), r.toString(u"NUMCONTRATO"_s),
                                          r.toString(u"ANOCONTRATO"_s), moeda(r, u"VALORREPASSE"_s)});
    }
}

namespace {

std::optional<QString> textoOuNada(const db::ResultSet& r, const QString& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.toString(coluna);
}

Fornecedor fornecedor(const db::ResultSet& r) {
    return {r.toString(u"CODIF"_s), r.toString(u"CODTIP"_s), r.toString(u"AUDESP_NUMERO"_s),
            r.toString(u"ESTRANGEIRO"_s), r.toString(u"ESTRANGEIRO_DOC"_s)};
}

} // namespace

struct LeituraLicitantes::Impl {
    explicit Impl(db::Transaction& tx)
        : licitantes(tx, sql::kLicitantes)
        , socios(tx, sql::kSociosLicitante)
        , resultados(tx, sql::kResultadosLicitante)
        , propostas(tx, sql::kPropostasLicitante) {}

    static void leLinhas(db::Statement& st, int numlic, int codif, std::vector<LinhaLicitante>& linhas) {
        st.bindAll({numlic, codif});
        for (auto r = st.query(); r.next();)
            linhas.push_back({.numeroLote = r.toInt(u"LICITANTENUMLOTE"_s),
                              .resultado = r.toInt(u"RESULTADOHABILITACAO"_s),
                              .motivo = r.toString(u"MOTIVO"_s),
                              .valor = moeda(r, u"VALORPROPOSTA"_s),
                              .compativel = textoOuNada(r, u"COMPATIVEL_MERCADO"_s),
                              .fonte = textoOuNada(r, u"FONTE_MERCADO"_s)});
    }

    db::Statement licitantes, socios, resultados, propostas;
};

LeituraLicitantes::LeituraLicitantes(db::Transaction& tx)
    : d_(std::make_unique<Impl>(tx)) {}
LeituraLicitantes::~LeituraLicitantes() = default;

void LeituraLicitantes::completa(Licitacao& l) {
    std::vector<int> codigos;
    d_->licitantes.bind(0, l.numlic);
    for (auto r = d_->licitantes.query(); r.next();) {
        Licitante lic;
        lic.fornecedor = fornecedor(r);
        lic.nome = r.toString(u"NOMEFOR"_s);
        lic.administrador = r.toString(u"AUDESP_NUMERO_ADMIN"_s);
        lic.microEmpresa = r.toString(u"MICROEMPRESA"_s);
        codigos.push_back(r.toInt(u"CODIGO"_s));
        l.licitantes.push_back(std::move(lic));
    }
    for (std::size_t i = 0; i < l.licitantes.size(); ++i) {
        Licitante& lic = l.licitantes[i];
        if (tipoLicitante(lic.fornecedor.codtip) != TipoLicitante::CPF) {
            d_->socios.bind(0, codigos[i]);
            for (auto r = d_->socios.query(); r.next();)
                lic.socios.push_back(fornecedor(r));
        }
        Impl::leLinhas(d_->resultados, l.numlic, codigos[i], lic.linhas);
        if (lic.linhas.empty()) Impl::leLinhas(d_->propostas, l.numlic, codigos[i], lic.linhas);
    }
}

std::vector<Licitacao> leRegistrosPreco(db::Transaction& tx, int entidade) {
    std::vector<Licitacao> r;
    db::Statement st(tx, sql::kRegistrosPreco);
    st.bind(0, entidade);
    for (auto rows = st.query(); rows.next();)
        r.push_back(licitacaoDaLinha(rows));
    if (r.empty()) return r;
    LeituraPartes partes(tx);
    LeituraLicitantes licitantes(tx);
    for (Licitacao& l : r) {
        partes.completa(l);
        licitantes.completa(l);
    }
    return r;
}

std::vector<Licitacao> leDispensas(db::Transaction& tx, int entidade) {
    std::vector<Licitacao> r;
    db::Statement st(tx, sql::kDispensas);
    st.bind(0, entidade);
    for (auto rows = st.query(); rows.next();)
        r.push_back(licitacaoDaLinha(rows));
    if (r.empty()) return r;
    LeituraPartes partes(tx);
    for (Licitacao& l : r)
        partes.completa(l);
    return r;
}

} // namespace voxa::procurement::geracao::licitacao
