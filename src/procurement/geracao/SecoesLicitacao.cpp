// The shared sections of the licitação files (see SecoesLicitacao.h).
#include "procurement/geracao/SecoesLicitacao.h"

#include "core/writer/Latin1.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

namespace {

// Writes the sections common to the licitação layouts from values already read, checking them on
// the way. A value that fails a check becomes a placeholder, such as 0, "N" or 0001-01-01, and a
// line in the Erros passed by reference, so one pass gathers many failures instead of stopping at
// the first. preencheLoteCompra fills a lote and hands its items to geraLoteCompostoItens;
// preencheTiposObra and localDaObra supply parts of the works lote, and the valores functions
// supply the resources declaration. Erros is the state these functions share, and its lines stand
// in the order of the calls.
const QString kVazio = u" não pode ser vazio para o Processo Licitatório: "_s;
const QString kDoLote = u" do Lote / Item"_s;

// The cast loses nothing because numeroDoCampo is called with its default maximum, the 32-bit one;
// passing a larger maximum here would break that.
qint32 inteiro(const QString& texto, const QString& artigo, const QString& rotulo, Erros& erros) {
    return static_cast<qint32>(numeroDoCampo(texto, artigo, rotulo, erros));
}

} // namespace

// The text must end in the colon and blank of kVazio, since linha() appends the process number
// directly. With article O, label Tipo de Execução, kDoLote and process 12 it reads: Licitação: O
// "Tipo de Execução" do Lote / Item não pode ser vazio para o Processo Licitatório: 12.
void Erros::vazio(const QString& artigo, const QString& rotulo, const QString& complemento) {
    linha(u"Licitação: "_s + artigo + u" \""_s + rotulo + u"\""_s + complemento + kVazio);
}

void Erros::longo(const QString& artigo, const QString& rotulo, int maximo, const QString& complemento) {
    linha(u"Licitação: "_s + artigo + u" \""_s + rotulo + u"\""_s + complemento +
          u" não pode conter mais que "_s + QString::number(maximo) +
          u" caracteres para o Processo Licitatório: "_s);
}

// Characters other than digits are dropped before the conversion, so "12/2017" is read as 122017
// and a text of letters alone counts as empty. The result 0 is therefore ambiguous: a stored zero
// gives it without a line, a failure gives it with one.
qint64 numeroDoCampo(const QString& texto, const QString& artigo, const QString& rotulo, Erros& erros,
                     qint64 maximo) {
    const QString digitos = SO_NUMEROS(texto);
    if (digitos.isEmpty()) {
        erros.vazio(artigo, rotulo);
        return 0;
    }
    const auto n = numeroDosDigitos(digitos, maximo);
    if (!n) {
        // The line quotes the stored text, trimmed, rather than its digits, so the user can find
        // it as it was typed.
        erros.linha(u"Licitação: "_s + artigo + u" \""_s + rotulo + u"\" ("_s + apara(texto) +
                    u") excede o maior número aceito para o Processo Licitatório: "_s);
        return 0;
    }
    return *n;
}

std::optional<qint64> codigoLicitacao(const Licitacao& l, Erros& erros) {
    constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();
    const qint64 codigo =
        numeroDoCampo(l.codtce, u"O"_s, u"Código da Licitação do Tribunal"_s, erros, kMaximo);
    // The placeholder 0 of a failed reading looks like a stored zero, so the text is converted
    // once more to tell the caller that there is no code.
    if (!numeroDosDigitos(l.codtce, kMaximo)) return std::nullopt;
    return codigo;
}

QString numeroProcessoAdm(const Licitacao& l, Erros& erros) {
    const QString processo = apara(l.processo);
    const QString rotulo = u"Número do Processo Administrativo"_s;
    if (processo.isEmpty()) {
        erros.vazio(u"O"_s, rotulo);
        return u"0"_s;
    }
    // Comparing the text with its own digits rejects separators: "12/2017" fails although its six
    // digits would fit. The trimmed copy serves only the checks; a number that passes is returned
    // as stored.
    if (processo != SO_NUMEROS(processo) || processo.size() > 8) {
        erros.linha(
            u"Licitação: O \""_s + rotulo +
            u"\" não pode ser alfanumérico e nem conter mais que 8 dígitos para o Processo Licitatório: "_s);
        return u"0"_s;
    }
    return l.processo;
}

