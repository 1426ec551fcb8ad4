// The searches of the cadastre lookups: supplier conditions by option and
// match, the Compras.ini option, the contract query, the empenho filters
// and totals, the vínculo tree and the closed-account question.
#include "lookups/PesquisasCadastro.h"
#include "core/base/Dialogs.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace voxa::pesquisas {
namespace {

// Checks the searches behind the lookups without a window: a function turns the filters into a
// query, executaPesquisa runs it on the fixture's database, and the codes found are compared in
// their order. Other tests cover the helpers around them: the saved supplier option, the rewriting
// of an order number, the vínculo tree and the question about a closed account. The expected codes
// come from the rows below, so those rows and the tables of cases must change together.
const char* kFixturePesquisas = R"SQL(
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (1, 'ABC MATERIAIS', 'ABC', '11.222.333/0001-44');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (2, 'CASA DO ABC', 'CASA', '123.456.789-01');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (12, 'ZETA', 'Z', '98.765.432/0001-10');
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0012/17', 'OBRA;escola', 1);
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0013/17', 'escola', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (1, 1, '3319030', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (2, 1, '2188101', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM, VAPAG, ANULA, CODIF, NUMPED) VALUES (1, 10, 1, 'OR', 100, 100, 0, 1, '00123/17');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM, VAPAG, ANULA, CODIF) VALUES (2, 11, 1, 'OR', 50, 0, 0, 2);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM, VAPAG, ANULA, CODIF) VALUES (3, 12, 2, 'OR', 70, 0, 0, 2);
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '000', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '002', 'B');
)SQL";

// Holds the database and the message record that the tests share with the code they call; both are
// new for each test.
class PesquisasTest : public ::testing::Test {
protected:
    PesquisasTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixturePesquisas))) {}
    // Runs the query and returns one column as numbers, in the order of the rows, so a comparison
    // also checks the sorting. The column is found by name, which lets a query change its column
    // order. A value that is not a number would come out as 0.
    std::vector<int> codigos(const ConsultaPesquisa& c, const QString& coluna) {
        const ListaCadastro l = executaPesquisa(db.connection(), c);
        std::vector<int> r;
        for (const auto& linha : l.linhas)
            r.push_back(linha[l.coluna(coluna)].toInt());
        return r;
    }
    test::TestDatabase db;
    ScriptedDialogs dialogs;
};

// Each case is one option, one way of matching and one text, and the list expected is in order of
// name.
TEST_F(PesquisasTest, SupplierOptionsAndMatches) {
    struct Caso {
        OpcaoFornecedor opcao;
        // True looks for the text anywhere in the value, false only at its beginning: "abc" finds
        // 'CASA DO ABC' only when true. The code is compared whole in both cases: with true, "1"
        // finds supplier 1 and not 12.
        bool contem;
        const char* texto;
        std::vector<int> esperado; // by name
    };
    // Small letters find names stored in capitals. A text of blanks counts as no text and gives
    // the three suppliers. The quote in O'B must reach the database as part of the value, so the
    // search runs and finds nothing.
    const Caso casos[] = {
        {OpcaoFornecedor::Codigo, false, "12", {12}},
        {OpcaoFornecedor::Codigo, true, "1", {1}},
        {OpcaoFornecedor::RazaoSocial, false, "abc", {1}},
        {OpcaoFornecedor::RazaoSocial, true, "abc", {1, 2}},
        {OpcaoFornecedor::NomeFantasia, false, "ca", {2}},
        {OpcaoFornecedor::NomeFantasia, true, "a", {1, 2}},
        {OpcaoFornecedor::Documento, false, "123", {2}},
        {OpcaoFornecedor::Documento, true, "765", {12}},
        {OpcaoFornecedor::RazaoSocial, true, "  ", {1, 2, 12}}, // an empty text lists all by name
        {OpcaoFornecedor::RazaoSocial, true, "O'B", {}},        // a quote is only text
    };
    // The cases have no names, so a failure prints the text, the option's number and the way of
    // matching.
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(pesquisaFornecedor(c.opcao, c.contem, QString::fromUtf8(c.texto)),
                          QStringLiteral("CODIGO")),
                  c.esperado)
            << c.texto << " " << static_cast<int>(c.opcao) << c.contem;
}

