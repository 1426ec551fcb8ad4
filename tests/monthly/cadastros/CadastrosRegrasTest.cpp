// Tables of cases of the cadastros contábeis rules that need no database.
#include "monthly/cadastros/CadastrosRegras.h"
#include "monthly/DocumentoFornecedor.h"
#include "monthly/DomicilioBancario.h"

#include <gtest/gtest.h>

namespace voxa::monthly::cadastros {
namespace {

// One text and what the classification must make of it. Class and validity are separate: a number
// can be long enough to count as a CPF and still be invalid.
struct CasoDocumento {
    const char* texto;
    ClasseDocumento classe;
    bool valido;
    // The digits alone, filled in for invalid numbers too; the masked form stays empty unless the
    // document is valid.
    const char* numeroXml;
    const char* mascarado;
};

class ClassificacaoDocumento : public ::testing::TestWithParam<CasoDocumento> {};

TEST_P(ClassificacaoDocumento, ByNumberOfDigits) {
    const CasoDocumento& c = GetParam();
    const Documento d = classificaDocumento(QString::fromUtf8(c.texto));
    EXPECT_EQ(d.classe, c.classe);
    EXPECT_EQ(d.valido, c.valido);
    EXPECT_EQ(d.numeroXml(), QString::fromLatin1(c.numeroXml));
    EXPECT_EQ(d.mascarado(), QString::fromLatin1(c.mascarado));
}

// Only the number of digits counts, not the punctuation. Up to 9 digits there is no document, 10
// to 13 make a CPF and 14 or 15 a CNPJ, with 11 and 14 the only valid lengths. Ten digits get a
// leading zero in the XML number but remain invalid; numbers that are too long go out uncut.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClassificacaoDocumento,
    ::testing::Values(CasoDocumento{"", ClasseDocumento::SemDocumento, false, "", ""},
                      CasoDocumento{"123.456.789", ClasseDocumento::SemDocumento, false, "123456789", ""},
                      CasoDocumento{"1234567890", ClasseDocumento::Cpf, false, "01234567890", ""},
                      CasoDocumento{"123.456.789-01", ClasseDocumento::Cpf, true, "12345678901",
                                    "123.456.789-01"},
                      CasoDocumento{"123456789012", ClasseDocumento::Cpf, false, "123456789012", ""},
                      CasoDocumento{"1234567890123", ClasseDocumento::Cpf, false, "1234567890123", ""},
                      CasoDocumento{"12.345.678/0001-99", ClasseDocumento::Cnpj, true, "12345678000199",
                                    "12.345.678/0001-99"},
                      CasoDocumento{"123456789012345", ClasseDocumento::Cnpj, false, "123456789012345", ""}));

struct CasoAgencia {
    const char* agencia;
    // False when the text must be refused; the two fields after it are then not looked at.
    bool separa;
    const char* codigo;
    const char* digito;
};

class SeparacaoAgencia : public ::testing::TestWithParam<CasoAgencia> {};

TEST_P(SeparacaoAgencia, NoDigitIsLost) {
    const CasoAgencia& c = GetParam();
    const auto a = separaAgencia(QString::fromLatin1(c.agencia));
    // Stops on a mismatch, so the result is only read when it exists; a refusal that was expected
    // ends the test on the next line.
    ASSERT_EQ(a.has_value(), c.separa);
    if (!a) return;
    EXPECT_EQ(a->codigo, QString::fromLatin1(c.codigo));
    EXPECT_EQ(a->digito, QString::fromLatin1(c.digito));
}

// With a hyphen, the part before it is padded to five and the part after it is the digit, in upper
// case, or 0 when empty. Without one, five or six characters give up the last as the digit, so
// 12345 becomes 01234 and 5, while 1234 is all code and gets 0. A code of six digits or a digit
// part of two is refused, since fitting it would lose something.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeparacaoAgencia,
    ::testing::Values(CasoAgencia{"1234-5", true, "01234", "5"}, CasoAgencia{"1234-x", true, "01234", "X"},
                      CasoAgencia{"1234 - 5", true, "01234", "5"}, CasoAgencia{"12345-6", true, "12345", "6"},
                      CasoAgencia{"1234-", true, "01234", "0"}, CasoAgencia{"12345", true, "01234", "5"},
                      CasoAgencia{"123456", true, "12345", "6"}, CasoAgencia{"1234", true, "01234", "0"},
                      CasoAgencia{"", true, "00000", "0"}, CasoAgencia{"1234567", false, "", ""},
                      CasoAgencia{"123456-7", false, "", ""}, CasoAgencia{"1234-56", false, "", ""}));

