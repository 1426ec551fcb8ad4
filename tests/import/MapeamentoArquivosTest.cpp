// The record mapping over whole files of the cadastros and the monthly
// balances: every element the import stores reaches its column, in the form
// the column keeps, and the elements it passes over leave nothing behind.
#include "MapeamentoFixture.h"

namespace voxa::importacao::test {
namespace {

class MapeamentoArquivos : public MapeamentoFixture {};

// The walk's columns of every cadastre row of the fixture.
Linha chaves(Linha l) {
    l.insert(QStringLiteral("ENTIDADE_VOXA"), QStringLiteral("10"));
    l.insert(QStringLiteral("ENTIDADE_AUDESP"), QStringLiteral("123"));
    l.insert(QStringLiteral("MES"), QStringLiteral("03"));
    l.insert(QStringLiteral("EXERC"), QStringLiteral("2024"));
    return l;
}

TEST_F(MapeamentoArquivos, CadastrosChegamAsColunasDeCadaTipo) {
    ASSERT_EQ(
        carrega(arquivoDeTeste(QStringLiteral("cadastros.xml")), escolhaDe(TipoImportacao::Cadastros, 3)),
        QString());

    // The FUNDEB codes mark their rows; a record holding both codes keeps
    // the later one.
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_APLICACAO")),
              (QList<Linha>{chaves({{"FIXO", "220"},
                                    {"VARIAVEL", "3"},
                                    {"FUNDEB", "N"},
                                    {"NOME", "ENSINO FUNDAMENTAL"},
                                    {"OPERACAO", "INCLUSAO"}}),
                            chaves({{"FIXO", "264"},
                                    {"VARIAVEL", "2001"},
                                    {"FUNDEB", "S"},
                                    {"NOME", "FUNDEB PROFISSIONAIS"},
                                    {"OPERACAO", "ALTERACAO"}})}));
    // An element written in another case is still known; the cadastre keeps
    // the código de aplicação as written.
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_BANCARIO")),
              (QList<Linha>{chaves({{"CODIGOBANCO", "001"},
                                    {"CODIGOAGENCIA", "01234"},
                                    {"DVCODIGOAGENCIA", "5"},
                                    {"NOMEAGENCIA", "AGENCIA CENTRO"},
                                    {"CONTACORRENTE", "12345"},
                                    {"DVCONTACORRENTE", "6"},
                                    {"TIPOCONTACORRENTE", "3"},
                                    {"NOMECONTACORRENTE", "MOVIMENTO"},
                                    {"CODFONTEREC", "01"},
                                    {"CODIGOAPLICACAO", "220.003"},
                                    {"OPERACAO", "INCLUSAO"}})}));
    // TIPO is the identification's Tipo (not the record's xsi:type); the
    // telephone's number is not the creditor's; commas stay in the text.
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_FORNECEDOR")),
              (QList<Linha>{chaves({{"TIPO", "02"},
                                    {"NUMERO", "12345678901"},
                                    {"NOME", "JOSÉ DA SILVA"},
                                    {"LOGRADOURO", "Av. Brasil, 20"},
                                    {"BAIRRO", "Jardim"},
                                    {"CIDADE", "Campinas"},
                                    {"UF", "SP"},
                                    {"CEP", "13010-100"},
                                    {"FORNECIMENTO", "Materiais, 1,5 t"},
                                    {"OPERACAO", "INCLUSAO"}})}));
    // The generico namespace under another prefix is the same namespace.
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_GENERICA")),
              (QList<Linha>{chaves({{"TIPO", "04"},
                                    {"NUMERO", "998877"},
                                    {"NOME", "CONSORCIO INTERMUNICIPAL"},
                                    {"OPERACAO", "INCLUSAO"}})}));
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_HISTORICO")),
              (QList<Linha>{chaves({{"NUMERO", "15"},
                                    {"ANO", "2024"},
                                    {"NUMEROCONTRATO", "0012"},
                                    {"ANOCONTRATO", "2023"},
                                    {"UO", "10"},
                                    {"UE", "1"},
                                    {"HISTORICO", "Aquisição de material de escritório"},
                                    {"OPERACAO", "INCLUSAO"}})}));
    // The contract's value is staged too: the joint cadastros file writes it.
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_CONTRATOINICIAL")),
              (QList<Linha>{chaves({{"NUMEROCONTRATO", "0012"},
                                    {"ANOCONTRATO", "2023"},
                                    {"TIPOCONTRATACAO", "1"},
                                    {"TIPODOCUMENTO", "01"},
                                    {"NUMERODOCUMENTO", "12345678000199"},
                                    {"NUMEROPROCESSOORGAO", "0012/2023"},
                                    {"OBJETO", "Fornecimento de material de escritório"},
                                    {"DATAASSINATURA", "2023-03-01"},
                                    {"DATATERMINO", "2024-12-31"},
                                    {"VALCON", "12000.50"},
                                    {"OPERACAO", "INCLUSAO"}})}));
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_CONVENIOINICIAL")),
              (QList<Linha>{chaves({{"NUMEROCONVENIO", "72024"},
                                    {"ANOCONVENIO", "2024"},
                                    {"TIPOCONVENIO", "2"},
                                    {"ORGAOCONCEDENTE", "Secretaria da Educação"},
                                    {"FONTERECURSO", "05"},
                                    {"CODIGOAPLICACAO", "220003"},
                                    {"TIPODOCUMENTO", "02"},
                                    {"NUMERODOCUMENTO", "12345678901"},
                                    {"TIPOLEGISLACAO", "1"},
                                    {"NUMEROLEGISLACAO", "123/2023"},
                                    {"NUMEROPROCESSOORGAO", "45/2024"},
                                    {"DATAASSINATURA", "2024-03-02"},
                                    {"DATATERMINO", "2025-03-01"},
                                    {"DATATERMINIO", "2025-03-01"},
                                    {"OBJETO", "Convênio para transporte escolar"},
                                    {"VALOR", "50000.00"},
                                    {"OPERACAO", "INCLUSAO"}})}));
    // A description of 300 characters keeps its first 255.
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_ADCONVENIO")),
              (QList<Linha>{
                  chaves({{"NUMEROTERMO", "01/24"},
                          {"ANOEMISSAO", "2024"},
                          {"NUMEROCONVENIO", "72024"},
                          {"ANOCONVENIO", "2024"},
                          {"DESCRICAOALTERACAO",
                           "Prorrogacao de prazo "
                           "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                           "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                           "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
                          {"DATAASSINATURA", "2024-03-15"},
                          {"VALOR", "-1500.00"},
                          {"OPERACAO", "INCLUSAO"}})}));
    // The amended contract's number and year are kept under the convênio
    // names (the table reads them back as NUMEROCONTRATO and ANOCONTRATO).
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_ADCONTRATO")),
              (QList<Linha>{chaves({{"NUMEROTERMO", "02/24"},
                                    {"ANOEMISSAO", "2024"},
                                    {"NUMEROCONVENIO", "0012"},
                                    {"ANOCONVENIO", "2023"},
                                    {"NUMEROCONTRATO", "0012"},
                                    {"ANOCONTRATO", "2023"},
                                    {"DESCRICAOALTERACAO", "Acréscimo de 25%"},
                                    {"DATAASSINATURA", "2024-03-20"},
                                    {"VALOR", "3000.25"},
                                    {"OPERACAO", "INCLUSAO"}})}));
}

