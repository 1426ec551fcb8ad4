// Reading a licitação and its parts (see LeituraLicitacao.h).
#include "procurement/geracao/LeituraLicitacao.h"

#include "core/writer/Texto.h"
#include "procurement/geracao/SqlLicitacao.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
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

template <class Coluna> std::optional<QString> textoOuNada(const db::ResultSet& r, const Coluna& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.toString(coluna);
}

template <class Coluna> std::optional<int> inteiroOuNada(const db::ResultSet& r, const Coluna& coluna) {
    if (r.isNull(coluna)) return std::nullopt;
    return r.toInt(coluna);
}

// An item of the licitação as its lotes take it.
struct LinhaItemLicitacao {
    std::optional<int> item;
    std::optional<QString> lote; // LOTELIC
    QString itemTexto, produto, unidade, elemento, tipoExecucao;
    std::optional<Money> quantidade;
};

// A row of the licitação's items query: an item row, of the product
// cadastre or not, with whether its card exists (its economic
// classification, `linha.elemento`, is empty without one).
struct ItemLido {
    LinhaItemLicitacao linha;
    bool cadastrado = false, classificado = false;
};

// A status row (a lote of one session).
struct StatusLote {
    int sessao = 0;
    std::optional<int> itemp, item;
    std::optional<QString> lote; // LOTELIC
    std::optional<QString> compativel, fonte;
};

