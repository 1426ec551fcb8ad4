// The rules of the licitação files (see RegrasLicitacao.h).
#include "procurement/geracao/RegrasLicitacao.h"

#include "core/writer/Texto.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace voxa::procurement::geracao::licitacao {

namespace {

// Converts the stored texts and codes of suppliers, bidders, lotes and the licitação into the
// values the files carry. Most text rules normalise with chaveDeBusca or apara and then compare
// whole strings, so accents and inner spacing must match, and each rule has its own result for
// unknown text. Number rules go through numeroDosDigitos or ajuste::inteiroDoTexto, which report
// failure apart from the value. The quotes are grouped per supplier and summed with produto, which
// rounds each row. The only shared state is constant lookup tables built on first use.
QString romano(int n) {
    // Ordered from high to low with 9 and 4 as entries of their own, so greedy subtraction gives
    // the right form: 24 takes "x", "x", then "iv", making "xxiv".
    static const std::array<std::pair<int, const char*>, 6> kValores{
        {{10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}, {0, ""}}};
    QString r;
    for (const auto& [valor, letras] : kValores) {
        // The zero entry must stop the loop: subtracting 0 would never bring n below it, and the
        // inner while would not end.
        if (valor == 0) break;
        while (n >= valor) {
            r += QLatin1String(letras);
            n -= valor;
        }
    }
    return r;
}

} // namespace

// Element and document are chosen separately. The element compares the exact text, while the
// document choice reads the code as a number, so "1" takes audespNumero but keeps OutroDoc. On
// failure the document is "0" and falha says why; the element is still set.
Identificacao identificaFornecedor(const Fornecedor& f) {
    Identificacao r;
    const QString codtip = f.codtip;
    r.elemento = codtip == u"02"_s   ? TipoDocumento::CPF
                 : codtip == u"01"_s ? TipoDocumento::CNPJ
                                     : TipoDocumento::OutroDoc;
    // The leading "0" turns an empty code into "0", which is neither 1 nor 2, so it goes on to the
    // foreign check.
    const ajuste::Inteiro tipo = ajuste::inteiroDoTexto(u"0"_s + codtip, 99);
    if (tipo.ok() && (tipo.valor == 1 || tipo.valor == 2)) {
        if (emBranco(f.audespNumero)) {
            r.documento = u"0"_s;
            r.falha = FalhaDocumento::SemDocumento;
        } else {
            r.documento = f.audespNumero;
        }
        return r;
    }
    // Reached only when the code is not 1 or 2, so the foreign flag of a CNPJ or CPF supplier has
    // no effect, even if its number is blank.
    if (apara(f.estrangeiro) == u"S"_s) {
        if (!emBranco(f.estrangeiroDoc)) {
            r.documento = f.estrangeiroDoc;
            return r;
        }
        r.documento = u"0"_s;
        r.falha = FalhaDocumento::SemDocumentoEstrangeiro;
        return r;
    }
    r.documento = u"0"_s;
    r.falha = FalhaDocumento::TipoInvalido;
    return r;
}

// Each text ends in a colon and a space because the caller appends the process number. Nenhuma
// gives an empty string.
QString mensagemDocumento(FalhaDocumento falha, const QString& codif) {
    const QString inicio = u"Licitação: Rever o cadastro do fornecedor com código \""_s + codif + u"\", "_s;
    switch (falha) {
    case FalhaDocumento::Nenhuma:
        return {};
    case FalhaDocumento::SemDocumentoEstrangeiro:
        return inicio + u"não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "_s;
    case FalhaDocumento::TipoInvalido:
        return inicio +
               u"não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: "_s;
    case FalhaDocumento::SemDocumento:
        return inicio + u"não informado o \"CNPJ / CPF\" para o Processo Licitatório: "_s;
    }
    return {};
}

TipoLicitante tipoLicitante(const QString& codtip) {
    const QString t = apara(codtip);
    if (t == u"01"_s) return TipoLicitante::CNPJ;
    if (t == u"02"_s) return TipoLicitante::CPF;
    return TipoLicitante::Estrangeiro;
}