// Needs no database, so it is a plain TEST with its own message record.
TEST(OpcaoFornecedor, KeptInComprasIniWithoutErrorWhenMissing) {
    // A folder of its own, deleted with the object, so the first read is sure to find no file.
    QTemporaryDir d;
    const QString ini = d.filePath(QStringLiteral("Compras.ini"));
    ScriptedDialogs dialogs;
    // With no file the option is Codigo. The same value is expected further down for a setting
    // that cannot be read.
    EXPECT_EQ(leOpcaoFornecedor(ini), OpcaoFornecedor::Codigo);
    gravaOpcaoFornecedor(ini, OpcaoFornecedor::Documento);
    EXPECT_EQ(leOpcaoFornecedor(ini), OpcaoFornecedor::Documento);
    QFile f(ini);
    // WriteOnly empties the file first, so the Documento saved above is gone and only OPC=x is
    // left to read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FrmPesqFornecedor]\r\nOPC=x\r\n");
    // Closing writes out what is still in the buffer; without it the next read might see an empty
    // file.
    f.close();
    EXPECT_EQ(leOpcaoFornecedor(ini), OpcaoFornecedor::Codigo);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Checks the text of the query as well as its result, so a change to the columns, their order or
// the conditions has to be made here too.
TEST_F(PesquisasTest, ContractQueryOfTheNumberAndObject) {
    const ConsultaPesquisa c =
        pesquisaContratos(QStringLiteral("0012/17"), {}, {}, QStringLiteral(";escola"));
    // The typed values appear only as question marks and travel apart from the text. The two dates
    // are left empty and add no condition.
    EXPECT_EQ(
        c.texto,
        QStringLiteral("Select CODIGO, DTASSI, DTPUBL, OBJETO, VALCON from CONTRATOS WHERE CODIGO = "
                       "CAST(? AS VARCHAR(8191)) AND OBJETO LIKE CAST(? AS VARCHAR(8191)) ORDER BY CODIGO"));
    const ListaCadastro l = executaPesquisa(db.connection(), c);
    // Exactly one row is required before row 0 is read. Column 0 is CODIGO, the first of the
    // select. The contract found begins with OBRA, so the ';' in front of escola lets other text
    // come before the word.
    ASSERT_EQ(l.linhas.size(), 1u);
    EXPECT_EQ(l.linhas[0][0].toString(), QStringLiteral("0012/17"));
    // "/" alone is no number; an object without ';' matches as typed.
    EXPECT_EQ(executaPesquisa(db.connection(),
                              pesquisaContratos(QStringLiteral("/"), {}, {}, QStringLiteral("escola")))
                  .linhas.size(),
              1u);
}

// Tries the two helpers first, then runs each set of filters twice: once for the list and once for
// its totals.
TEST_F(PesquisasTest, EmpenhoFiltersAndTotals) {
    // The first text is a mask only partly filled: 123 becomes 00123, and the missing year is
    // taken from the last two digits of 2017. A mask with nothing typed gives an empty text, so no
    // filter, and a complete number comes back unchanged.
    EXPECT_EQ(reescrevePedido(QStringLiteral("123  /  "), QStringLiteral("2017")),
              QStringLiteral("00123/17"));
    EXPECT_EQ(reescrevePedido(QStringLiteral("     /  "), QStringLiteral("2017")), QString());
    EXPECT_EQ(reescrevePedido(QStringLiteral("00123/17"), QStringLiteral("2017")),
              QStringLiteral("00123/17"));
    // XX is not one of the accepted kinds and is dropped; the other two stay.
    EXPECT_EQ(tiposLc101({QStringLiteral("AA"), QStringLiteral("XX"), QStringLiteral("PE")}),
              (QStringList{QStringLiteral("AA"), QStringLiteral("PE")}));

    struct Caso {
        const char* nome;
        FiltrosEmpenho f;
        std::vector<int> pkemp;
    };
    FiltrosEmpenho pedido;
    pedido.pedido = QStringLiteral("00123/17");
    FiltrosEmpenho ambos;
    // Both marks together must add up, not exclude each other: order 1 is paid, 100 of 100, and
    // orders 2 and 3 have nothing paid, so the three are listed.
    ambos.pagos = ambos.aPagar = true;
    FiltrosEmpenho pagos;
    pagos.pagos = true;
    FiltrosEmpenho aPagar;
    aPagar.aPagar = true;
    FiltrosEmpenho orcExtras;
    // These two also add up: orders 1 and 2 are on ficha 1, with EXTRA 'N', and order 3 on ficha
    // 2, with 'S'. If both had to hold, no row could match.
    orcExtras.orcamentaria = orcExtras.extras = true;
    FiltrosEmpenho restos;
    restos.restos = true;
    FiltrosEmpenho nome;
    nome.fornecedor = QStringLiteral("casa");
    // A filter that cannot match its column finds nothing, as any search
    // that matches no row: never the database's conversion or truncation
    // error.
    const auto com = [](QString FiltrosEmpenho::*campo, const QString& texto) {
        FiltrosEmpenho f;
        f.*campo = texto;
        return f;
    };
    // Blanks around a number are ignored: " 11 " finds NEMPG 11. The two large numbers fail at
    // different limits: 9999999999 fits in 64 bits but not in an INTEGER, which ends at
    // 2147483647, while 99999999999999999999 does not fit in 64 bits either. Restos finds nothing
    // because the only extra account here is 2188101.
    const Caso casos[] = {
        {"pedido", pedido, {1}},
        {"pagos e a pagar", ambos, {1, 2, 3}},
        {"pagos", pagos, {1}},
        {"a pagar", aPagar, {2, 3}},
        {"orc e extras", orcExtras, {1, 2, 3}},
        {"restos", restos, {}},
        {"fornecedor", nome, {2, 3}},
        {"N Emp", com(&FiltrosEmpenho::nEmp, QStringLiteral(" 11 ")), {2}},
        {"Ficha e Cod. F",
         [] {
             // Ficha 1 has orders 1 and 2, supplier 2 has orders 2 and 3; only order 2 meets both.
             FiltrosEmpenho f;
             f.ficha = QStringLiteral("1");
             f.codF = QStringLiteral("2");
             return f;
         }(),
         {2}},
        {"N Emp com letras", com(&FiltrosEmpenho::nEmp, QStringLiteral("12a")), {}},
        {"N Emp além de 64 bits", com(&FiltrosEmpenho::nEmp, QStringLiteral("99999999999999999999")), {}},
        {"N Emp além de INTEGER", com(&FiltrosEmpenho::nEmp, QStringLiteral("9999999999")), {}},
        {"Ficha com letras", com(&FiltrosEmpenho::ficha, QStringLiteral("1a")), {}},
        {"Entidade com aspas", com(&FiltrosEmpenho::entidade, QStringLiteral("1' OR '1'='1")), {}},
        {"Cod. F com sinal só", com(&FiltrosEmpenho::codF, QStringLiteral("-")), {}},
        {"Reserva com letras", com(&FiltrosEmpenho::reserva, QStringLiteral("12a")), {}},
        {"Reserva mais longa que a coluna", com(&FiltrosEmpenho::reserva, QString(300, u'9')), {}},
        {"Tipo mais longo que a coluna", com(&FiltrosEmpenho::tipo, QStringLiteral("1001' OR '1'='1")), {}},
    };
    for (const Caso& c : casos) {
        // List and totals come from the same filters in one call, so their conditions can be
        // compared case by case.
        const PesquisaEmpenho p = pesquisaEmpenho(c.f);
        EXPECT_EQ(codigos(p.lista, QStringLiteral("PKEMP")), c.pkemp) << c.nome;
        // The totals count the listed rows.
        const ListaCadastro t = executaPesquisa(db.connection(), p.totais);
        // The count is the first column of the totals. Row 0 is read for the empty cases too, so
        // the totals query has to return a row, with 0, even when nothing is listed.
        EXPECT_EQ(t.linhas[0][0].toInt(), static_cast<int>(c.pkemp.size())) << c.nome;
    }
}

// Covers the remaining helpers: the groups with their codes, the question about a closed account
// and the kind of convênio.
TEST_F(PesquisasTest, VinculoTreeAndClosedAccount) {
    const std::vector<GrupoVinculo> g = arvoreVinculos(db.connection());
    // Checked before g[1] is read. The groups come in order of their number, 110 and then 220.
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].grupo, QStringLiteral("220"));
    EXPECT_EQ(g[1].nomeGrupo, QStringLiteral("ENSINO"));
    // A group selects its first code.
    EXPECT_EQ(g[1].codigos.first(), QStringLiteral("001"));

    // The answer must be given before the call, since aceitaConta asks and returns within the same
    // line.
    dialogs.answer(DialogAnswer::No);
    EXPECT_FALSE(aceitaConta(QDate(2024, 5, 31), 0));
    EXPECT_EQ(dialogs.texts(),
              QStringList{
                  QStringLiteral("Conta Encerrada na data de 31/05/2024!!!\nDeseja continuar assim mesmo?")});
    // The same closing date is accepted when the second argument is 99, although the only scripted
    // answer was No. A null date means the account has not been closed, so it is accepted as well.
    EXPECT_TRUE(aceitaConta(QDate(2024, 5, 31), 99));
    EXPECT_TRUE(aceitaConta(QDate(), 0));
    EXPECT_EQ(tipoConvenio(QStringLiteral("4")), QStringLiteral("RECEBIDO"));
    EXPECT_EQ(tipoConvenio(QStringLiteral("3")), QStringLiteral("CONCEDIDO"));
}

} // namespace
} // namespace voxa::pesquisas
