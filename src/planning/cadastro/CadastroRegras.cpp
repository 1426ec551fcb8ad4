// The planning cadastre's rules (see CadastroRegras.h).
#include "planning/cadastro/CadastroRegras.h"

#include "core/writer/Latin1.h"
#include "core/writer/Texto.h"
#include "planning/Regras.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::cadastro {

namespace {

// Turns stored texts into what the file takes and words the memo lines for what is wrong in them.
// A text passes through textoArquivo, which calls textoSemControle, or through textoSemControle
// alone when accents are to stay; both append to the caller's problem list. The functions that
// check acts and actions return their own lines instead, and an empty list means nothing to
// report. No function changes state kept between calls, so they can be called in any order.
bool proibidoNoXmlCadastro(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

// A text without forbidden characters is returned as it came, with no memo line. Otherwise the
// first one is reported and all of them are dropped: "AB", U+0007, "C" gives "ABC" and a line with
// U+0007.
QString textoSemControle(const QString& texto, const QString& onde, QStringList& problemas) {
    qsizetype i = 0;
    while (i < texto.size() && !proibidoNoXmlCadastro(texto.at(i).unicode()))
        ++i;
    if (i == texto.size()) return texto;
    problemas << u"ERRO: "_s + onde + u": caractere de controle U+"_s +
                     QString::number(texto.at(i).unicode(), 16).toUpper().rightJustified(4, u'0') +
                     u", que o XML não admite; corrija o texto no cadastro!"_s;
    QString limpo = texto.left(i);
    for (; i < texto.size(); ++i)
        if (!proibidoNoXmlCadastro(texto.at(i).unicode())) limpo.append(texto.at(i));
    return limpo;
}

QString textoArquivo(const QString& texto, int limite, const QString& onde, QStringList& problemas) {
    // The first character without a look-alike that reaches the file (it
    // holds one character there, the look-alikes their own length).
    qsizetype posicao = 0;
    for (char32_t cp : texto.toUcs4()) {
        // Characters past the limit never reach the file, so they are not reported. Look-alikes
        // advance the position by their own length, as one character may become several.
        if (limite >= 0 && posicao >= limite) break;
        QString semelhante;
        if (latin1LookAlike(cp, semelhante)) {
            posicao += semelhante.size();
            continue;
        }
        char32_t um[1] = {cp};
        problemas << u"ERRO: "_s + onde + u": o caractere \""_s + QString::fromUcs4(um, 1) +
                         u"\" não existe na codificação ISO-8859-1; corrija o texto no cadastro!"_s;
        // The search ends at the first such character, so a text adds at most one line of this
        // kind.
        break;
    }
    // The order matters: the cut comes last, so control characters already dropped do not use up
    // the limit.
    return cortaNoLimite(textoSemControle(TIRA_ACENTOS(texto), onde, problemas), limite);
}

std::optional<QString> tipoPrograma(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Case counts: "A" gives "1", while "a" or "B" gives "2".
    return t == u"A" ? u"1"_s : u"2"_s;
}

QString numeroAto(const QString& numero, int ano) {
    return numero.trimmed() + u"/"_s + (ano > 0 ? QString::number(ano) : QString());
}

std::optional<QString> erroAtoSemAno(const QString& numero, int ano) {
    if (ano > 0) return std::nullopt;
    return erroLeiSemData(numero.trimmed());
}

QStringList errosNumeroAto(const QString& numero, int ano, const QString& descricao) {
    const QString n = numero.trimmed();
    if (!n.isEmpty()) {
        // A number is present, so only the year can be missing; erroAtoSemAno answers nothing when
        // `ano` is above 0.
        if (const auto e = erroAtoSemAno(n, ano)) return {*e};
        return {};
    }
    if (ano > 0)
        return {u"ERRO: "_s + descricao + u" de "_s + QString::number(ano) + u" sem número informado!"_s};
    return {u"ERRO: "_s + descricao + u" sem número e sem data informados!"_s};
}

QString descricaoAto(const QString& tipo, const QString& historico) {
    const QString h = historico.trimmed();
    const QString ato = tipo.trimmed() == u"03" ? u"Lei"_s : u"Decreto"_s;
    return h.isEmpty() ? ato : ato + u" ("_s + h + u")"_s;
}

// A null date fails the first test. 31/12/1999 is refused and 01/01/2000 accepted.
bool dataInvalida(const QDate& data) {
    return !data.isValid() || data.year() < 2000;
}

QStringList errosLegislacao(const QString& modulo, const QString& tipo, const QString& ato,
                            const QDate& vigencia, const QDate& publicacao) {
    QString vig, pub;
    // The module is tested before the kind, so a PPA act gets the PPA/LDO wording whatever its
    // `tipo`.
    if (modulo == u"PPA") {
        vig = u"MÓDULO PPA/LDO: DATA DE VIGÊNCIA DA LEI DE ALTERAÇÃO "_s;
        pub = u"MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DE ALTERAÇÃO "_s;
    } else if (tipo == u"03") {
        vig = u"MÓDULO CONTAS: DATA DE VIGÊNCIA DA LEI DE SUPLEMENTAÇÃO "_s;
        pub = u"MÓDULO CONTAS: DATA DE PUBLICAÇÃO DA LEI DE SUPLEMENTAÇÃO "_s;
    } else {
        vig = u"MÓDULO CONTAS: DATA DE VIGÊNCIA DO DECRETO DE SUPLEMENTAÇÃO "_s;
        pub = u"MÓDULO CONTAS: DATA DE PUBLICAÇÃO DO DECRETO DE SUPLEMENTAÇÃO "_s;
    }
    QStringList r;
    // The two dates are checked apart, so one act can add two lines, the effective date first.
    if (dataInvalida(vigencia)) r << vig + ato + u" INVÁLIDA!"_s;
    if (dataInvalida(publicacao)) r << pub + ato + u" INVÁLIDA!"_s;
    return r;
}

QStringList errosAcao(const QString& projativ, const QString& indicadorSemAcentos,
                      const QString& indicadorGravado, const QString& unidadeSemAcentos,
                      const QString& unidadeGravada) {
    static const QString menu =
        u"Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação "
        u"Especial"_s;
    QStringList r;
    const QString indicador = indicadorSemAcentos.trimmed();
    // At most one line comes out of this chain, tested in order: nothing stored, a stored text
    // emptied by the conversion, fewer than 5 characters left. "Km" gives the third.
    if (indicador.isEmpty() && indicadorGravado.trimmed().isEmpty())
        r << u"ERRO: Indicador da Ação não pode ser vazio! "_s + menu + u" - (Projativ "_s + projativ +
                 u")"_s;
    else if (indicador.isEmpty())
        r << u"ERRO: Indicador da Ação inválido("_s + indicadorGravado + u")!"_s + menu +
                 u" e informe outro indicador para o "_s + u"(Projativ "_s + projativ + u")"_s;
    else if (indicador.size() < 5)
        r << u"ERRO: Indicador da Ação ("_s + indicador + u") deve possuir no mínimo 5 caracteres!"_s + menu +
                 u" e informe outro indicador para o "_s + u"(Projativ "_s + projativ + u")"_s;
    const QString unidade = unidadeSemAcentos.trimmed();
    // The unit has no minimum length, so "Un" passes.
    if (unidade.isEmpty() && unidadeGravada.trimmed().isEmpty())
        r << u"ERRO: Unidade de Medida da Ação não pode ser vazio! "_s + menu + u" - (Projativ "_s +
                 projativ + u")"_s;
    else if (unidade.isEmpty())
        r << u"ERRO: Unidade de Medida da Ação inválido("_s + unidadeGravada + u")!"_s + menu +
                 u" e informe outra Unidade de Medida para o Projativ "_s + projativ;
    return r;
}

} // namespace voxa::planning::cadastro
