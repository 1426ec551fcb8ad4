// Reading a licitação and its parts (see LeituraLicitacao.h).
#include "procurement/geracao/LeituraLicitacao.h"

#include "procurement/geracao/SqlLicitacao.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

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
    l.julgamentoGlobal = r.toInt(u"JULGAMENTO_GLOBAL"_s) != 0;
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

namespace {

// The database's comparison of texts: trailing blanks do not count.
QString semBrancosAoFimLicitacao(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == u' ')
        --n;
    return t.left(n);
}

// One row of the licitação's items query (an item, with one quote or none).
struct LinhaItemLicitacao {
    std::optional<int> item;
    std::optional<qint64> fornecedor; // the order of the quotes of an item
    std::optional<QString> lote;      // LOTELIC
    QString itemTexto, produto, unidade, elemento;
    std::optional<Money> quantidade;
    std::optional<CotacaoItem> cotacao; // without quantity and unit: the item's
    QString tipoExecucao;
    bool cotado = false; // a quote with a positive unit value and a supplier
};

// The items of one licitação, read once, with the ways its lotes find
// theirs. Rows keep the query's order (item, supplier).
struct ItensDaLicitacao {
    std::vector<LinhaItemLicitacao> linhas;
    std::map<QString, std::vector<std::size_t>> porNumero; // COALESCE(LOTELIC, '1')
    std::map<QString, std::vector<std::size_t>> porLote;   // LOTELIC, when there is one
    std::map<int, std::vector<std::size_t>> porItem;       // ITEM
    const std::vector<std::size_t>& de(const Lote& lote) const {
        static const std::vector<std::size_t> nenhuma;
        if (lote.tipo == u"GLOBAL"_s) {
            const auto it = porNumero.find(semBrancosAoFimLicitacao(lote.numero));
            return it == porNumero.end() ? nenhuma : it->second;
        }
        if (lote.tipo == u"LOTE"_s) {
            const auto it = porLote.find(semBrancosAoFimLicitacao(lote.numero));
            return it == porLote.end() ? nenhuma : it->second;
        }
        const auto it = porItem.find(lote.itemStatus);
        return it == porItem.end() ? nenhuma : it->second;
    }
};

// A status row of the licitação's last bidding session.
struct StatusDoLote {
    std::optional<int> itemp, item;
    std::optional<QString> lote; // LOTELIC
};

// The first item (by item number, a missing number first) of a set of
// CADPROLIC rows that has a value.
struct PrimeiroItem {
    bool achado = false;
    std::optional<int> item;
    QString valor;
    void considera(std::optional<int> i, const QString& v) {
        if (!achado || i < item) {
            achado = true;
            item = i;
            valor = v;
        }
    }
};

// The execution type and the economic classification of a licitação's or a
// lote's first item (the classification of the first item whose card
// exists).
struct ClassificacaoDoLote {
    PrimeiroItem execucao, elemento;
};

// A lote before the lotes of a licitação are put in order and repeated
// ones dropped, with the values both are judged on: missing values first,
// texts without their trailing blanks, as the database compares them.
struct LoteMontado {
    std::optional<int> itemp, itemStatus;
    std::optional<QString> numero, descricao;
    QString unidade, execucao, elemento; // compared without trailing blanks
    Lote lote;

    auto chave() const {
        return std::tie(itemp, numero, lote.tipo, itemStatus, descricao, lote.quantidade, unidade,
                        lote.temCotacao, execucao, elemento);
    }
};

std::optional<QString> semBrancosAoFimOuNada(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    return semBrancosAoFimLicitacao(*t);
}

