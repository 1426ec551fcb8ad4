// The element tree and the file writer give well-formed XML by construction:
// random trees with random texts and attributes (a fixed seed, so a failure
// repeats) are saved without any second reading, then read back with
// libxml2's parser, which must accept every file and give back the same
// tree. The same document streamed in parts writes the same bytes, and a
// value with a character XML forbids never reaches a file.
#include "GoldenFiles.h"
#include "TiposDeGravacao.h"
#include "core/writer/Latin1.h"
#include "core/writer/SalvaArquivoXml.h"
#include "core/xml/Document.h"

#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <span>

using namespace Qt::Literals::StringLiterals;
using voxa::test::conteudo;
using voxa::xml::Document;
using voxa::xml::Element;
using voxa::xml::Name;

namespace {

// Characters that stress the escaping, blanks that a parser could fold, and
// letters of ISO-8859-1 beyond ASCII.
const QString kAlfabeto = u"ab Z09&<>\"'\t\n\r;#]]=/?.,-çãÉü°ªº"_s;
const char16_t* const kNomes[] = {u"Registro", u"gen:Numero", u"Valor", u"gen:CNPJ", u"Item-1",
                                  u"x.y",      u"_z",         u"Conta", u"gen:Tipo"};
const char16_t* const kAtributos[] = {u"Tipo", u"gen:Codigo", u"n"};

class Gerador {
public:
    // Element names from `nomes`; now and then a text is one of `palavras`.
    explicit Gerador(unsigned seed, std::span<const char16_t* const> nomes = kNomes,
                     std::span<const QString> palavras = {})
        : m_rng(seed)
        , m_nomes(nomes)
        , m_palavras(palavras) {}

    int ate(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    QString texto() {
        if (!m_palavras.empty() && ate(3) == 0) return m_palavras[std::size_t(ate(int(m_palavras.size())))];
        QString t;
        const int n = ate(4) == 0 ? 0 : ate(24);
        for (int i = 0; i < n; ++i)
            t += kAlfabeto.at(ate(int(kAlfabeto.size())));
        return t;
    }

    // Children under `e`, `niveis` levels at most: an element holds either a
    // text or children, as every layout's elements do.
    void preenche(const Element& e, int niveis, int& restam) {
        if (ate(3) == 0) e.setAttribute(Name::intern(kAtributos[ate(3)]), texto());
        if (niveis == 0 || ate(4) == 0) {
            e.setText(texto());
            return;
        }
        const int filhos = 1 + ate(5);
        for (int i = 0; i < filhos && restam > 0; ++i, --restam)
            preenche(e.appendChild(Name::intern(m_nomes[std::size_t(ate(int(m_nomes.size())))])), niveis - 1,
                     restam);
    }

private:
    std::mt19937 m_rng;
    std::span<const char16_t* const> m_nomes;
    std::span<const QString> m_palavras;
};

std::unique_ptr<Document> documento(Gerador& g, int elementos) {
    auto doc = std::make_unique<Document>();
    const Element raiz = doc->createRoot(u"Documento");
    doc->declareNamespace(u"", u"http://www.tce.sp.gov.br/audesp/xml/teste");
    doc->declareNamespace(u"gen", u"http://www.tce.sp.gov.br/audesp/xml/generico");
    g.preenche(raiz.appendChild(Name::intern(u"Lista")), 4, elementos);
    return doc;
}

QString deUtf8(const xmlChar* s) {
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

QString nomeLido(const xmlNode* n) {
    const QString local = deUtf8(n->name);
    return n->ns && n->ns->prefix ? deUtf8(n->ns->prefix) + u':' + local : local;
}

// Compares the element `e` of the tree with the parsed node `n` of its file
// of writer kind `tipo`: each value as valorNoArquivo says the file holds it
// (as written, but for the rules of the writer's lines and the look-alikes);
// the first difference goes to `onde`.
bool igual(const Element& e, const xmlNode* n, QString& onde, const voxa::TipoGravacao& tipo = {}) {
    const QString caminho = onde + u'/' + e.tagName();
    if (nomeLido(n) != e.tagName()) {
        onde = caminho + u": lido "_s + nomeLido(n);
        return false;
    }
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        const QString nome =
            a->ns && a->ns->prefix ? deUtf8(a->ns->prefix) + u':' + deUtf8(a->name) : deUtf8(a->name);
        xmlChar* valor = xmlNodeListGetString(n->doc, a->children, 1);
        const QString lido = deUtf8(valor);
        xmlFree(valor);
        const QString esperado = voxa::valorNoArquivo(e.attribute(Name::intern(nome)), true, tipo);
        if (lido != esperado) {
            onde = caminho + u"/@"_s + nome + u": lido \""_s + lido + u"\", esperado \""_s + esperado + u'"';
            return false;
        }
    }
    const xmlNode* filho = n->children;
    auto proximoElemento = [](const xmlNode* c) {
        while (c && c->type != XML_ELEMENT_NODE)
            c = c->next;
        return c;
    };
    if (e.firstChild().isNull()) {
        QString texto;
        for (const xmlNode* c = filho; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                onde = caminho + u": um elemento onde havia texto"_s;
                return false;
            }
            texto += deUtf8(c->content);
        }
        const QString esperado = voxa::valorNoArquivo(e.text(), false, tipo);
        if (texto != esperado) {
            onde = caminho + u": texto lido \""_s + texto + u"\", esperado \""_s + esperado + u'"';
            return false;
        }
        return true;
    }
    filho = proximoElemento(filho);
    for (Element c = e.firstChild(); !c.isNull(); c = c.nextSibling(), filho = proximoElemento(filho->next)) {
        if (!filho) {
            onde = caminho + u": faltam elementos"_s;
            return false;
        }
        QString sub = caminho;
        if (!igual(c, filho, sub, tipo)) {
            onde = sub;
            return false;
        }
    }
    if (filho) onde = caminho + u": elementos a mais"_s;
    return !filho;
}

// Saves `doc` at `path` with the writer of kind `tipo` and reads the file
// back with libxml2, which must accept it and give back the tree.
void gravaELeDeVolta(const Document& doc, const QString& path, const voxa::TipoGravacao& tipo) {
    voxa::XmlFileWriter writer(path, tipo);
    writer.addDocument(doc);
    writer.finish();
    const QByteArray lidos = conteudo(path);
    xmlDocPtr parsed = xmlReadMemory(lidos.constData(), int(lidos.size()), "fuzz.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    ASSERT_NE(parsed, nullptr) << "libxml2 refused:\n" << lidos.left(2000).toStdString();
    QString onde;
    EXPECT_TRUE(igual(doc.root(), xmlDocGetRootElement(parsed), onde, tipo)) << onde.toStdString();
    xmlFreeDoc(parsed);
}

} // namespace

TEST(XmlWriterFuzz, RandomTreesAreWellFormedAndReadBackTheSame) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Gerador g(20261212u);
    for (int rodada = 0; rodada < 300; ++rodada) {
        SCOPED_TRACE(rodada);
        const auto doc = documento(g, 1 + g.ate(120));
        gravaELeDeVolta(*doc, dir.filePath(u"ARQUIVO.XML"_s), QString());
    }
}

