// The procurement binding model through the price-registration bindings:
// element names in the document and in the saved file, value texts, reading
// back, the order of first reach, and the lists (placement, Insert, value
// lists, the positive-integer list, the list that is an element).
#include "Licitacao0Fixtures.h"
#include "Valores.h"

#include "core/writer/SalvaArquivoXml.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::test;
namespace proc = voxa::layouts::procurement;

namespace {

// The document's element lines, without the declaration and the root line,
// trimmed of their indentation.
QStringList body(const lic0::DocumentoLicitacao& doc) {
    // The loop starts at index 2 and stops one line early, which drops the declaration, the root's
    // start tag and its end tag. A document of two lines gives an empty list.
    QStringList out;
    const QStringList lines = doc.lines();
    for (qsizetype i = 2; i + 1 < lines.size(); ++i)
        out.append(lines[i].trimmed());
    return out;
}

// The lines of `doc` that stand directly under the first line equal to
// `parent` (its children's start lines or one-line elements).
QStringList childrenOf(const lic0::DocumentoLicitacao& doc, const QString& parent) {
    const QStringList lines = doc.lines();
    // The pattern allows nothing but leading blanks around the parent's tag, and escape() makes
    // the tag literal. The first match wins, so a caller with several equal tags gets the children
    // of the first one.
    const qsizetype at =
        lines.indexOf(QRegularExpression(u"^ *"_s + QRegularExpression::escape(parent) + u"$"_s));
    // An absent parent gives an empty list, which then shows as a plain difference in the caller's
    // comparison.
    if (at < 0) return {};
    // Children are indented two blanks more than their parent. The record stands at column 2 under
    // the root, so its children are looked for at column 4.
    const qsizetype depth = lines[at].indexOf(u'<') + 2;
    QStringList out;
    // The walk ends at the first line left of the children's column, which is the parent's own end
    // tag. Inside the walk, deeper lines are descendants further down and a slash after "<" marks
    // the end tag of a child that spans several lines; both are skipped.
    for (qsizetype i = at + 1; i < lines.size() && lines[i].indexOf(u'<') >= depth; ++i)
        if (lines[i].indexOf(u'<') == depth && lines[i].at(depth + 1) != u'/') out.append(lines[i].trimmed());
    return out;
}

// Line lists compared as text, so a failure shows readable lines.
std::string text(const QStringList& lines) {
    // One string per list also makes the order of the lines count in the comparison.
    return lines.join(u'\n').toStdString();
}

// Adds a fresh record on each call, so a test that needs the same record again must keep the
// returned handle.
lic0::IXMLRegistroPrecosSim_t newRecord(const lic0::DocumentoLicitacao& doc) {
    return doc->Get_RegistroPrecosSim().Add();
}

} // namespace