LoteMontado montaLote(const QString& tipo, const StatusDoLote& s, std::optional<QString> numero,
                      std::optional<QString> descricao, Money quantidade, const QString& unidade, bool cotado,
                      const QString& execucao, const QString& elemento) {
    LoteMontado m;
    m.itemp = s.itemp;
    m.itemStatus = s.item;
    m.numero = semBrancosAoFimOuNada(numero);
    m.descricao = semBrancosAoFimOuNada(descricao);
    m.unidade = semBrancosAoFimLicitacao(unidade);
    m.execucao = semBrancosAoFimLicitacao(execucao);
    m.elemento = semBrancosAoFimLicitacao(elemento);
    Lote& l = m.lote;
    l.tipo = tipo;
    l.itemp = s.itemp.value_or(0);
    l.itemStatus = s.item.value_or(0);
    l.numero = numero.value_or(QString());
    l.descricao = descricao.value_or(QString());
    l.quantidade = quantidade;
    l.unidade = unidade;
    l.temCotacao = cotado ? 1 : 0;
    l.tipoExecucao = execucao;
    l.elemento = elemento;
    return m;
}

// Two rows of the items query that make the same lote when judged per item.
bool mesmoItem(const LinhaItemLicitacao& a, const LinhaItemLicitacao& b) {
    return a.item == b.item && a.lote == b.lote && a.produto == b.produto && a.quantidade == b.quantidade &&
           a.unidade == b.unidade && a.elemento == b.elemento && a.tipoExecucao == b.tipoExecucao;
}

// The lotes of a licitação from the rows read once: its status rows of the
// last session, its items (ItensDaLicitacao, items of the product
// cadastre), the described lotes by number and, judged as a whole, the
// classification of the whole and of each lote and whether any quote
// exists. Judged as a whole, a status row without item makes one lote per
// number and description of the licitação's items (GLOBAL, no LOTELIC on
// the row) or of its lote's items (LOTE); judged per item, a status row with
// an item makes the lote of that item. In status-row lote and number
// order, each lote once.
std::vector<Lote> montaLotes(const Licitacao& l, const std::vector<StatusDoLote>& status,
                             const ItensDaLicitacao& itens,
                             const std::map<QString, std::vector<std::optional<QString>>>& descricoes,
                             const ClassificacaoDoLote& daLicitacao,
                             const std::map<QString, ClassificacaoDoLote>& porLote, bool cotadaLicitacao) {
    static const std::vector<std::optional<QString>> semDescricao{std::nullopt};
    const auto descricoesDo = [&](const std::optional<QString>& lote) -> const auto& {
        if (!lote) return semDescricao;
        const auto it = descricoes.find(semBrancosAoFimLicitacao(*lote));
        return it == descricoes.end() ? semDescricao : it->second;
    };
    const bool global = l.julgamentoGlobal;
    std::vector<LoteMontado> m;
    for (const StatusDoLote& s : status) {
        const bool semItem = !s.item || *s.item == -1;
        if (global && semItem && (!s.lote || semBrancosAoFimLicitacao(*s.lote).isEmpty())) {
            std::set<std::optional<QString>> numeros; // the rows repeat an item per quote
            for (const LinhaItemLicitacao& x : itens.linhas)
                if (numeros.insert(x.lote).second)
                    for (const std::optional<QString>& d : descricoesDo(x.lote))
                    m.push_back(montaLote(u"GLOBAL"_s, s, x.lote.value_or(u"1"_s),
                                          d.value_or(u"Proposta para todos os itens"_s), Money::fromUnits(1),
                                          u"LOTE"_s, cotadaLicitacao, daLicitacao.execucao.valor,
                                          daLicitacao.elemento.valor));
        } else if (global && semItem) {
            const auto it = itens.porLote.find(semBrancosAoFimLicitacao(*s.lote));
            if (it == itens.porLote.end()) continue;
            const auto c = porLote.find(it->first);
            const ClassificacaoDoLote nada;
            const ClassificacaoDoLote& doLote = c == porLote.end() ? nada : c->second;
            for (std::size_t i : it->second) {
                const LinhaItemLicitacao& x = itens.linhas[i];
                for (const std::optional<QString>& d : descricoesDo(x.lote))
                    m.push_back(montaLote(u"LOTE"_s, s, x.lote, d, Money::fromUnits(1), u"LOTE"_s,
                                          cotadaLicitacao, doLote.execucao.valor, doLote.elemento.valor));
            }
        } else if (!global && !semItem) {
            const auto it = itens.porItem.find(*s.item);
            if (it == itens.porItem.end()) continue;
            bool cotado = false;
            for (std::size_t i : it->second)
                cotado = cotado || itens.linhas[i].cotado;
            const LinhaItemLicitacao* anterior = nullptr;
            for (std::size_t i : it->second) {
                const LinhaItemLicitacao& x = itens.linhas[i];
                if (anterior && mesmoItem(*anterior, x)) continue; // the same item, another quote
                anterior = &x;
                for (const std::optional<QString>& d : descricoesDo(x.lote))
                    m.push_back(montaLote(u"ITEM"_s, s,
                                          s.itemp ? std::optional<QString>(QString::number(*s.itemp))
                                                  : std::nullopt,
                                          d ? *d : x.produto, x.quantidade.value_or(Money::fromUnits(1)),
                                          x.unidade, cotado, x.tipoExecucao, x.elemento));
            }
        }
    }
    std::sort(m.begin(), m.end(), [](const LoteMontado& a, const LoteMontado& b) { return a.chave() < b.chave(); });
    m.erase(std::unique(m.begin(), m.end(),
                        [](const LoteMontado& a, const LoteMontado& b) { return a.chave() == b.chave(); }),
            m.end());
    std::vector<Lote> r;
    r.reserve(m.size());
    for (LoteMontado& x : m)
        r.push_back(std::move(x.lote));
    return r;
}

} // namespace

