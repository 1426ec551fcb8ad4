// The binding prefix tool: the line cases, the whole-tag rule and the file
// update with its refused paths.
#include "prefixes/AtualizaPrefixos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace voxa::tools {
namespace {

// The tests go from the pure functions outward. `atualizaPrefixos` is fed line lists from a table
// of `Caso` records, then the two tag helpers are checked alone, and last `atualizaArquivo` runs
// on real files in a temporary folder. The new file's lines receive prefixes found in the previous
// file's lines, so each case is a pair of inputs and the expected new lines.
struct Caso {
    const char* nome;
    QStringList novo;
    QStringList anterior;
    QStringList esperado;
};

// A prefix moves across when a previous line has the same fragment, such as `RegisterChildNode(`
// or `ChildNodes[`, and the same tag after its prefix. `'Descritor'` therefore becomes
// `'gen:Descritor'`, but not when the previous file has that tag just under the other fragment.
TEST(AtualizaPrefixos, LineCases) {
    const QString novo = QStringLiteral("  RegisterChildNode('Descritor', TXMLDescritor_t_gen);");
    const Caso casos[] = {
        {"the previous prefix is copied",
         {novo},
         {QStringLiteral("  RegisterChildNode('gen:Descritor', TXMLDescritor_t_gen);")},
         {QStringLiteral("  RegisterChildNode('gen:Descritor', TXMLDescritor_t_gen);")}},
        {"an already prefixed tag stays",
         {QStringLiteral("RegisterChildNode('ns3:Descritor', X);")},
         {QStringLiteral("RegisterChildNode('gen:Descritor', X);")},
         {QStringLiteral("RegisterChildNode('ns3:Descritor', X);")}},
        {"a tag the previous file lacks with that fragment stays",
         {novo},
         {QStringLiteral("ChildNodes['gen:Descritor']")},
         {novo}},
        {"the first matching previous line decides",
         {novo},
         {QStringLiteral("RegisterChildNode('Descritor', X);"),
          QStringLiteral("RegisterChildNode('gen:Descritor', X);")},
         {novo}},
        {"lines without a fragment are unchanged",
         {QStringLiteral("Result := 'Descritor';")},
         {QStringLiteral("Result := 'gen:Descritor';")},
         {QStringLiteral("Result := 'Descritor';")}},
        // The whole tag: "OutroNumero" gives nothing to "Numero"; the later
        // line of the same tag does.
        {"whole tag",
         {QStringLiteral("Result := ChildNodes['Numero'].Text;")},
         {QStringLiteral("Result := ChildNodes['aux:OutroNumero'].Text;"),
          QStringLiteral("Result := ChildNodes['gen:Numero'].Text;")},
         {QStringLiteral("Result := ChildNodes['gen:Numero'].Text;")}},
        {"fragments compare without case",
         {QStringLiteral("childnodes['Numero']")},
         {QStringLiteral("ChildNodes['gen:Numero']")},
         {QStringLiteral("childnodes['gen:Numero']")}},
    };
    // Whole lists are compared, so an added or dropped line fails too, and `EXPECT_EQ` lets the
    // remaining cases run after a failure.
    for (const Caso& c : casos)
        EXPECT_EQ(atualizaPrefixos(c.novo, c.anterior), c.esperado) << c.nome;
}

// The tag is the trimmed text between the quotes: `' gen:A '` gives `gen:A`. Without quotes, or
// without a closing one, there is no result. The prefix keeps its colon, so it can be put straight
// in front of a tag.
TEST(AtualizaPrefixos, QuotedTagAndPrefix) {
    EXPECT_EQ(tagEntreAspas(QStringLiteral("X(' gen:A ', Y)")), QStringLiteral("gen:A"));
    EXPECT_FALSE(tagEntreAspas(QStringLiteral("X(A)")));
    EXPECT_FALSE(tagEntreAspas(QStringLiteral("X('A")));
    EXPECT_FALSE(tagEntreAspas(QStringLiteral("X('   ")));
    EXPECT_EQ(prefixoDaTag(QStringLiteral("gen:Descritor")), QStringLiteral("gen:"));
    EXPECT_EQ(prefixoDaTag(QStringLiteral("Descritor")), QString());
}

// A failed `ASSERT_TRUE` returns from this helper but not from the calling test. Closing happens
// in the `QFile` destructor, so the data is on disk when the helper returns.
void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

TEST(AtualizaPrefixos, FileUpdate) {
    QTemporaryDir d;
    const QString novo = d.filePath(QStringLiteral("Novo.pas"));
    const QString anterior = d.filePath(QStringLiteral("Anterior.pas"));
    grava(novo, "unit X;\r\n  RegisterChildNode('Descritor', T);\r\nend.\r\n");
    grava(anterior, "  RegisterChildNode('gen:Descritor', T);\r\n");
    // Starting at -1 shows whether the callback ran at all. The file has three lines, and the
    // second argument ends at 2.
    int ultimo = -1;
    const ResultadoPrefixos r = atualizaArquivo(novo, anterior, [&](int, int u) { ultimo = u; });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo atualizado!"));
    EXPECT_EQ(ultimo, 2);
    QFile f(novo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither side is opened in text mode, so this compares raw bytes and proves that the CRLF
    // line ends survive the update.
    EXPECT_EQ(f.readAll(), QByteArray("unit X;\r\n  RegisterChildNode('gen:Descritor', T);\r\nend.\r\n"));
    // The previous file is never written.
    QFile a(anterior);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("  RegisterChildNode('gen:Descritor', T);\r\n"));

    // Refused paths: the wrong extension, then a missing file, each naming its field.
    const ResultadoPrefixos txt = atualizaArquivo(d.filePath(QStringLiteral("Novo.txt")), anterior);
    EXPECT_FALSE(txt.ok);
    EXPECT_EQ(txt.campoRecusado, 0);
    EXPECT_EQ(txt.mensagem, QStringLiteral("Arquivo \".pas\" não informado!"));
    const ResultadoPrefixos falta = atualizaArquivo(novo, d.filePath(QStringLiteral("Falta.pas")));
    EXPECT_EQ(falta.campoRecusado, 1);
    EXPECT_EQ(falta.mensagem, QStringLiteral("Arquivo não encontrado!"));
}

} // namespace
} // namespace voxa::tools
