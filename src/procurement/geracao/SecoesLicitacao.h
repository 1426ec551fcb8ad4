// The sections the three licitação files share, each written from explicit
// values: the licitação read (LeituraLicitacao.h), the element to fill, the
// lote passed as an argument, and the run's error lines (Erros). One writer
// per section serves every layout: the element types the layouts share are
// the comum ones; where each layout has its own type (the works lote, the
// resources, the objects) the writer is a template over it.
//
// A failed check writes a placeholder, so the document stays complete, and
// adds one line that ends with the licitação's process number; the frame
// keeps a file with error lines from being registered or written.
#pragma once

#include "core/writer/Texto.h"
#include "layouts/procurement/Comum.h"
#include "procurement/geracao/LeituraLicitacao.h"
#include "procurement/geracao/RegrasLicitacao.h"

#include <QString>
#include <QStringList>

namespace voxa::procurement::geracao::licitacao {

namespace comum = layouts::procurement::comum;

// The error lines of one licitação.
class Erros {
public:
    explicit Erros(QString proclic)
        : proclic_(std::move(proclic)) {}
    // The text followed by the process number.
    void linha(const QString& texto) { linhas_ << texto + proclic_; }
    // "Licitação: <artigo> "<rótulo>"<complemento> não pode ser vazio para o Processo Licitatório: "
    void vazio(const QString& artigo, const QString& rotulo, const QString& complemento = {});
    // The same with " não pode conter mais que <n> caracteres".
    void longo(const QString& artigo, const QString& rotulo, int maximo, const QString& complemento = {});
    void documento(const Identificacao& id, const QString& codif) {
        if (id.falha != FalhaDocumento::Nenhuma) linha(mensagemDocumento(id.falha, codif));
    }
    // A line already made (with its process number), as another Erros of
    // the same licitação gave it.
    void linhaPronta(const QString& linha) { linhas_ << linha; }
    // Lines already made, put before the line at `posicao`.
    void insere(qsizetype posicao, const QStringList& linhas) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            linhas_.insert(posicao + i, linhas[i]);
    }
    const QStringList& linhas() const { return linhas_; }
    bool vazias() const { return linhas_.isEmpty(); }

private:
    QString proclic_;
    QStringList linhas_;
};

// A whole number of the file from the digits of a stored text: 0 and a line
// when it has none ("não pode ser vazio") or more than the number holds.
qint64 numeroDoCampo(const QString& texto, const QString& artigo, const QString& rotulo, Erros& erros,
                     qint64 maximo = ajuste::kMaximoInt32);

// The record's head, the same in every file: the court's code (nothing when
// it was not written), the administrative process (1 to 8 digits), the
// number of lotes, and a required text ("0" and a line when blank).
std::optional<qint64> codigoLicitacao(const Licitacao& l, Erros& erros);
QString numeroProcessoAdm(const Licitacao& l, Erros& erros);
qint32 quantidadeLotes(const Licitacao& l, Erros& erros);
QString textoObrigatorio(const QString& valor, const QString& artigo, const QString& rotulo, Erros& erros);
// A required date: 0001-01-01 and a line ("A "<rótulo>"...") when blank.
QDate dataObrigatoria(const QDate& data, const QString& rotulo, Erros& erros);

// A text trimmed, cut to `maximo` characters as the file holds them (the
// look-alikes of the characters ISO-8859-1 lacks in place) and trimmed again.
QString corta(const QString& texto, int maximo);

// A text checked against `maximo` by its trimmed length, counted as the file
// holds it (the look-alikes of the characters ISO-8859-1 lacks at their own
// length): nothing when that passes the limit; else the text as read, or
// trimmed when its blanks around would take it past the limit.
std::optional<QString> textoNoLimite(const QString& lido, int maximo);

// --- quotes -------------------------------------------------------------------

// One quote entry (OrcamentoItemSim of an item, OrcamentoLoteSim of a works
// lote): the document in CPF, CNPJ or OutroDoc, the values, the quote's
// date ("0001-01-01" and a line when missing).
template <class Orcamento>
void adicionaOrcamento(const Orcamento& o, const Identificacao& id, Money valor, Money quantidade,
                       const QString& unidade, const QDate& data, Erros& erros) {
    switch (id.elemento) {
    case TipoDocumento::CPF:
        o.Set_CPF(id.documento);
        break;
    case TipoDocumento::CNPJ:
        o.Set_CNPJ(id.documento);
        break;
    case TipoDocumento::OutroDoc:
        o.Set_OutroDoc(id.documento);
        break;
    }
    o.Set_ValorUnitario(valor);
    o.Set_Quantidade(quantidade);
    o.Set_UnidadeMedida(unidade);
    if (data.isValid()) {
        o.Set_DtOrcamento(data);
    } else {
        o.Set_DtOrcamento(QDate(1, 1, 1));
        erros.vazio(QStringLiteral("A"), QStringLiteral("Data da Cotação"));
    }
}

