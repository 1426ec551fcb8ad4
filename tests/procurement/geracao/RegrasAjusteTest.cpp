// The rules of the ajuste file, as tables: a contract's quantity and unit,
// the lotes a nota de empenho lists by how its licitação was judged, and the
// stored texts read as numbers and documents.
#include "procurement/geracao/RegrasAjuste.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace voxa::procurement::geracao::ajuste;

namespace {

// Each row gives the counts of goods and services items with the expected quantity and unit. The
// quantity is the sum of both counts, so 4 and 5 give 9, and the unit names the kinds present.
// With no items at all the result is 1 "CONTRATO", never a quantity of 0.
TEST(RegrasAjuste, QuantidadeEUnidadePelosItens) {
    const struct {
        int bens, servicos;
        QuantidadeUnidade esperado;
    } casos[] = {
        {0, 0, {1, u"CONTRATO"_s}},     {3, 0, {3, u"ITEM"_s}},         {0, 2, {2, u"SERVICO"_s}},
        {1, 1, {2, u"ITEM/SERVICO"_s}}, {4, 5, {9, u"ITEM/SERVICO"_s}}, {1, 0, {1, u"ITEM"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.bens << " bens, " << c.servicos << " servicos");
        const QuantidadeUnidade r = quantidadeUnidade(c.bens, c.servicos);
        EXPECT_EQ(r.quantidade, c.esperado.quantidade);
        EXPECT_EQ(r.unidade, c.esperado.unidade);
    }
}

TEST(RegrasAjuste, NumeroDosLotesPeloJulgamento) {
    // Neither number is 1, so the fixed lote 1 of a global judgement can't be mistaken for an item
    // number passed through.
    const std::vector<int> itens{2, 5};
    const struct {
        // The second flag counts only when the first is set: false with true is still Item, while
        // true splits into Lote or Global by it.
        bool global, itemSemLote;
        TipoLicitacao tipo;
        const char* texto;
        std::vector<int> lotes;
        // Expected result for an empty item list: Item and Lote give no lotes, but Global still
        // gives lote 1.
        std::vector<int> lotesSemItens;
    } casos[] = {
        {false, false, TipoLicitacao::Item, "ITEM", {2, 5}, {}},
        {false, true, TipoLicitacao::Item, "ITEM", {2, 5}, {}},
        {true, false, TipoLicitacao::Lote, "LOTE", {2, 5}, {}},
        {true, true, TipoLicitacao::Global, "GLOBAL", {1}, {1}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const TipoLicitacao tipo = tipoLicitacao(c.global, c.itemSemLote);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(textoTipoLicitacao(tipo), QString::fromLatin1(c.texto));
        EXPECT_EQ(numerosDosLotes(tipo, itens), c.lotes);
        EXPECT_EQ(numerosDosLotes(tipo, {}), c.lotesSemItens);
    }
}

// Surrounding blanks are dropped, but an inner space, a sign or a non-ASCII digit makes the text
// invalid. The maximum is inclusive: 2147483647 passes under kMaximoInt32 and 2147483648 does not.
TEST(RegrasAjuste, TextoComoInteiro) {
    using E = Inteiro::Estado;
    const struct {
        QString texto;
        std::int64_t maximo;
        E estado;
        std::int64_t valor;
    } casos[] = {
        {u"2017000010"_s, kMaximoInt32, E::Ok, 2017000010},
        {u" 42\t"_s, kMaximoInt32, E::Ok, 42},
        {u"0"_s, kMaximoInt32, E::Ok, 0},
        {{}, kMaximoInt32, E::Vazio, 0},
        {u"   "_s, kMaximoInt32, E::Vazio, 0},
        {u"AB-12"_s, kMaximoInt32, E::Invalido, 0},
        {u"12 3"_s, kMaximoInt32, E::Invalido, 0},
        {u"-5"_s, kMaximoInt32, E::Invalido, 0},
        {u"2147483647"_s, kMaximoInt32, E::Ok, 2147483647},
        {u"2147483648"_s, kMaximoInt32, E::Invalido, 0},
        {u"9223372036854775807"_s, std::numeric_limits<std::int64_t>::max(), E::Ok,
         std::numeric_limits<std::int64_t>::max()},
        {u"12345678901234567890"_s, std::numeric_limits<std::int64_t>::max(), E::Invalido, 0},
        {u"٣"_s, kMaximoInt32, E::Invalido, 0}, // a digit of another script
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const Inteiro r = inteiroDoTexto(c.texto, c.maximo);
        EXPECT_EQ(r.estado, c.estado);
        // The value is 0 for empty and invalid text as well as for a real "0", so a caller has to
        // look at the state to tell them apart.
        EXPECT_EQ(r.valor, c.valor);
    }
}

TEST(RegrasAjuste, DocumentoDoFornecedorEObjeto) {
    EXPECT_EQ(tipoDocumentoContratado(u"01"_s), TipoDocumento::CNPJ);
    EXPECT_EQ(tipoDocumentoContratado(u"02"_s), TipoDocumento::CPF);
    // The contratado reading needs the leading zero, whereas the fornecedor reading below takes
    // "1" as CNPJ. The two functions are not interchangeable.
    EXPECT_EQ(tipoDocumentoContratado(u"1"_s), TipoDocumento::OutroDoc);
    EXPECT_EQ(tipoDocumentoContratado({}), TipoDocumento::OutroDoc);
    EXPECT_EQ(tipoDocumentoFornecedor(u"1"_s), TipoDocumento::CNPJ);
    EXPECT_EQ(tipoDocumentoFornecedor(u"02"_s), TipoDocumento::CPF);
    EXPECT_EQ(tipoDocumentoFornecedor(u"3"_s), TipoDocumento::OutroDoc);
    // Text that is not a number falls back to OutroDoc instead of failing.
    EXPECT_EQ(tipoDocumentoFornecedor(u"X"_s), TipoDocumento::OutroDoc);
    // Only the curly quotes are removed; the straight ones in the next case stay.
    EXPECT_EQ(objetoSemAspas(u"Serviço de “manutenção” predial"_s), u"Serviço de manutenção predial"_s);
    EXPECT_EQ(objetoSemAspas(u"Aspas \"retas\" ficam"_s), u"Aspas \"retas\" ficam"_s);
    EXPECT_TRUE(emBranco(u" \t\r\n"_s));
    // Control characters are trimmed along with spaces at both ends, and the inner space is kept.
    // The space after \x01 also ends the hex escape, which would otherwise absorb the "a".
    EXPECT_EQ(apara(u"\x01 a b \x1f"_s), u"a b"_s);
}

} // namespace
