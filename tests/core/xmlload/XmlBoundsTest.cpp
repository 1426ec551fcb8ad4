// The bounds checked on raw bytes before parsing: what counts as an
// attribute, a nesting level and a text run, and what does not (quoted
// values, comments, CDATA, processing instructions).
#include "core/xmlload/XmlBounds.h"
#include "core/xmlload/SafeXml.h"

#include <gtest/gtest.h>

namespace voxa::xmlload {
namespace {

TEST(XmlBounds, TabelaDeCasos) {
    XmlBounds b;
    b.maxDepth = 3;
    b.maxAttributes = 2;
    b.maxTextBytes = 10;
    struct Caso {
        const char* xml;
        int linha; // 0: within bounds
        const char* motivo;
    };
    const Caso casos[] = {
        {"<a x='1' y=\"2\"><b/><b/></a>", 0, ""},
        {"<a x='1' y='2' z='3'/>", 1, "atributos"},
        // '=' and '>' inside quoted values, comments and PIs are no markup.
        {"<a x='a=b=c>' y=\"=\"><!-- <b c=1 d=2 e=3> --><?p a=1 b=2 c=3?></a>", 0, ""},
        {"<a>\n<b>\n<c>\n<d/></c></b></a>", 0, ""},
        {"<a>\n<b>\n<c>\n<d></d></c></b></a>", 4, "níveis"},
        {"<a><b/><b/><b/><b/><c><d/></c></a>", 0, ""},
        {"<a>0123456789</a>", 0, ""},
        {"<a>\n\n01234567890</a>", 1, "texto"},
        {"<a><![CDATA[0123456789]]></a>", 0, ""},
        {"<a>\n<![CDATA[0123456789ABC]]></a>", 2, "texto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml);
        const std::optional<XmlProblem> p = checkBounds(QByteArray(c.xml), b);
        if (c.linha == 0) {
            EXPECT_FALSE(p.has_value()) << p->reason.toStdString();
            continue;
        }
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->line, c.linha);
        EXPECT_TRUE(p->reason.contains(QString::fromUtf8(c.motivo))) << p->reason.toStdString();
    }
}

TEST(XmlBounds, OCarregadorRecusaComFalhaPropria) {
    LoadOptions o;
    o.bounds.maxAttributes = 1;
    const ParseResult r = XmlDocument::parse("<a x='1' y='2'/>", QStringLiteral("a.xml"), o);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->failure(), LoadFailure::Bounds);
    EXPECT_EQ(r.error->problem().line, 1);
    EXPECT_TRUE(r.error->message().contains(QLatin1String("a.xml")));
}

} // namespace
} // namespace voxa::xmlload