// The items of a composed lote of goods or services with their quotes.
void geraLoteCompostoItens(const comum::TXMLLoteNaoObra_t_tag& elemento, const Lote& lote, Erros& erros);

// A lote of goods or services: number, description, quantity, unit,
// execution type, classification, OrcamentoLoteNao and the composed items.
void preencheLoteCompra(const comum::TXMLLoteNaoObra_t_tag& elemento, const Lote& lote, Erros& erros);

// The quotes of a works lote: per item and supplier (judged per item), or
// one per supplier valued at its total for the lote (global or per lote).
template <class LoteObra> void geraOrcamentoLote(const LoteObra& elemento, const Lote& lote, Erros& erros) {
    if (lote.tipo == QStringLiteral("ITEM")) {
        for (const ItemLote& item : lote.itens)
            for (const CotacaoItem& c : item.cotacoes) {
                const Identificacao id = identificaFornecedor(c.fornecedor);
                erros.documento(id, c.fornecedor.codif);
                adicionaOrcamento(elemento.Get_OrcamentoLoteSim().Add(), id,
                                  c.valorUnitario.value_or(Money()), c.quantidade.value_or(Money()),
                                  apara(item.unidade), c.data, erros);
            }
        return;
    }
    std::vector<CotacaoItem> linhas;
    for (const ItemLote& item : lote.itens)
        linhas.insert(linhas.end(), item.cotacoes.begin(), item.cotacoes.end());
    for (const CotacaoLote& c : cotacoesPorFornecedor(linhas)) {
        const Identificacao id = identificaFornecedor(c.fornecedor);
        erros.documento(id, apara(c.fornecedor.codif));
        adicionaOrcamento(elemento.Get_OrcamentoLoteSim().Add(), id, c.total, Money::fromUnits(1),
                          QStringLiteral("LOTE"), c.data, erros);
    }
}

// The TipoObraServicoEng items of a works lote.
void preencheTiposObra(const comum::TXMLTipoObraServicoEng_t_tag& elemento, const Lote& lote, Erros& erros);

// The location of a works lote: its first location row.
struct LocalEscrito {
    QString descricao, latitude, longitude;
};
std::optional<LocalEscrito> localDaObra(const Lote& lote, Erros& erros);

// A works lote: number, description, execution type, classification, types
// of work, location, quotes.
template <class LoteObra> void preencheLoteObra(const LoteObra& elemento, const Lote& lote, Erros& erros) {
    elemento.Set_NumeroLote(static_cast<qint32>(numeroDosDigitos(lote.numero).value_or(0)));
    elemento.Set_DescricaoLote(corta(lote.descricao, 1000));
    const auto execucao = numeroDosDigitos(codigoTipoExecucao(lote.tipoExecucao));
    elemento.Set_TipoExecucao(static_cast<qint32>(execucao.value_or(0)));
    if (!execucao)
        erros.vazio(QStringLiteral("O"), QStringLiteral("Tipo de Execução"),
                    QStringLiteral(" do Lote / Item"));
    const auto classificacao = elemento.Get_ClassificacaoEconomica();
    classificacao.Set_TipoClassificacaoEconomica(2);
    if (emBranco(lote.elemento)) {
        classificacao.Set_CodigoClassificacaoEconomica(QStringLiteral("0"));
        erros.vazio(QStringLiteral("A"), QStringLiteral("Classificação das Fichas da Despesa"),
                    QStringLiteral(" do Lote / Item"));
    } else {
        classificacao.Set_CodigoClassificacaoEconomica(apara(lote.elemento));
    }
    preencheTiposObra(elemento.Get_TipoObraServicoEng(), lote, erros);
    if (const auto local = localDaObra(lote, erros)) {
        elemento.Set_LocalObraServico(local->descricao);
        elemento.Set_Latitude(local->latitude);
        elemento.Set_Longitude(local->longitude);
    }
    if (lote.temCotacao < 1) {
        elemento.Set_OrcamentoLoteNao(QStringLiteral("N"));
        erros.linha(QStringLiteral("Licitação: O item \"") + QString::number(lote.itemp) +
                    QStringLiteral("\" não possuí cotação informada para o Processo Licitatório: "));
    } else {
        geraOrcamentoLote(elemento, lote, erros);
    }
}

// The technical visit, when VISITATEC_TCE is "S".
void preencheVisita(const comum::TXMLVistaTecnica_t_tag& elemento, const Licitacao& l, Erros& erros);

// The sample requirement, when AMOSTRAS_TCE is "S".
bool temAmostra(const Licitacao& l);
void preencheAmostra(const comum::TXMLAmostra_t_tag& elemento, const Licitacao& l, Erros& erros);