// Apply this before levaMotivo: a 3 with a blank reason becomes 5, and 5 carries no reason. A 1
// with a blank reason stays 1 and still carries it.
int resultadoHabilitacao(int codigo, const QString& motivo) {
    if (codigo == 3 && emBranco(motivo)) return 5;
    return codigo;
}

bool levaMotivo(int resultado) {
    return resultado == 1 || resultado == 3;
}

bool levaCompatibilidade(int resultado) {
    return resultado == 2 || resultado == 6;
}

Mercado compativelMercado(const std::optional<QString>& compativel, const std::optional<QString>& fonte) {
    // A missing answer counts as "S". The default source replaces only a missing value; a source
    // that is present but empty is kept as it is.
    if (compativel.value_or(u"S"_s) == u"S"_s)
        return {u"S"_s, fonte.value_or(u"Fonte pesquisa de preços de mercado / cotação de preços."_s)};
    return {u"N"_s, fonte.value_or(QString())};
}

std::optional<QDate> dataDoTexto(const QString& texto) {
    // Day and month may have one digit, the year needs four, and the two separators need not be
    // the same.
    static const QRegularExpression kData(u"^([0-9]{1,2})[/.]([0-9]{1,2})[/.]([0-9]{4})$"_s);
    const auto m = kData.match(apara(texto));
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // The pattern checks only the shape, so 31/02/2017 gets this far and is rejected by the
    // calendar.
    if (!d.isValid()) return std::nullopt;
    return d;
}

int mesesEntre(const QDate& de, const QDate& ate) {
    // From 30/11/2016 to 01/02/2017 this gives 12 + (2 - 11) = 3, though barely two months passed.
    // The result is negative when the second date lies in an earlier month.
    return (ate.year() - de.year()) * 12 + (ate.month() - de.month());
}

TipoObjeto tipoObjeto(const QString& texto) {
    const QString t = chaveDeBusca(texto);
    if (t == u"compras e serviços"_s) return TipoObjeto::ComprasServicos;
    if (t == u"compras e serviços de ti"_s) return TipoObjeto::ComprasServicosTI;
    if (t == u"obras e serviços de engenharia"_s) return TipoObjeto::Obra;
    return TipoObjeto::Nenhum;
}

QString especieLrf(const QString& texto) {
    const QString t = chaveDeBusca(texto);
    if (t == u"art. 16"_s) return u"16"_s;
    if (t == u"art. 17"_s) return u"17"_s;
    if (t == u"não se enquadra nas anteriores"_s) return u"NE"_s;
    return {};
}

QString autorizacaoSecretaria(const QString& texto) {
    const QString t = chaveDeBusca(texto);
    if (t == u"não se aplica"_s) return u"NA"_s;
    if (t == u"licitação exclusiva"_s) return u"S"_s;
    if (t == u"tratamento diferenciado / simplificado"_s) return u"N"_s;
    return {};
}

ContratacaoDireta contratacaoDireta(const QString& licit) {
    const QString t = chaveDeBusca(licit);
    if (t == u"dispensa"_s || t == u"obra dispensa"_s) return ContratacaoDireta::Dispensa;
    if (t == u"inexigibilidade"_s) return ContratacaoDireta::Inexigibilidade;
    return ContratacaoDireta::Nenhuma;
}

int fundamentoLei8666(const QString& artigoInciso, const QString& licit) {
    static const QHash<QString, int> kTabela = [] {
        QHash<QString, int> t;
        for (int n = 1; n <= 33; ++n) {
            // These numbers get no key, so a text naming one of them ends in the 903 fallback.
            if (n == 6 || n == 9 || n == 19 || (n >= 28 && n <= 30)) continue;
            // The key is built in the lower-cased form that chaveDeBusca returns: n = 24 gives
            // "art. 24, xxiv, lei 8666/93".
            t.insert(u"art. 24, "_s + romano(n) + u", lei 8666/93"_s, n);
        }
        t.insert(u"art. 25"_s, 34);
        t.insert(u"art. 25, i, lei 8666/93"_s, 35);
        t.insert(u"art. 25, ii, lei 8666/93"_s, 36);
        t.insert(u"art. 25, iii, lei 8666/93"_s, 37);
        t.insert(u"chamada publica - lei federal 11.9847/2009"_s, 38);
        return t;
    }();
    const QString t = chaveDeBusca(artigoInciso);
    if (const auto it = kTabela.constFind(t); it != kTabela.constEnd()) return *it;
    // Only a blank article can give 904. An unknown article of an inexigibilidade, or a blank one
    // of a dispensa, gives 903.
    if (t.isEmpty() && contratacaoDireta(licit) == ContratacaoDireta::Inexigibilidade) return 904;
    return 903;
}