struct LeituraPartes::Impl {
    explicit Impl(db::Transaction& tx)
        : status(tx, sql::kStatusLotes)
        , descricoes(tx, sql::kDescricoesLotes)
        , classificacao(tx, sql::kClassificacaoItens)
        , cotacao(tx, sql::kCotacaoNaLicitacao)
        , itens(tx, sql::kItensLicitacao)
        , tiposObra(tx, sql::kTiposObraLicitacao)
        , locais(tx, sql::kLocaisLicitacao)
        , publicacoes(tx, sql::kPublicacoesLicitacao)
        , convenios(tx, sql::kConveniosLicitacao)
        , financiamentos(tx, sql::kFinanciamentosLicitacao) {}

    // Every item row of the licitação, once.
    ItensDaLicitacao leItens(const Licitacao& l) {
        ItensDaLicitacao d;
        itens.bind(0, l.numlic);
        auto r = itens.query();
        const int cItem = r.columnIndex(u"ITEM"_s), cLote = r.columnIndex(u"LOTELIC"_s),
                  cProduto = r.columnIndex(u"PRODUTO"_s), cQuan = r.columnIndex(u"QUAN1"_s),
                  cUnidade = r.columnIndex(u"UNIDADEMEDIDA"_s),
                  cElemento = r.columnIndex(u"ELEMENTOECONOMICO"_s), cCodif = r.columnIndex(u"CODIF"_s),
                  cCodtip = r.columnIndex(u"CODTIP"_s), cNumero = r.columnIndex(u"AUDESP_NUMERO"_s),
                  cEstrangeiro = r.columnIndex(u"ESTRANGEIRO"_s), cDoc = r.columnIndex(u"ESTRANGEIRO_DOC"_s),
                  cValor = r.columnIndex(u"VLRUNI"_s), cData = r.columnIndex(u"DTORC"_s),
                  cExecucao = r.columnIndex(u"TIPOEXECUCAO"_s), cCotado = r.columnIndex(u"CODIF_COTACAO"_s);
        while (r.next()) {
            LinhaItemLicitacao x;
            if (!r.isNull(cItem)) x.item = r.toInt(cItem);
            if (!r.isNull(cCodif)) x.fornecedor = r.toString(cCodif).toLongLong();
            if (!r.isNull(cLote)) x.lote = r.toString(cLote);
            x.itemTexto = r.toString(cItem);
            x.produto = r.toString(cProduto);
            if (!r.isNull(cQuan)) x.quantidade = r.toMoney(cQuan);
            x.unidade = r.toString(cUnidade);
            x.elemento = r.toString(cElemento);
            x.tipoExecucao = r.toString(cExecucao);
            x.cotado = !r.isNull(cCotado);
            if (!r.isNull(cCodif))
                x.cotacao =
                    CotacaoItem{.fornecedor = {r.toString(cCodif), r.toString(cCodtip), r.toString(cNumero),
                                               r.toString(cEstrangeiro), r.toString(cDoc)},
                                .valorUnitario =
                                    r.isNull(cValor) ? std::nullopt : std::optional<Money>(r.toMoney(cValor)),
                                .data = r.toDate(cData)};
            d.linhas.push_back(std::move(x));
        }
        // Item, then supplier, each without a value first (the database's
        // ascending order).
        std::stable_sort(d.linhas.begin(), d.linhas.end(),
                         [](const LinhaItemLicitacao& a, const LinhaItemLicitacao& b) {
                             return std::tie(a.item, a.fornecedor) < std::tie(b.item, b.fornecedor);
                         });
        for (std::size_t i = 0; i < d.linhas.size(); ++i) {
            const LinhaItemLicitacao& x = d.linhas[i];
            if (!x.lote) {
                d.porNumero[u"1"_s].push_back(i);
            } else {
                const QString lote = semBrancosAoFimLicitacao(*x.lote);
                d.porNumero[lote].push_back(i);
                d.porLote[lote].push_back(i);
            }
            if (x.item) d.porItem[*x.item].push_back(i);
        }
        return d;
    }