// The elements of one cadastre kind are that kind's: an identification
// inside an empenho history is not a supplier, and nothing of it reaches
// the history's row.
TEST_F(MapeamentoArquivos, ElementosDeOutroTipoDeCadastroNaoContam) {
    const QByteArray xml =
        "<CadastrosContabeis xmlns=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis\""
        " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\"><Descritor>"
        "<gen:AnoExercicio>2024</gen:AnoExercicio><gen:Entidade>123</gen:Entidade></"
        "Descritor><ListaCadastros>"
        "<HistoricoEmpenho><Identificacao><gen:CPF "
        "Tipo=\"02\"><gen:Numero>1</gen:Numero></gen:CPF></Identificacao>"
        "<IdentificacaoContratado><gen:CNPJ "
        "Tipo=\"01\"><gen:Numero>2</gen:Numero></gen:CNPJ></IdentificacaoContratado>"
        "<Nome>X</Nome><Historico>H</Historico></HistoricoEmpenho></ListaCadastros></CadastrosContabeis>";
    ASSERT_EQ(carrega(xml, escolhaDe(TipoImportacao::Cadastros, 3)), QString());
    EXPECT_EQ(linhas(QStringLiteral("ADP_CAD_HISTORICO")), (QList<Linha>{chaves({{"HISTORICO", "H"}})}));
    EXPECT_TRUE(linhas(QStringLiteral("ADP_CAD_FORNECEDOR")).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("ADP_CAD_CONTRATOINICIAL")).isEmpty());
}

TEST_F(MapeamentoArquivos, SaldosMensaisComNaturezaCredoraNegativos) {
    ASSERT_EQ(carrega(arquivoDeTeste(QStringLiteral("balancete.xml")),
                      escolhaDe(TipoImportacao::ContasContabeis, 3)),
              QString());
    // The amounts are the file's to the cent; a credit balance ("C" or "c")
    // is stored negative unless it is zero; the account keeps 18 characters;
    // the row of entity 777 is not this entity's, and the account that is
    // synthetic in the previous exercise's chart (S1) is not stored.
    EXPECT_EQ(linhas(QStringLiteral("CONPLA_TCE_MES"), QStringLiteral("BALCO")),
              (QList<Linha>{{{"MES", "3"},
                             {"UG", "10"},
                             {"BALCO", "111110100"},
                             {"ISF", "-"},
                             {"SALDO_INICIAL", "1234.5600"},
                             {"CREDI", "1234.5600"},
                             {"DEBIT", "0.0100"},
                             {"SALDO_FINAL", "0.0100"}},
                            {{"MES", "3"},
                             {"UG", "10"},
                             {"BALCO", "111110200"},
                             {"ISF", "-"},
                             {"SALDO_INICIAL", "-3.0000"},
                             {"CREDI", "1.0000"},
                             {"DEBIT", "0.0000"},
                             {"SALDO_FINAL", "-4.0000"}},
                            {{"MES", "3"},
                             {"UG", "10"},
                             {"BALCO", "218810101000000000"},
                             {"ISF", "-"},
                             {"SALDO_INICIAL", "-98765432.1000"},
                             {"CREDI", "10.0000"},
                             {"DEBIT", "98765442.1000"},
                             {"SALDO_FINAL", "0.0000"}}}));
}

} // namespace
} // namespace voxa::importacao::test
