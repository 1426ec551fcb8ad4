// The conta-corrente detail on the print's fixture: its rows add up to the
// balance lines the calculation stores, for every month index; the labels
// of the five kinds in São Paulo and elsewhere; the kinds and TAG lists of
// the states; a closing month without its final launch empties the detail.
#include "trialbalance/impressao/Detalhe.h"
#include "ChecagemThreadDaJanela.h"

#include "FixtureImpressao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "trialbalance/BalanceteCalculo.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::impressao;

namespace {

// Fixture over the small print database, where the expected amounts are known by hand. Several
// tests ask for the detail without running the calculation first: only the comparison with the
// stored balance lines needs CALCULA_BALANCETE.
class DetalheTest : public ::testing::Test {
protected:
    // Declared first, so that it holds over the whole fixture: the data functions called by the test itself, no window.
    const test::PermiteNoTeste doTeste_;

    DetalheTest()
        : db(test::bancoDaImpressao()) {
        // Without this global flag every request below would return no rows; the destructor lowers
        // it again for the tests that follow in the same process.
        DETALHA_CREDOR() = true;
    }
    ~DetalheTest() override { DETALHA_CREDOR() = false; }

    // Requests the isolated detail of entity 5 for 2024. The prefixes are patterns with their own
    // "%", such as "11%", and an empty list leaves the accounts unrestricted. The result is
    // returned by value, so it stays usable after the transaction has ended.
    Detalhe detalhe(int mes, const QString& estado = QStringLiteral("SP"), QStringList prefixos = {}) {
        PedidoDetalhe p;
        p.mes = mes;
        p.tipo = Isolado;
        p.entidade = 5;
        p.estado = estado;
        p.ano = 2024;
        p.prefixos = std::move(prefixos);
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        return DETALHA_CONTA_CORRENTE(tx, p);
    }

