// The fund cadastre without its window: the checks of "&Confirmar" in their
// order with their messages and focus, the check digits, the month rule,
// the property type, and save / delete in one transaction (a fund with
// movements is not deleted, the duplicate test compares digits).
#include <gtest/gtest.h>

#include "BalanceteFixture.h"

#include "core/session/TDM.h"
#include "monthly/fundos/CadastroFundo.h"

namespace voxa::test {
namespace {

using namespace monthly::fundos;

// Builds the baseline the other tests alter: a fund that passes confereFundo as it stands, so
// after one change the failure reported comes from that change. It returns a fresh value on each
// call, so nothing leaks between cases. Making a field here invalid or blank would break nearly
// every test below.
FundoEditado fundoCompleto()
{
    FundoEditado f;
    f.empresa = "1";
    f.cnpj = "11.222.333/0001-81";
    f.nomeFundo = "FUNDO IMA-B";
    f.categoria = "4";
    f.limiteCmn = "100";
    f.percInvestido = "10";
    f.percAutorizado = "60";
    f.patrimonio = "1500000";
    f.qtdCotistas = "320";
    f.prazoResgate = "30";
    f.dataAplicacao = "2024-03-04";
    f.valorAplicacao = "250000";
    f.valorInicialCota = "2.75";
    f.mesAnoEnvio = "03/2024";
    f.tipoEnvio = "I";
    f.prazoTipo = "DIA";
    f.fundoTipo = "C";
    f.qtdInicialCotas = "1234.567891";
    // The braces fill the party in the order name, document, document type, time of activity, net
    // worth. The custodian passes with its type blank, while the manager needs one: here "02" goes
    // with a CPF. The other four parties stay empty on purpose, since a party not started is
    // valid.
    f.partes[static_cast<int>(Pagina::Custodiante)] = {"CAIXA", "00.360.305/0001-04", "", "240", "900000"};
    f.partes[static_cast<int>(Pagina::Gestor)] = {"JOAO", "123.456.789-09", "02", "12", "5000"};
    return f;
}

TEST(CadastroFundo, ConfirmarChecksRunInOrderWithTheirMessageAndFocus)
{
    using C = CampoFundo;
    // The row order is itself the expectation: it must follow the order in which confereFundo
    // tests the fields. A new required field goes in at the position of its check, not at the end.
    // The messages hold for fundoTipo "C", which the loop never blanks.
    const struct {
        QString FundoEditado::*campo;
        const char* mensagem;
        C foco;
    } casos[] = {
        {&FundoEditado::categoria, "Campo \"Renda Fixa\" deve ser informado!!!", C::Categoria},
        {&FundoEditado::cnpj, "Campo \"CNPJ\" deve ser informado!!!", C::Cnpj},
        {&FundoEditado::nomeFundo, "Campo \"Nome do Fundo\" deve ser informado!!!", C::Nome},
        {&FundoEditado::limiteCmn, "Campo \"Limite % CMN\" deve ser informado!!!", C::LimiteCmn},
        {&FundoEditado::percInvestido, "Campo \"% Investido\" deve ser informado!!!", C::PercInvestido},
        {&FundoEditado::percAutorizado, "Campo \"% Autorizado\" deve ser informado!!!", C::PercAutorizado},
        {&FundoEditado::patrimonio, "Campo \"Patrimônio Liquido\" deve ser informado!!!", C::Patrimonio},
        {&FundoEditado::prazoTipo, "Campo \"Prazo Resgate por:\" deve ser informado!!!", C::TipoPrazo},
        {&FundoEditado::prazoResgate, "Campo \"Prazo Resgate\" deve ser informado!!!", C::Prazo},
        {&FundoEditado::dataAplicacao, "Campo \"Data Inicial Aplicação\" deve ser informado!!!", C::DataAplicacao},
        {&FundoEditado::valorAplicacao, "Campo \"Valor Inicial da Aplicação\" deve ser informado!!!", C::ValorAplicacao},
        {&FundoEditado::qtdCotistas, "Campo \"Qtd. Cotistas\" deve ser informado!!!", C::QtdCotistas},
        {&FundoEditado::qtdInicialCotas, "Campo \"Qtd. Inicial Cotas\" deve ser informado!!!", C::QtdInicialCotas},
        {&FundoEditado::valorInicialCota, "Campo \"Vlr. Inicial Unit. Cota\" deve ser informado!!!", C::ValorInicialCota},
        {&FundoEditado::empresa, "Campo \"Entidade\" deve ser informado!!!", C::Entidade},
        {&FundoEditado::mesAnoEnvio, "Campo \"Mês/Ano Envio\" deve ser informado!!!", C::MesAnoEnvio},
        {&FundoEditado::tipoEnvio, "Campo \"Enviar como:\" deve ser informado!!!", C::TipoEnvio},
    };
    // The untouched baseline must pass first, otherwise the failures below could come from a field
    // that was never emptied.
    EXPECT_FALSE(confereFundo(fundoCompleto(), {}));
    // Emptying every field from the n-th on stops at the n-th: the order.
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        FundoEditado f = fundoCompleto();
        // With n = 8, prazoTipo keeps "DIA" and everything from prazoResgate on is blank, so the
        // term must be reported although eight later fields are empty too. The value is two spaces
        // rather than an empty string, so blanks must count as not filled in.
        for (std::size_t k = n; k < std::size(casos); ++k)
            f.*casos[k].campo = QStringLiteral("  ");
        const auto falha = confereFundo(f, {});
        ASSERT_TRUE(falha) << n;
        EXPECT_EQ(falha->mensagem, QString::fromUtf8(casos[n].mensagem));
        EXPECT_EQ(falha->campo, casos[n].foco) << n;
        // These fields belong to the fund itself, so no party page may be named along with the
        // focus.
        EXPECT_FALSE(falha->pagina);
    }
}

TEST(CadastroFundo, TypeDependentMessagesAndTheDuplicate)
{
    // One fund is carried through three steps, and each relies on the state left by the one
    // before. The same empty cnpj field gives the SELIC message for type "S" and the IMÓVEL
    // message for type "I".
    FundoEditado f = fundoCompleto();
    f.fundoTipo = "S";
    f.cnpj.clear();
    EXPECT_EQ(confereFundo(f, {})->mensagem, QStringLiteral("Campo \"SELIC\" deve ser informado!!!"));
    f.fundoTipo = "I";
    EXPECT_EQ(confereFundo(f, {})->mensagem, QStringLiteral("Campo \"IMÓVEL\" deve ser informado!!!"));
    // This fills in the fields a property doesn't ask for, among them cnpj with "1". That value
    // gets past the check that failed just before, so the next failure is the name, now worded as
    // an address.
    aplicaTipoImovel(f);
    f.nomeFundo.clear();
    EXPECT_EQ(confereFundo(f, {})->mensagem, QStringLiteral("Campo \"Endereço do Imóvel\" deve ser informado!!!"));
    EXPECT_EQ(f.cnpj, QLatin1String("1"));
    EXPECT_EQ(f.prazoTipo, QLatin1String("IND"));
    EXPECT_EQ(f.qtdInicialCotas, QLatin1String("1"));

    FundoEditado d = fundoCompleto();
    // Choosing "DATA" makes prazoData required, even though prazoResgate still holds "30" from the
    // baseline.
    d.prazoTipo = "DATA";
    EXPECT_EQ(confereFundo(d, {})->campo, CampoFundo::PrazoData);
    d.prazoData = "2035-05-15";
    QString digitosVistos;
    // The lookup gets the CNPJ reduced to its digits, and the name it returns ends up in the
    // message. Capturing the argument also proves the call took place, because digitosVistos would
    // otherwise stay empty.
    const auto falha = confereFundo(d, [&](std::int64_t, const QString& digitos) {
        digitosVistos = digitos;
        return std::optional<QString>(QStringLiteral("OUTRO FUNDO"));
    });
    EXPECT_EQ(digitosVistos, QLatin1String("11222333000181"));
    EXPECT_EQ(falha->mensagem, QStringLiteral("CNPJ já Cadatradado para o Fundo OUTRO FUNDO!!!"));
}

TEST(CadastroFundo, PartiesAreOptionalButCompleteOnceStarted)
{
    // Each row leaves out something its party needs and names the first gap to be reported. Net
    // worth appears as required only for the manager and the custodian, each with its own wording
    // of the label.
    const struct {
        Pagina pagina;
        ParteEditada parte;
        const char* mensagem;
        CampoFundo foco;
    } casos[] = {
        {Pagina::Corretora, {"XP", "", "", "", ""}, "Campo \"CNPJ\" da Corretora deve ser informado!!!",
         CampoFundo::ParteDocumento},
        {Pagina::Consultoria, {"", "08.888.999/0001-10", "", "", ""},
         "Campo \"Nome\" da Consultoria deve ser informado!!!", CampoFundo::ParteNome},
        {Pagina::Administradora, {"ADM", "00.360.305/0001-04", "", "", ""},
         "Campo \"Tempo de Atuação\" da Administradora deve ser informado!!!", CampoFundo::ParteTempo},
        {Pagina::Gestor, {"JOAO", "123.456.789-09", "", "1", "1"},
         "Campo \"Tipo de Doc.\" do Gestor deve ser informado!!!", CampoFundo::ParteTipoDoc},
        {Pagina::Gestor, {"JOAO", "123.456.789-09", "02", "1", ""},
         "Campo \"Valor do Patrimônio\" do Gestor deve ser informado!!!", CampoFundo::PartePatrimonio},
        {Pagina::Custodiante, {"CAIXA", "00.360.305/0001-04", "", "1", ""},
         "Campo \"Valor Patrimônio\" do Custodiante deve ser informado!!!", CampoFundo::PartePatrimonio},
        {Pagina::Distribuidor, {"DIST", "00.360.305/0001-04", "", "", ""},
         "Campo \"Tempo de Atuação\" do Distribuidor deve ser informado!!!", CampoFundo::ParteTempo},
    };
    for (const auto& c : casos) {
        FundoEditado f = fundoCompleto();
        // The whole party is replaced, so nothing of the baseline's custodian or manager remains
        // to fill the gap under test.
        f.partes[static_cast<int>(c.pagina)] = c.parte;
        const auto falha = confereFundo(f, {});
        ASSERT_TRUE(falha) << c.mensagem;
        EXPECT_EQ(falha->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(falha->campo, c.foco);
        EXPECT_EQ(falha->pagina, c.pagina);
    }
    // A name with only the mask's punctuation as document passes; the
    // administrator's net worth is not required.
    FundoEditado f = fundoCompleto();
    // Net worth is left blank here as well and is accepted for the broker, as it is for the
    // administrator.
    f.partes[static_cast<int>(Pagina::Corretora)] = {"XP", "  .   .   /    -  ", "", "5", ""};
    f.partes[static_cast<int>(Pagina::Administradora)] = {"ADM", "00.360.305/0001-04", "", "5", ""};
    EXPECT_FALSE(confereFundo(f, {}));
}

TEST(CadastroFundo, CheckDigitsAndTheMonthOfSending)
{
    // The digits come from weighted sums modulo 11. For 112223330001 the first sum is 102,
    // remainder 3, giving 8; with that 8 appended the second is 120, remainder 10, giving 1: hence
    // 81. Punctuation is optional, but the 13-digit number fails on length.
    EXPECT_TRUE(cnpjValido("11.222.333/0001-81"));
    EXPECT_TRUE(cnpjValido("00360305000104"));
    EXPECT_FALSE(cnpjValido("11.222.333/0001-82"));
    EXPECT_FALSE(cnpjValido("11.111.111/1111-11"));
    EXPECT_FALSE(cnpjValido("1122233300018"));
    EXPECT_TRUE(cpfValido("123.456.789-09"));
    EXPECT_FALSE(cpfValido("123.456.789-00"));
    // This number satisfies the arithmetic: the sums 54 and 65 both leave remainder 10, so both
    // digits come out as 1. It is refused only if repeated digits are ruled out separately.
    EXPECT_FALSE(cpfValido("111.111.111-11"));
    const struct {
        const char* texto;
        bool ok;
    } meses[] = {{"09/2015", false}, {"01/2015", false}, {"10/2015", true}, {"09/2016", true}, {"12/2014", true}};
    // The rule is not a plain lower limit: 12/2014 is accepted although it lies before the refused
    // 01/2015 and 09/2015. September alone is no reason either, as 09/2016 passes.
    for (const auto& m : meses)
        EXPECT_EQ(mesAnoEnvioValido(QString::fromLatin1(m.texto)), m.ok) << m.texto;
}

class RepositorioFundosTest : public BalanceteFixture {
protected:
    // Starts each test with empty fund tables, which the counts without a CODFI filter depend on.
    // The fund table is cleared last, so no movement or party row is ever left pointing to a fund
    // already gone.
    void SetUp() override
    {
        BalanceteFixture::SetUp();
        DM->Conexao.executeScript(QStringLiteral(
            "DELETE FROM TABFUNDOINVESTMOV; DELETE FROM TABFUNDOINVCUSTOD; DELETE FROM TABFUNDOINVCORRET;"
            "DELETE FROM TABFUNDOINVCONSULT; DELETE FROM TABFUNDOINVGESTOR; DELETE FROM TABFUNDOINVADMIN;"
            "DELETE FROM TABFUNDOINVDISTR; DELETE FROM TABFUNDOINVEST;"));
    }
    static int linhas(const char* tabela, std::int64_t codfi)
    {
        // A table name can't be a bound parameter in SQL, so it is placed in the text, while the
        // code is bound.
        return escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODFI = ?").arg(QLatin1String(tabela)), {codfi})
            .toInt();
    }
};

TEST_F(RepositorioFundosTest, SaveWritesOneRowPerPartyAndReadsBack)
{
    RepositorioFundos r(DM->Conexao);
    const std::int64_t codfi = r.salva(fundoCompleto());
    ASSERT_GT(codfi, 0);
    // The baseline fills only two parties, yet every party table must hold a row, so empty parties
    // are stored too.
    for (const char* t : {"TABFUNDOINVEST", "TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT",
                          "TABFUNDOINVADMIN", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR"})
        EXPECT_EQ(linhas(t, codfi), 1) << t;
    auto lido = r.carrega(codfi);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nomeFundo, QLatin1String("FUNDO IMA-B"));
    EXPECT_EQ(lido->partes[static_cast<int>(Pagina::Gestor)].codtip, QLatin1String("02"));

    // Saving again changes the rows in place.
    lido->nomeFundo = "FUNDO ALTERADO";
    // The loaded fund carries its code, which makes this an update: the same code comes back and
    // the manager still has one row.
    EXPECT_EQ(r.salva(*lido), codfi);
    EXPECT_EQ(linhas("TABFUNDOINVGESTOR", codfi), 1);
    EXPECT_EQ(r.carrega(codfi)->nomeFundo, QLatin1String("FUNDO ALTERADO"));

    // The same digits with other punctuation are the same CNPJ.
    EXPECT_EQ(r.duplicado(0, QStringLiteral("11222333000181")), QStringLiteral("FUNDO ALTERADO"));
    // Passing the fund's own code leaves it out of the search; otherwise saving an existing fund
    // would report it as its own duplicate.
    EXPECT_FALSE(r.duplicado(codfi, QStringLiteral("11222333000181")));

    // The list's searches: what the user types finds its fund, or nothing
    // when it cannot match the column (longer than it, a quote).
    struct Caso {
        QString cnpj, nome;
        std::size_t fundos;
    };
    // The lower-case "alterado" must find "FUNDO ALTERADO", so the search ignores case and matches
    // part of a name. The last CNPJ begins with the stored one, so cutting it to the column's
    // length would wrongly find the fund.
    const Caso casos[] = {
        {{}, QStringLiteral("alterado"), 1u},
        {{}, QString(300, u'X'), 0u},
        {{}, QStringLiteral("x' OR '1'='1"), 0u},
        {QStringLiteral("11.222.333/0001-81/0001-81"), {}, 0u},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(r.lista(c.cnpj, c.nome, std::nullopt).size(), c.fundos)
            << c.cnpj.toStdString() << c.nome.left(20).toStdString();
}

TEST_F(RepositorioFundosTest, AFailedSaveLeavesNothingAndAFundWithMovementsIsNotDeleted)
{
    RepositorioFundos r(DM->Conexao);
    FundoEditado f = fundoCompleto();
    // The bad value sits in a party, not in the fund, so the counts below show that the fund and
    // its parties are saved together or not at all.
    f.partes[static_cast<int>(Pagina::Distribuidor)].nome = QString(300, QLatin1Char('X'));   // too long
    EXPECT_THROW(r.salva(f), db::FbError);
    // Counts the whole table, because the failed save returned no code to filter by.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TABFUNDOINVEST")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TABFUNDOINVCUSTOD")).toInt(), 0);

    const std::int64_t codfi = r.salva(fundoCompleto());
    executa(QStringLiteral("INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES) VALUES (0, ?, '03')"), {codfi});
    // A refusal is returned as a message rather than thrown, and an empty result means the fund
    // was deleted. Once the movement is removed, the same call succeeds and takes the party rows
    // with it.
    EXPECT_EQ(r.exclui(codfi), texto::FundoComMovimento);
    EXPECT_EQ(linhas("TABFUNDOINVEST", codfi), 1);
    executa(QStringLiteral("DELETE FROM TABFUNDOINVESTMOV"));
    EXPECT_FALSE(r.exclui(codfi));
    for (const char* t : {"TABFUNDOINVEST", "TABFUNDOINVCUSTOD", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR"})
        EXPECT_EQ(linhas(t, codfi), 0) << t;
}

} // namespace
} // namespace voxa::test