// Naming rules: a prefixed tag names the element; a bare tag takes its
// parent's prefix; a list item is named by its item tag, whatever its
// parent. Then the name the writer's re-prefixing of "LIC_REG_SIM" saves.
TEST(ProcurementBinding, ElementNamesInTheDocumentAndTheSavedFile) {
    // `written` is the line in the document held in memory and `saved` the same line after the
    // writer's correction. They differ where a name was bare or took the ns3 of its parent; tags
    // with a prefix of their own pass unchanged.
    const struct {
        const char* rule;
        std::function<void(const lic0::IXMLRegistroPrecosSim_t&)> fill;
        QString written;
        QString saved;
    } cases[] = {
        {"prefixed tag under its own prefix", [](const auto& r) { r.Set_NumeroProcessoAdm(u"125"_s); },
         u"<ns3:NumeroProcessoAdm>125</ns3:NumeroProcessoAdm>"_s,
         u"<ns3:NumeroProcessoAdm>125</ns3:NumeroProcessoAdm>"_s},
        {"prefixed tag under another prefix",
         [](const auto& r) { r.Get_ComprasServicos().Get_Lote().Add().Set_NumeroLote(1); },
         u"<ns1:NumeroLote>1</ns1:NumeroLote>"_s, u"<ns1:NumeroLote>1</ns1:NumeroLote>"_s},
        {"bare tag under ns3:Lote",
         [](const auto& r) { r.Get_ComprasServicos().Get_Lote().Add().Get_ClassificacaoEconomica(); },
         u"<ns3:ClassificacaoEconomica></ns3:ClassificacaoEconomica>"_s,
         u"<ns1:ClassificacaoEconomica></ns1:ClassificacaoEconomica>"_s},
        {"bare tag under a bare item",
         [](const auto& r) {
             // The item LoteCompostoItensSim has no prefix itself, so its bare child has none to
             // take over and is written bare. The same tag directly under ns3:Lote, in the case
             // before, gets ns3. Both are saved with ns1.
             r.Get_ComprasServicos()
                 .Get_Lote()
                 .Add()
                 .Get_LoteCompostoItensSim()
                 .Add()
                 .Get_ClassificacaoEconomica();
         },
         u"<ClassificacaoEconomica></ClassificacaoEconomica>"_s,
         u"<ns1:ClassificacaoEconomica></ns1:ClassificacaoEconomica>"_s},
        {"bare complex tag under a bidder",
         [](const auto& r) { r.Get_LicitanteCNPJ().Add().Get_LicitanteSocio(); },
         u"<ns3:LicitanteSocio></ns3:LicitanteSocio>"_s, u"<ns1:LicitanteSocio></ns1:LicitanteSocio>"_s},
        {"bare value-list item under a prefixed parent",
         [](const auto& r) {
             // Shows the two rules next to each other: LicitanteSocio takes ns3 from the bidder,
             // but CPF, as an item of a value list, stays bare under it.
             r.Get_LicitanteCNPJ().Add().Get_LicitanteSocio().Get_CPF().Add(u"11144477735"_s);
         },
         u"<CPF>11144477735</CPF>"_s, u"<ns1:CPF>11144477735</ns1:CPF>"_s},
        {"prefixed list item",
         [](const auto& r) {
             // Setting a value inside the item makes the element span several lines, so the
             // expected line is the start tag alone. The same holds for the other cases whose
             // expected line has no end tag.
             r.Get_LicitanteCPF().Add().Get_LicitanteLoteItens().Add().Set_LicitanteNumLote(2);
         },
         u"<ns1:LicitanteLoteItens>"_s, u"<ns1:LicitanteLoteItens>"_s},
        {"bare list item under a prefixed parent",
         [](const auto& r) { r.Get_ExistenciaRecursosSim().Get_ConvenioFederal().Add(); },
         u"<ConvenioFederal></ConvenioFederal>"_s, u"<ns1:ConvenioFederal></ns1:ConvenioFederal>"_s},
        {"bare tag under a bare item, complex",
         [](const auto& r) {
             // ConvenioEstadualNum hangs below a bare list item and stays bare, even though it
             // holds a child element of its own.
             r.Get_ExistenciaRecursosSim()
                 .Get_TransferenciasConveniosEstaduais()
                 .Add()
                 .Get_ConvenioEstadualNum()
                 .Set_Ano(2016);
         },
         u"<ConvenioEstadualNum>"_s, u"<ns1:ConvenioEstadualNum>"_s},
        {"bare tag under ns3:Lote of works",
         [](const auto& r) {
             // The same call chain serves this case and the next one. Here the container is
             // checked, which takes ns3 from its Lote; next comes the number inside it, a bare
             // list item.
             r.Get_ObrasServicosEngenharia().Get_Lote().Add().Get_TipoObraServicoEng().Get_Outros().Add(4);
         },
         u"<ns3:TipoObraServicoEng>"_s, u"<ns1:TipoObraServicoEng>"_s},
        {"value-list item of a type of work",
         [](const auto& r) {
             r.Get_ObrasServicosEngenharia().Get_Lote().Add().Get_TipoObraServicoEng().Get_Outros().Add(4);
         },
         u"<Outros>4</Outros>"_s, u"<ns1:Outros>4</ns1:Outros>"_s},
        {"quote item under a lote",
         [](const auto& r) { r.Get_ComprasServicos().Get_Lote().Add().Get_OrcamentoLoteSim().Add(); },
         u"<OrcamentoLoteSim></OrcamentoLoteSim>"_s, u"<ns1:OrcamentoLoteSim></ns1:OrcamentoLoteSim>"_s},
        {"tags the tables give prefixed are written prefixed",
         [](const auto& r) {
             // This tag brings its own ns1, so the ns3 of the Lote around it has no influence.
             r.Get_ObrasServicosEngenharia().Get_Lote().Add().Set_LocalObraServico(u"Centro"_s);
         },
         u"<ns1:LocalObraServico>Centro</ns1:LocalObraServico>"_s,
         u"<ns1:LocalObraServico>Centro</ns1:LocalObraServico>"_s},
        {"... in the resource declaration too",
         [](const auto& r) {
             r.Get_ExistenciaRecursosSim().Set_RecursosPropriosAdministracaoIndireta(u"N"_s);
         },
         u"<ns1:RecursosPropriosAdministracaoIndireta>N</ns1:RecursosPropriosAdministracaoIndireta>"_s,
         u"<ns1:RecursosPropriosAdministracaoIndireta>N</ns1:RecursosPropriosAdministracaoIndireta>"_s},
        {"tags are written letter for letter",
         [](const auto& r) { r.Get_ComprasServicosTI().Set_CompatibilidadeCompuitadoresSistemas(u"S"_s); },
         u"<ns3:CompatibilidadeCompuitadoresSistemas>S</ns3:CompatibilidadeCompuitadoresSistemas>"_s,
         u"<ns3:CompatibilidadeCompuitadoresSistemas>S</ns3:CompatibilidadeCompuitadoresSistemas>"_s},
        {"hyphens stay in the tag", [](const auto& r) { r.Get_LRFArtigo16(); },
         u"<ns3:LRF-Artigo16></ns3:LRF-Artigo16>"_s, u"<ns3:LRF-Artigo16></ns3:LRF-Artigo16>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new document for each case keeps the lines of one case from satisfying the check of
        // another.
        const auto doc = novoDocumentoLicitacao0();
        c.fill(newRecord(doc));
        const QStringList lines = body(doc);
        // Whole trimmed lines are compared, so a wrong prefix can't pass as a partial match.
        ASSERT_TRUE(lines.contains(c.written)) << lines.join(u'\n').toStdString();
        // Applies the writer's line correction to the expected text directly, without a file. The
        // writer kind is passed along because the re-prefixing tested here is the one for
        // "LIC_REG_SIM".
        EXPECT_EQ(corrigeLinhaXml(c.written, u"LIC_REG_SIM"_s), c.saved);
    }
}

// Each case sets one value and looks for the complete line it must produce. Zero, negative and
// empty values are written like others: an empty text still yields a start and end tag. The 64-bit
// case 4294967296 is 2^32, the first value that a 32-bit path would cut to 0. Markup characters in
// text are escaped on output.
TEST(ProcurementBinding, ValueTexts) {
    const struct {
        const char* what;
        std::function<void(const lic0::IXMLRegistroPrecosSim_t&)> set;
        QString line;
    } cases[] = {
        {"integer -1", [](const auto& r) { r.Set_AnoProcessoAdm(-1); },
         u"<ns3:AnoProcessoAdm>-1</ns3:AnoProcessoAdm>"_s},
        {"integer 0", [](const auto& r) { r.Set_AnoProcessoAdm(0); },
         u"<ns3:AnoProcessoAdm>0</ns3:AnoProcessoAdm>"_s},
        {"integer 2017", [](const auto& r) { r.Set_AnoProcessoAdm(2017); },
         u"<ns3:AnoProcessoAdm>2017</ns3:AnoProcessoAdm>"_s},
        {"64-bit beyond 32 bits", [](const auto& r) { r.Set_CodigoLicitacao(4294967296LL); },
         u"<ns3:CodigoLicitacao>4294967296</ns3:CodigoLicitacao>"_s},
        {"64-bit maximum", [](const auto& r) { r.Set_CodigoLicitacao(std::numeric_limits<qint64>::max()); },
         u"<ns3:CodigoLicitacao>9223372036854775807</ns3:CodigoLicitacao>"_s},
        {"empty text", [](const auto& r) { r.Set_NomeDetentor(QString()); },
         u"<ns3:NomeDetentor></ns3:NomeDetentor>"_s},
        {"text as given", [](const auto& r) { r.Set_NumeroLicitacao(u"12/2017, lote 1,5 & 2 <b>"_s); },
         u"<ns3:NumeroLicitacao>12/2017, lote 1,5 &amp; 2 &lt;b&gt;</ns3:NumeroLicitacao>"_s},
        {"date", [](const auto& r) { r.Set_DtAtaRegPreco(QDate(2017, 1, 5)); },
         u"<ns3:DtAtaRegPreco>2017-01-05</ns3:DtAtaRegPreco>"_s},
        {"the missing-date date", [](const auto& r) { r.Set_DtAtaRegPreco(QDate(1, 1, 1)); },
         u"<ns3:DtAtaRegPreco>0001-01-01</ns3:DtAtaRegPreco>"_s},
        {"money rounded half away from zero",
         [](const auto& r) {
             // The third decimal is exactly a half, so the amount moves away from zero, from
             // 1234.565 to 1234.57.
             r.Get_ExistenciaRecursosSim().Set_ExistenciaRecursosValor(*Money::parse("1234.565"));
         },
         u"<ns1:ExistenciaRecursosValor>1234.57</ns1:ExistenciaRecursosValor>"_s},
        {"money, whole and negative",
         [](const auto& r) {
             // The half goes away from zero on the negative side as well: -0.005 becomes -0.01,
             // not 0.00.
             r.Get_ExistenciaRecursosSim().Set_ExistenciaRecursosValor(*Money::parse("-0.005"));
         },
         u"<ns1:ExistenciaRecursosValor>-0.01</ns1:ExistenciaRecursosValor>"_s},
        {"money zero",
         [](const auto& r) { r.Get_ExistenciaRecursosSim().Set_ExistenciaRecursosValor(Money()); },
         u"<ns1:ExistenciaRecursosValor>0.00</ns1:ExistenciaRecursosValor>"_s},
        // Quantities, unit prices, percentages and index values take the
        // amounts' form: four decimals, then two, never the shortest text.
        {"quantity with four decimals",
         [](const auto& r) { r.Get_ComprasServicos().Get_Lote().Add().Set_Quantidade(money("0.0035")); },
         u"<ns1:Quantidade>0.00</ns1:Quantidade>"_s},
        {"unit price with three decimals",
         [](const auto& r) {
             // 1.125 is again an exact half and gives 1.13. Rounding halves to the even digit
             // would give 1.12, so the case tells the two rules apart.
             r.Get_ComprasServicos().Get_Lote().Add().Get_OrcamentoLoteSim().Add().Set_ValorUnitario(
                 money("1.125"));
         },
         u"<ns1:ValorUnitario>1.13</ns1:ValorUnitario>"_s},
        {"whole quantity",
         [](const auto& r) { r.Get_ComprasServicos().Get_Lote().Add().Set_Quantidade(money("300")); },
         u"<ns1:Quantidade>300.00</ns1:Quantidade>"_s},
        {"quote quantity with one decimal",
         [](const auto& r) {
             // One decimal is padded to two, so 18.9 is written 18.90.
             r.Get_ComprasServicos().Get_Lote().Add().Get_OrcamentoLoteSim().Add().Set_Quantidade(
                 money("18.9"));
         },
         u"<ns1:Quantidade>18.90</ns1:Quantidade>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = novoDocumentoLicitacao0();
        c.set(newRecord(doc));
        // The search covers the whole body because the values sit at different depths; some cases
        // create a Lote or a quote around the value first.
        EXPECT_TRUE(body(doc).contains(c.line)) << body(doc).join(u'\n').toStdString();
    }
}

// Goes through reading in three steps: what a getter does when the element is absent, which values
// survive a round trip, and which texts make a read fail.
TEST(ProcurementBinding, ReadingBack) {
    const auto doc = novoDocumentoLicitacao0();
    const auto r = newRecord(doc);
    // An absent element is created, empty, by its getter.
    EXPECT_EQ(r.Get_NomeDetentor(), QString());
    // The integer getter reads the empty element it has just created as 0. Both reads leave an
    // element behind, in the order of the calls, as the comparison below shows.
    EXPECT_EQ(r.Get_Validade(), 0);
    EXPECT_EQ(
        text(childrenOf(doc, u"<ns3:RegistroPrecosSim>"_s)),
        text(QStringList{u"<ns3:NomeDetentor></ns3:NomeDetentor>"_s, u"<ns3:Validade></ns3:Validade>"_s}));

    // The magnitude is 2^53 + 1, the first whole number a double can't hold. Getting it back
    // exactly shows that the value doesn't pass through floating point.
    r.Set_CodigoLicitacao(-9007199254740993LL);
    EXPECT_EQ(r.Get_CodigoLicitacao(), -9007199254740993LL);
    r.Set_DtAutorizacao(QDate(2017, 12, 31));
    EXPECT_EQ(r.Get_DtAutorizacao(), QDate(2017, 12, 31));
    r.Get_ExistenciaRecursosSim().Set_ExistenciaRecursosValor(*Money::parse("10.5"));
    // Amounts are equal by value: 10.5 and 10.50 are the same amount, and the second reach of the
    // container finds the element filled above.
    EXPECT_EQ(r.Get_ExistenciaRecursosSim().Get_ExistenciaRecursosValor(), *Money::parse("10.50"));
    const auto lote = r.Get_ComprasServicos().Get_Lote().Add();
    lote.Set_Quantidade(money("0.0035"));
    // The getter reads the element's text, so it returns what was written, 0.00, and not the
    // 0.0035 given to the setter. Code that needs the finer value must keep it elsewhere.
    EXPECT_EQ(lote.Get_Quantidade(), money("0.00"));

    // Text that is not a number of the accessor's type fails, naming the element.
    const xml::Element record = doc.document().root().findChild(u"ns3:RegistroPrecosSim"_s);
    // Gives ns3:Autorizacao a child element, which the last failure case needs: a text read of it
    // must fail because it holds elements. It has to run before the loop.
    r.Get_Autorizacao().Set_ExisteAutorizacaoResolucao7_2014(u"N"_s);
    const struct {
        const char* what;
        const char16_t* validade;
        // The reads run later, inside the loop, and refer to `r` and `record` by reference.
        std::function<void()> read;
        const char* element;
    } failures[] = {
        {"not a number", u"12 meses", [&] { (void)r.Get_Validade(); }, "ns3:Validade"},
        {"beyond 32 bits", u"4294967296", [&] { (void)r.Get_Validade(); }, "ns3:Validade"},
        {"blank before the digits", u" 12", [&] { (void)r.Get_Validade(); }, "ns3:Validade"},
        {"plus sign", u"+12", [&] { (void)r.Get_Validade(); }, "ns3:Validade"},
        // A text item that holds elements: a text read of ns3:Autorizacao.
        {"text read of an element with children", u"12",
         [&] { (void)proc::TextValueList(record, xml::Name::intern(u"ns3:Autorizacao"), {}).Get_Item(0); },
         "ns3:Autorizacao"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // Bypasses the typed setter, which takes a number and so could not produce these texts.
        // The element is sure to exist because Get_Validade created it earlier. In the last case
        // the text is a valid 12, so the error must come from the other element.
        record.findChild(u"ns3:Validade"_s).setText(f.validade);
        // Written as try and catch so that the message can be examined: it must contain the name
        // of the element that could not be read.
        try {
            f.read();
            // Reached when the read returned normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const proc::ErroLigacao& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(f.element))) << e.what();
        }
    }
    record.findChild(u"ns3:Validade"_s).setText(u"");
    EXPECT_EQ(r.Get_Validade(), 0); // empty text reads 0
}

// Plain elements are appended when first reached, so the order of the calls becomes the order in
// the document. Reaching an element again, by setter or getter, finds the existing one and doesn't
// move it.
TEST(ProcurementBinding, ElementsStandInTheOrderOfFirstReach) {
    const auto doc = novoDocumentoLicitacao0();
    const auto r = newRecord(doc);
    r.Set_NumeroProcessoAdm(u"1"_s);
    r.Set_LicitacaoPossuiParticipantes(u"S"_s); // reached late: written after
    r.Set_NumeroProcessoAdm(u"2"_s);            // set twice: one element, last value
    const auto compras = r.Get_ComprasServicos();
    EXPECT_EQ(r.Get_ComprasServicos(), compras); // reached twice: the same element
    compras.Set_ObjetoLicitacao(1);
    // ComprasServicos shows as a bare start tag because ObjetoLicitacao was set inside it; its
    // children are too deep for childrenOf to list.
    EXPECT_EQ(text(childrenOf(doc, u"<ns3:RegistroPrecosSim>"_s)),
              text(QStringList{u"<ns3:NumeroProcessoAdm>2</ns3:NumeroProcessoAdm>"_s,
                               u"<ns3:LicitacaoPossuiParticipantes>S</ns3:LicitacaoPossuiParticipantes>"_s,
                               u"<ns3:ComprasServicos>"_s}));
    EXPECT_EQ(doc->Get_RegistroPrecosSim().Count(), 1);
    // Equality here means the same element: the list hands back a handle to the record that was
    // added at the start.
    EXPECT_EQ(doc->Get_RegistroPrecosSim().Get_Item(0), r);
}

// A list filled late keeps the schema's order: its items follow its last
// item, and its first item comes before the rows that follow it.
TEST(ProcurementBinding, ListsKeepTheSchemaOrderWhenFilledLate) {
    const auto doc = novoDocumentoLicitacao0();
    const auto r = newRecord(doc);
    const auto lote = r.Get_ComprasServicos().Get_Lote().Add();
    lote.Set_NumeroLote(1);
    // Written while OrcamentoLoteSim has no items yet. The first quote, added further down, must
    // therefore find its place in front of this element instead of at the end.
    lote.Set_OrcamentoLoteNao(u"N"_s);
    lote.Get_LoteCompostoItensSim().Add().Set_Produto(u"A"_s);
    lote.Set_LoteCompostoItensNao(u"N"_s);
    lote.Get_OrcamentoLoteSim().Add().Set_CPF(u"1"_s);         // after the later rows were written
    lote.Get_LoteCompostoItensSim().Add().Set_Produto(u"B"_s); // after LoteCompostoItensNao was set
    lote.Get_OrcamentoLoteSim().Add().Set_CPF(u"2"_s);
    // At this point the document has a single ns3:Lote, the one of the purchases, so the first
    // match is the right one; the works' Lote is added later in the test. The result has both
    // quotes ahead of OrcamentoLoteNao and item B between item A and LoteCompostoItensNao.
    EXPECT_EQ(text(childrenOf(doc, u"<ns3:Lote>"_s)),
              text(QStringList{u"<ns1:NumeroLote>1</ns1:NumeroLote>"_s, u"<OrcamentoLoteSim>"_s,
                               u"<OrcamentoLoteSim>"_s, u"<ns1:OrcamentoLoteNao>N</ns1:OrcamentoLoteNao>"_s,
                               u"<LoteCompostoItensSim>"_s, u"<LoteCompostoItensSim>"_s,
                               u"<ns1:LoteCompostoItensNao>N</ns1:LoteCompostoItensNao>"_s}));
    // Items are indexed in document order among their own kind, so the quote added last is item 1
    // in spite of the other elements around it.
    EXPECT_EQ(lote.Get_OrcamentoLoteSim().Get_Item(1).Get_CPF(), u"2"_s);
    EXPECT_EQ(lote.Get_LoteCompostoItensSim().Get_Item(1).Get_Produto(), u"B"_s);

    // Bidders added in mixed order stand in the record's row order.
    r.Get_Autorizacao();
    // Autorizacao already exists when the first bidder arrives, yet the bidder must land before
    // it.
    r.Get_LicitanteEstrangeiro().Add().Set_OutroDoc(u"E1"_s);
    r.Get_LicitanteCPF().Add().Set_CPF(u"P1"_s);
    // Comes third in time but goes ahead of both the foreign bidder and P1, because its list
    // stands earlier in the record. J2 later follows J1 directly and doesn't go to the end.
    r.Get_LicitanteCNPJ().Add().Set_CNPJ(u"J1"_s);
    r.Get_LicitanteCPF().Add().Set_CPF(u"P2"_s);
    r.Get_LicitanteCNPJ().Add().Set_CNPJ(u"J2"_s);
    EXPECT_EQ(text(childrenOf(doc, u"<ns3:RegistroPrecosSim>"_s)),
              text(QStringList{u"<ns3:ComprasServicos>"_s, u"<ns3:LicitanteCNPJ>"_s, u"<ns3:LicitanteCNPJ>"_s,
                               u"<ns3:LicitanteCPF>"_s, u"<ns3:LicitanteCPF>"_s,
                               u"<ns3:LicitanteEstrangeiro>"_s, u"<ns3:Autorizacao></ns3:Autorizacao>"_s}));
    EXPECT_EQ(r.Get_LicitanteCNPJ().Get_Item(1).Get_CNPJ(), u"J2"_s);

    // The fourteen types of work, added in any order, in the schema's order.
    const auto tipos = r.Get_ObrasServicosEngenharia().Get_Lote().Add().Get_TipoObraServicoEng();
    // Outros is filled first and still ends up last: the lists added afterwards place their first
    // items in front of it. The second ConstrucaoReformaAmpliacaoDe, with 6, likewise goes between
    // 5 and 12.
    tipos.Get_Outros().Add(12);
    tipos.Get_AssessoriasConsultoriasTecnicas().Add(1);
    tipos.Get_ConstrucaoReformaAmpliacaoDe().Add(5);
    tipos.Get_Outros().Add(13);
    tipos.Get_ConstrucaoReformaAmpliacaoDe().Add(6);
    EXPECT_EQ(text(childrenOf(doc, u"<ns3:TipoObraServicoEng>"_s)),
              text(QStringList{u"<AssessoriasConsultoriasTecnicas>1</AssessoriasConsultoriasTecnicas>"_s,
                               u"<ConstrucaoReformaAmpliacaoDe>5</ConstrucaoReformaAmpliacaoDe>"_s,
                               u"<ConstrucaoReformaAmpliacaoDe>6</ConstrucaoReformaAmpliacaoDe>"_s,
                               u"<Outros>12</Outros>"_s, u"<Outros>13</Outros>"_s}));
    EXPECT_EQ(tipos.Get_Outros().Get_Item(1), 13);
    EXPECT_EQ(tipos.Get_ConstrucaoReformaAmpliacaoDe().Count(), 2);
}

// Insert counts among the list's own items, as Get_Item does.
TEST(ProcurementBinding, InsertIndexesAmongTheListItems) {
    const auto doc = novoDocumentoLicitacao0();
    const auto r = newRecord(doc);
    // Puts an element before the list, so that position 0 of the list differs from position 0 of
    // the parent. An Insert that counted the parent's children would place "A" in front of it.
    r.Set_NumeroProcessoAdm(u"1"_s);
    const auto cpf = r.Get_LicitanteCPF();
    cpf.Add().Set_CPF(u"B"_s);
    cpf.Insert(0).Set_CPF(u"A"_s);
    cpf.Insert(2).Set_CPF(u"D"_s); // at Count: the same as Add
    // Position 2 is held by D, which moves to 3. The list goes from B to A B, then A B D, and
    // finally A B C D.
    cpf.Insert(2).Set_CPF(u"C"_s);
    ASSERT_EQ(cpf.Count(), 4);
    // The expected letters run on from 'A' with the index, so one loop checks the complete order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cpf.Get_Item(i).Get_CPF(), QString(QChar(u'A' + i)));
    EXPECT_EQ(childrenOf(doc, u"<ns3:RegistroPrecosSim>"_s).first(),
              u"<ns3:NumeroProcessoAdm>1</ns3:NumeroProcessoAdm>"_s);
    // With four items the valid insert positions are 0 to 4, so 5 is the first one refused.
    EXPECT_THROW(cpf.Insert(5), std::out_of_range);
    EXPECT_THROW(cpf.Insert(-1), std::out_of_range);
    // 4 is valid as an insert position but not for reading, where the last index is Count - 1.
    EXPECT_THROW(cpf.Get_Item(4), std::out_of_range);
    // The refused calls must leave the list as it was, with no half-made element behind.
    EXPECT_EQ(cpf.Count(), 4);

    const auto socio = r.Get_LicitanteCNPJ().Add().Get_LicitanteSocio();
    socio.Get_CPF().Add(u"222"_s);
    // Value lists take the value in the Insert call itself, while lists of complex items return a
    // new item to fill. The position rule is the same for both.
    socio.Get_CPF().Insert(0, u"111"_s);
    EXPECT_EQ(socio.Get_CPF().Get_Item(0), u"111"_s);
    EXPECT_EQ(socio.Get_CPF().Get_Item(1), u"222"_s);
    const auto tipos = r.Get_ObrasServicosEngenharia().Get_Lote().Add().Get_TipoObraServicoEng();
    tipos.Get_Outros().Add(2);
    tipos.Get_Outros().Insert(0, 1);
    EXPECT_EQ(tipos.Get_Outros().Get_Item(0), 1);
    EXPECT_EQ(tipos.Get_Outros().Get_Item(1), 2);
}

// A list of integers above zero refuses 0 and negatives and adds nothing.
TEST(ProcurementBinding, PositiveIntegerListRefusesZeroAndNegatives) {
    // Builds the list directly on a bare element, so the check needs no procurement document
    // around it.
    xml::Document doc;
    const xml::Element parent = doc.createRoot(u"ns3:Contrato");
    const proc::PositiveIntValueList lotes(parent, xml::Name::intern(u"ns3:NumeroLotes"), {});
    // The smallest 32-bit value is included because it is the one negative that has no positive
    // counterpart in the type.
    for (const qint32 bad : {0, -5, std::numeric_limits<qint32>::min()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(lotes.Add(bad), proc::ErroLigacao);
        // Position 0 is valid even in an empty list, so the exception can come only from the
        // value.
        EXPECT_THROW(lotes.Insert(0, bad), proc::ErroLigacao);
    }
    // Shows that the value is refused without leaving an element: six failed calls, and the list
    // is still empty.
    EXPECT_EQ(lotes.Count(), 0);
    lotes.Add(3);
    // The good values go in as 3 and then 1 at position 0, so the expected order is 1, 3.
    lotes.Insert(0, 1);
    EXPECT_EQ(lotes.Count(), 2);
    EXPECT_EQ(lotes.Get_Item(0), 1);
    // Skips the XML declaration but keeps the root line and the indentation, so the nesting is
    // compared as well.
    EXPECT_EQ(text(doc.lines().mid(1)),
              text(QStringList{u"<ns3:Contrato>"_s, u"  <ns3:NumeroLotes>1</ns3:NumeroLotes>"_s,
                               u"  <ns3:NumeroLotes>3</ns3:NumeroLotes>"_s, u"</ns3:Contrato>"_s}));
}

// A list that is an element: its items are its own children.
TEST(ProcurementBinding, ListElementHoldsItsItems) {
    xml::Document doc;
    doc.setEmptyElementsAsPairs(true);
    const xml::Element dados = doc.createRoot(u"ns3:DadosLicitacao");
    // The list is bound to ns3:Credenciamento itself and not to its parent, so Add puts new items
    // inside that element. The second argument names the items, which have a bare tag here.
    const proc::ListElement<lic0::IXMLPublicacao_t_tag> credenciamento(
        dados.child(u"ns3:Credenciamento"), xml::Name::intern(u"PublicacaoCredenciamento"));
    // Created before the list has any item. The items added next must still appear inside
    // ns3:Credenciamento, ahead of this sibling.
    dados.child(u"ns3:Subcontratacao").setText(u"N");
    credenciamento.Add().Set_VeiculoPublicacao(2);
    // Goes in front of the item added just before, so the one with the date becomes item 0 and the
    // one with VeiculoPublicacao 2 becomes item 1.
    credenciamento.Insert(0).Set_PublicacaoData(QDate(2017, 5, 2));
    EXPECT_EQ(credenciamento.Count(), 2);
    EXPECT_EQ(credenciamento.Get_Item(1).Get_VeiculoPublicacao(), 2);
    // The bare item tags stand under a prefixed parent while the values inside them carry ns1, the
    // same naming rules as in the record lists.
    EXPECT_EQ(text(doc.lines().mid(1)),
              text(QStringList{
                  u"<ns3:DadosLicitacao>"_s, u"  <ns3:Credenciamento>"_s, u"    <PublicacaoCredenciamento>"_s,
                  u"      <ns1:PublicacaoData>2017-05-02</ns1:PublicacaoData>"_s,
                  u"    </PublicacaoCredenciamento>"_s, u"    <PublicacaoCredenciamento>"_s,
                  u"      <ns1:VeiculoPublicacao>2</ns1:VeiculoPublicacao>"_s,
                  u"    </PublicacaoCredenciamento>"_s, u"  </ns3:Credenciamento>"_s,
                  u"  <ns3:Subcontratacao>N</ns3:Subcontratacao>"_s, u"</ns3:DadosLicitacao>"_s}));
}