// What a reader finds in a saved file of any writer kind is what
// valorNoArquivo says, for texts and attributes that the writer's rules on
// lines reach: the empty namespace declaration and the court's namespaces
// between quotes, commas before digits in tags, the names the closing
// months suffix, the look-alikes (a quote's in an attribute among them) and
// letters composed from their marks.
TEST(XmlWriterFuzz, ValuesAreReadBackAsValorNoArquivoSays) {
    static const QString kPalavras[] = {u" xmlns=\"\""_s,
                                        u"a xmlns=\"\" b xmlns=\"\""_s,
                                        u"\"http://www.tce.sp.gov.br/audesp/xml/conciliacoes \""_s,
                                        u"http://www.tce.sp.gov.br/audesp/xml/balancos "_s,
                                        u"1,5 e ,9,"_s,
                                        u"DetalheMovimentoMensal"_s,
                                        u"BalanceteContabilGeral,1"_s,
                                        u"\u20ac 1,5"_s,
                                        u"\u201caspas\u201d"_s,
                                        u"e\u0301 \u2026 \u0151\u2014x"_s,
                                        u"&amp; \r\n\t"_s};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Gerador g(31337u, kNomes, kPalavras);
    for (int rodada = 0; rodada < 120; ++rodada) {
        SCOPED_TRACE(rodada);
        const auto doc = documento(g, 1 + g.ate(80));
        for (const QString& kind : {QString(), u"_13"_s, u"_14"_s, u"LIC_REG_NAO"_s}) {
            SCOPED_TRACE(kind.toStdString());
            gravaELeDeVolta(*doc, dir.filePath(u"ARQUIVO.XML"_s), voxa::teste::tipoDeTeste(kind));
        }
    }
}

// A part streamed into the list writes the bytes the whole document writes.
TEST(XmlWriterFuzz, StreamedPartsWriteTheSameBytesAsTheWholeDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Gerador g(7u);
    for (int rodada = 0; rodada < 50; ++rodada) {
        SCOPED_TRACE(rodada);
        auto inteiro = std::make_unique<Document>();
        Document cabeca, parte;
        for (Document* d : {inteiro.get(), &cabeca}) {
            d->createRoot(u"Documento");
            d->declareNamespace(u"gen", u"http://www.tce.sp.gov.br/audesp/xml/generico");
        }
        const unsigned seed = unsigned(g.ate(1 << 30));
        const int partes = 1 + g.ate(4);
        // The same items, from the same seed, into the whole document and
        // into the parts.
        Gerador a(seed), b(seed);
        const Element lista = inteiro->root().appendChild(Name::intern(u"gen:Lista"));
        for (int p = 0; p < partes; ++p) {
            int n = 30;
            a.preenche(lista.appendChild(Name::intern(u"Item")), 3, n);
        }
        const QString todo = dir.filePath(u"INTEIRO.XML"_s), emPartes = dir.filePath(u"PARTES.XML"_s);
        {
            voxa::XmlFileWriter w(todo, voxa::teste::tipoDeTeste(u"_14"_s));
            w.addDocument(*inteiro);
            w.finish();
        }
        {
            voxa::XmlFileWriter w(emPartes, voxa::teste::tipoDeTeste(u"_14"_s));
            const Element alvo = cabeca.root().appendChild(Name::intern(u"gen:Lista"));
            w.addDocument(cabeca, alvo, [&](voxa::PartesXml& saida) {
                for (int p = 0; p < partes; ++p) {
                    int n = 30;
                    b.preenche(parte.createRoot(u"gen:Lista").appendChild(Name::intern(u"Item")), 3, n);
                    saida.adiciona(parte);
                    parte.clear();
                }
            });
            w.finish();
        }
        EXPECT_EQ(conteudo(todo), conteudo(emPartes));
    }
}