// Relies on the count read with the licitação, not on the size of l.lotes, which preencheLotes
// checks for itself. Zero and negative counts both give 0 and a line.
qint32 quantidadeLotes(const Licitacao& l, Erros& erros) {
    if (l.quantidadeLotes > 0) return l.quantidadeLotes;
    erros.linha(u"Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: "_s);
    return 0;
}

QString textoObrigatorio(const QString& valor, const QString& artigo, const QString& rotulo, Erros& erros) {
    if (!emBranco(valor)) return valor;
    erros.vazio(artigo, rotulo);
    return u"0"_s;
}

QDate dataObrigatoria(const QDate& data, const QString& rotulo, Erros& erros) {
    if (data.isValid()) return data;
    erros.vazio(u"A"_s, rotulo);
    // Year 1 is a valid QDate, so the element still receives a real date.
    return QDate(1, 1, 1);
}

// The first trim keeps leading blanks from using up the limit; the second removes a blank left at
// the cut: "ab cd" cut to 3 is "ab ", then "ab".
QString corta(const QString& texto, int maximo) {
    return apara(cortaNoLimite(apara(texto), maximo));
}

// With a limit of 20, 15 characters and 4 blanks around them come back untouched, 18 characters
// and 4 blanks come back trimmed, and 21 characters without blanks give nothing. Unlike corta, it
// does not shorten the text itself. Blank text can pass, so callers test for emptiness separately.
std::optional<QString> textoNoLimite(const QString& lido, int maximo) {
    if (tamanhoNoArquivo(lido) <= maximo) return lido;
    const QString aparado = apara(lido);
    if (tamanhoNoArquivo(aparado) <= maximo) return aparado;
    return std::nullopt;
}

void geraLoteCompostoItens(const comum::TXMLLoteNaoObra_t_tag& elemento, const Lote& lote, Erros& erros) {
    // The flag belongs to the whole lote: when it is not positive, every item is written as having
    // no quote, whatever its own list holds.
    const bool comCotacao = lote.temCotacao > 0;
    for (const ItemLote& item : lote.itens) {
        const auto e = elemento.Get_LoteCompostoItensSim().Add();
        // Accents and unwanted characters are dealt with before the cut, so the 100 characters are
        // counted on the text that is written.
        e.Set_Produto(corta(FILTRA_CARACTERES(TIRA_ACENTOS(item.produto)), 100));
        e.Set_Quantidade(item.quantidade.value_or(Money()));
        e.Set_UnidadeMedida(apara(item.unidade));
        const auto classificacao = e.Get_ClassificacaoEconomica();
        classificacao.Set_TipoClassificacaoEconomica(2);
        if (emBranco(item.elemento)) {
            classificacao.Set_CodigoClassificacaoEconomica(u"0"_s);
            erros.vazio(u"A"_s, u"Classificação das Fichas da Despesa"_s, kDoLote);
        } else {
            classificacao.Set_CodigoClassificacaoEconomica(apara(item.elemento));
        }
        // An item without any quote says so, even when the licitação has quotes.
        if (!comCotacao || item.cotacoes.empty()) {
            e.Set_OrcamentoItemNao(u"N"_s);
            continue;
        }
        for (const CotacaoItem& c : item.cotacoes) {
            const Identificacao id = identificaFornecedor(c.fornecedor);
            // Adds a line only when the identification failed; the quote is written either way,
            // with whatever document `id` carries.
            erros.documento(id, c.fornecedor.codif);
            adicionaOrcamento(e.Get_OrcamentoItemSim().Add(), id, c.valorUnitario.value_or(Money()),
                              c.quantidade.value_or(Money()), apara(item.unidade), c.data, erros);
        }
    }
}

void preencheLoteCompra(const comum::TXMLLoteNaoObra_t_tag& elemento, const Lote& lote, Erros& erros) {
    // A lote number that cannot be read becomes 0 without an error line, unlike the execution type
    // and classification below.
    elemento.Set_NumeroLote(static_cast<qint32>(numeroDosDigitos(lote.numero).value_or(0)));
    elemento.Set_DescricaoLote(corta(lote.descricao, 1000));
    elemento.Set_Quantidade(lote.quantidade.value_or(Money()));
    elemento.Set_UnidadeMedida(apara(lote.unidade));
    // An empty code means that the stored execution type has no equivalent. The code is written
    // here as text, whereas preencheLoteObra converts it to a number.
    const QString execucao = codigoTipoExecucao(lote.tipoExecucao);
    if (execucao.isEmpty()) {
        elemento.Set_TipoExecucao(u"0"_s);
        erros.vazio(u"O"_s, u"Tipo de Execução"_s, kDoLote);
    } else {
        elemento.Set_TipoExecucao(execucao);
    }
    const auto classificacao = elemento.Get_ClassificacaoEconomica();
    classificacao.Set_TipoClassificacaoEconomica(2);
    if (emBranco(lote.elemento)) {
        classificacao.Set_CodigoClassificacaoEconomica(u"0"_s);
        erros.vazio(u"A"_s, u"Classificação das Fichas da Despesa"_s, kDoLote);
    } else {
        classificacao.Set_CodigoClassificacaoEconomica(apara(lote.elemento));
    }
    // Fixed for goods and services: their quotes are written under each item by
    // geraLoteCompostoItens, not at lote level.
    elemento.Set_OrcamentoLoteNao(u"N"_s);
    geraLoteCompostoItens(elemento, lote, erros);
}

