// Reading a licitação and its parts (see LeituraLicitacao.h).
#include "procurement/geracao/LeituraLicitacao.h"

#include "core/writer/Texto.h"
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

// One row of the licitação's items query (an item of the product
// cadastre).
struct LinhaItemLicitacao {
    std::optional<int> item;
    std::optional<QString> lote; // LOTELIC
    QString itemTexto, produto, unidade, elemento, tipoExecucao;
    std::optional<Money> quantidade;
};

// The items of one licitação, read once, with the ways its lotes find
// theirs (each list in item order) and the quotes of each item (in supplier
// order, without quantity and unit: the item's).
struct ItensDaLicitacao {
    std::vector<LinhaItemLicitacao> linhas;                // in the order read
    std::map<QString, std::vector<std::size_t>> porNumero; // COALESCE(LOTELIC, '1')
    std::map<QString, std::vector<std::size_t>> porLote;   // LOTELIC, when there is one
    std::map<int, std::vector<std::size_t>> porItem;       // ITEM
    std::map<int, std::vector<CotacaoItem>> cotacoes;      // of registered suppliers
    std::set<int> cotados;                                 // items with a quote of a positive unit value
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

// The value of a lote number as the file writes it (its digits), in a form
// that compares as the number does however many digits it has: the count
// of significant digits, then the digits. A number without digits is 0.
std::pair<qsizetype, QString> valorDoNumeroLote(const std::optional<QString>& numero) {
    if (!numero) return {};
    QString digitos = SO_NUMEROS(*numero);
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos.at(zeros) == u'0')
        ++zeros;
    digitos.remove(0, zeros);
    return {digitos.size(), digitos};
}

// A lote before the lotes of a licitação are put in order and repeated
// ones dropped, with the values both are judged on: missing values first,
// texts without their trailing blanks, as the database compares them.
// Lotes go by lote number (its value, then its text), then by status row
// (ITEMP).
struct LoteMontado {
    std::pair<qsizetype, QString> valorNumero;
    std::optional<int> itemp, itemStatus;
    std::optional<QString> numero, descricao;
    QString unidade, execucao, elemento; // compared without trailing blanks
    Lote lote;