// The court's agency text wins when filled, padded to five; a text longer
// than five is refused rather than cut.
TEST(AgenciaDoDomicilio, CourtTextWhenFilled) {
    // The court's text is trimmed before it is padded: " 987 " becomes 00987, and the entity's own
    // 1234-5 is not used.
    EXPECT_EQ(
        agenciaDoDomicilio(QStringLiteral("1234-5"), QStringLiteral(" 987 "), QStringLiteral("x"))->codigo,
        QStringLiteral("00987"));
    EXPECT_EQ(
        agenciaDoDomicilio(QStringLiteral("1234-5"), QStringLiteral("987"), QStringLiteral("x"))->digito,
        QStringLiteral("X"));
    // Once the court's text is used, its digit goes with it even when blank. The 5 of the entity's
    // own agency is not borrowed, as it would belong to another number.
    EXPECT_EQ(
        agenciaDoDomicilio(QStringLiteral("1234-5"), QStringLiteral("987"), QStringLiteral(" "))->digito,
        QString());
    // A court text of blanks counts as not filled, so code and digit both come from 1234-5.
    EXPECT_EQ(agenciaDoDomicilio(QStringLiteral("1234-5"), QStringLiteral("  "), QString())->digito,
              QStringLiteral("5"));
    EXPECT_FALSE(agenciaDoDomicilio(QStringLiteral("1234-5"), QStringLiteral("123456"), QString()));
}