    test::TestDatabase db;
    ScriptedDialogs dialogos;
};

struct Soma {
    Money si, d, c, sf;
    bool operator==(const Soma&) const = default;
};
using Chave = std::tuple<QString, int, QString>;

TEST_F(DetalheTest, DetailRowsAddUpToTheirBalanceLineInEveryMonth) {
    // The accounts chosen for detailing in the fixture, one for each kind: 111 bank, 211 creditor,
    // 212 contract, 213 convênio and 214 extra-budgetary. Account 215 has balance lines too but is
    // not chosen, so it must stay out of the comparison.
    const QStringList detalhadas{QStringLiteral("111"), QStringLiteral("211"), QStringLiteral("212"),
                                 QStringLiteral("213"), QStringLiteral("214")};
    // Index 0 is the opening, 1 to 12 are the calendar months, 13 and 14 the closing months and 15
    // the whole year. The list takes each of the special indexes and some ordinary months, as
    // their periods are built differently.
    for (int mes : {0, 1, 2, 3, 12, 13, 14, 15}) {
        SCOPED_TRACE(mes);
        BalanceteCalculo calculo(db.connection());
        ASSERT_TRUE(calculo.CALCULA_BALANCETE(mes, Isolado, 5).ok());
        std::map<Chave, Soma> linhas;
        {
            db::Transaction tx(db.connection());
            db::Statement st(tx,
                             QStringLiteral("SELECT BALCO, UG, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL "
                                            "FROM CONPLA_TCE_MES WHERE MES = ?"));
            st.bindAll({mes});
            for (auto rs = st.query(); rs.next();) {
                const QString balco = rs.toString(0).trimmed();
                if (!detalhadas.contains(balco)) continue;
                // Unlike the demo test, lines of four zeros are kept here, so a stored line of
                // these accounts without movement or balance still needs at least one detail row
                // under its key.
                linhas[{balco, rs.toInt(1), rs.toString(2).trimmed()}] = {rs.toMoney(3), rs.toMoney(4),
                                                                          rs.toMoney(5), rs.toMoney(6)};
            }
        }
        const Detalhe d = detalhe(mes);
        EXPECT_TRUE(d.aviso.isEmpty());
        std::map<Chave, Soma> somas;
        for (const LinhaDetalhe& l : d.linhas) {
            Soma& s = somas[{l.balco, l.ug, l.isf}];
            s.si += l.saldoInicial;
            s.d += l.debito;
            s.c += l.credito;
            s.sf += l.saldoFinal;
        }
        // Two empty maps would compare equal, so this makes sure the month had lines to check.
        EXPECT_FALSE(linhas.empty());
        EXPECT_EQ(somas, linhas);
    }
}

TEST_F(DetalheTest, ClosingMonthsTakeTheirClosingLaunches) {
    // December's creditor ALFA on 211/F: -500 + 150 = -350 before the closing.
    struct Caso {
        int mes;
        Money si, d, sf;
    };
    // Each row obeys si + d = sf, which leaves no room for a credit: -350 + 30 = -320 in month 13
    // and -320 + 320 = 0 in month 14. Month 15 starts again from the year's opening, and its debit
    // gathers the whole year: 150 + 30 + 320 = 500.
    const Caso casos[] = {
        {12, Money::fromUnits(-350), Money(), Money::fromUnits(-350)},
        {13, Money::fromUnits(-350), Money::fromUnits(30), Money::fromUnits(-320)},
        {14, Money::fromUnits(-320), Money::fromUnits(320), Money()},
        {15, Money::fromUnits(-500), Money::fromUnits(500), Money()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        const Detalhe d = detalhe(c.mes);
        const auto linhas = d.daLinha(QStringLiteral("211"), 5, QStringLiteral("F"));
        // ALFA is recognised by the start of its label, because other creditors can share account
        // 211. The iterator is checked against end() before it is read.
        const auto alfa = std::find_if(linhas.begin(), linhas.end(), [](const LinhaDetalhe& l) {
            return l.corrente.startsWith(QLatin1String("ALFA"));
        });
        ASSERT_NE(alfa, linhas.end());
        EXPECT_EQ(alfa->saldoInicial, c.si);
        EXPECT_EQ(alfa->debito, c.d);
        EXPECT_EQ(alfa->saldoFinal, c.sf);
    }
}

TEST_F(DetalheTest, LabelsOfTheFiveKinds) {
    struct Caso {
        const char* estado;
        const char* balco;
        const char* rotulo;
    };
    // The bank account appears twice because its label depends on the state: the same account 111
    // is written with other agency and account digits in MG, followed by its description in
    // parentheses.
    const Caso casos[] = {
        {"SP", "211", "ALFA LTDA COD:1 TP:1 111"},
        {"SP", "111", "BANCO:001 AG:1234-5 CONTA:56789-0"},
        {"MG", "111", "BANCO:001 AG:1234 CONTA:5678-9 (CONTA MOVIMENTO)"},
        {"SP", "212", "CONTRATO:12 2024 CREDOR/FORNEC:1 111 ALFA LTDA"},
        {"SP", "213", "CONVENIO:7 2023 DATA:2023-05-01 CREDOR/FORNEC:2 222 BETA SA"},
        {"SP", "214", "7 CAUCAO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        const Detalhe d = detalhe(3, QString::fromLatin1(c.estado));
        const auto linhas = d.daLinha(QString::fromLatin1(c.balco), 5, QStringLiteral("F"));
        // An account can have several rows, so the label only has to be among them. The collected
        // list is printed on failure, showing what the detail wrote instead.
        QStringList rotulos;
        for (const LinhaDetalhe& l : linhas)
            rotulos << l.corrente;
        EXPECT_TRUE(rotulos.contains(QString::fromLatin1(c.rotulo)))
            << rotulos.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(DetalheTest, OnlyChosenAccountsOfTheEntityAndPrefix) {
    const Detalhe d = detalhe(1);
    for (const LinhaDetalhe& l : d.linhas) {
        EXPECT_NE(l.balco, QStringLiteral("215")); // not chosen
        EXPECT_EQ(l.ug, 5);                        // entity 7's launch is not the run's
    }
    const Detalhe prefixo = detalhe(1, QStringLiteral("SP"), {QStringLiteral("11%")});
    // An empty result would let the loop below pass without checking a row.
    ASSERT_FALSE(prefixo.linhas.empty());
    for (const LinhaDetalhe& l : prefixo.linhas)
        EXPECT_TRUE(l.balco.startsWith(QLatin1String("11")));
}

TEST_F(DetalheTest, WithoutTheFinalLaunchTheDetailIsEmptiedWithTheWarning) {
    // Removes the final closing launch. Even month 13 is refused without it, though with another
    // message than 14 and 15.
    db.exec(QStringLiteral("DELETE FROM CONDIA_TCE WHERE IE = 34;"));
    for (int mes : {13, 14, 15}) {
        SCOPED_TRACE(mes);
        // The scripted dialogs collect every box shown, so they are cleared for each month;
        // otherwise the count of one would hold only for the first.
        dialogos.clear();
        const Detalhe d = detalhe(mes);
        EXPECT_TRUE(d.linhas.empty());
        ASSERT_EQ(dialogos.texts().size(), 1);
        EXPECT_EQ(dialogos.texts()[0],
                  mes == 13 ? BalanceteCalculo::kMsgSemEncerramento : BalanceteCalculo::kMsgSemFinalizacao);
    }
}

TEST_F(DetalheTest, ConsolidatedPackageByGroup) {
    // Adds up ALFA's final balance on 211/F for a consolidated request. The optional has three
    // meanings: nullopt asks for no group, a filled list restricts the entities, and an empty list
    // is a group without entities. UG is 0 because consolidated rows do not keep the entity.
    const auto alfa = [&](std::optional<std::vector<int>> grupo) {
        PedidoDetalhe p;
        p.mes = 1;
        p.tipo = Consolidado;
        p.entidadesGrupo = std::move(grupo);
        p.estado = QStringLiteral("SP");
        p.ano = 2024;
        db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        const Detalhe d = DETALHA_CONTA_CORRENTE(tx, p);
        Money soma;
        for (const LinhaDetalhe& l : d.daLinha(QStringLiteral("211"), 0, QStringLiteral("F")))
            if (l.corrente.startsWith(QLatin1String("ALFA"))) soma += l.saldoFinal;
        return soma;
    };
    // January: ALFA's -500 of entity 5 and -999 of entity 7, both under UG 0.
    EXPECT_EQ(alfa(std::nullopt), Money::fromUnits(-1499));
    EXPECT_EQ(alfa(std::vector<int>{7}), Money::fromUnits(-999));
    // Checked before the empty group is requested, so the notice found at the end can only come
    // from that last call.
    EXPECT_TRUE(dialogos.texts().isEmpty());
    // A group without entities: the notice, and every entity.
    EXPECT_EQ(alfa(std::vector<int>{}), Money::fromUnits(-1499));
    EXPECT_EQ(dialogos.texts(), QStringList{kMsgGrupoSemEmpresa});
}

TEST_F(DetalheTest, WithoutTheFlagNothingIsRead) {
    // Overrides what the fixture's constructor set. The month itself has detail rows, as the label
    // test shows, so the empty result comes from the flag.
    DETALHA_CREDOR() = false;
    EXPECT_TRUE(detalhe(3).linhas.empty());
}

TEST(TiposDetalhe, TagListsOfTheStates) {
    struct Caso {
        const char* estado;
        int ano;
        std::vector<int> credor, banco, contrato;
    };
    // The state and the year together choose the tags. In BA only the creditor list changes from
    // 2015 to 2016, from 3 to 6; in AM the creditor, bank and contract lists all change between
    // the same two years.
    const Caso casos[] = {
        {"SP", 2024, {3}, {2}, {25}}, {"BA", 2015, {3}, {2}, {25}},        {"BA", 2016, {6}, {2}, {25}},
        {"AM", 2015, {3}, {2}, {25}}, {"AM", 2016, {6, 11}, {2, 3}, {13}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + std::to_string(c.ano));
        const auto t = tiposDetalhe(QString::fromLatin1(c.estado), c.ano);
        ASSERT_EQ(t.size(), 5U);
        // Callers can rely on the position in the list: creditor, bank, convênio, contract,
        // extra-budgetary. The convênio and extra-budgetary tags are the same for every state and
        // year in the table.
        EXPECT_EQ(t[0].tags, c.credor);
        EXPECT_EQ(t[1].tags, c.banco);
        EXPECT_EQ(t[2].tags, (std::vector<int>{22, 23}));
        EXPECT_EQ(t[3].tags, c.contrato);
        EXPECT_EQ(t[4].tags, std::vector<int>{99});
    }
}

TEST(PeriodoDetalhe, OpeningJanuaryAndTheYear) {
    const QDate fim(2024, 12, 31);
    // Index 0 treats 1 January as a period of its own, with the balance before it ending on 31
    // December. January and the whole year then start their movement on 2 January, so the launches
    // of the first day count once, as opening, and never again as movement.
    const PeriodoDetalhe abertura = periodoDetalhe(0, 2024);
    EXPECT_EQ(abertura.abertura.ate, QDate(2023, 12, 31));
    EXPECT_EQ(abertura.movimento.de, QDate(2024, 1, 1));
    EXPECT_EQ(abertura.movimento.ate, QDate(2024, 1, 1));
    const PeriodoDetalhe janeiro = periodoDetalhe(1, 2024);
    EXPECT_EQ(janeiro.abertura.ate, QDate(2024, 1, 1)); // 1 January is January's opening
    EXPECT_EQ(janeiro.movimento.de, QDate(2024, 1, 2));
    // The year takes its last day from the third argument and extends ieAte to 34, the IE of the
    // final closing launch, so the accumulated year includes the closing.
    const PeriodoDetalhe ano = periodoDetalhe(15, 2024, fim);
    EXPECT_EQ(ano.movimento.de, QDate(2024, 1, 2));
    EXPECT_EQ(ano.movimento.ate, fim);
    EXPECT_EQ(ano.movimento.ieAte, 34);
}

} // namespace
