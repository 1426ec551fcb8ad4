// The element tree: order of creation, the prefix rule, lists, escaping and
// the exact lines of the serialiser.
#include "core/xml/CourtNamespaces.h"
#include "core/xml/Document.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace voxa::xml;

namespace {

// Builds small element trees in memory and compares them with exact serialised lines, tag names,
// counts and thrown exceptions. Most tests start from a Fixture, add elements through child, the
// setChild calls or a TypedList, then read them back through lines() or the element accessors.
// child and childInt add a missing element where findChild does not, so the order of calls in a
// test decides the order of the output.
const Name* n(const char16_t* tag) { return Name::intern(tag); }

// doc is declared before root, so it is constructed first and destroyed last. Its output has the
// XML declaration at index 0 and the root tag at index 1, so later checks start at 2.
struct Fixture {
    Document doc;
    Element root;
    Fixture()
    {
        root = doc.createRoot(u"Raiz");
        doc.declareNamespace(u"", courtNamespace(u"/audesp/xml/dadoscontabeis"));
        doc.declareNamespace(u"gen", courtNamespace(u"/audesp/xml/generico"));
        doc.setSchemaLocation(u"ns ../x/Y.XSD");
    }
};

} // namespace

TEST(ElementTree, SerialisesDeclarationRootAttributesAndIndentation)
{
    Fixture f;
    Element descritor = f.root.child(n(u"Descritor"));
    descritor.setChildText(n(u"gen:AnoExercicio"), u"2017");
    descritor.setChildInt(n(u"gen:Entidade"), 12);
    f.root.child(n(u"Vazio"));
    const QStringList expected = {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<Raiz xmlns=\"http://www.tce.sp.gov.br/audesp/xml/dadoscontabeis\" "
                       "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"ns ../x/Y.XSD\">"),
        QStringLiteral("  <Descritor>"),
        QStringLiteral("    <gen:AnoExercicio>2017</gen:AnoExercicio>"),
        QStringLiteral("    <gen:Entidade>12</gen:Entidade>"),
        QStringLiteral("  </Descritor>"),
        QStringLiteral("  <Vazio/>"),
        QStringLiteral("</Raiz>"),
    };
    EXPECT_EQ(f.doc.lines(), expected);
}

TEST(ElementTree, OrderIsFirstAccessAndRewritingKeepsThePosition)
{
    Fixture f;
    Element d = f.root.child(n(u"Descritor"));
    EXPECT_EQ(d.childInt(n(u"gen:MesExercicio")), 0); // reading creates it, first
    d.setChildText(n(u"gen:AnoExercicio"), u"2016");
    d.setChildText(n(u"gen:AnoExercicio"), u"2017");
    d.setChildInt(n(u"gen:MesExercicio"), 5);
    ASSERT_EQ(d.childCount(), 2);
    EXPECT_EQ(d.firstChild().tagName(), QStringLiteral("gen:MesExercicio"));
    EXPECT_EQ(d.firstChild().text(), QStringLiteral("5"));
    EXPECT_EQ(d.firstChild().nextSibling().text(), QStringLiteral("2017"));
    // A miss gives back a default Element rather than a new child, unlike childInt above.
    EXPECT_EQ(d.findChild(n(u"gen:TipoDocumento")), Element());
}

TEST(ElementTree, PrefixRuleAndNamespaces)
{
    Fixture f;
    Element credor = f.root.child(n(u"Credor"));
    Element cnpj = credor.child(n(u"gen:CNPJ"));
    Element numero = cnpj.child(n(u"Numero")); // takes the parent's prefix
    Element plain = credor.child(n(u"Outro")); // unprefixed parent: stays bare
    EXPECT_EQ(numero.tagName(), QStringLiteral("gen:Numero"));
    EXPECT_EQ(numero.namespaceURI(), QStringLiteral("http://www.tce.sp.gov.br/audesp/xml/generico"));
    EXPECT_EQ(plain.tagName(), QStringLiteral("Outro"));
    // An unprefixed tag reports no URI, even though the fixture declares a default namespace.
    EXPECT_EQ(plain.namespaceURI(), QString());
    EXPECT_EQ(f.root.namespaceURI(), QString());
    // An unprefixed tag finds a prefixed child of that local name; a prefixed
    // tag does not find a child with another prefix.
    EXPECT_EQ(cnpj.child(n(u"Numero")), numero);
    EXPECT_EQ(cnpj.child(n(u"gen:Numero")), numero);
    EXPECT_EQ(cnpj.findChild(n(u"aux:Numero")), Element());
}