QString codigoTipoExecucao(const QString& texto) {
    static const QHash<QString, QString> kTabela{
        {u"execução direta"_s, u"1"_s},
        {u"empreitada por preço global"_s, u"2"_s},
        {u"empreitada por preço unitário"_s, u"3"_s},
        {u"tarefa"_s, u"4"_s},
        {u"empreitada integral"_s, u"5"_s},
        {u"contratação integrada (rdc)"_s, u"6"_s},
        {u"concessao publica com obra de engenharia"_s, u"7"_s},
        {u"não se aplica"_s, u"8"_s},
    };
    return kTabela.value(chaveDeBusca(texto));
}

int veiculoPublicacao(const QString& texto) {
    static const QHash<QString, int> kTabela{
        {u"diário oficial da união"_s, 1},
        {u"jornal de grande circulação"_s, 2},
        {u"outros"_s, 3},
        {u"jornal regional"_s, 4},
        {u"diário oficial do estado"_s, 5},
        {u"quadro de aviso"_s, 6},
        {u"diário oficial do município"_s, 7},
    };
    return kTabela.value(chaveDeBusca(texto), 3);
}

Resposta respostaSimNao(const QString& texto) {
    const QString t = apara(texto);
    if (t.isEmpty()) return {u"N"_s, true};
    // The comparison keeps case, so "s" gives "N" without the blank mark.
    return {t == u"S"_s ? u"S"_s : u"N"_s, false};
}