    // A lote's items, in the order of the rows: consecutive rows of one item
    // make the item with its quotes.
    static void distribui(const ItensDaLicitacao& d, Lote& lote) {
        for (std::size_t i : d.de(lote)) {
            const LinhaItemLicitacao& x = d.linhas[i];
            if (lote.itens.empty() || lote.itens.back().item != x.itemTexto) {
                ItemLote novo;
                novo.item = x.itemTexto;
                novo.produto = x.produto;
                novo.quantidade = x.quantidade;
                novo.unidade = x.unidade;
                novo.elemento = x.elemento;
                lote.itens.push_back(std::move(novo));
            }
            if (!x.cotacao) continue; // an item without a quote
            ItemLote& atual = lote.itens.back();
            CotacaoItem c = *x.cotacao;
            c.quantidade = atual.quantidade;
            c.unidade = atual.unidade;
            atual.cotacoes.push_back(std::move(c));
        }
    }

    void leObras(const Licitacao& l) {
        tiposObraPorLote.clear();
        locaisPorLote.clear();
        tiposObra.bind(0, l.numlic);
        for (auto r = tiposObra.query(); r.next();)
            tiposObraPorLote[r.toInt(u"ITEMP"_s)].push_back(
                {r.toString(u"DESCTOPICO_INFOBRAS_TP"_s), r.toString(u"COD_INFOBRAS_TP_TCE"_s)});
        locais.bind(0, l.numlic);
        for (auto r = locais.query(); r.next();)
            locaisPorLote[r.toInt(u"ITEMP"_s)].push_back({r.toString(u"DESC_LATLNG"_s),
                                                          r.toString(u"LATITUDE_LATLNG"_s),
                                                          r.toString(u"LONGITUDE_LATLNG"_s)});
    }

    void obraDoLote(Lote& lote) const {
        if (const auto it = tiposObraPorLote.find(lote.itemp); it != tiposObraPorLote.end())
            lote.tiposObra = it->second;
        if (const auto it = locaisPorLote.find(lote.itemp); it != locaisPorLote.end())
            lote.locais = it->second;
    }

    std::vector<Convenio> leConvenios(int numlic, const QString& tipo) {
        convenios.bindAll({numlic, tipo});
        std::vector<Convenio> r;
        for (auto c = convenios.query(); c.next();)
            r.push_back({c.toString(u"NUMCONV"_s), c.toString(u"ANOCONV"_s), moeda(c, u"VALORREPASSE"_s),
                         moeda(c, u"VALORCONTRAP"_s)});
        return r;
    }