TEST(ElementTree, ListsCountTheirOwnItemsAndInsertCountsAllChildren)
{
    Fixture f;
    Element parent = f.root.child(n(u"Lista"));
    parent.child(n(u"Cabecalho"));
    TypedList<Element> a(parent, n(u"A"));
    TypedList<Element> b(parent, n(u"B"));
    a.Add().setText(u"a1");
    b.Add().setText(u"b1");
    a.Add().setText(u"a2");
    // Insert takes a position among all children, not among the list's own items. From Cabecalho,
    // a1, b1, a2, position 0 gives b0, Cabecalho, a1, b1, a2; position 2 then puts a-mid right
    // before a1.
    b.Insert(0).setText(u"b0"); // before Cabecalho
    a.Insert(2).setText(u"a-mid");
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(b.Count(), 2);
    // Get_Item counts only the list's own tag: a-mid, a1 and a2 are 0, 1 and 2, though they stand
    // at 2, 3 and 5 among the children.
    EXPECT_EQ(a.Get_Item(0).text(), QStringLiteral("a-mid"));
    EXPECT_EQ(a.Get_Item(2).text(), QStringLiteral("a2"));
    EXPECT_EQ(b.Get_Item(0).text(), QStringLiteral("b0"));
    QStringList order;
    for (Element c = parent.firstChild(); !c.isNull(); c = c.nextSibling())
        order << c.tagName() + c.text();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Bb0"), QStringLiteral("Cabecalho"), QStringLiteral("Aa-mid"),
                                  QStringLiteral("Aa1"), QStringLiteral("Bb1"), QStringLiteral("Aa2")}));
    EXPECT_THROW(a.Get_Item(3), std::out_of_range);
    EXPECT_THROW(a.Get_Item(-1), std::out_of_range);
    // The parent has six children here, so 6 is the last accepted position. The failed call must
    // add nothing, or the final count of seven would not hold.
    EXPECT_THROW(a.Insert(7), std::out_of_range);
    EXPECT_EQ(a.Insert(6).text(), QString()); // == child count: appended
    EXPECT_EQ(parent.childCount(), 7);
}

TEST(ElementTree, EscapesTextAndAttributes)
{
    // Attributes are written between double quotes, so a double quote is escaped there but not in
    // text; an apostrophe is left alone in both.
    struct Case {
        const char16_t* value;
        const char* text;
        const char* attribute;
    } cases[] = {
        {u"Tom & Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry"},
        {u"a<b>c", "a&lt;b&gt;c", "a&lt;b&gt;c"},
        {u"diz \"oi\" 'x'", "diz \"oi\" 'x'", "diz &quot;oi&quot; 'x'"},
        {u"Ação 3,5", "Ação 3,5", "Ação 3,5"},
        // What a parser would fold: a carriage return anywhere, tab and line
        // feed in an attribute.
        {u"a\tb\r\nc", "a\tb&#13;\nc", "a&#9;b&#13;&#10;c"},
    };
    for (const Case& c : cases) {
        Fixture f;
        Element e = f.root.child(n(u"gen:CPF"));
        e.setAttribute(n(u"Tipo"), c.value);
        e.setChildText(n(u"Numero"), c.value);
        const QStringList lines = f.doc.lines();
        // Declaration, root, gen:CPF, gen:Numero and two closing tags make six. A line feed inside
        // a text stays within its list entry, so the last case gives six as well.
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[2], QStringLiteral("  <gen:CPF Tipo=\"") + QString::fromUtf8(c.attribute) + QStringLiteral("\">"));
        EXPECT_EQ(lines[3], QStringLiteral("    <gen:Numero>") + QString::fromUtf8(c.text) +
                                QStringLiteral("</gen:Numero>"));
    }
}