    auto ordem() const { return std::tie(valorNumero, numero, itemp); }
    auto resto() const {
        return std::tie(lote.tipo, itemStatus, descricao, lote.quantidade, unidade, lote.temCotacao, execucao,
                        elemento);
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
    m.valorNumero = valorDoNumeroLote(m.numero);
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

// Two rows of the items query that make the same lote when judged per item
// (an item repeated for each description of its lote).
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
            std::set<std::optional<QString>> numeros;
            for (const LinhaItemLicitacao& x : itens.linhas)
                if (numeros.insert(x.lote).second)
                    for (const std::optional<QString>& d : descricoesDo(x.lote))
                        m.push_back(montaLote(u"GLOBAL"_s, s, x.lote.value_or(u"1"_s),
                                              d.value_or(u"Proposta para todos os itens"_s),
                                              Money::fromUnits(1), u"LOTE"_s, cotadaLicitacao,
                                              daLicitacao.execucao.valor, daLicitacao.elemento.valor));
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
            const bool cotado = itens.cotados.contains(*s.item);
            const LinhaItemLicitacao* anterior = nullptr;
            for (std::size_t i : it->second) {
                const LinhaItemLicitacao& x = itens.linhas[i];
                if (anterior && mesmoItem(*anterior, x)) continue;
                anterior = &x;
                for (const std::optional<QString>& d : descricoesDo(x.lote))
                    m.push_back(
                        montaLote(u"ITEM"_s, s,
                                  s.itemp ? std::optional<QString>(QString::number(*s.itemp)) : std::nullopt,
                                  d ? *d : x.produto, x.quantidade.value_or(Money::fromUnits(1)), x.unidade,
                                  cotado, x.tipoExecucao, x.elemento));
            }
        }
    }
    // Lotes of one ITEMP and number (repeated descriptions of a lote, status
    // rows with and without -1 as item), whose order the database's sort
    // left open, come in the order of their other values.
    std::sort(m.begin(), m.end(), [](const LoteMontado& a, const LoteMontado& b) {
        return std::tuple_cat(a.ordem(), a.resto()) < std::tuple_cat(b.ordem(), b.resto());
    });
    m.erase(std::unique(m.begin(), m.end(),
                        [](const LoteMontado& a, const LoteMontado& b) {
                            return a.ordem() == b.ordem() && a.resto() == b.resto();
                        }),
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
        , cotacoes(tx, sql::kCotacoesLicitacao)
        , tiposObra(tx, sql::kTiposObraLicitacao)
        , locais(tx, sql::kLocaisLicitacao)
        , publicacoes(tx, sql::kPublicacoesLicitacao)
        , convenios(tx, sql::kConveniosLicitacao)
        , financiamentos(tx, sql::kFinanciamentosLicitacao) {}

    // Every item row and every quote of the licitação, once.
    ItensDaLicitacao leItens(const Licitacao& l) {
        ItensDaLicitacao d;
        itens.bind(0, l.numlic);
        for (auto r = itens.query(); r.next();) {
            LinhaItemLicitacao x;
            if (!r.isNull(0)) x.item = r.toInt(0);
            if (!r.isNull(1)) x.lote = r.toString(1);
            x.itemTexto = r.toString(0);
            x.produto = r.toString(2);
            if (!r.isNull(3)) x.quantidade = r.toMoney(3);
            x.unidade = r.toString(4);
            x.elemento = r.toString(5);
            x.tipoExecucao = r.toString(6);
            d.linhas.push_back(std::move(x));
        }
        if (d.linhas.empty()) return d;
        // In item order, a missing item first (the database's ascending
        // order), rows of one item as read.
        std::vector<std::size_t> ordem(d.linhas.size());
        for (std::size_t i = 0; i < ordem.size(); ++i)
            ordem[i] = i;
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](std::size_t a, std::size_t b) { return d.linhas[a].item < d.linhas[b].item; });
        for (std::size_t i : ordem) {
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
        std::vector<std::pair<qint64, CotacaoItem>> lidas;
        std::vector<int> itensDasLidas;
        cotacoes.bind(0, l.numlic);
        for (auto r = cotacoes.query(); r.next();) {
            const int item = r.toInt(0);
            if (!r.isNull(8)) d.cotados.insert(item);
            if (r.isNull(1)) continue; // no registered supplier: no quote in the file
            itensDasLidas.push_back(item);
            lidas.push_back(
                {r.toString(1).toLongLong(),
                 CotacaoItem{.fornecedor = {r.toString(1), r.toString(2), r.toString(3), r.toString(4),
                                            r.toString(5)},
                             .valorUnitario = r.isNull(6) ? std::nullopt : std::optional<Money>(r.toMoney(6)),
                             .data = r.toDate(7)}});
        }
        // Each item's quotes in supplier order, those of one supplier as read.
        std::vector<std::size_t> porFornecedor(lidas.size());
        for (std::size_t i = 0; i < porFornecedor.size(); ++i)
            porFornecedor[i] = i;
        std::stable_sort(porFornecedor.begin(), porFornecedor.end(), [&](std::size_t a, std::size_t b) {
            return std::pair{itensDasLidas[a], lidas[a].first} < std::pair{itensDasLidas[b], lidas[b].first};
        });
        for (std::size_t i : porFornecedor)
            d.cotacoes[itensDasLidas[i]].push_back(std::move(lidas[i].second));
        return d;
    }

    // A lote's items in item order, each with its quotes: the rows of one
    // item make one item (the first row's values), and each quote comes once
    // for each of those rows.
    static void distribui(const ItensDaLicitacao& d, Lote& lote) {
        const std::vector<std::size_t>& linhas = d.de(lote);
        for (std::size_t k = 0; k < linhas.size();) {
            const LinhaItemLicitacao& x = d.linhas[linhas[k]];
            std::size_t fim = k + 1;
            while (fim < linhas.size() && d.linhas[linhas[fim]].itemTexto == x.itemTexto)
                ++fim;
            ItemLote novo;
            novo.item = x.itemTexto;
            novo.produto = x.produto;
            novo.quantidade = x.quantidade;
            novo.unidade = x.unidade;
            novo.elemento = x.elemento;
            if (x.item)
                if (const auto it = d.cotacoes.find(*x.item); it != d.cotacoes.end()) {
                    novo.cotacoes.reserve(it->second.size() * (fim - k));
                    for (const CotacaoItem& cotacao : it->second)
                        for (std::size_t vez = k; vez < fim; ++vez) {
                            CotacaoItem c = cotacao;
                            c.quantidade = novo.quantidade;
                            c.unidade = novo.unidade;
                            novo.cotacoes.push_back(std::move(c));
                        }
                }
            lote.itens.push_back(std::move(novo));
            k = fim;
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

    db::Statement status, descricoes, classificacao, cotacao, itens, cotacoes, tiposObra, locais, publicacoes,
        convenios, financiamentos;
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

template <class Coluna> std::optional<QString> textoOuNada(const db::ResultSet& r, const Coluna& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.toString(coluna);
}

template <class Coluna> std::optional<int> inteiroOuNada(const db::ResultSet& r, const Coluna& coluna) {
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
            d.participacoes[r.toInt(0)].push_back({.sessao = r.toInt(1),
                                                   .status = textoOuNada(r, 2),
                                                   .habilitado = textoOuNada(r, 3),
                                                   .inabilitado = textoOuNada(r, 4),
                                                   .obs = textoOuNada(r, 5)});
        for (auto& [codif, sessoes] : d.participacoes)
            std::stable_sort(
                sessoes.begin(), sessoes.end(),
                [](const Participacao& a, const Participacao& b) { return a.sessao < b.sessao; });
        status.bind(0, numlic);
        for (auto r = status.query(); r.next();)
            d.status.push_back({.sessao = r.toInt(0),
                                .itemp = inteiroOuNada(r, 1),
                                .item = inteiroOuNada(r, 2),
                                .compativel = textoOuNada(r, 3),
                                .fonte = textoOuNada(r, 4)});
        // Session, then ITEMP, a row without ITEMP first in its session.
        std::stable_sort(d.status.begin(), d.status.end(), [](const StatusLote& a, const StatusLote& b) {
            return std::tie(a.sessao, a.itemp) < std::tie(b.sessao, b.itemp);
        });
        for (std::size_t i = 0; i < d.status.size(); ++i) {
            const StatusLote& s = d.status[i];
            d.statusDaSessao[s.sessao].push_back(i);
            if (s.itemp) d.statusDoLote[{s.sessao, *s.itemp}].push_back(i);
            if (s.item) d.statusDoItem[*s.item].push_back(i);
        }
        vinculos.bind(0, numlic);
        for (auto r = vinculos.query(); r.next();)
            d.vinculos[r.toInt(0)].push_back(r.toInt(1));
        propostas.bind(0, numlic);
        for (auto r = propostas.query(); r.next();)
            d.propostas[{r.toInt(0), r.toInt(1), r.toInt(2)}].push_back({.valor = moeda(r, 3),
                                                                         .motivo = textoOuNada(r, 4),
                                                                         .motivoFor = textoOuNada(r, 5),
                                                                         .statusFor = textoOuNada(r, 6)});
        finais.bind(0, numlic);
        for (auto r = finais.query(); r.next();)
            d.finais[r.toInt(0)].push_back({.sessao = r.toInt(1),
                                            .itemp = r.toInt(2),
                                            .valor = moeda(r, 3),
                                            .status = textoOuNada(r, 4),
                                            .subem = inteiroOuNada(r, 5)});
        for (auto& [codif, linhas] : d.finais)
            std::stable_sort(linhas.begin(), linhas.end(),
                             [](const ResultadoFinal& a, const ResultadoFinal& b) {
                                 return std::pair{a.sessao, a.itemp} < std::pair{b.sessao, b.itemp};
                             });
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
