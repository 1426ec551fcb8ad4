// libxml2's messages to Portuguese (see CausaXml.h).
#include "core/xmlload/CausaXml.h"

#include <QRegularExpression>

#include <functional>
#include <vector>

namespace voxa::xmlload {

namespace {

// "{http://...}Nome" -> "Nome".
QString semNamespace(QString nome) {
    // Matches every "{...}" in the text, not just a leading one, so a whole list can be passed: "
    // {urn:a}A, {urn:a}B " becomes "A, B", with the outer blanks trimmed.
    static const QRegularExpression ns(QStringLiteral("\\{[^}]*\\}"));
    return nome.remove(ns).trimmed();
}

// "Expected is ( {ns}A, {ns}B )." -> "A, B"; empty when the message lists none.
QString esperados(const QString& texto) {
    static const QRegularExpression lista(QStringLiteral("Expected is(?: one of)? \\((.*)\\)"));
    const QRegularExpressionMatch m = lista.match(texto);
    return m.hasMatch() ? semNamespace(m.captured(1)) : QString();
}

// Ends the sentence, so `frase` must come without its full stop. With A and B listed in the
// message the result is "... (esperado: A, B)."; with no list, just "... .".
QString comEsperados(const QString& frase, const QString& texto) {
    const QString e = esperados(texto);
    return e.isEmpty() ? frase + QLatin1Char('.')
                       : frase + QStringLiteral(" (esperado: ") + e + QStringLiteral(").");
}

// The XSD type without its prefix: "xs:decimal" -> "decimal".
QString tipo(const QString& t) {
    const qsizetype c = t.lastIndexOf(QLatin1Char(':'));
    return c < 0 ? t : t.mid(c + 1);
}

struct Regra {
    QRegularExpression padrao; // applied to the text after "Element '...': "
    // `texto` is the same text the pattern was applied to, passed whole because the list of
    // expected elements stands after the part the pattern matches.
    std::function<QString(const QString& elemento, const QRegularExpressionMatch&, const QString& texto)>
        frase;
};

// The first rule that matches gives the sentence. Each pattern is anchored at the start, so a
// value quoted later in a message cannot set off another rule. Sentences begin in lower case,
// since naLinha may put "Linha N: " before them.
const std::vector<Regra>& regras() {
    using M = QRegularExpressionMatch;
    static const std::vector<Regra> tabela = {
        {QRegularExpression(QStringLiteral("^This element is not expected")),
         [](const QString& el, const M&, const QString& t) {
             return comEsperados(
                 QStringLiteral("o elemento ") + el + QStringLiteral(" não era esperado nesta posição"), t);
         }},
        {QRegularExpression(QStringLiteral("^Missing child element")),
         [](const QString& el, const M&, const QString& t) {
             // Here the element named is the parent that lacks a child; in the rule above it is
             // the unexpected element itself.
             return comEsperados(QStringLiteral("falta um elemento dentro de ") + el, t);
         }},
        {QRegularExpression(
             QStringLiteral("^No matching global declaration available for the validation root")),
         [](const QString& el, const M&, const QString&) {
             return QStringLiteral("o elemento raiz ") + el +
                    QStringLiteral(
                        " não é o que o esquema deste arquivo espera: o arquivo não é do tipo escolhido.");
         }},
        {QRegularExpression(QStringLiteral(
             "^'(.*)' is not a valid value of the (?:local )?(?:atomic|list|union) type(?: '([^']*)')?")),
         [](const QString& el, const M& m, const QString&) {
             QString f = QStringLiteral("o valor '") + m.captured(1) + QStringLiteral("' do elemento ") + el +
                         QStringLiteral(" não é válido");
             // The type's name is optional in the pattern; a message without one leaves the group
             // empty and the sentence stops at "válido".
             if (!m.captured(2).isEmpty()) f += QStringLiteral(" para o tipo ") + tipo(m.captured(2));
             return f + QLatin1Char('.');
         }},
        {QRegularExpression(QStringLiteral("^\\[facet '(\\w+)'\\] The value '(.*?)'")),
         [](const QString& el, const M& m, const QString&) {
             const QString faceta = m.captured(1);
             QString porque = QStringLiteral("não é aceito");
             // The length facets must be tested before the "min" and "max" prefixes below:
             // "maxLength" also starts with "max" and would be reported as out of range.
             // "axLength" and "inLength" pick out maxLength and minLength, while maxInclusive
             // falls through to the range. A facet no branch knows, such as "length", keeps "não é
             // aceito".
             if (faceta.contains(QLatin1String("axLength")) || faceta == QLatin1String("totalDigits") ||
                 faceta == QLatin1String("fractionDigits"))
                 porque = QStringLiteral("é mais longo do que o permitido");
             else if (faceta.contains(QLatin1String("inLength")))
                 porque = QStringLiteral("é mais curto do que o exigido");
             else if (faceta == QLatin1String("enumeration"))
                 porque = QStringLiteral("não está entre os valores permitidos");
             else if (faceta == QLatin1String("pattern"))
                 porque = QStringLiteral("não está no formato exigido");
             else if (faceta.startsWith(QLatin1String("min")) || faceta.startsWith(QLatin1String("max")))
                 porque = QStringLiteral("está fora da faixa permitida");
             return QStringLiteral("o valor '") + m.captured(2) + QStringLiteral("' do elemento ") + el +
                    QLatin1Char(' ') + porque + QLatin1Char('.');
         }},
        {QRegularExpression(QStringLiteral("^Character content other than whitespace is not allowed")),
         [](const QString& el, const M&, const QString&) {
             return QStringLiteral("o elemento ") + el +
                    QStringLiteral(" não pode conter texto, só outros elementos.");
         }},
        {QRegularExpression(QStringLiteral("^The attribute '([^']*)' is not allowed")),
         [](const QString& el, const M& m, const QString&) {
             return QStringLiteral("o atributo ") + m.captured(1) +
                    QStringLiteral(" não é permitido no elemento ") + el + QLatin1Char('.');
         }},
        {QRegularExpression(QStringLiteral("^The attribute '([^']*)' is required but missing")),
         [](const QString& el, const M& m, const QString&) {
             return QStringLiteral("falta o atributo ") + m.captured(1) + QStringLiteral(" no elemento ") +
                    el + QLatin1Char('.');
         }},
    };
    return tabela;
}

// The parser's reasons for a document that is not well-formed, matched on
// its whole text.
struct RegraLeitura {
    QRegularExpression padrao;
    // Needs no element name: where a sentence names elements or lines, they come from the groups
    // of the match.
    std::function<QString(const QRegularExpressionMatch&)> frase;
};

const std::vector<RegraLeitura>& regrasDaLeitura() {
    using M = QRegularExpressionMatch;
    static const std::vector<RegraLeitura> tabela = {
        {QRegularExpression(QStringLiteral("^Document is empty")),
         [](const M&) {
             return QStringLiteral("o documento está vazio: o arquivo não tem nenhum elemento.");
         }},
        {QRegularExpression(QStringLiteral("^Start tag expected, '<' not found")),
         [](const M&) {
             return QStringLiteral(
                 "o documento não começa por um elemento ('<' não encontrado): o arquivo não é um XML.");
         }},
        {QRegularExpression(QStringLiteral("^Premature end of data in tag (\\S+) line (\\d+)")),
         [](const M& m) {
             return QStringLiteral("o arquivo termina dentro do elemento ") + m.captured(1) +
                    QStringLiteral(", aberto na linha ") + m.captured(2) +
                    QStringLiteral(" e nunca fechado: o arquivo está incompleto.");
         }},
        {QRegularExpression(QStringLiteral("^Extra content at the end of the document")),
         [](const M&) { return QStringLiteral("há conteúdo depois do fim do elemento raiz."); }},
        {QRegularExpression(
             QStringLiteral("^Opening and ending tag mismatch: (\\S+) line (\\d+) and (\\S+)")),
         [](const M& m) {
             return QStringLiteral("o elemento ") + m.captured(1) + QStringLiteral(", aberto na linha ") +
                    m.captured(2) + QStringLiteral(", é fechado como ") + m.captured(3) + QLatin1Char('.');
         }},
    };
    return tabela;
}

// A line of zero or below counts as unknown: the sentence then stands alone and gets a capital.
// `frase` must not be empty, as its first character is accessed; every rule returns some text.
QString naLinha(QString frase, int line) {
    if (line <= 0) {
        frase[0] = frase[0].toUpper();
        return frase;
    }
    return QStringLiteral("Linha ") + QString::number(line) + QStringLiteral(": ") + frase;
}

} // namespace

// Tries the reading rules on the whole text first, then splits off "Element '...': " and tries the
// other table on what remains. An empty result means that no rule knows the message, and
// causaEmPortugues relies on it.
QString fraseDoProblema(const QString& reason, int line) {
    const QString texto = reason.trimmed();
    for (const RegraLeitura& r : regrasDaLeitura())
        if (const QRegularExpressionMatch achado = r.padrao.match(texto); achado.hasMatch())
            return naLinha(r.frase(achado), line);
    // "Element '{ns}Nome': ..." or "Element '{ns}Nome', attribute 'a': ...".
    static const QRegularExpression elemento(
        QStringLiteral("^Element '([^']*)'(?:, attribute '[^']*')?: (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    // Group 1 is the element and group 2 the rest. The attribute part is matched but not captured,
    // so the rest starts right after the colon, where the anchored rules need it. The dot also
    // takes line breaks, so a value of several lines does not stop the split.
    const QRegularExpressionMatch m = elemento.match(texto);
    if (!m.hasMatch()) return {};
    const QString nome = semNamespace(m.captured(1));
    const QString resto = m.captured(2);
    for (const Regra& r : regras()) {
        const QRegularExpressionMatch achado = r.padrao.match(resto);
        if (achado.hasMatch()) return naLinha(r.frase(nome, achado, resto), line);
    }
    // The element was recognised but its message was not: better no sentence than a partial one.
    return {};
}

// Nothing of the parser's message is lost: it stands alone when no rule matched, or after
// "Detalhe: " on a second line below the translation.
QString causaEmPortugues(const XmlProblem& p) {
    const QString frase = fraseDoProblema(p.reason, p.line);
    return frase.isEmpty() ? p.reason : frase + QStringLiteral("\nDetalhe: ") + p.reason;
}

} // namespace voxa::xmlload