    // The lotes of the licitação (see montaLotes), its items given to each.
    void leLotes(Licitacao& l) {
        std::vector<StatusDoLote> linhas;
        status.bind(0, l.numlic);
        for (auto r = status.query(); r.next();) {
            StatusDoLote s;
            if (!r.isNull(1)) s.itemp = r.toInt(1);
            if (!r.isNull(2)) s.item = r.toInt(2);
            if (!r.isNull(3)) s.lote = r.toString(3);
            linhas.push_back(std::move(s));
        }
        if (linhas.empty()) return;
        const ItensDaLicitacao d = leItens(l);
        if (d.linhas.empty()) return;
        std::map<QString, std::vector<std::optional<QString>>> porNumero;
        descricoes.bind(0, l.numlic);
        for (auto r = descricoes.query(); r.next();)
            porNumero[semBrancosAoFimLicitacao(r.toString(0))].push_back(
                r.isNull(1) ? std::nullopt : std::optional<QString>(r.toString(1)));
        ClassificacaoDoLote daLicitacao;
        std::map<QString, ClassificacaoDoLote> porLote;
        bool cotada = false;
        if (l.julgamentoGlobal) {
            classificacao.bind(0, l.numlic);
            for (auto r = classificacao.query(); r.next();) {
                const std::optional<int> item = r.isNull(0) ? std::nullopt : std::optional<int>(r.toInt(0));
                const QString execucao = r.toString(2), elemento = r.toString(4);
                const bool classificado = !r.isNull(3);
                daLicitacao.execucao.considera(item, execucao);
                if (classificado) daLicitacao.elemento.considera(item, elemento);
                if (r.isNull(1)) continue;
                ClassificacaoDoLote& c = porLote[semBrancosAoFimLicitacao(r.toString(1))];
                c.execucao.considera(item, execucao);
                if (classificado) c.elemento.considera(item, elemento);
            }
            cotacao.bind(0, l.numlic);
            auto r = cotacao.query();
            cotada = r.next();
        }
        l.lotes = montaLotes(l, linhas, d, porNumero, daLicitacao, porLote, cotada);
        for (Lote& lote : l.lotes)
            distribui(d, lote);
    }

    db::Statement status, descricoes, classificacao, cotacao, itens, tiposObra, locais, publicacoes, convenios,
        financiamentos;
    std::map<int, std::vector<TipoObraLinha>> tiposObraPorLote;
    std::map<int, std::vector<LocalObra>> locaisPorLote;
};

LeituraPartes::LeituraPartes(db::Transaction& tx)
    : d_(std::make_unique<Impl>(tx)) {}
LeituraPartes::~LeituraPartes() = default;