TEST(FormataAno, YearOnlyAfterASeparator) {
    // A two-digit year gets its century, 17 and 30 in the 2000s and 98 in the 1900s, and a
    // four-digit one stays. A number without a separator, or with something after it that is no
    // year, takes the default 2024. Text without a number gives 0/0000. Outer blanks go, but the
    // zeros of 0012 stay.
    const std::pair<const char*, const char*> casos[] = {
        {"0012/17", "0012/2017"}, {"45/98", "45/1998"}, {"10/2016", "10/2016"}, {"123", "123/2024"},
        {"12/A", "12/2024"},      {"SEM", "0/0000"},    {"", "0/0000"},         {" 7/30 ", "7/2030"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(formataAno(QString::fromLatin1(texto), 2024), QString::fromLatin1(esperado)) << texto;
}

TEST(CodigoModalidade, TextToCode) {
    // An empty text gets the same 9 as Outros, but a text the rule does not know, such as Leilão,
    // gets 0. The two must stay apart, because 9 counts as without bidding below and 0 does not.
    const std::pair<const char*, int> casos[] = {
        {"Pregão Presencial", 7},
        {"Convite", 2},
        {"Concorrência", 4},
        {"Concurso", 1},
        {"Tomada de Preços", 3},
        {"Inexigibilidade", 6},
        {"Dispensa", 5},
        {"", 9},
        {"Leilão", 0},
        {"BEC", 8},
        {"Outros", 9},
    };
    for (const auto& [texto, codigo] : casos)
        EXPECT_EQ(codigoModalidade(QString::fromUtf8(texto)), codigo) << texto;
    EXPECT_TRUE(semLicitacao(5));
    EXPECT_TRUE(semLicitacao(6));
    EXPECT_TRUE(semLicitacao(9));
    EXPECT_FALSE(semLicitacao(0));
    EXPECT_FALSE(semLicitacao(7));
}

TEST(ValorAditamento, OneRuleKeepsTheSign) {
    // Negative, positive and zero amounts all come back unchanged, so a reduction keeps its minus
    // sign.
    for (const char* v : {"-1500.00", "1500.00", "0.00"})
        EXPECT_EQ(valorAditamento(*Money::parse(v)), *Money::parse(v)) << v;
}

// Group 001 becomes 110 and drops its variable part, here 005. For 264 and 265 the flag is set and
// 2000 is added to a variable part other than zero, so 001 becomes 2001 while 000 stays 0. Other
// groups, like 220, pass through as they are.
TEST(CodigoAplicacao, PlainFundebAndGroup001) {
    EXPECT_EQ(codigoAplicacao(QStringLiteral("001"), QStringLiteral("005")),
              (CodigoAplicacao{false, 110, 0}));
    EXPECT_EQ(codigoAplicacao(QStringLiteral("264"), QStringLiteral("001")),
              (CodigoAplicacao{true, 264, 2001}));
    EXPECT_EQ(codigoAplicacao(QStringLiteral("265"), QStringLiteral("000")), (CodigoAplicacao{true, 265, 0}));
    EXPECT_EQ(codigoAplicacao(QStringLiteral("220"), QStringLiteral("003")),
              (CodigoAplicacao{false, 220, 3}));
    // The text form is not a fixed width: 110 is followed by two zeros, 264 by 2001 or by three
    // zeros, and 220 by its three digits.
    EXPECT_EQ(codigoAplicacaoTexto(QStringLiteral("001"), QStringLiteral("005")), QStringLiteral("11000"));
    EXPECT_EQ(codigoAplicacaoTexto(QStringLiteral("264"), QStringLiteral("001")), QStringLiteral("2642001"));
    EXPECT_EQ(codigoAplicacaoTexto(QStringLiteral("264"), QStringLiteral("000")), QStringLiteral("264000"));
    EXPECT_EQ(codigoAplicacaoTexto(QStringLiteral("220"), QStringLiteral("003")), QStringLiteral("220003"));
}

TEST(Convenio, NumberKindAndSource) {
    // The flag decides whether the separator survives. Without it 12/2016 becomes 122016, but S/N
    // has no digits to keep and is left whole instead of becoming empty.
    EXPECT_EQ(numeroConvenio(QStringLiteral("12/2016"), true), QStringLiteral("12/2016"));
    EXPECT_EQ(numeroConvenio(QStringLiteral("12/2016"), false), QStringLiteral("122016"));
    EXPECT_EQ(numeroConvenio(QStringLiteral("S/N"), false), QStringLiteral("S/N"));
    EXPECT_EQ(tipoConvenio(QStringLiteral("3")), QStringLiteral("3"));
    // Kinds outside the accepted ones fall back to 9, and so does 0.
    EXPECT_EQ(tipoConvenio(QStringLiteral("7")), QStringLiteral("9"));
    EXPECT_EQ(tipoConvenio(QStringLiteral("0")), QStringLiteral("9"));
    // Padded to two digits, with an empty source treated as 1.
    EXPECT_EQ(fonteRecursos(QStringLiteral("1")), QStringLiteral("01"));
    EXPECT_EQ(fonteRecursos(QString()), QStringLiteral("01"));
    EXPECT_EQ(fonteRecursos(QStringLiteral("92")), QStringLiteral("92"));
    // The leading digits of the account decide, so 3114000 is recognised by its beginning. 3111,
    // 3114 and 3121 each have a type of their own, and 1111 gets 1.
    EXPECT_EQ(tipoContaCorrente(QStringLiteral("3114000")), 3);
    EXPECT_EQ(tipoContaCorrente(QStringLiteral("3111")), 4);
    EXPECT_EQ(tipoContaCorrente(QStringLiteral("3121")), 2);
    EXPECT_EQ(tipoContaCorrente(QStringLiteral("1111")), 1);
}

// The same object is used first for a normal month and then changed into a resend of month 13, so
// the second half only differs in the three fields set there.
TEST(NomeArquivo, MonthAndResendFiles) {
    NomeArquivo n{QStringLiteral("BALANCETE-ISOLADO"), QStringLiteral("2017"), 3, QStringLiteral("Março"),
                  false};
    EXPECT_EQ(nomeArquivoCadastros(n),
              QStringLiteral("BALANCETE-ISOLADO_2017_03_Março_Cadastros-Contabeis_A.XML"));
    // Both older names lack the two-digit month, and the first also puts the year after the A. The
    // list is compared in order.
    EXPECT_EQ(nomesAntigosCadastros(n),
              (QStringList{QStringLiteral("BALANCETE-ISOLADO_CadastrosContabeis_A_2017_Março.XML"),
                           QStringLiteral("BALANCETE-ISOLADO_2017_Março_Cadastros-Contabeis_A.XML")}));
    // In the current name and the second older one the Reenvio mark follows the package, but in
    // the first older one it comes after the A. Files from earlier resends would not be recognised
    // if it were put in one place for all.
    n.reenvio = true;
    n.mes = 13;
    n.mesTexto = QStringLiteral("13º Encerramento Parcial");
    EXPECT_EQ(nomeArquivoCadastros(n),
              QStringLiteral(
                  "BALANCETE-ISOLADO_Reenvio_2017_13_13º Encerramento Parcial_Cadastros-Contabeis_A.XML"));
    EXPECT_EQ(
        nomesAntigosCadastros(n),
        (QStringList{QStringLiteral("BALANCETE-ISOLADO_CadastrosContabeis_A_Reenvio_2017_13º Encerramento "
                                    "Parcial.XML"),
                     QStringLiteral("BALANCETE-ISOLADO_Reenvio_2017_13º Encerramento "
                                    "Parcial_Cadastros-Contabeis_A.XML")}));
}

} // namespace
} // namespace voxa::monthly::cadastros