TEST(ElementTree, EmptyDocumentsAndDeepNesting)
{
    Document empty;
    EXPECT_EQ(empty.lines(), QStringList{QStringLiteral("<?xml version=\"1.0\"?>")});

    Document doc;
    Element e = doc.createRoot(u"R");
    EXPECT_EQ(doc.lines(), (QStringList{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<R/>")}));
    // Each pass moves e one level down, so it ends on the third nested N and the root has to be
    // fetched again through doc.root().
    for (int i = 0; i < 3; ++i)
        e = e.child(n(u"N"));
    e.setText(u"x");
    doc.root().child(n(u"Z")).setText(u"");
    EXPECT_EQ(doc.lines(), (QStringList{QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<R>"),
                                        QStringLiteral("  <N>"), QStringLiteral("    <N>"),
                                        QStringLiteral("      <N>x</N>"), QStringLiteral("    </N>"),
                                        QStringLiteral("  </N>"), QStringLiteral("  <Z/>"), QStringLiteral("</R>")}));
    EXPECT_THROW(doc.createRoot(u"Outra"), std::logic_error);
}

TEST(ElementTree, StreamsTheSameLinesAsTheList)
{
    Fixture f;
    TypedList<Element> items(f.root, n(u"Item"));
    for (int i = 0; i < 1000; ++i) {
        Element it = items.Add();
        it.setChildInt(n(u"Codigo"), i);
        it.child(n(u"gen:CNPJ")).setAttribute(n(u"Tipo"), u"01");
        // child finds the gen:CNPJ made just above; a second one would break both totals below.
        it.child(n(u"gen:CNPJ")).setChildText(n(u"Numero"), QString::number(i * 7));
    }
    QStringList streamed;
    f.doc.serialize([&streamed](QStringView line) { streamed.append(line.toString()); });
    EXPECT_EQ(streamed, f.doc.lines());
    // Each Item gives six lines: its own two tags, Codigo, the two gen:CNPJ tags and Numero. That
    // makes 6003 lines, and four elements per Item plus the root make 4001.
    EXPECT_EQ(streamed.size(), 2 + 1000 * 6 + 1);
    EXPECT_EQ(f.doc.elementCount(), 1 + 1000 * 4);
}

TEST(ElementTree, IntegerValuesInDecimal)
{
    Fixture f;
    // The handle is const, yet the setters work through it: they change the tree, not the handle.
    const Element e = f.root.child(n(u"Valores"));
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating that
    // literal would give a wider type.
    e.setChildInt(n(u"I"), -2147483647 - 1);
    e.setChildUInt(n(u"U"), 4294967295u);
    // This is 2^53 + 1, which a double cannot hold: a detour through one would give
    // 9007199254740992.
    e.setChildInt64(n(u"J"), 9007199254740993LL);
    e.setChildText(n(u"T"), u"12a");
    e.setAttributeInt(n(u"Tipo"), 7);
    EXPECT_EQ(e.childInt(n(u"I")), -2147483647 - 1);
    EXPECT_EQ(e.childUInt(n(u"U")), 4294967295u);
    EXPECT_EQ(e.childInt64(n(u"J")), 9007199254740993LL);
    EXPECT_EQ(e.childInt(n(u"T")), 0); // not a number
    EXPECT_EQ(e.attributeInt(n(u"Tipo")), 7);
    const QStringList lines = f.doc.lines();
    EXPECT_EQ(lines.mid(2, 5), (QStringList{QStringLiteral("  <Valores Tipo=\"7\">"),
                                           QStringLiteral("    <I>-2147483648</I>"),
                                           QStringLiteral("    <U>4294967295</U>"),
                                           QStringLiteral("    <J>9007199254740993</J>"),
                                           QStringLiteral("    <T>12a</T>")}));
}
