// The bounds checked on a document's text before parsing: what counts as an
// attribute, a nesting level and a text run, and what does not (quoted
// values, comments, CDATA, processing instructions); the same answers when
// the text comes a byte at a time or is written in UTF-16.
#include "core/xmlload/XmlBounds.h"
#include "core/xmlload/SafeXml.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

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
        {"<a><![CDATA[0123456789]]]></a>", 1, "texto"},
        // Ends of comments, CDATA and instructions that are not their ends.
        {"<a><!--> <b><c><d><e> --></a>", 0, ""},
        {"<a><?p ?? > <b><c><d><e> ?></a>", 0, ""},
        {"<a><![CDATA[ ]> ]]]]></a>", 0, ""},
        {"<a>\n<!---->\n<b>\n<c>\n<d/></c></b></a>", 0, ""},
        {"<a\nx='1'\ny='2'\nz='3'/>", 1, "atributos"},
        {"<a>\n</a>\n<b>\n<c>\n<d>\n<e>\n</e></d></c></b>", 6, "níveis"},
    };
    // The same text whole, a byte at a time (every markup split between
    // blocks), and in UTF-16 with its byte-order mark, both ways round.
    const auto inteiro = [&](const QByteArray& xml) { return checkBounds(xml, b); };
    const auto byteAByte = [&](const QByteArray& xml) -> std::optional<XmlProblem> {
        BoundsCheck check(b);
        for (const char c : xml)
            if (auto p = check.feed(&c, 1)) return p;
        return check.finish();
    };
    const auto utf16 = [&](QStringConverter::Encoding e) {
        return [&, e](const QByteArray& xml) {
            QStringEncoder codifica(e, QStringEncoder::Flag::WriteBom);
            const QByteArray bytes = codifica.encode(QString::fromUtf8(xml));
            return checkBounds(bytes, b);
        };
    };
    const std::pair<const char*, std::function<std::optional<XmlProblem>(const QByteArray&)>> formas[] = {
        {"inteiro", inteiro},
        {"byte a byte", byteAByte},
        {"UTF-16LE", utf16(QStringConverter::Utf16LE)},
        {"UTF-16BE", utf16(QStringConverter::Utf16BE)},
    };
    for (const auto& [forma, verifica] : formas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(forma) + ": " + c.xml);
            const std::optional<XmlProblem> p = verifica(QByteArray(c.xml));
            if (c.linha == 0) {
                EXPECT_FALSE(p.has_value()) << p->reason.toStdString();
                continue;
            }
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(p->line, c.linha);
            EXPECT_TRUE(p->reason.contains(QString::fromUtf8(c.motivo))) << p->reason.toStdString();
        }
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