// One publication (credenciamento or edital).
void preenchePublicacao(const comum::TXMLPublicacao_t_tag& elemento, const Publicacao& p, Erros& erros);

// The object code: the digits of OBJETOLICTCE.
qint32 objetoLicitacao(const Licitacao& l, Erros& erros);

// The eight answers of an IT object.
template <class ObjetoTI> void preencheRespostasTI(const ObjetoTI& o, const Licitacao& l, Erros& erros) {
    static const char* const kRotulos[] = {
        "Compras e Serviços de TI - No pedido de compra, consta a finalidade da aquisição dos equipamentos",
        "Compras e Serviços de TI - Consta no pedido a necessidade de compatibilidade com os demais "
        "computadores e "
        "sistemas (parque de TI) do órgão",
        "Compras e Serviços de TI - Consta no pedido substituição do equipamentos antigos por novos e há "
        "justificativa adequada para tal substituição",
        "Compras e Serviços de TI - Consta no pedido nomes e marcas de equipamentos",
        "Compras e Serviços de TI - Consta no pedido informações sobre descrição técnica dos equipamentos "
        "para sua "
        "finalidade de uso",
        "Compras e Serviços de TI - Consta no pedido a necessidade de software proprietário do mesmo "
        "fabricante do "
        "equipamento",
        "Compras e Serviços de TI - Consta no pedido a necessidade de manuais (impressos ou em mídia "
        "digital) em "
        "língua portuguesa",
        "Compras e Serviços de TI - Consta no pedido a exigência de certificação ou homologação da ANATEL",
    };
    QString v[8];
    for (int i = 0; i < 8; ++i) {
        const Resposta r = respostaSimNao(l.ti[static_cast<std::size_t>(i)]);
        v[i] = r.valor;
        if (r.vazio)
            erros.linha(QStringLiteral("Licitação: \"") + QString::fromUtf8(kRotulos[i]) +
                        QStringLiteral("\" não pode ser vazio para o Processo Licitatório: "));
    }
    o.Set_FinalidadeEquipamento(v[0]);
    o.Set_CompatibilidadeCompuitadoresSistemas(v[1]);
    o.Set_PedidoSubstituicaoEquipamentoAntigos(v[2]);
    o.Set_PedidoNomesMarcas(v[3]);
    o.Set_DescricaoTecnica(v[4]);
    o.Set_SoftwareProprietario(v[5]);
    o.Set_ManuaisEmPortugues(v[6]);
    o.Set_CertificadoANATEL(v[7]);
}

// The lotes of an object; a licitação without lotes is a line.
template <class ListaLotes, class Preenche>
void preencheLotes(const ListaLotes& lista, const Licitacao& l, Erros& erros, Preenche preenche) {
    if (l.lotes.empty())
        erros.linha(QStringLiteral("Licitação: Pelo menos um lote / item deve ser informado para o Processo "
                                   "Licitatório: "));
    for (const Lote& lote : l.lotes)
        preenche(lista.Add(), lote, erros);
}

// --- resources ----------------------------------------------------------------

struct ValoresConvenio {
    QString numero;
    qint32 ano = 0;
    Money repasse, contrapartida;
};
// The values of a convênio entry with their checks.
ValoresConvenio valoresConvenio(const Convenio& c, ArquivoLicitacao arquivo, bool estadual, Erros& erros);
struct ValoresFinanciamento {
    QString agente;
    qint32 numero = 0, ano = 0;
    Money repasse;
};
ValoresFinanciamento valoresFinanciamento(const Financiamento& f, Erros& erros);
// The declared value and date with their checks.
Money valorRecursos(const Recursos& r, Erros& erros);
QDate dataRecursos(const Recursos& r, Erros& erros);