std::optional<TipoObra> tipoObra(const QString& topico, const QString& codigo) {
    using L = ListaTipoObra;
    QString t = topico;
    // Accented capitals are left alone on purpose of the comparison: "INSTALAÇÃO" becomes
    // "instalaÇÃo" and does not match the topic. Using toLower here would accept more rows.
    for (QChar& c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    t = apara(t);
    // A code without digits or out of range becomes 0. With a known topic the item is still
    // returned with that 0; without a topic, 0 is not in the table and gives nothing.
    const int valor = static_cast<int>(numeroDosDigitos(codigo).value_or(0));
    if (t == u"conserto, instalação ou manutenção em:"_s)
        return TipoObra{L::ConsertoInstalacaoManutencaoEm, valor};
    if (t == u"conservação, reparação ou manutenção de:"_s)
        return TipoObra{L::ConservacaoReparacaoManutencaoDe, valor};
    if (t == u"construção, reforma ou ampliação de:"_s)
        return TipoObra{L::ConstrucaoReformaAmpliacaoDe, valor};
    // The code table applies only to rows with a blank topic; an unknown topic stops here whatever
    // its code.
    if (!t.isEmpty()) return std::nullopt;
    static const std::map<int, L> kPorCodigo{
        {4, L::EstudosViabilidadeTecnicaEconomica},
        {5, L::ElaboracaoProjetoBasicoProjetoExecutivo},
        {6, L::PericiasAvaliacoes},
        {7, L::AssessoriasConsultoriasTecnicas},
        {8, L::AuditoriaObrasServicosEngenharia},
        {9, L::EstudosImpactoAmbiental},
        {10, L::EnsaiosTecnologicos},
        {11, L::LevantamentosTopograficosBatimetricosGeodesicos},
        {12, L::LevantamentoAerofotogrametrico},
        {13, L::SondagensOutrosProcedimentosInvestigacaoGeotecnica},
        {14, L::Outros},
    };
    if (const auto it = kPorCodigo.find(valor); it != kPorCodigo.end()) return TipoObra{it->second, valor};
    return std::nullopt;
}

std::optional<QString> coordenada(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('-'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t = apara(t);
    static const QRegularExpression kNumero(u"^[0-9]+(\\.[0-9]+)?$"_s);
    if (!kNumero.match(t).hasMatch()) return std::nullopt;
    // Padding with zeros and then cutting gives the fixed width: "-23,5505" becomes "23.5505",
    // then "23.5505000". Longer fractions are cut, not rounded.
    return apara((t + u"0000000"_s).left(10));
}

Money produto(Money valor, Money quantidade) {
    // valor × (inteiros + fração / 10000), without a product wider than 64 bits
    const std::int64_t a = valor.raw();
    // Splitting the quantity keeps the intermediate products small. For 1.0001 × 1.5 the raw value
    // is 10001, with 1 whole unit and fraction 5000: 10001 + 5001 = 15002, or 1.5002.
    const std::int64_t inteiros = quantidade.raw() / Money::kUnit;
    const std::int64_t fracao = quantidade.raw() % Money::kUnit;
    const std::int64_t parte = a * fracao;
    const std::int64_t meio = Money::kUnit / 2;
    // Integer division cuts toward zero, so a negative part is negated, rounded and negated back;
    // adding the half directly would round it the wrong way.
    const std::int64_t arredondada =
        parte >= 0 ? (parte + meio) / Money::kUnit : -((-parte + meio) / Money::kUnit);
    return Money::fromRaw(a * inteiros + arredondada);
}

std::vector<CotacaoLote> cotacoesPorFornecedor(const std::vector<CotacaoItem>& linhas) {
    // The map order is the output order. Numeric keys put 9 before 10, which text keys would not,
    // and codes that read as the same number share a group.
    std::map<std::int64_t, CotacaoLote> grupos;
    std::map<QString, CotacaoLote> semNumero; // codes that are not numbers, by text
    for (const CotacaoItem& l : linhas) {
        const QString codigo = apara(l.fornecedor.codif);
        if (codigo.isEmpty()) continue;
        const auto numero = ajuste::inteiroDoTexto(codigo);
        CotacaoLote& g = numero.ok() ? grupos[numero.valor] : semNumero[codigo];
        // An empty codif marks a group just created by the lookup, so the supplier details come
        // from its first row and later rows do not replace them.
        if (g.fornecedor.codif.isEmpty()) g.fornecedor = l.fornecedor;
        // Each row is rounded before it is added, so the total can differ from rounding the exact
        // sum once. A missing value or quantity enters as a default Money.
        g.total += produto(l.valorUnitario.value_or(Money()), l.quantidade.value_or(Money()));
        // The date stays invalid when no row of the supplier has a valid one.
        if (l.data.isValid() && (!g.data.isValid() || l.data > g.data)) g.data = l.data;
    }
    std::vector<CotacaoLote> r;
    // Suppliers with numeric codes come first, then the others in text order.
    for (auto& [codigo, g] : grupos)
        r.push_back(g);
    for (auto& [codigo, g] : semNumero)
        r.push_back(g);
    return r;
}

bool recursoConta(const QString& flag) {
    return flag == u"S"_s;
}

// "12/2017" becomes "0122017", or "122017" for a state convênio in the price-registration file.
// Without digits the results are "0" and an empty string.
QString numeroConvenio(const QString& numero, ArquivoLicitacao arquivo, bool estadual) {
    const QString digitos = SO_NUMEROS(numero);
    if (estadual && arquivo == ArquivoLicitacao::RegistroPreco) return digitos;
    return u"0"_s + digitos;
}

std::optional<std::int64_t> numeroDosDigitos(const QString& texto, std::int64_t maximo) {
    // Digits are gathered from the whole text, so "12/17" reads as 1217 and "-5" as 5. A caller
    // that needs a pure number must check that itself, as participaDoConvite does.
    const QString digitos = SO_NUMEROS(texto);
    if (digitos.isEmpty()) return std::nullopt;
    const ajuste::Inteiro i = ajuste::inteiroDoTexto(digitos, maximo);
    if (!i.ok()) return std::nullopt;
    return i.valor;
}

} // namespace voxa::procurement::geracao::licitacao