// A missing day, first among days.
constexpr qint64 kSemDia = std::numeric_limits<qint64>::min();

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
// an item makes the lote of that item. In lote number and status-row
// (ITEMP) order, each lote once.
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
        : ultimaSessao(tx, sql::kUltimaSessao)
        , statusLicitacao(tx, sql::kStatusLicitacao)
        , descricoes(tx, sql::kDescricoesLotes)
        , itens(tx, sql::kItensLicitacao)
        , classificacaoFicha(tx, sql::kClassificacaoFicha)
        , cotacoes(tx, sql::kCotacoesLicitacao)
        , fornecedorCotacao(tx, sql::kFornecedorCotacao)
        , dataCotacao(tx, sql::kDataCotacao)
        , tiposObra(tx, sql::kTiposObraLicitacao)
        , locais(tx, sql::kLocaisLicitacao)
        , publicacoes(tx, sql::kPublicacoesLicitacao)
        , convenios(tx, sql::kConveniosLicitacao)
        , financiamentos(tx, sql::kFinanciamentosLicitacao) {}

    // The status rows of every session of the licitação, in session and
    // ITEMP order (a row without ITEMP first in its session), and its last
    // session.
    void leStatus(int numlic) {
        status.clear();
        sessaoFinal.reset();
        ultimaSessao.bind(0, numlic);
        if (auto r = ultimaSessao.query(); r.next() && !r.isNull(0)) sessaoFinal = r.toInt(0);
        statusLicitacao.bind(0, numlic);
        for (auto r = statusLicitacao.query(); r.next();)
            status.push_back({.sessao = r.toInt(0),
                              .itemp = inteiroOuNada(r, 1),
                              .item = inteiroOuNada(r, 2),
                              .lote = textoOuNada(r, 3),
                              .compativel = textoOuNada(r, 4),
                              .fonte = textoOuNada(r, 5)});
        std::stable_sort(status.begin(), status.end(), [](const StatusLote& a, const StatusLote& b) {
            return std::tie(a.sessao, a.itemp) < std::tie(b.sessao, b.itemp);
        });
    }

    // The classification prefix of a card, read once per card in the run:
    // nothing when the card does not exist, a missing text when it has no
    // prefix.
    const std::optional<std::optional<QString>>& prefixoDaFicha(int ficha) {
        auto it = fichas.find(ficha);
        if (it != fichas.end()) return it->second;
        std::optional<std::optional<QString>> prefixo;
        classificacaoFicha.bind(0, ficha);
        if (auto r = classificacaoFicha.query(); r.next()) prefixo = textoOuNada(r, 0);
        return fichas.emplace(ficha, std::move(prefixo)).first->second;
    }

    // Every item row of the licitação once (ItemLido), and from them the
    // items linked for the small-business preference.
    void leItensLidos(int numlic) {
        lidos.clear();
        vinculos.clear();
        itens.bind(0, numlic);
        for (auto r = itens.query(); r.next();) {
            ItemLido x;
            LinhaItemLicitacao& li = x.linha;
            li.item = inteiroOuNada(r, 0);
            li.lote = textoOuNada(r, 1);
            li.itemTexto = r.toString(0);
            li.produto = r.toString(2);
            if (!r.isNull(3)) li.quantidade = r.toMoney(3);
            li.unidade = r.toString(4);
            li.tipoExecucao = r.toString(7);
            x.cadastrado = !r.isNull(9);
            if (!r.isNull(5)) {
                const auto& prefixo = prefixoDaFicha(r.toInt(5));
                x.classificado = prefixo.has_value();
                // The database's concatenation: missing when a part is.
                if (prefixo && *prefixo && !r.isNull(6)) li.elemento = **prefixo + r.toString(6) + u"00"_s;
            }
            if (li.item && !r.isNull(8)) vinculos[*li.item].push_back(r.toInt(8));
            lidos.push_back(std::move(x));
        }
        for (auto& [item, ligados] : vinculos)
            std::sort(ligados.begin(), ligados.end());
    }

    // The quotes of the licitação with a positive unit value, once: the
    // items with such a quote, whether any exists, and each item's quotes of
    // registered suppliers in supplier order (of one supplier by value, then
    // day), a quote stored twice with the same supplier, value and day once.
    void leCotacoes(int numlic, ItensDaLicitacao& d, bool& cotada) {
        struct Lida {
            int item, codif;
            Money valor;
            QDate data;
            auto chave() const {
                return std::tuple{item, codif, valor.raw(), data.isValid() ? data.toJulianDay() : kSemDia};
            }
        };
        std::vector<Lida> lidas;
        cotacoes.bind(0, numlic);
        for (auto r = cotacoes.query(); r.next();) {
            if (r.isNull(2)) continue; // a quote without supplier counts nowhere
            cotada = true;
            if (r.isNull(0)) continue;
            const int item = r.toInt(0), codif = r.toInt(2);
            d.cotados.insert(item);
            if (!fornecedorDaCotacao(codif)) continue; // no registered supplier: no quote in the file
            lidas.push_back({item, codif, r.toMoney(3), r.isNull(1) ? QDate() : diaDaCotacao(r.toInt(1))});
        }
        std::sort(lidas.begin(), lidas.end(),
                  [](const Lida& a, const Lida& b) { return a.chave() < b.chave(); });
        lidas.erase(std::unique(lidas.begin(), lidas.end(),
                                [](const Lida& a, const Lida& b) { return a.chave() == b.chave(); }),
                    lidas.end());
        for (const Lida& x : lidas)
            d.cotacoes[x.item].push_back(CotacaoItem{
                .fornecedor = *fornecedorDaCotacao(x.codif), .valorUnitario = x.valor, .data = x.data});
    }

    // A quote's supplier, read once per supplier in the run; nothing when
    // it is not registered.
    const std::optional<Fornecedor>& fornecedorDaCotacao(int codif) {
        auto it = fornecedores.find(codif);
        if (it != fornecedores.end()) return it->second;
        std::optional<Fornecedor> f;
        fornecedorCotacao.bind(0, codif);
        if (auto r = fornecedorCotacao.query(); r.next())
            f = Fornecedor{r.toString(0), r.toString(1), r.toString(2), r.toString(3), r.toString(4)};
        return fornecedores.emplace(codif, std::move(f)).first->second;
    }

    // A quotation's day, read once per quotation in the run.
    QDate diaDaCotacao(int idCadorc) {
        auto it = dias.find(idCadorc);
        if (it != dias.end()) return it->second;
        QDate dia;
        dataCotacao.bind(0, idCadorc);
        if (auto r = dataCotacao.query(); r.next()) dia = r.toDate(0);
        return dias.emplace(idCadorc, dia).first->second;
    }

    // The items of the product cadastre (one row per description of its
    // lote, as the lotes' join repeats them) with the ways the lotes find
    // theirs; leCotacoes adds their quotes.
    ItensDaLicitacao itensDosLotes(const std::map<QString, std::vector<std::optional<QString>>>& porNumero) {
        ItensDaLicitacao d;
        for (const ItemLido& x : lidos) {
            if (!x.cadastrado) continue;
            std::size_t vezes = 1;
            if (x.linha.lote)
                if (const auto it = porNumero.find(semBrancosAoFimLicitacao(*x.linha.lote));
                    it != porNumero.end())
                    vezes = it->second.size();
            for (std::size_t v = 0; v < vezes; ++v)
                d.linhas.push_back(x.linha);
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
        return d;
    }

    // The licitação's count of lotes, as its selection counts them: judged
    // as a whole, 1 when an item has no lote, else the described lotes
    // (each description) whose number an item has; judged per item, the
    // items with a number.
    int contaLotes(const Licitacao& l,
                   const std::map<QString, std::vector<std::optional<QString>>>& porNumero) const {
        if (!l.julgamentoGlobal)
            return static_cast<int>(std::count_if(
                lidos.begin(), lidos.end(), [](const ItemLido& x) { return x.linha.item.has_value(); }));
        std::set<QString> numeros;
        for (const ItemLido& x : lidos) {
            if (!x.linha.lote) return 1;
            numeros.insert(semBrancosAoFimLicitacao(*x.linha.lote));
        }
        std::size_t n = 0;
        for (const QString& numero : numeros)
            if (const auto it = porNumero.find(numero); it != porNumero.end()) n += it->second.size();
        return static_cast<int>(n);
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

    // The status rows, the items and the described lotes of the licitação,
    // its count of lotes and its lotes (see montaLotes), its items given to
    // each.
    void leLotes(Licitacao& l) {
        numlicLido = l.numlic;
        leStatus(l.numlic);
        std::map<QString, std::vector<std::optional<QString>>> porNumero;
        descricoes.bind(0, l.numlic);
        for (auto r = descricoes.query(); r.next();)
            porNumero[semBrancosAoFimLicitacao(r.toString(0))].push_back(textoOuNada(r, 1));
        leItensLidos(l.numlic);
        l.quantidadeLotes = contaLotes(l, porNumero);
        std::vector<StatusDoLote> linhas;
        if (sessaoFinal)
            for (const StatusLote& s : status)
                if (s.sessao == *sessaoFinal) linhas.push_back({s.itemp, s.item, s.lote});
        if (linhas.empty()) return;
        ItensDaLicitacao d = itensDosLotes(porNumero);
        if (d.linhas.empty()) return;
        bool cotada = false;
        leCotacoes(l.numlic, d, cotada);
        ClassificacaoDoLote daLicitacao;
        std::map<QString, ClassificacaoDoLote> porLote;
        if (l.julgamentoGlobal)
            for (const ItemLido& x : lidos) {
                const LinhaItemLicitacao& li = x.linha;
                daLicitacao.execucao.considera(li.item, li.tipoExecucao);
                if (x.classificado) daLicitacao.elemento.considera(li.item, li.elemento);
                if (!li.lote) continue;
                ClassificacaoDoLote& c = porLote[semBrancosAoFimLicitacao(*li.lote)];
                c.execucao.considera(li.item, li.tipoExecucao);
                if (x.classificado) c.elemento.considera(li.item, li.elemento);
            }
        l.lotes = montaLotes(l, linhas, d, porNumero, daLicitacao, porLote, cotada);
        for (Lote& lote : l.lotes)
            distribui(d, lote);
    }

    db::Statement ultimaSessao, statusLicitacao, descricoes, itens, classificacaoFicha, cotacoes,
        fornecedorCotacao, dataCotacao, tiposObra, locais, publicacoes, convenios, financiamentos;
    std::map<int, std::vector<TipoObraLinha>> tiposObraPorLote;
    std::map<int, std::vector<LocalObra>> locaisPorLote;
    // Read once per run.
    std::map<int, std::optional<std::optional<QString>>> fichas;
    std::map<int, std::optional<Fornecedor>> fornecedores;
    std::map<int, QDate> dias;
    // Of the last licitação completed, for its bidders' lines.
    int numlicLido = 0;
    std::optional<int> sessaoFinal;
    std::vector<StatusLote> status;
    std::vector<ItemLido> lidos;
    std::map<int, std::vector<int>> vinculos; // item -> the items linked for LC 147, in order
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
    QString microEmpresa;  // the small-business declaration, "S" or "N"
    QString identificacao; // how a convite's bidder was invited, as stored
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
        , propostas(tx, sql::kPropostasLicitacao)
        , finais(tx, sql::kResultadosLicitacao) {}

    // The bidders of every session (PROLICS), each bidder's in session
    // order.
    void leParticipacoes(int numlic, LinhasDaLicitacao& d) {
        participacoes.bind(0, numlic);
        for (auto r = participacoes.query(); r.next();)
            d.participacoes[r.toInt(0)].push_back({.sessao = r.toInt(1),
                                                   .status = textoOuNada(r, 2),
                                                   .habilitado = textoOuNada(r, 3),
                                                   .inabilitado = textoOuNada(r, 4),
                                                   .obs = textoOuNada(r, 5),
                                                   .microEmpresa = r.toString(6),
                                                   .identificacao = r.toString(7)});
        for (auto& [codif, sessoes] : d.participacoes)
            std::stable_sort(
                sessoes.begin(), sessoes.end(),
                [](const Participacao& a, const Participacao& b) { return a.sessao < b.sessao; });
    }

    // The bidders of the last session (`sessao`), one per PROLICS row whose
    // supplier is registered: CPF first, then CNPJ, then the others by
    // their CODTIP, each by supplier code. Their codes beside them.
    std::vector<std::pair<int, Licitante>> licitantesDaSessao(const LinhasDaLicitacao& d, int sessao) {
        struct Candidato {
            std::optional<QString> ordem; // CPF's CODTIP "02" as "01" and CNPJ's "01" as "02"
            int codigo;
            Licitante licitante;
        };
        std::vector<Candidato> r;
        for (const auto& [codif, sessoes] : d.participacoes)
            for (const Participacao& p : sessoes) {
                if (p.sessao != sessao) continue;
                licitantes.bind(0, codif);
                auto q = licitantes.query();
                if (!q.next()) continue;
                Candidato c{.ordem = textoOuNada(q, u"CODTIP"_s), .codigo = codif, .licitante = {}};
                if (c.ordem == u"01"_s)
                    c.ordem = u"02"_s;
                else if (c.ordem == u"02"_s)
                    c.ordem = u"01"_s;
                c.licitante.fornecedor = fornecedor(q);
                c.licitante.nome = q.toString(u"NOMEFOR"_s);
                c.licitante.administrador = q.toString(u"AUDESP_NUMERO_ADMIN"_s);
                c.licitante.microEmpresa = p.microEmpresa;
                r.push_back(std::move(c));
            }
        std::stable_sort(r.begin(), r.end(), [](const Candidato& a, const Candidato& b) {
            return std::tie(a.ordem, a.codigo) < std::tie(b.ordem, b.codigo);
        });
        std::vector<std::pair<int, Licitante>> licitantesLidos;
        licitantesLidos.reserve(r.size());
        for (Candidato& c : r)
            licitantesLidos.emplace_back(c.codigo, std::move(c.licitante));
        return licitantesLidos;
    }

    // The rest of the lines' rows: the licitação's status rows of every
    // session (in session and ITEMP order) and its items linked for the
    // small-business preference come from the reading of its parts.
    void leLinhas(int numlic, const std::vector<StatusLote>& status,
                  const std::map<int, std::vector<int>>& vinculos, LinhasDaLicitacao& d) {
        d.status = status;
        for (std::size_t i = 0; i < d.status.size(); ++i) {
            const StatusLote& s = d.status[i];
            d.statusDaSessao[s.sessao].push_back(i);
            if (s.itemp) d.statusDoLote[{s.sessao, *s.itemp}].push_back(i);
            if (s.item) d.statusDoItem[*s.item].push_back(i);
        }
        d.vinculos = vinculos;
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
    }

    db::Statement licitantes, socios, participacoes, propostas, finais;
};

LeituraLicitantes::LeituraLicitantes(db::Transaction& tx)
    : d_(std::make_unique<Impl>(tx)) {}
LeituraLicitantes::~LeituraLicitantes() = default;

void LeituraLicitantes::completa(Licitacao& l, const LeituraPartes& partes,
                                 std::map<QString, QString>* identificacoes) {
    if (partes.d_->numlicLido != l.numlic)
        throw std::logic_error("the bidders of a licitação are read after its parts");
    const LeituraPartes::Impl& p = *partes.d_;
    if (!p.sessaoFinal) return;
    LinhasDaLicitacao linhas;
    d_->leParticipacoes(l.numlic, linhas);
    if (identificacoes)
        for (const auto& [codif, sessoes] : linhas.participacoes)
            for (const Participacao& x : sessoes)
                if (x.sessao == *p.sessaoFinal) (*identificacoes)[QString::number(codif)] = x.identificacao;
    std::vector<std::pair<int, Licitante>> lidos = d_->licitantesDaSessao(linhas, *p.sessaoFinal);
    if (lidos.empty()) return;
    std::map<int, std::vector<Fornecedor>> socios;
    d_->socios.bind(0, l.numlic);
    for (auto r = d_->socios.query(); r.next();)
        socios[r.toInt(u"LICITANTE"_s)].push_back(fornecedor(r));
    d_->leLinhas(l.numlic, p.status, p.vinculos, linhas);
    for (auto& [codigo, lic] : lidos) {
        if (tipoLicitante(lic.fornecedor.codtip) != TipoLicitante::CPF)
            if (const auto it = socios.find(codigo); it != socios.end()) lic.socios = it->second;
        lic.linhas = linhas.resultados(codigo);
        if (lic.linhas.empty()) lic.linhas = linhas.propostasDoLicitante(codigo);
        l.licitantes.push_back(std::move(lic));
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
        licitantes.completa(l, partes);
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