// Each row goes to the list that tipoObra finds for its topic and code, and rows of the same list
// add further entries to it. The switch has no default, so a new ListaTipoObra value needs its own
// case here or its rows write nothing.
void preencheTiposObra(const comum::TXMLTipoObraServicoEng_t_tag& e, const Lote& lote, Erros& erros) {
    using L = ListaTipoObra;
    if (lote.tiposObra.empty()) {
        erros.linha(u"Licitação: Identifique o tipo de obra ou serviço de engenharia do Lote / Item para o "
                    "Processo Licitatório: "_s);
        return;
    }
    for (const TipoObraLinha& linha : lote.tiposObra) {
        const auto t = tipoObra(linha.topico, linha.codigo);
        // A pair that tipoObra does not know is skipped without an error line.
        if (!t) continue;
        switch (t->lista) {
        case L::AssessoriasConsultoriasTecnicas:
            e.Get_AssessoriasConsultoriasTecnicas().Add(t->valor);
            break;
        case L::AuditoriaObrasServicosEngenharia:
            e.Get_AuditoriaObrasServicosEngenharia().Add(t->valor);
            break;
        case L::ConsertoInstalacaoManutencaoEm:
            e.Get_ConsertoInstalacaoManutencaoEm().Add(t->valor);
            break;
        case L::ConservacaoReparacaoManutencaoDe:
            e.Get_ConservacaoReparacaoManutencaoDe().Add(t->valor);
            break;
        case L::ConstrucaoReformaAmpliacaoDe:
            e.Get_ConstrucaoReformaAmpliacaoDe().Add(t->valor);
            break;
        case L::ElaboracaoProjetoBasicoProjetoExecutivo:
            e.Get_ElaboracaoProjetoBasicoProjetoExecutivo().Add(t->valor);
            break;
        case L::EnsaiosTecnologicos:
            e.Get_EnsaiosTecnologicos().Add(t->valor);
            break;
        case L::EstudosImpactoAmbiental:
            e.Get_EstudosImpactoAmbiental().Add(t->valor);
            break;
        case L::EstudosViabilidadeTecnicaEconomica:
            e.Get_EstudosViabilidadeTecnicaEconomica().Add(t->valor);
            break;
        case L::LevantamentoAerofotogrametrico:
            e.Get_LevantamentoAerofotogrametrico().Add(t->valor);
            break;
        case L::LevantamentosTopograficosBatimetricosGeodesicos:
            e.Get_LevantamentosTopograficosBatimetricosGeodesicos().Add(t->valor);
            break;
        case L::Outros:
            e.Get_Outros().Add(t->valor);
            break;
        case L::PericiasAvaliacoes:
            e.Get_PericiasAvaliacoes().Add(t->valor);
            break;
        case L::SondagensOutrosProcedimentosInvestigacaoGeotecnica:
            e.Get_SondagensOutrosProcedimentosInvestigacaoGeotecnica().Add(t->valor);
            break;
        }
    }
}

