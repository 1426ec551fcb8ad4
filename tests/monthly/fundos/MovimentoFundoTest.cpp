// A fund's monthly movement without its window: the checks of "&Confirmar"
// in their order, one movement per fund and month (its own code excluded),
// the value-at-risk range, the 2015 month rule, categories 1 and 8, and
// save / delete.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"

#include "core/session/TDM.h"
#include "monthly/fundos/MovimentoFundoEdicao.h"

namespace voxa::test {
namespace {

using namespace monthly::fundos;

// Every field that "&Confirmar" requires is filled, for fund 7 in June, so a test changes only
// what it is about. The code of the movement is not set here: a movement made this way is a new
// one until a test gives it the code returned by salva().
MovimentoEditado movimentoCompleto()
{
    MovimentoEditado m;
    m.codfi = "7";
    m.percInvestido = "10";
    m.resgate = "0";
    m.reinvestimento = "0";
    m.rendimentoPeriodo = "12.5";
    m.rendimentoTotal = "100";
    m.saldo = "1000";
    m.numeroApr = "APR 1";
    m.valueAtRisk = "1.5";
    m.volatilidade = "0.3";
    m.provisionamento = "0";
    m.qtdCotas = "10.123456";
    m.valorUnitCota = "98.7654";
    m.qtdCotistas = "3";
    m.patrimonio = "5000";
    m.mes = "06";
    return m;
}

TEST(MovimentoFundo, ConfirmarChecksRunInOrder)
{
    using C = CampoMovimento;
    // The order of the rows is the order of the checks, and the loop below depends on it. A new
    // required field goes in the row that matches its place in confereMovimento().
    const struct {
        QString MovimentoEditado::*campo;
        const char* nome;
        C foco;
    } casos[] = {
        {&MovimentoEditado::codfi, "Fundo de Investimento", C::Fundo},
        {&MovimentoEditado::percInvestido, "Percentual de Investimento", C::PercInvestido},
        {&MovimentoEditado::resgate, "Resgate", C::Resgate},
        {&MovimentoEditado::reinvestimento, "Reinvestimento", C::Reinvestimento},
        {&MovimentoEditado::rendimentoPeriodo, "Rendimento no Período", C::RendimentoPeriodo},
        {&MovimentoEditado::rendimentoTotal, "Rendimento Total", C::RendimentoTotal},
        {&MovimentoEditado::saldo, "Saldo", C::Saldo},
        {&MovimentoEditado::numeroApr, "Número APR", C::NumeroApr},
        {&MovimentoEditado::valueAtRisk, "Valor de Risco (VAR)", C::ValueAtRisk},
        {&MovimentoEditado::volatilidade, "Volatilidade", C::Volatilidade},
        {&MovimentoEditado::provisionamento, "Provisionamento", C::Provisionamento},
        {&MovimentoEditado::qtdCotas, "Qtd.Cotas", C::QtdCotas},
        {&MovimentoEditado::valorUnitCota, "Vlr. Unitário da Cotas", C::ValorUnitCota},
        {&MovimentoEditado::qtdCotistas, "Qtd. Cotistas", C::QtdCotistas},
        {&MovimentoEditado::patrimonio, "Patrimônio Liquido", C::Patrimonio},
        {&MovimentoEditado::mes, "Mês de Envio", C::Mes},
    };
    // With an empty function there is no search for another movement of the month, so only the
    // fields are checked.
    EXPECT_FALSE(confereMovimento(movimentoCompleto(), {}));
    // Pass n blanks field n and all those after it, and the message must name field n. For n = 2
    // everything from Resgate to Mês de Envio is blank and "Resgate" is expected. If two checks
    // changed places, the pass of the earlier field would report the later one.
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        MovimentoEditado m = movimentoCompleto();
        // A single blank is used instead of an empty text, so the checks must treat blanks as not
        // informed.
        for (std::size_t k = n; k < std::size(casos); ++k)
            m.*casos[k].campo = QStringLiteral(" ");
        const auto falha = confereMovimento(m, {});
        ASSERT_TRUE(falha) << n;
        EXPECT_EQ(falha->mensagem,
                  QStringLiteral("Campo \"") + QString::fromUtf8(casos[n].nome) + QStringLiteral("\" deve ser informado!!!"));
        EXPECT_EQ(falha->campo, casos[n].foco);
    }
    // Last: the month already has a movement of the fund ("JUNHO " keeps its blank).
    const auto falha =
        confereMovimento(movimentoCompleto(), [](const MovimentoEditado&) { return true; });
    EXPECT_EQ(falha->mensagem, QStringLiteral("Já existem informações para este fundo no mês de JUNHO !!!"));
}

TEST(MovimentoFundo, FieldRules)
{
    // In 2015 the months are accepted from October on, so 09 and 10 are the two sides of the
    // limit. From 2016 January is already valid.
    EXPECT_FALSE(mesValidoNoExercicio(QStringLiteral("09"), 2015));
    EXPECT_TRUE(mesValidoNoExercicio(QStringLiteral("10"), 2015));
    EXPECT_TRUE(mesValidoNoExercicio(QStringLiteral("01"), 2016));
    MovimentoEditado m = movimentoCompleto();
    // Category 8 carries no risk, so the 1.5 and the 0.3 already typed are overwritten with "0".
    aplicaCategoria(m, 8);
    EXPECT_EQ(m.valueAtRisk, QLatin1String("0"));
    EXPECT_EQ(m.volatilidade, QLatin1String("0"));
}

class RepositorioMovimentosTest : public BalanceteFixture {
protected:
    void SetUp() override
    {
        BalanceteFixture::SetUp();
        // Fund 7 gets RENDAFIXA 8, the column that fundo() returns as `categoria`. The movements
        // are deleted before the funds.
        DM->Conexao.executeScript(QStringLiteral(
            "DELETE FROM TABFUNDOINVESTMOV; DELETE FROM TABFUNDOINVEST;"
            "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, NOMEFUNDO, RENDAFIXA) VALUES (7, 1, 'FUNDO SETE', 8);"));
    }
};

TEST_F(RepositorioMovimentosTest, OneMovementPerFundAndMonth)
{
    RepositorioMovimentos r(DM->Conexao);
    ASSERT_TRUE(r.haFundos());
    EXPECT_EQ(r.fundo(QStringLiteral("7"))->categoria, 8);
    // The text has to be taken as a code and not as a piece of the statement; otherwise the
    // condition would be true for fund 7 and a fund would come back.
    EXPECT_FALSE(r.fundo(QStringLiteral("7 OR 1=1")));
    EXPECT_FALSE(r.fundo(QStringLiteral("99")));

    MovimentoEditado m = movimentoCompleto();
    // The returned code is kept in `m`, which is what lets existeNoMes() leave this very row out.
    m.codmov = r.salva(m);
    ASSERT_GT(m.codmov, 0);
    // Saved again in its own month: its own code does not count.
    EXPECT_FALSE(r.existeNoMes(m));
    // The six decimals of the quantity must survive the trip to the table and back.
    EXPECT_EQ(r.carrega(m.codmov)->qtdCotas.toDouble(), 10.123456);

    // Same fund and same month, but without the code of the saved row, so that row now counts as
    // another movement. Changing the month to 07 is enough to free it.
    MovimentoEditado outro = movimentoCompleto();
    EXPECT_TRUE(r.existeNoMes(outro));
    outro.mes = "07";
    EXPECT_FALSE(r.existeNoMes(outro));

    r.exclui(m.codmov);
    EXPECT_FALSE(r.carrega(m.codmov));
}

TEST_F(RepositorioMovimentosTest, ListAndLookupBindTheirFilters)
{
    // The doubled quote stores the name D'OESTE, which the searches below need. This fund belongs
    // to company 2 and fund 7 to company 1, so the company filter has something to separate.
    executa(QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, NOMEFUNDO, CNPJ) VALUES (9, 2, 'D''OESTE', '760199')"));
    RepositorioMovimentos r(DM->Conexao);
    // `m` never receives a code, so each salva() adds a row: fund 7 in June, fund 7 in March and
    // fund 9 in March.
    MovimentoEditado m = movimentoCompleto();
    const std::int64_t junho = r.salva(m);
    m.mes = "03";
    const std::int64_t marco = r.salva(m);
    m.codfi = "9";
    const std::int64_t doOeste = r.salva(m);

    // The window's list: newest code first, with the fund's name and CNPJ.
    const auto lista = r.lista();
    // Must stop the test here when it fails, because the next lines index the list.
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].codmov, doOeste);
    EXPECT_EQ(lista[0].nomeFundo, QStringLiteral("D'OESTE"));
    EXPECT_EQ(lista[0].cnpj, QLatin1String("760199"));
    EXPECT_EQ(lista[0].empresa, 2);

    const auto codigos = [](const std::vector<RepositorioMovimentos::ItemLista>& v) {
        std::vector<std::int64_t> c;
        for (const auto& i : v)
            c.push_back(i.codmov);
        return c;
    };
    // By name, then the newest month first.
    EXPECT_EQ(codigos(r.localiza()), (std::vector<std::int64_t>{doOeste, junho, marco}));
    // Part of the name in lower case is enough, and the quote inside it is ordinary text.
    EXPECT_EQ(codigos(r.localiza(QStringLiteral("d'o"))), std::vector<std::int64_t>{doOeste});
    EXPECT_EQ(codigos(r.localiza(QStringLiteral("' OR ''='"))), std::vector<std::int64_t>{});
    // A name longer than the column finds nothing.
    EXPECT_EQ(codigos(r.localiza(QString(300, u'D'))), std::vector<std::int64_t>{});
    EXPECT_EQ(codigos(r.localiza({}, 1)), (std::vector<std::int64_t>{junho, marco}));
    // std::nullopt leaves the company out of the filter, so both funds appear with their March
    // movement.
    EXPECT_EQ(codigos(r.localiza({}, std::nullopt, QStringLiteral("03"))), (std::vector<std::int64_t>{doOeste, marco}));

    executa(QStringLiteral("UPDATE CADCLI SET MEXER = '2015'"));
    EXPECT_EQ(r.exercicio(), 2015);
    // Puts back the year that the fixtures expect.
    executa(QStringLiteral("UPDATE CADCLI SET MEXER = '2024'"));
}

} // namespace
} // namespace voxa::test