// A forbidden character fails the save wherever it stands, streamed or not,
// and leaves no file; a name that is not an XML name never enters a tree.
TEST(XmlWriterFuzz, ForbiddenCharactersAndNamesNeverReachAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Gerador g(99u);
    const QString path = dir.filePath(u"PROIBIDO.XML"_s);
    for (int rodada = 0; rodada < 40; ++rodada) {
        SCOPED_TRACE(rodada);
        const auto doc = documento(g, 1 + g.ate(60));
        Document parte;
        parte.createRoot(u"Lista").appendChild(Name::intern(u"Item")).setText(u"ok");
        const char16_t proibido[] = {char16_t(1 + g.ate(8)), 0};
        const bool naParte = rodada % 2 == 1;
        if (naParte)
            parte.root().firstChild().setAttribute(Name::intern(u"n"), u"a"_s + QString::fromUtf16(proibido));
        else
            doc->root().appendChild(Name::intern(u"Fim")).setText(u"x"_s + QString::fromUtf16(proibido));
        voxa::XmlFileWriter w(path, QString());
        EXPECT_THROW(
            {
                w.addDocument(*doc, doc->root().firstChild(), [&](voxa::PartesXml& p) { p.adiciona(parte); });
                w.finish();
            },
            voxa::XmlSaveError);
        EXPECT_FALSE(QFile::exists(path));
    }
    for (const char16_t* nome : {u"", u"1a", u"a b", u"a<b", u"a:b:c", u":a", u"a:", u"a&b", u"-a"})
        EXPECT_THROW(Name::intern(nome), std::invalid_argument) << QString::fromUtf16(nome).toStdString();
}

// Every line of a document reaches the file as the general fix-ups of its
// writer kind make it (the renamed tags, the suffixes, the look-alikes of
// characters beyond ISO-8859-1), whichever path the writer takes for it.
TEST(XmlWriterFuzz, DocumentsGetTheGeneralFixUpsOfEveryKind) {
    static const char16_t* const kNomesDasRegras[] = {u"CNPJ",
                                                      u"ClassificacaoEconomica",
                                                      u"ns3:ClassificacaoEconomica",
                                                      u"ContasCorrentes",
                                                      u"BalanceteContabilGeral",
                                                      u"gen:Numero",
                                                      u"NomeIntegrante",
                                                      u"Valor",
                                                      u"EmissaoEmpenho"};
    static const QString kPalavras[] = {u"DetalheMovimentoMensal"_s, u"1,5 \u20ac"_s, u"\u201caspas\u201d"_s,
                                        u"ContasCorrentes"_s,        u"CNPJ"_s,       u"\u0151\u2014x"_s};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Gerador g(4242u, kNomesDasRegras, kPalavras);
    for (int rodada = 0; rodada < 120; ++rodada) {
        SCOPED_TRACE(rodada);
        auto doc = std::make_unique<Document>();
        doc->createRoot(u"ns3:Documento");
        doc->declareNamespace(u"ns3", u"http://www.tce.sp.gov.br/audesp/xml/teste");
        doc->declareNamespace(u"gen", u"http://www.tce.sp.gov.br/audesp/xml/generico");
        doc->setEmptyElementsAsPairs(rodada % 2 == 0);
        int elementos = 1 + g.ate(80);
        g.preenche(doc->root().appendChild(Name::intern(u"Lista")), 4, elementos);
        const QStringList linhas = doc->lines();
        for (const QString& kind : {QString(), u"_13"_s, u"_14"_s, u"LIC_REG_NAO"_s, u"LIC_REG_SIM"_s}) {
            SCOPED_TRACE(kind.toStdString());
            QByteArray esperado;
            for (qsizetype i = 0; i < linhas.size(); ++i) {
                if (i == 1)
                    for (const QString& b : voxa::bannerXml())
                        esperado += b.toLatin1() + "\r\n";
                esperado += voxa::latin1XmlLine(
                                voxa::corrigeLinhaXml(linhas[i], voxa::teste::tipoDeTeste(kind)), nullptr) +
                            "\r\n";
            }
            const QString path = dir.filePath(u"ARQUIVO.XML"_s);
            voxa::XmlFileWriter writer(path, voxa::teste::tipoDeTeste(kind));
            writer.addDocument(*doc);
            writer.finish();
            EXPECT_EQ(conteudo(path), esperado);
        }
    }
}