// Nothing is returned only when there is no location row, and preencheLoteObra then leaves the
// three location elements unset. Every other failure still returns a LocalEscrito, with "0" in the
// failed fields.
std::optional<LocalEscrito> localDaObra(const Lote& lote, Erros& erros) {
    if (lote.locais.empty()) {
        erros.linha(
            u"Licitação: Informe a Localizações de Obras ou Serviços de Engenharia (Lote / Item) para o "
            "Processo Licitatório: "_s);
        return std::nullopt;
    }
    const LocalObra& local = lote.locais.front();
    const QString rotuloLocal = u"Descrição do Local da Obra ou da Prestação do Serviço"_s;
    LocalEscrito r;
    const QString descricao = apara(local.descricao);
    if (descricao.isEmpty()) {
        r.descricao = u"0"_s;
        erros.vazio(u"A"_s, rotuloLocal, kDoLote);
    } else if (tamanhoNoArquivo(descricao) > 100) {
        // A description over the limit is replaced by "0" and reported, not cut, so the user has
        // to shorten it.
        r.descricao = u"0"_s;
        erros.longo(u"A"_s, rotuloLocal, 100, kDoLote);
    } else {
        r.descricao = descricao;
    }
    const QString rotuloCoordenadas = u"Latitude e Longitude do Local da Obra ou da Prestação do Serviço"_s;
    // One missing coordinate discards both, and the early return keeps the "não é um número" line
    // from being added for the same problem.
    if (emBranco(local.latitude) || emBranco(local.longitude)) {
        r.latitude = r.longitude = u"0"_s;
        erros.vazio(u"A"_s, rotuloCoordenadas, kDoLote);
        return r;
    }
    const auto latitude = coordenada(local.latitude);
    const auto longitude = coordenada(local.longitude);
    // Here each coordinate stands alone: a valid latitude survives a bad longitude, and a single
    // line covers either or both.
    r.latitude = latitude.value_or(u"0"_s);
    r.longitude = longitude.value_or(u"0"_s);
    if (!latitude || !longitude)
        erros.linha(u"Licitação: A \""_s + rotuloCoordenadas + u"\""_s + kDoLote +
                    u" não é um número para o Processo Licitatório: "_s);
    return r;
}

void preencheVisita(const comum::TXMLVistaTecnica_t_tag& e, const Licitacao& l, Erros& erros) {
    e.Set_VTecQtidadeEmpresas(
        inteiro(l.visitaEmpresas, u"A"_s, u"Quantidade de empresa que realizaram visita técnica"_s, erros));
    e.Set_VTecItemEdital(
        inteiro(l.visitaItem, u"O"_s, u"Tópico do item no edital da visita técnica"_s, erros));
    e.Set_VTecPrazoEmDias(
        inteiro(l.visitaPrazo, u"O"_s, u"Prazo (em dias) para a realização da visita técnica"_s, erros));
    // Builds its line directly because vazio() would put an article before the label. A filled
    // answer is returned as stored, without checking that it is "S" or "N".
    const auto resposta = [&](const QString& valor, const QString& rotulo) {
        if (!emBranco(valor)) return valor;
        erros.linha(u"Licitação: \""_s + rotulo + u"\""_s + kVazio);
        return u"N"_s;
    };
    e.Set_VTecExigeCurriculoProfissional(resposta(
        l.visitaCurriculo,
        u"Há exigência de apresentação de currículo dos profissionais indicados para a visita técnica"_s));
    e.Set_VTecExigeCREA_SP(resposta(
        l.visitaCrea, u"Há exigência de visto do CREA/SP para empresas sediadas em outros estados"_s));
}

// The comparison is case-sensitive, so "s" counts as no sample.
bool temAmostra(const Licitacao& l) {
    return apara(l.amostra) == u"S"_s;
}

void preencheAmostra(const comum::TXMLAmostra_t_tag& e, const Licitacao& l, Erros& erros) {
    const QString rotulo = u"Tópico do Item no Edital (Amostras)"_s;
    const QString item = apara(l.amostraItem);
    const auto escrito = textoNoLimite(l.amostraItem, 20);
    // Emptiness is tested first below because a few blanks are within the limit and would
    // otherwise be written as the item.
    if (item.isEmpty()) {
        e.Set_AmostrasItem(u"0"_s);
        erros.vazio(u"O"_s, rotulo);
    } else if (!escrito) {
        e.Set_AmostrasItem(u"0"_s);
        erros.longo(u"O"_s, rotulo, 20);
    } else {
        e.Set_AmostrasItem(*escrito);
    }
}