// The resources declaration: ExistenciaRecursosSim with its sources, or
// ExistenciaRecursosNao "N" when no flag is exactly "S".
template <class Registro>
void preencheRecursos(const Registro& registro, const Recursos& r, ArquivoLicitacao arquivo, Erros& erros) {
    if (!r.existe()) {
        registro.Set_ExistenciaRecursosNao(QStringLiteral("N"));
        return;
    }
    const auto e = registro.Get_ExistenciaRecursosSim();
    e.Set_ExistenciaRecursosValor(valorRecursos(r, erros));
    e.Set_ExistenciaRecursosDt(dataRecursos(r, erros));
    if (recursoConta(r.tesouro)) e.Set_Tesouro(QStringLiteral("S"));
    const auto convenios = [&](const std::vector<Convenio>& lista, bool estadual, auto adiciona) {
        if (lista.empty())
            erros.linha(estadual
                            ? QStringLiteral("Licitação: Pelo menos um Recurso de Convênio Estadual deve ser "
                                             "informado para o Processo Licitatório: ")
                            : QStringLiteral("Licitação: Pelo menos um Recurso de Convênio Federal deve ser "
                                             "informado para o Processo Licitatório: "));
        for (const Convenio& c : lista)
            adiciona(valoresConvenio(c, arquivo, estadual, erros));
    };
    if (recursoConta(r.estadual))
        convenios(r.estaduais, true, [&](const ValoresConvenio& v) {
            const auto c = e.Get_TransferenciasConveniosEstaduais().Add();
            c.Get_ConvenioEstadualNum().Set_Numero(v.numero);
            c.Get_ConvenioEstadualNum().Set_Ano(v.ano);
            c.Set_RepasseConvenioEstadualValor(v.repasse);
            c.Set_ContrapartidaConvenioEstadualValor(v.contrapartida);
        });
    if (recursoConta(r.fundoEspecial)) e.Set_RecursosPropriosFundosEspeciais(QStringLiteral("S"));
    if (recursoConta(r.admIndireta)) e.Set_RecursosPropriosAdministracaoIndireta(QStringLiteral("S"));
    if (recursoConta(r.federal))
        convenios(r.federais, false, [&](const ValoresConvenio& v) {
            const auto c = e.Get_ConvenioFederal().Add();
            c.Get_ConvenioFederalNum().Set_Numero(v.numero);
            c.Get_ConvenioFederalNum().Set_Ano(v.ano);
            c.Set_RepasseConvenioFederalValor(v.repasse);
            c.Set_ContrapartidaConvenioFederalValor(v.contrapartida);
        });
    if (recursoConta(r.outrasFontes)) {
        if (emBranco(r.outrasDescricao)) {
            e.Set_OutrasFontesDescricao(QStringLiteral("0"));
            erros.vazio(QStringLiteral("A"), QStringLiteral("Especificação das Outras Fontes de Recursos da "
                                                            "Declaração de Existência de Recursos"));
        } else {
            e.Set_OutrasFontesDescricao(r.outrasDescricao);
        }
    }
    if (recursoConta(r.operacaoCredito)) {
        if (r.financiamentos.empty())
            erros.linha(
                QStringLiteral("Licitação: Pelo menos um Recurso de Financiamento deve ser informado para "
                               "o Processo Licitatório: "));
        for (const Financiamento& f : r.financiamentos) {
            const ValoresFinanciamento v = valoresFinanciamento(f, erros);
            const auto o = e.Get_OperacoesCredito().Add();
            o.Set_AgenteFinanceiro(v.agente);
            o.Set_ContratoFinanciamentoNum(v.numero);
            o.Set_ContratoFinanciamentoAno(v.ano);
            o.Set_RepasseContratoFinanciamentoValor(v.repasse);
        }
    }
}

// --- the direct-contracting header and the closing answers --------------------

// The fiscal-responsibility answers of article 16 or 17.
Resposta respostaLrf(const QString& texto, const QString& rotulo, Erros& erros);

// The fiscal-responsibility kind and its answers. The two files name the
// elements apart, so the caller hands them over: `naoSeEnquadra()` marks
// "não se enquadra", `artigo16()` and `artigo17()` answer the article's
// element.
template <class NaoSeEnquadra, class Artigo16, class Artigo17>
void preencheLrf(const Licitacao& l, Erros& erros, NaoSeEnquadra naoSeEnquadra, Artigo16 artigo16,
                 Artigo17 artigo17) {
    const QString lrf = especieLrf(l.lrf);
    if (lrf.isEmpty()) {
        erros.vazio(QStringLiteral("A"), QStringLiteral("Espécie de despesa da LRF"));
    } else if (lrf == QLatin1String("NE")) {
        naoSeEnquadra();
    } else if (lrf == QLatin1String("16")) {
        const auto a = artigo16();
        a.Set_Artigo16(QStringLiteral("S"));
        a.Set_EstimativaTrienal(
            respostaLrf(l.estimativaTrienal, QStringLiteral("LRF - Estimativa trienal"), erros).valor);
        a.Set_AdequacaoPlano(
            respostaLrf(l.adequacaoPlano, QStringLiteral("LRF - Adequação ao planejamento"), erros).valor);
    } else {
        const auto a = artigo17();
        a.Set_Artigo17(QStringLiteral("S"));
        a.Set_MetasResultado(
            respostaLrf(l.metasResultado, QStringLiteral("LRF - Metas de resultado"), erros).valor);
        a.Set_MedidasCompensacao(
            respostaLrf(l.medidasCompensacao, QStringLiteral("LRF - Medidas de compensação"), erros).valor);
        a.Set_PrevisaoPpaLdo(
            respostaLrf(l.previsaoPpaLdo, QStringLiteral("LRF - Previsão no PPA e na LDO"), erros).valor);
    }
}

} // namespace voxa::procurement::geracao::licitacao
