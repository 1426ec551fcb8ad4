// libxml2's XSD errors in Portuguese: each wrong file below is validated for
// real, and the user's text names the element and the line, with libxml2's
// own words kept after it.
#include "core/xmlload/CausaXml.h"
#include "XmlFiles.h"
#include "core/xmlload/SchemaCache.h"

#include <gtest/gtest.h>

namespace voxa::xmlload {
namespace {

// Checks the Portuguese sentence made from a schema or parser error. The first test writes this
// schema to a temporary folder, loads it through SchemaCache, validates small documents that each
// break one rule, and compares the wording of the first problem. The second passes fixed messages
// straight to causaEmPortugues and fraseDoProblema. A recognised message becomes a sentence
// followed by the original reason; an unrecognised one comes back unchanged.
const QByteArray kXsdBalancete =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\"\n"
    "           xmlns=\"urn:teste\" elementFormDefault=\"qualified\">\n"
    "  <xs:element name=\"Balancete\">\n"
    "    <xs:complexType><xs:sequence>\n"
    "      <xs:element name=\"Descritor\" type=\"xs:string\"/>\n"
    "      <xs:element name=\"Conta\" maxOccurs=\"unbounded\">\n"
    "        <xs:complexType><xs:sequence>\n"
    "          <xs:element name=\"Codigo\" type=\"xs:string\"/>\n"
    "          <xs:element name=\"Saldo\" type=\"xs:decimal\"/>\n"
    "          <xs:element name=\"Natureza\"><xs:simpleType><xs:restriction base=\"xs:string\">\n"
    "            <xs:enumeration value=\"C\"/><xs:enumeration value=\"D\"/>\n"
    "          </xs:restriction></xs:simpleType></xs:element>\n"
    "        </xs:sequence></xs:complexType>\n"
    "      </xs:element>\n"
    "    </xs:sequence></xs:complexType>\n"
    "  </xs:element>\n"
    "</xs:schema>\n";

QByteArray documento(const char* contas, const char* raiz = "Balancete") {
    return QByteArray("<") + raiz + " xmlns=\"urn:teste\">\n<Descritor>x</Descritor>\n" + contas + "</" +
           raiz + ">\n";
}

struct CasoCausa {
    const char* nome;
    QByteArray xml;
    QString frase; // what the user reads before libxml2's text
};

TEST(CausaXml, ErrosDoEsquemaNomeiamElementoELinhaEmPortugues) {
    QTemporaryDir dir;
    const QString xsd = test::writeFile(dir, QStringLiteral("BALANCETE.XSD"), kXsdBalancete);
    SchemaCache cache;
    auto esquema = cache.schema(xsd);

    const std::vector<CasoCausa> casos = {
        {"unexpected element",
         documento("<Conta><Codigo>1</Codigo><Saldo>1</Saldo><Natureza>C</Natureza><Extra/></Conta>\n"),
         u"Linha 3: o elemento Extra não era esperado nesta posição."_qs},
        {"unexpected element, another expected",
         documento("<Conta><Codigo>1</Codigo><Natureza>C</Natureza></Conta>\n"),
         u"Linha 3: o elemento Natureza não era esperado nesta posição (esperado: Saldo)."_qs},
        {"missing child", documento("<Conta><Codigo>1</Codigo><Saldo>1</Saldo></Conta>\n"),
         u"Linha 3: falta um elemento dentro de Conta (esperado: Natureza)."_qs},
        {"invalid value",
         documento("<Conta><Codigo>1</Codigo>\n<Saldo>1,50</Saldo><Natureza>C</Natureza></Conta>\n"),
         u"Linha 4: o valor '1,50' do elemento Saldo não é válido para o tipo decimal."_qs},
        {"value outside the list",
         documento("<Conta><Codigo>1</Codigo><Saldo>1</Saldo><Natureza>X</Natureza></Conta>\n"),
         u"Linha 3: o valor 'X' do elemento Natureza não está entre os valores permitidos."_qs},
        {"wrong root", documento("", "Balanco"),
         u"Linha 1: o elemento raiz Balanco não é o que o esquema deste arquivo espera: o arquivo não é do "
         u"tipo "
         u"escolhido."_qs},
    };
    for (const CasoCausa& c : casos) {
        SCOPED_TRACE(c.nome);
        const ValidationResult r =
            validate(XmlDocument::parse(c.xml, QStringLiteral("doc.xml")).document, *esquema);
        ASSERT_FALSE(r.valid);
        // front() needs a non-empty list. A failed ASSERT leaves the whole test, so the remaining
        // cases do not run.
        ASSERT_FALSE(r.problems.empty());
        const XmlProblem& p = r.problems.front();
        // The detail is taken from the problem itself, so only the Portuguese sentence is fixed
        // here, not libxml2's wording.
        EXPECT_EQ(causaEmPortugues(p), c.frase + u"\nDetalhe: "_qs + p.reason);
    }
}

TEST(CausaXml, TextoDesconhecidoFicaComoABibliotecaEscreveu) {
    XmlProblem p;
    p.line = 7;
    p.reason = QStringLiteral("xmlParseCharRef: invalid xmlChar value 0");
    // Without a known wording even the line number is left out, although p.line is 7.
    EXPECT_EQ(causaEmPortugues(p), p.reason);
    // A mismatched end tag is worded.
    p.reason = QStringLiteral("Opening and ending tag mismatch: Conta line 6 and Balancete");
    // The two numbers have different sources: 7 is p.line, while 6 is read from the message.
    EXPECT_EQ(causaEmPortugues(p),
              u"Linha 7: o elemento Conta, aberto na linha 6, é fechado como Balancete.\nDetalhe: "_qs +
                  p.reason);
    // Without a line the sentence starts with a capital.
    EXPECT_EQ(fraseDoProblema(QStringLiteral("Element '{urn:x}Conta': Missing child element(s)."), 0),
              u"Falta um elemento dentro de Conta."_qs);
}

} // namespace
} // namespace voxa::xmlload