void preenchePublicacao(const comum::TXMLPublicacao_t_tag& e, const Publicacao& p, Erros& erros) {
    // Closes the quote opened around the publication's code. For code 7 and process 12 the line
    // ends in: com código "7" do Processo Licitatório: 12.
    const QString daPublicacao = u"\" do Processo Licitatório: "_s;
    e.Set_VeiculoPublicacao(veiculoPublicacao(p.veiculo));
    if (p.data.isValid()) {
        e.Set_PublicacaoData(p.data);
    } else {
        e.Set_PublicacaoData(QDate(1, 1, 1));
        erros.linha(
            u"Licitação: A \"Data da Publicação\" não pode ser vazio para a publicação com código \""_s +
            p.codigo + daPublicacao);
    }
    const QString descricao = apara(p.descricao);
    const auto escrita = textoNoLimite(p.descricao, 100);
    if (descricao.isEmpty()) {
        e.Set_PublicacaoDescr(u"0"_s);
        erros.linha(u"Licitação: O \"Detalhamento da Publicação\" não pode ser vazio para a publicação com "
                    "código \""_s +
                    p.codigo + daPublicacao);
    } else if (!escrita) {
        e.Set_PublicacaoDescr(u"0"_s);
        erros.linha(
            u"Licitação: O \"Detalhamento da Publicação\" não pode conter mais que 100 caracteres para "
            "a publicação com código \""_s +
            p.codigo + daPublicacao);
    } else {
        e.Set_PublicacaoDescr(*escrita);
    }
    e.Set_PublicacaoOficial(p.oficial);
}

qint32 objetoLicitacao(const Licitacao& l, Erros& erros) {
    // the digits of the stored text, as the court's code
    return inteiro(l.objeto, u"O"_s, u"Objeto da licitação"_s, erros);
}

// The values are checked here once for both kinds, since the state and federal entries differ only
// in their elements, which preencheRecursos fills. `estadual` picks the word in the labels and,
// with `arquivo`, is passed on to format the number.
ValoresConvenio valoresConvenio(const Convenio& c, ArquivoLicitacao arquivo, bool estadual, Erros& erros) {
    const QString tipo = estadual ? u"Estadual"_s : u"Federal"_s;
    const QString sufixo = u" da Declaração de Existência de Recursos"_s;
    ValoresConvenio v;
    if (SO_NUMEROS(c.numero).isEmpty()) {
        v.numero = u"0"_s;
        erros.vazio(u"O"_s, u"Número do Convênio "_s + tipo + sufixo);
    } else {
        v.numero = numeroConvenio(c.numero, arquivo, estadual);
    }
    v.ano = inteiro(c.ano, u"O"_s, u"Ano do Convênio "_s + tipo + sufixo, erros);
    // Tests whether a value is present, not its size: a stored zero passes without a line, and an
    // absent one is written as zero with one.
    if (!c.repasse) erros.vazio(u"O"_s, u"Valor do Repasse do Convênio "_s + tipo + sufixo);
    if (!c.contrapartida) erros.vazio(u"O"_s, u"Valor da Contapartida do Convênio "_s + tipo + sufixo);
    v.repasse = c.repasse.value_or(Money());
    v.contrapartida = c.contrapartida.value_or(Money());
    return v;
}

ValoresFinanciamento valoresFinanciamento(const Financiamento& f, Erros& erros) {
    const QString sufixo = u" da Declaração de Existência de Recursos"_s;
    ValoresFinanciamento v;
    if (emBranco(f.agente)) {
        v.agente = u"0"_s;
        erros.vazio(u"O"_s, u"Nome do Agente Financeiro"_s + sufixo);
    } else {
        v.agente = f.agente;
    }
    // Number and year are read from their digits and must fit 32 bits; the agent's name above is
    // kept as stored.
    v.numero = inteiro(f.numero, u"O"_s, u"Número do Contrato de Financiamento"_s + sufixo, erros);
    v.ano = inteiro(f.ano, u"O"_s, u"Ano do Contrato de Financiamento"_s + sufixo, erros);
    if (!f.repasse) erros.vazio(u"O"_s, u"Valor do Repasse de Financiamento"_s + sufixo);
    v.repasse = f.repasse.value_or(Money());
    return v;
}

Money valorRecursos(const Recursos& r, Erros& erros) {
    if (!r.valor) erros.vazio(u"O"_s, u"Valor da Declaração de Existência de Recursos"_s);
    return r.valor.value_or(Money());
}

QDate dataRecursos(const Recursos& r, Erros& erros) {
    if (r.data.isValid()) return r.data;
    erros.vazio(u"A"_s, u"Data da Declaração de Existência de Recursos"_s);
    return QDate(1, 1, 1);
}

// Only an empty answer adds a line; the article is the plural "As". The value is returned in both
// cases, and preencheLrf writes it as it comes.
Resposta respostaLrf(const QString& texto, const QString& rotulo, Erros& erros) {
    const Resposta r = respostaSimNao(texto);
    if (r.vazio) erros.vazio(u"As"_s, rotulo);
    return r;
}

} // namespace voxa::procurement::geracao::licitacao
