// The rules of the bank-reconciliation file: the domicile of an account,
// the tag mapping with the sign rule, the item texts and the difference.
#include <gtest/gtest.h>

#include "monthly/DomicilioBancario.h"
#include "monthly/conciliacao/ConciliacaoRegras.h"

namespace voxa::monthly::conciliacao {
namespace {

// Dereferences the parse result without a check, so every literal passed here must be a valid
// amount; a malformed one would break the test itself rather than fail an expectation.
Money m(const char* t) {
    return *Money::parse(t);
}

// The domicile of an account comes from the rule the cadastros file
// registers it with (monthly/DomicilioBancario.h).
TEST(ConciliacaoRegras, AccountAndAgencyOfTheDomicile) {
    const struct {
        // Filled by position: the account code comes first, the agency third, then the account,
        // its digit, the agency and its digit as sent. Reordering those fields would silently
        // shift the texts. Without a hyphen the last character of "123456" becomes the digit,
        // while the four characters of "1234" are padded to 01234 with digit 0.
        ContaBancaria conta;
        const char *numero, *dvConta, *agencia, *dvAgencia;
    } casos[] = {
        // From the local code and AGENCIA: no digit is lost.
        {{"12345-6", "001", "1234-5", "", "", "", ""}, "12345", "6", "01234", "5"},
        {{"9876x", "001", "123456", "", "", "", ""}, "9876", "X", "12345", "6"},
        {{"555-1", "001", "1234", "", "", "", ""}, "555", "1", "01234", "0"},
        {{"555-1", "001", "12-3", "", "", "", ""}, "555", "1", "00012", "3"},
        // As sent: CONTA_XML and AGENCIA_XML with their own digits (left empty when blank).
        {{"555-1", "001", "1234-5", "0000777", "", "0987", " "}, "0000777", "", "00987", ""},
        {{"555-1", "001", "1234-5", "777", "9", "0987", "1"}, "777", "9", "00987", "1"},
    };
    for (const auto& c : casos) {
        // A filled contaXml wins whole: "0000777" keeps its zeros, and its blank digit stays empty
        // instead of borrowing the 1 of "555-1". The agency differs, since "0987" is still padded
        // to 00987.
        const ContaCorrente numero = contaDoDomicilio(c.conta.conta, c.conta.contaXml, c.conta.dvContaXml);
        const auto agencia = agenciaDoDomicilio(c.conta.agencia, c.conta.agenciaXml, c.conta.dvAgenciaXml);
        // Must be an ASSERT because the lines below dereference agencia; a failure also ends the
        // loop, leaving the later cases unchecked.
        ASSERT_TRUE(agencia.has_value()) << qPrintable(c.conta.agencia);
        EXPECT_EQ(numero.numero, QLatin1String(c.numero)) << qPrintable(c.conta.conta);
        EXPECT_EQ(numero.digito, QLatin1String(c.dvConta)) << qPrintable(c.conta.conta);
        EXPECT_EQ(agencia->codigo, QLatin1String(c.agencia)) << qPrintable(c.conta.agencia);
        EXPECT_EQ(agencia->digito, QLatin1String(c.dvAgencia)) << qPrintable(c.conta.agencia);
    }
}

// Every case fits credit minus debit, with the sign choosing the side and the amount staged
// positive. Group 1 with 30 and 100 gives -70, so it lands in DebContabNaoBanco as 70; zero in
// group 4 stays on the credit side.
TEST(ConciliacaoRegras, GroupsGoToTheirListsWithTheSignRule) {
    const struct {
        int grupo;
        const char *credito, *debito;
        Tag tag;
        const char* valor;
    } casos[] = {
        {1, "100", "30", Tag::CredContabNaoBanco, "70"},  {1, "30", "100", Tag::DebContabNaoBanco, "70"},
        {2, "0", "45.5", Tag::DebContabNaoBanco, "45.5"}, {2, "45.5", "0", Tag::CredContabNaoBanco, "45.5"},
        {3, "0", "12", Tag::DebBancoNaoContab, "12"},     {3, "12", "0", Tag::CredBancoNaoContab, "12"},
        {4, "8", "0", Tag::CredBancoNaoContab, "8"},      {4, "0", "8", Tag::DebBancoNaoContab, "8"},
        {4, "0", "0", Tag::CredBancoNaoContab, "0"},
    };
    for (const auto& c : casos) {
        const auto tag = tagDoGrupo(c.grupo);
        ASSERT_TRUE(tag);
        const ItemStaged s = normaliza(*tag, valorDoGrupo(c.grupo, m(c.credito), m(c.debito)));
        EXPECT_EQ(s.tag, c.tag) << c.grupo << " " << c.credito << " " << c.debito;
        EXPECT_EQ(s.valor, m(c.valor)) << c.grupo << " " << c.credito << " " << c.debito;
    }
    // Groups just outside 1 to 4 have no tag, so callers must test the result before dereferencing
    // it, as the loop does.
    EXPECT_FALSE(tagDoGrupo(0));
    EXPECT_FALSE(tagDoGrupo(5));
}

TEST(ConciliacaoRegras, ItemTexts) {
    DadosHistorico simples{.documento = "123", .nome = "TARIFA", .nomeGrupo = "GRUPO"};
    EXPECT_EQ(historico(simples), QStringLiteral("DOC N.º 123 - TARIFA"));
    // An empty document number becomes six zeros, and a name holding only a space counts as blank,
    // so the group's name replaces it.
    simples.documento.clear();
    simples.nome = " ";
    EXPECT_EQ(historico(simples), QStringLiteral("DOC N.º 000000 - GRUPO"));

    // Each side picks its code separately: the origin has no XML code and falls back to 12345-6,
    // while the destination shows 0000777 rather than 777.
    const DadosHistorico transferencia{.documento = "55",
                                       .nome = "TRANSF",
                                       .transferencia = 9,
                                       .contaOrigem = "12345-6",
                                       .contaOrigemXml = "",
                                       .contaDestino = "777",
                                       .contaDestinoXml = "0000777"};
    EXPECT_EQ(historico(transferencia),
              QStringLiteral("DOC N.º 55 - TRANSF - TRANSF DA CONTA 12345-6 PARA 0000777"));

    DadosHistorico ordem{.documento = "9",
                         .nome = "PAGTO",
                         .ordemPagamento = 4,
                         .inscricaoFornecedor = "12345678000199",
                         .sequenciaOrdem = "17"};
    EXPECT_EQ(historico(ordem),
              QStringLiteral("DOC.FINANC. 9 - PAGTO - DOC.FORNECEDOR 12.345.678/0001-99 - ORDEM PAG. 17"));
    // The supplier placeholder is 18 zeros, the length of the punctuated 12.345.678/0001-99, not
    // of its 14 digits; the order number falls back to six.
    ordem.inscricaoFornecedor.clear();
    ordem.sequenciaOrdem.clear();
    EXPECT_EQ(
        historico(ordem),
        QStringLiteral("DOC.FINANC. 9 - PAGTO - DOC.FORNECEDOR 000000000000000000 - ORDEM PAG. 000000"));
}

TEST(ConciliacaoRegras, DifferenceAndItsText) {
    // The amounts work in pairs: (1000 - 900) + (150 - 40) - (260 - 60) = 100 + 110 - 200 = 10.
    // The next case balances, 100 + 120 - 220 = 0.
    EXPECT_EQ(diferenca(m("1000"), m("900"), m("150"), m("40"), m("260"), m("60")), m("10"));
    EXPECT_EQ(diferenca(m("1500"), m("1400"), m("160"), m("40"), m("270"), m("50")), Money());
    EXPECT_EQ(texto::diferenca(diferenca(m("300.01"), m("300"), {}, {}, {}, {}), QStringLiteral("777")),
              QStringLiteral("Erro: Existe uma diferença de 0.01 na Conciliação Bancária da Conta: 777."));
    // Amounts are written with a point, the sign kept and no padding zeros: -12.5 rather than
    // -12.50, and 7 without decimals.
    EXPECT_EQ(valorTexto(m("-12.5")), QLatin1String("-12.5"));
    EXPECT_EQ(valorTexto(m("7")), QLatin1String("7"));
}

TEST(ConciliacaoRegras, FileNamesAndDocumentTypes) {
    // The month is passed as text, so its leading zero reaches the name unchanged; the flag adds
    // COMPLEMENTO here and selects the matching document type below.
    EXPECT_EQ(nomeArquivo(false, 2024, QStringLiteral("03"), 1),
              QLatin1String("AUDESP_CONCILIACAO_2024_03_ENT_1.XML"));
    EXPECT_EQ(nomeArquivo(true, 2024, QStringLiteral("03"), 1),
              QLatin1String("AUDESP_CONCILIACAO_COMPLEMENTO_2024_03_ENT_1.XML"));
    EXPECT_EQ(tipoDocumento(false), QStringLiteral("Conciliações Bancárias Mensais"));
    EXPECT_EQ(tipoDocumento(true), QStringLiteral("Complemento de Conciliações Bancárias"));
}

} // namespace
} // namespace voxa::monthly::conciliacao