void LeituraPartes::completa(Licitacao& l) {
    const bool obra = tipoObjeto(l.tipoObjeto) == TipoObjeto::Obra;
    d_->leLotes(l);
    if (obra && !l.lotes.empty()) {
        d_->leObras(l);
        for (Lote& lote : l.lotes)
            d_->obraDoLote(lote);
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

std::optional<int> inteiroOuNada(const db::ResultSet& r, const QString& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.toInt(coluna);
}

Fornecedor fornecedor(const db::ResultSet& r) {
    return {r.toString(u"CODIF"_s), r.toString(u"CODTIP"_s), r.toString(u"AUDESP_NUMERO"_s),
            r.toString(u"ESTRANGEIRO"_s), r.toString(u"ESTRANGEIRO_DOC"_s)};
}

// The database's TRIM: blanks only, at both ends.
QString semBrancos(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] == u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// A stored flag without its blanks, `padrao` when missing.
QString flag(const std::optional<QString>& valor, const QString& padrao) {
    return valor ? semBrancos(*valor) : padrao;
}

// The first of the texts that is not blank, without its blanks.
std::optional<QString> primeiroTexto(std::initializer_list<const std::optional<QString>*> textos) {
    for (const std::optional<QString>* t : textos)
        if (*t)
            if (QString x = semBrancos(**t); !x.isEmpty()) return x;
    return std::nullopt;
}

// A bidder in one session (PROLICS).
struct Participacao {
    int sessao = 0;
    std::optional<QString> status, habilitado, inabilitado, obs;
};

// A status row (a lote of one session).
struct StatusLote {
    int sessao = 0;
    std::optional<int> itemp, item;
    std::optional<QString> compativel, fonte;
};

struct Proposta {
    std::optional<Money> valor;
    std::optional<QString> motivo, motivoFor, statusFor;
};

struct ResultadoFinal {
    int sessao = 0, itemp = 0;
    std::optional<Money> valor;
    std::optional<QString> status;
    std::optional<int> subem;
};

// The reason a proposal (if any) or its bidder gives: the proposal's
// reason, the bidder's, the bidder's observation.
std::optional<QString> razao(const Proposta* p, const Participacao& f) {
    const std::optional<QString> nada;
    return primeiroTexto({p ? &p->motivo : &nada, p ? &p->motivoFor : &nada, &f.obs});
}

const std::vector<Proposta> kSemProposta;
const std::vector<std::size_t> kNenhum;

// The rows of one licitação its bidders' lote lines are made of, with the
// ways they are looked up.
struct LinhasDaLicitacao {
    std::map<int, std::vector<Participacao>> participacoes; // by bidder, in session order
    std::vector<StatusLote> status;                         // in session and ITEMP order
    std::map<int, std::vector<std::size_t>> statusDaSessao;
    std::map<std::pair<int, int>, std::vector<std::size_t>> statusDoLote; // (session, ITEMP)
    std::map<int, std::vector<std::size_t>> statusDoItem;
    std::map<int, std::vector<int>> vinculos; // item -> the items linked for LC 147
    std::map<std::tuple<int, int, int>, std::vector<Proposta>> propostas; // (bidder, session, ITEMP)
    std::map<int, std::vector<ResultadoFinal>> finais; // by bidder, in session and ITEMP order

    template <class Mapa, class Chave>
    static const auto& busca(const Mapa& m, const Chave& k, const typename Mapa::mapped_type& vazio) {
        const auto it = m.find(k);
        return it == m.end() ? vazio : it->second;
    }

    std::vector<const Participacao*> participacoesNaSessao(int codif, int sessao) const {
        std::vector<const Participacao*> r;
        if (const auto it = participacoes.find(codif); it != participacoes.end())
            for (const Participacao& p : it->second)
                if (p.sessao == sessao) r.push_back(&p);
        return r;
    }

    const std::vector<Proposta>& propostasDe(int codif, int sessao, std::optional<int> itemp) const {
        if (!itemp) return kSemProposta;
        return busca(propostas, std::tuple{codif, sessao, *itemp}, kSemProposta);
    }

    // 4 for a bidder that made no new proposal, 3 for one disqualified
    // (status 'I', not qualified, disqualified, or the proposal's bidder
    // status other than 'H'), 0 otherwise.
    static int desabilitado(const Participacao& f, const Proposta* p) {
        const QString status = flag(f.status, u"A"_s);
        if (status == u"N"_s) return 4;
        if (status == u"I"_s || flag(f.habilitado, u"S"_s) != u"S"_s ||
            flag(f.inabilitado, u"N"_s) != u"N"_s || (p ? flag(p->statusFor, u"H"_s) : u"H"_s) != u"H"_s)
            return 3;
        return 0;
    }

    // The reason found on the item linked to the status row's lote for the
    // small-business preference: on the linked item's status row of the
    // smallest item number where the bidder took part, the proposal's
    // reason, the bidder's, its observation, else "Desclassificado (LC
    // 147/14)" when the row has its lote. Of rows of the same item, the
    // first that gives a reason. Empty when there is none.
    QString motivoLC147(const StatusLote& s, int codif) const {
        if (!s.itemp) return {};
        std::optional<int> melhorItem;
        std::optional<QString> melhor;
        for (std::size_t xs : busca(statusDoLote, std::pair{s.sessao, *s.itemp}, kNenhum)) {
            if (!status[xs].item) continue;
            const auto v = vinculos.find(*status[xs].item);
            if (v == vinculos.end()) continue;
            for (int ligado : v->second) {
                if (melhorItem && (ligado > *melhorItem || (ligado == *melhorItem && melhor))) continue;
                for (std::size_t x147 : busca(statusDoItem, ligado, kNenhum)) {
                    const StatusLote& lc = status[x147];
                    for (const Participacao* xf : participacoesNaSessao(codif, lc.sessao)) {
                        const auto candidato = [&](const Proposta* xp) {
                            std::optional<QString> texto = razao(xp, *xf);
                            if (!texto && lc.itemp) texto = u"Desclassificado (LC 147/14)"_s;
                            if (!melhorItem || ligado < *melhorItem || (!melhor && texto)) {
                                melhorItem = ligado;
                                melhor = texto;
                            }
                        };
                        const std::vector<Proposta>& xps = propostasDe(codif, lc.sessao, lc.itemp);
                        if (xps.empty()) candidato(nullptr);
                        for (const Proposta& xp : xps)
                            candidato(&xp);
                    }
                }
            }
        }
        return melhor.value_or(QString());
    }

    // The reason of a line: the proposal's, the bidder's, its observation,
    // else, when the line's item is linked for the small-business
    // preference, the linked item's.
    QString motivo(const StatusLote& s, int codif, const Proposta* p, const Participacao& f) const {
        if (auto t = razao(p, f)) return *t;
        if (s.item && vinculos.contains(*s.item)) return motivoLC147(s, codif);
        return {};
    }

    LinhaLicitante linha(const StatusLote& s, int codif, const Proposta* p, const Participacao& f,
                         int resultado, std::optional<Money> valor) const {
        return {.numeroLote = s.itemp.value_or(0),
                .resultado = resultado,
                .motivo = motivo(s, codif, p, f),
                .valor = valor,
                .compativel = s.compativel,
                .fonte = s.fonte};
    }

    // A bidder's final results, each on its last session's status row: 4 or
    // 3 as above, 1 when not classified ('C') or without a commitment
    // position, 2 for the first position, 6 for the others.
    std::vector<LinhaLicitante> resultados(int codif) const {
        std::vector<LinhaLicitante> r;
        const auto it = finais.find(codif);
        if (it == finais.end()) return r;
        for (const ResultadoFinal& lf : it->second)
            for (std::size_t si : busca(statusDoLote, std::pair{lf.sessao, lf.itemp}, kNenhum))
                for (const Participacao* f : participacoesNaSessao(codif, lf.sessao)) {
                    const std::vector<Proposta>& ps = propostasDe(codif, lf.sessao, lf.itemp);
                    const auto uma = [&](const Proposta* p) {
                        int resultado = desabilitado(*f, p);
                        if (resultado == 0) {
                            const int subem = lf.subem.value_or(0);
                            if (flag(lf.status, u"C"_s) != u"C"_s || subem <= 0)
                                resultado = 1;
                            else
                                resultado = subem > 1 ? 6 : 2;
                        }
                        r.push_back(linha(status[si], codif, p, *f, resultado, lf.valor));
                    };
                    if (ps.empty()) uma(nullptr);
                    for (const Proposta& p : ps)
                        uma(&p);
                }
        return r;
    }

    // A bidder's proposals of every session it took part in, on every status
    // row of the session: 4 or 3 as above, else 4.
    std::vector<LinhaLicitante> propostasDoLicitante(int codif) const {
        std::vector<LinhaLicitante> r;
        const auto it = participacoes.find(codif);
        if (it == participacoes.end()) return r;
        std::vector<int> sessoes;
        for (const Participacao& p : it->second)
            if (sessoes.empty() || sessoes.back() != p.sessao) sessoes.push_back(p.sessao);
        for (int sessao : sessoes)
            for (std::size_t si : busca(statusDaSessao, sessao, kNenhum))
                for (const Participacao* f : participacoesNaSessao(codif, sessao)) {
                    const StatusLote& s = status[si];
                    const std::vector<Proposta>& ps = propostasDe(codif, sessao, s.itemp);
                    const auto uma = [&](const Proposta* p) {
                        const int resultado = desabilitado(*f, p);
                        r.push_back(
                            linha(s, codif, p, *f, resultado ? resultado : 4, p ? p->valor : std::nullopt));
                    };
                    if (ps.empty()) uma(nullptr);
                    for (const Proposta& p : ps)
                        uma(&p);
                }
        return r;
    }
};

} // namespace

struct LeituraLicitantes::Impl {
    explicit Impl(db::Transaction& tx)
        : licitantes(tx, sql::kLicitantes)
        , socios(tx, sql::kSociosLicitantes)
        , participacoes(tx, sql::kSessoesLicitantes)
        , status(tx, sql::kStatusLicitacao)
        , vinculos(tx, sql::kVinculosLC147)
        , propostas(tx, sql::kPropostasLicitacao)
        , finais(tx, sql::kResultadosLicitacao) {}

    LinhasDaLicitacao leLinhas(int numlic) {
        LinhasDaLicitacao d;
        participacoes.bind(0, numlic);
        for (auto r = participacoes.query(); r.next();)
            d.participacoes[r.toInt(u"CODIF"_s)].push_back({.sessao = r.toInt(u"SESSAO"_s),
                                                            .status = textoOuNada(r, u"STATUS"_s),
                                                            .habilitado = textoOuNada(r, u"HABILITADO"_s),
                                                            .inabilitado = textoOuNada(r, u"INABILITADO"_s),
                                                            .obs = textoOuNada(r, u"OBS"_s)});
        status.bind(0, numlic);
        for (auto r = status.query(); r.next();) {
            const std::size_t i = d.status.size();
            d.status.push_back({.sessao = r.toInt(u"SESSAO"_s),
                                .itemp = inteiroOuNada(r, u"ITEMP"_s),
                                .item = inteiroOuNada(r, u"ITEM"_s),
                                .compativel = textoOuNada(r, u"COMPATIVEL_MERCADO"_s),
                                .fonte = textoOuNada(r, u"FONTE_MERCADO"_s)});
            const StatusLote& s = d.status.back();
            d.statusDaSessao[s.sessao].push_back(i);
            if (s.itemp) d.statusDoLote[{s.sessao, *s.itemp}].push_back(i);
            if (s.item) d.statusDoItem[*s.item].push_back(i);
        }
        vinculos.bind(0, numlic);
        for (auto r = vinculos.query(); r.next();)
            d.vinculos[r.toInt(u"ITEM"_s)].push_back(r.toInt(u"ITEM_LC147"_s));
        propostas.bind(0, numlic);
        for (auto r = propostas.query(); r.next();)
            d.propostas[{r.toInt(u"CODIF"_s), r.toInt(u"SESSAO"_s), r.toInt(u"ITEMP"_s)}].push_back(
                {.valor = moeda(r, u"VAUN1"_s),
                 .motivo = textoOuNada(r, u"MOTIVO"_s),
                 .motivoFor = textoOuNada(r, u"MOTIVOFOR"_s),
                 .statusFor = textoOuNada(r, u"STATUSFOR"_s)});
        finais.bind(0, numlic);
        for (auto r = finais.query(); r.next();)
            d.finais[r.toInt(u"CODIF"_s)].push_back({.sessao = r.toInt(u"ULT_SESSAO"_s),
                                                     .itemp = r.toInt(u"ITEMP"_s),
                                                     .valor = moeda(r, u"VAUNF"_s),
                                                     .status = textoOuNada(r, u"STATUS"_s),
                                                     .subem = inteiroOuNada(r, u"SUBEM"_s)});
        return d;
    }

    db::Statement licitantes, socios, participacoes, status, vinculos, propostas, finais;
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
    if (l.licitantes.empty()) return;
    std::map<int, std::vector<Fornecedor>> socios;
    d_->socios.bind(0, l.numlic);
    for (auto r = d_->socios.query(); r.next();)
        socios[r.toInt(u"LICITANTE"_s)].push_back(fornecedor(r));
    const LinhasDaLicitacao linhas = d_->leLinhas(l.numlic);
    for (std::size_t i = 0; i < l.licitantes.size(); ++i) {
        Licitante& lic = l.licitantes[i];
        if (tipoLicitante(lic.fornecedor.codtip) != TipoLicitante::CPF)
            if (const auto it = socios.find(codigos[i]); it != socios.end()) lic.socios = it->second;
        lic.linhas = linhas.resultados(codigos[i]);
        if (lic.linhas.empty()) lic.linhas = linhas.propostasDoLicitante(codigos[i]);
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
