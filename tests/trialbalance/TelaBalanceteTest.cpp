// The trial-balance window's decisions without widgets, on the window's
// fixture (FixtureTela.h): "Recalcular" by state, package, entity and month,
// the grouping decision, the rows and totals of each package, the opening
// choice, the grid's filter and colour rule, the ledger hand-over and the
// launches a recalculation refuses.
#include "trialbalance/TelaBalancete.h"

#include "FixtureTela.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts from a newly built
// schema. An UPDATE made in one test, such as the one in the grouping test, can't reach another.
class TelaBalanceteTest : public ::testing::Test {
protected:
    TelaBalanceteTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureTela))) {}

    // Reads the settings in a transaction of its own that ends on return. The tests call it before
    // opening their own transaction, and they change the returned copy freely without touching the
    // database.
    ConfiguracaoBalancete cfg() {
        db::Transaction tx(db.connection());
        return leConfiguracao(tx);
    }
    test::TestDatabase db;
    // Not passed to the functions under test. The ledger test reads back from it the messages that
    // pedidoRazao showed.
    ScriptedDialogs dialogs;
};

// One text per line in the order of the view, as account/entity/system=final balance, so a
// comparison checks the sorting as well as the amounts. "111/9/F=15.00" is account 111 of entity
// 9; the title account 11 carries "-" as its system.
QStringList chaves(const Visao& v) {
    QStringList out;
    for (const LinhaBalancete& l : v.linhas)
        out << QStringLiteral("%1/%2/%3=%4").arg(l.balco).arg(l.ug).arg(l.isf, l.saldoFinal.toString());
    return out;
}

QString totais(const TotaisBalancete& t) {
    return QStringList{t.saldoInicial.toString(), t.debito.toString(), t.credito.toString(),
                       t.saldoFinal.toString()}
        .join(QLatin1Char(' '));
}

// Builds a line on account 111, system F, for the rules that need no database row. The balance
// must be a text Money can parse, because the result is dereferenced without a check.
LinhaBalancete linha(const char* tipo, const char* dc, const char* saldo) {
    LinhaBalancete l;
    l.tipo = QString::fromLatin1(tipo);
    l.dc = QString::fromLatin1(dc);
    l.saldoFinal = *Money::parse(saldo);
    l.balco = QStringLiteral("111");
    l.isf = QStringLiteral("F");
    return l;
}

} // namespace

// Only the state is filled in, as aoMudarTipo gets no transaction and decides from the settings
// and the package. In SP just the isolated package keeps the button. In BA all three do, but the
// joint package comes back as the consolidated one.
TEST_F(TelaBalanceteTest, PackageChangeEnablesRecalculationByState) {
    struct Caso {
        const char* estado;
        int tipo;
        bool habilitado;
        int tipoFinal;
        const char* mensagem;
    };
    // tipo is the package chosen and tipoFinal the one the window must end on. They differ in a
    // single case, BA with Conjunto, where the button stays enabled and a message still explains
    // the switch.
    const Caso casos[] = {
        {"SP", Isolado, true, Isolado, ""},
        {"SP", Conjunto, false, Conjunto, "O botão recalcular"},
        {"SP", Consolidado, false, Consolidado, "O botão recalcular"},
        {"BA", Isolado, true, Isolado, ""},
        {"BA", Conjunto, true, Consolidado,
         "Esse tipo de Balancete não é utilizado para seu estado (BA) calcule"},
        {"BA", Consolidado, true, Consolidado, ""},
    };
    for (const Caso& c : casos) {
        ConfiguracaoBalancete k;
        k.estado = QString::fromLatin1(c.estado);
        const Habilitacao h = aoMudarTipo(k, c.tipo);
        EXPECT_EQ(h.habilitado, c.habilitado) << c.estado << c.tipo;
        EXPECT_EQ(h.tipo, c.tipoFinal) << c.estado << c.tipo;
        if (c.mensagem[0] == 0) {
            EXPECT_TRUE(h.mensagem.isEmpty()) << c.estado << c.tipo;
        } else {
            // Only the beginning is compared, so the wording after it can change without touching
            // the table. The actual message is printed when the comparison fails.
            EXPECT_TRUE(h.mensagem.startsWith(QString::fromUtf8(c.mensagem)))
                << c.estado << c.tipo << ": " << h.mensagem.toStdString();
        }
    }
}

// Under "G" in São Paulo, an entity sharing nothing with the settings row may recalculate month 0
// or no month, but not month 3. Under "I" that allowance for month 0 is gone, as the entity 7
// cases show.
TEST_F(TelaBalanceteTest, EntityCheckEnablesRecalculation) {
    struct Caso {
        const char* tipoBalanc;
        int entidade;
        int mes;
        bool habilitado;
    };
    const Caso casos[] = {
        {"G", 5, 3, true},                      // the settings row's own entity
        {"G", 11, 3, true},                     // GERA_AUDESP 'S'
        {"G", 7, 3, true},                      // shares the settings entity's court code
        {"G", 9, 0, true},                      // shares nothing: the opening only
        {"G", 9, -1, true},                     // no month chosen
        {"G", 9, 3, false}, {"I", 7, 3, false}, // no grouping: sharing the code does not help
        {"I", 7, 0, false},
    };
    for (const Caso& c : casos) {
        ConfiguracaoBalancete k = cfg();
        // Changes the copy of the settings only; the CADCLI row keeps its value. The function is
        // therefore expected to follow the settings it is handed.
        k.tipoBalanc = QString::fromLatin1(c.tipoBalanc);
        db::Transaction tx(db.connection());
        const auto h = aoVerificarEntidade(tx, k, c.entidade, c.mes);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->habilitado, c.habilitado) << c.tipoBalanc << " " << c.entidade << " " << c.mes;
        // The message goes with the disabled button and with nothing else: an enabled result must
        // leave it empty.
        EXPECT_EQ(h->mensagem, c.habilitado ? QString() : kMsgRecalcularDesabilitado);
    }
    ConfiguracaoBalancete ba = cfg();
    ba.estado = QStringLiteral("BA");
    db::Transaction tx(db.connection());
    // An empty optional differs from "disabled": the caller has no new state to apply. Entity 9 in
    // month 3 is the very case refused in São Paulo, which shows that the state decides first.
    EXPECT_FALSE(aoVerificarEntidade(tx, ba, 9, 3).has_value())
        << "outside São Paulo the entity changes nothing";
}

// Grouping needs all of it at once: SP, the isolated package, "G" and an entity whose court code
// another one shares. The four negative cases each break one condition: entity 9, "I", the joint
// package and BA.
TEST_F(TelaBalanceteTest, GroupingDecisionFollowsTheCalculationsRule) {
    struct Caso {
        const char* estado;
        int tipo;
        const char* tipoBalanc;
        int entidade;
        bool agrupado;
    };
    const Caso casos[] = {
        {"SP", Isolado, "G", 5, true},  {"SP", Isolado, "G", 7, true},   {"SP", Isolado, "G", 9, false},
        {"SP", Isolado, "I", 5, false}, {"SP", Conjunto, "G", 5, false}, {"BA", Isolado, "G", 5, false},
    };
    for (const Caso& c : casos) {
        ConfiguracaoBalancete k = cfg();
        k.estado = QString::fromLatin1(c.estado);
        k.tipoBalanc = QString::fromLatin1(c.tipoBalanc);
        // Writes the kind to every CADCLI row as well, so the settings copy and the database agree
        // whichever of them the decision reads. It runs before the transaction opens, so the
        // decision sees the new value.
        db.exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = '%1';").arg(k.tipoBalanc));
        db::Transaction tx(db.connection());
        const Agrupamento a = decideAgrupamento(tx, k, c.tipo, c.entidade);
        EXPECT_EQ(a.mesmoCodigo, c.agrupado) << c.estado << c.tipo << c.tipoBalanc << c.entidade;
        if (c.agrupado) {
            // The list names every member of the group whichever one was chosen: entities 5 and 7
            // both give "(5,7)".
            EXPECT_EQ(a.mensagem,
                      QStringLiteral("O Calculo do balancete sempre envolverá a soma das entidades (5,7) "
                                     "pois são entidades com mesmo codigo do TCE!"));
            EXPECT_EQ(a.codAudesp, 100);
        } else {
            EXPECT_TRUE(a.mensagem.isEmpty());
        }
    }
}

// Rows come by account and then by entity, with entity 0 as the sum: 111/0 = 145.00 is 130.00 of
// entity 5 plus 15.00 of entity 9. Entity 7 gets no row of its own. The totals count each amount
// once: debits are 70.00 for the 5 and 7 group, 5.00 for entity 9 and 75.00 together. Adding the
// title account 11, or the sums on top of the entity rows, would inflate them.
TEST_F(TelaBalanceteTest, ViewRowsAndTotalsOfEachPackage) {
    const ConfiguracaoBalancete k = cfg();
    db::Transaction tx(db.connection());
    struct Caso {
        const char* nome;
        PedidoVisao pedido;
        QStringList linhas;
        const char* totais;
        int legenda;
    };
    PedidoVisao isolado{.mes = 3, .tipo = Isolado, .entidade = 9};
    PedidoVisao agrupado{.mes = 3, .tipo = Isolado, .entidade = 5};
    // The decision is taken beforehand and travels inside the request. Entity 5 is then read
    // together with 7, and the rows appear under 5.
    agrupado.agrupamento = decideAgrupamento(tx, k, Isolado, 5);
    PedidoVisao consolidado{.mes = 3, .tipo = Consolidado};
    PedidoVisao conjunto{.mes = 3, .tipo = Conjunto};
    // A consolidated request limited to the entities of a group: entity 9 disappears from the rows
    // and from the sums, so 111/0 falls from 145.00 to 130.00.
    PedidoVisao doGrupo{.mes = 3, .tipo = Consolidado, .entidadesGrupo = std::vector<int>{5, 7}};
    const Caso casos[] = {
        {"isolated", isolado, {"111/9/F=15.00", "211/9/P=-15.00"}, "0.00 5.00 5.00 0.00", 0},
        {"grouped",
         agrupado,
         {"11/5/-=130.00", "111/5/F=130.00", "211/5/P=-130.00"},
         "0.00 70.00 70.00 0.00",
         0},
        {"consolidated",
         consolidado,
         {"11/0/-=130.00", "11/5/-=130.00", "111/0/F=145.00", "111/5/F=130.00", "111/9/F=15.00",
          "211/0/P=-145.00", "211/5/P=-130.00", "211/9/P=-15.00"},
         "0.00 75.00 75.00 0.00",
         2},
        {"joint",
         conjunto,
         {"11/0/-=130.00", "11/5/-=130.00", "111/0/F=145.00", "111/5/F=130.00", "111/9/F=15.00",
          "211/0/P=-145.00", "211/5/P=-130.00", "211/9/P=-15.00"},
         "0.00 75.00 75.00 0.00",
         2},
        {"group",
         doGrupo,
         {"11/0/-=130.00", "11/5/-=130.00", "111/0/F=130.00", "111/5/F=130.00", "211/0/P=-130.00",
          "211/5/P=-130.00"},
         "0.00 70.00 70.00 0.00",
         1},
    };
    for (const Caso& c : casos) {
        // The last argument is the question about the opening. Month 3 has no such choice, so an
        // empty callback is enough here.
        const Visao v = lerVisao(tx, k, c.pedido, {});
        EXPECT_EQ(chaves(v), c.linhas) << c.nome << ": " << chaves(v).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(totais(v.totais), QString::fromLatin1(c.totais)) << c.nome;
        // The legend is only filled when entities are shown side by side: two entries for 5 and 9,
        // one for the group {5, 7}, none for the isolated views, grouped or not.
        EXPECT_EQ(static_cast<int>(v.legenda.size()), c.legenda) << c.nome;
    }
    const Visao v = lerVisao(tx, k, consolidado, {});
    ASSERT_EQ(v.legenda.size(), 2u);
    // Entity codes are padded to two digits in the legend, so 5 reads "05".
    EXPECT_EQ(v.legenda[0].empresa, QStringLiteral("05"));
    EXPECT_EQ(v.legenda[0].nome, QStringLiteral("PREFEITURA"));
}

// A request for month 0 may be answered from month 0, the opening, or from month -1, the loaded
// closing. Entity 9 has only the closing (77.00), entity 11 has both (66.00 and 88.00) and entity
// 5 has neither. The user is asked only when both exist and the year is 2009.
TEST_F(TelaBalanceteTest, OpeningChoosesBetweenTheOpeningAndTheLoadedClosing) {
    struct Caso {
        int ano;
        int entidade;
        std::optional<EscolhaAbertura> resposta; // nothing: must not ask
        int mesLido;                             // -99: cancelled
        const char* saldo;
    };
    const Caso casos[] = {
        {2024, 9, std::nullopt, -1, "77.00"}, // closing only: shown without asking
        {2024, 11, std::nullopt, 0, "66.00"}, // both, after 2009: the opening
        {2009, 9, std::nullopt, -1, "77.00"},
        {2009, 11, EscolhaAbertura::Abertura, 0, "66.00"},
        {2009, 11, EscolhaAbertura::Xml, -1, "88.00"},
        {2009, 11, EscolhaAbertura::Cancelar, -99, ""},
        {2024, 5, std::nullopt, 0, ""}, // nothing loaded: month 0 as it is
    };
    for (const Caso& c : casos) {
        ConfiguracaoBalancete k = cfg();
        // Only the year in the settings changes, the stored balances stay. The same 66.00 and
        // 88.00 of entity 11 therefore serve both years, and what differs is whether the question
        // is asked.
        k.ano = c.ano;
        db::Transaction tx(db.connection());
        int perguntas = 0;
        // The callback stands in for the dialog and counts its calls. If it is called where no
        // answer is planned, it cancels, and the count below reports the unexpected question.
        const Visao v = lerVisao(tx, k, {.mes = 0, .tipo = Isolado, .entidade = c.entidade}, [&] {
            ++perguntas;
            return c.resposta.value_or(EscolhaAbertura::Cancelar);
        });
        // Exactly one question when an answer is planned, none otherwise; asking twice would fail
        // as well.
        EXPECT_EQ(perguntas, c.resposta ? 1 : 0) << c.ano << " " << c.entidade;
        // A cancelled view has no month or rows worth comparing, so the remaining checks are
        // skipped.
        if (c.mesLido == -99) {
            EXPECT_TRUE(v.cancelada);
            continue;
        }
        EXPECT_FALSE(v.cancelada);
        // mesLido tells the caller which month was really read, which can differ from the month 0
        // it requested.
        EXPECT_EQ(v.mesLido, c.mesLido) << c.ano << " " << c.entidade;
        if (*c.saldo) {
            ASSERT_EQ(v.linhas.size(), 1u);
            EXPECT_EQ(v.linhas[0].saldoFinal.toString(), QString::fromLatin1(c.saldo));
        } else {
            EXPECT_TRUE(v.linhas.empty());
        }
    }
}

// The view is read once and every filter runs over the same lines in memory. Prefixes split by ";"
// are alternatives: "11;2" keeps 11, 111 and 211. Lines of entity 0 pass an entity group, so {9}
// still shows 111/0 beside 111/9.
TEST_F(TelaBalanceteTest, FilterIsRebuiltFromTheBoxes) {
    const ConfiguracaoBalancete k = cfg();
    db::Transaction tx(db.connection());
    const Visao v = lerVisao(tx, k, {.mes = 3, .tipo = Consolidado}, {});
    // Gives the accepted lines as account/entity in view order, leaving out system and balance
    // because the filter cases differ only in which lines survive.
    auto mostradas = [&](const FiltroGrade& f) {
        QStringList out;
        for (const LinhaBalancete& l : v.linhas)
            if (f.aceita(l)) out << QStringLiteral("%1/%2").arg(l.balco).arg(l.ug);
        return out.join(QLatin1Char(' '));
    };
    struct Caso {
        const char* nome;
        EntradaFiltro entrada;
        const char* linhas;
        bool totais;
    };
    const Caso casos[] = {
        {"11;2 isolated",
         {.prefixos = QStringLiteral("11;2"), .tipo = Isolado},
         "11/0 11/5 111/0 111/5 111/9 211/0 211/5 211/9",
         false},
        {"211 isolated", {.prefixos = QStringLiteral("211"), .tipo = Isolado}, "211/0 211/5 211/9", false},
        {"empty isolated", {.tipo = Isolado}, "11/0 11/5 111/0 111/5 111/9 211/0 211/5 211/9", true},
        {"111 ticked", {.prefixos = QStringLiteral("111"), .tipo = Consolidado}, "111/0 111/5 111/9", false},
        {"111 unticked",
         {.prefixos = QStringLiteral("111"), .tipo = Consolidado, .porEntidade = false},
         "111/0",
         false},
        // The box cleared, unticked: the UG 0 sums alone, no old prefix.
        {"cleared unticked", {.tipo = Consolidado, .porEntidade = false}, "11/0 111/0 211/0", false},
        {"cleared ticked", {.tipo = Consolidado}, "11/0 11/5 111/0 111/5 111/9 211/0 211/5 211/9", false},
        {"group ticked",
         {.tipo = Consolidado, .entidadesGrupo = std::vector<int>{9}},
         "11/0 111/0 111/9 211/0 211/9",
         false},
        {"group with prefix",
         {.prefixos = QStringLiteral("2"), .tipo = Consolidado, .entidadesGrupo = std::vector<int>{9}},
         "211/0 211/9",
         false},
    };
    for (const Caso& c : casos) {
        // Each filter is made from the current boxes alone and none is changed afterwards, so
        // clearing the prefix leaves nothing of the previous one behind.
        const FiltroGrade f = filtroPorPrefixo(c.entrada);
        EXPECT_EQ(mostradas(f), QString::fromLatin1(c.linhas)) << c.nome;
        // The totals belong to the whole isolated view. They are hidden once a prefix narrows it,
        // and for the consolidated package even when the prefix box is empty.
        EXPECT_EQ(f.mostraTotais, c.totais) << c.nome;
    }
    // The system filter replaces the prefix filter.
    EXPECT_EQ(mostradas(filtroPorSistema(QStringLiteral("F - Financeiro"))),
              QStringLiteral("11/0 11/5 111/0 111/5 111/9"));
    EXPECT_FALSE(filtroPorSistema(QString()).ativo());
    // Typed characters: digits, ',' and ';' only.
    EXPECT_TRUE(caractereAceito(QLatin1Char('7')));
    EXPECT_TRUE(caractereAceito(QLatin1Char(';')));
    EXPECT_FALSE(caractereAceito(QLatin1Char('a')));
}

// Debit balances are positive and credit balances negative, so a credit line is red above zero and
// a debit line below it. Synthetic lines follow the debit half only, and a zero balance is never
// red.
TEST_F(TelaBalanceteTest, RedRuleMarksBalancesAgainstTheNature) {
    EXPECT_TRUE(saldoInvertido(linha("A", "C", "0.01")));
    EXPECT_FALSE(saldoInvertido(linha("A", "C", "-5.00")));
    EXPECT_FALSE(saldoInvertido(linha("S", "C", "5.00"))) << "a synthetic credit line is not red";
    EXPECT_TRUE(saldoInvertido(linha("S", "D", "-5.00")));
    EXPECT_TRUE(saldoInvertido(linha("A", "D", "-0.01")));
    EXPECT_FALSE(saldoInvertido(linha("A", "D", "0.00")));
}

// January starts on the 2nd because the 1st alone is month 0. Months 13 and 14 end on the date of
// a closing launch found in the database, not on a fixed day, and month 15 covers the year from 2
// January up to the same date as month 14.
TEST_F(TelaBalanceteTest, LedgerHandOverOfEachMonth) {
    const ConfiguracaoBalancete k = cfg();
    db::Transaction tx(db.connection());
    const LinhaBalancete l = linha("A", "D", "1.00");
    struct Caso {
        int mes;
        QDate de, ate;
        // Zero for the ordinary months and the month number itself for 13, 14 and 15.
        int tag;
        std::vector<int> marcados; // among 4, 32, 33, 34
    };
    const Caso casos[] = {
        {0, QDate(2024, 1, 1), QDate(2024, 1, 1), 0, {4}},
        {1, QDate(2024, 1, 2), QDate(2024, 1, 31), 0, {4}},
        {2, QDate(2024, 2, 1), QDate(2024, 2, 29), 0, {4}},
        // The earliest closing launch of the scope, not the first row.
        {13, QDate(2024, 12, 1), QDate(2024, 12, 29), 13, {32, 33}},
        {14, QDate(2024, 12, 1), QDate(2024, 12, 30), 14, {34}},
        {15, QDate(2024, 1, 2), QDate(2024, 12, 30), 15, {4, 32, 33, 34}},
    };
    for (const Caso& c : casos) {
        const auto r = pedidoRazao(tx, k, c.mes, l, QStringLiteral("9"), {});
        ASSERT_TRUE(r.has_value()) << c.mes;
        EXPECT_EQ(r->de, c.de) << c.mes;
        EXPECT_EQ(r->ate, c.ate) << c.mes;
        EXPECT_EQ(r->tag, c.tag) << c.mes;
        EXPECT_EQ(r->balco, QStringLiteral("111"));
        EXPECT_EQ(r->isf, QStringLiteral("F"));
        EXPECT_TRUE(r->porEntidade);
        // Probes four launch types to see which ones the request ticks: 4 in ordinary months, 32
        // and 33 in month 13, 34 in month 14 and all four in month 15.
        std::vector<int> marcados;
        for (int ie : {4, 32, 33, 34})
            if (r->marcaTipo(ie)) marcados.push_back(ie);
        EXPECT_EQ(marcados, c.marcados) << c.mes;
    }
    // Scoped to entity 5, its own dates.
    EXPECT_EQ(pedidoRazao(tx, k, 14, l, QStringLiteral("5"), {5})->ate, QDate(2024, 12, 31));
    // Checked before the refusals below. Successful requests must show nothing, which also means
    // that the messages indexed further down begin at 0.
    EXPECT_TRUE(dialogs.shown().empty());

    // A synthetic line, and closing months without their launches.
    EXPECT_FALSE(pedidoRazao(tx, k, 3, linha("S", "", "1.00"), QString(), {}).has_value());
    EXPECT_FALSE(pedidoRazao(tx, k, 13, l, QString(), {11}).has_value());
    // Month 15 depends on the launches of month 14, so for entity 11, which has none, it is
    // refused with the message about the missing finalização.
    EXPECT_FALSE(pedidoRazao(tx, k, 15, l, QString(), {11}).has_value());
    // One message for each refusal, in the order of the three calls. The size is asserted first
    // because the indexing would be invalid on a shorter list.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.texts()[0], kMsgRazaoSintetica);
    EXPECT_EQ(dialogs.texts()[1], BalanceteCalculo::kMsgSemEncerramento);
    EXPECT_EQ(dialogs.texts()[2], BalanceteCalculo::kMsgSemFinalizacao);
}

// The launch on account 999 belongs to entity 9, so it must be reported for that entity alone and
// for the consolidated package, but not for the group of 5 and 7.
TEST_F(TelaBalanceteTest, LaunchesOnMissingAndSyntheticAccounts) {
    const ConfiguracaoBalancete k = cfg();
    db::Transaction tx(db.connection());
    const QString esperado = QStringLiteral(
        "CONTA N.º 999 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º 4 - UG 9 -CONTA INEXISTENTE");
    EXPECT_EQ(lancamentosSemConta(tx, Isolado, 9, {}), QStringList{esperado});
    EXPECT_TRUE(lancamentosSemConta(tx, Isolado, 5, decideAgrupamento(tx, k, Isolado, 5)).isEmpty());
    // No entity is passed for the consolidated package: the search then covers all of them and
    // finds the same single launch.
    EXPECT_EQ(lancamentosSemConta(tx, Consolidado, std::nullopt, {}), QStringList{esperado});

    // This search takes no entity. It finds the 25.00 launched directly on 11, a title account.
    const auto titulos = lancamentosEmTitulos(tx);
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0].balco, QStringLiteral("11"));
    EXPECT_EQ(titulos[0].ug, 9);
    EXPECT_EQ(titulos[0].debito.toString(), QStringLiteral("25.00"));
}

TEST_F(TelaBalanceteTest, LockedMonthsAndTypedCodes) {
    // The lock is read from the settings as a month number, here 2.
    const int travado = mesTravado(cfg());
    EXPECT_EQ(travado, 2);
    std::vector<int> vermelhos;
    // Walks every entry of the month list, so the entries after the lock are proved free too.
    // Index 0, the opening, is locked together with months 1 and 2.
    for (int i = 0; i < nomesMeses().size(); ++i)
        if (mesBloqueado(i, travado)) vermelhos.push_back(i);
    EXPECT_EQ(vermelhos, (std::vector<int>{0, 1, 2}));
    // -1 stands for no lock at all.
    EXPECT_FALSE(mesBloqueado(0, -1));
    EXPECT_FALSE(mesBloqueado(0, 0)) << "a lock in January paints nothing";

    EXPECT_EQ(codigoDigitado(QStringLiteral(" 9 ")), 9);
    // The whole text must be a number once the outer spaces are gone. A leading 9 is not picked
    // out of a longer text, so nothing typed beyond a plain code gets through.
    EXPECT_FALSE(codigoDigitado(QStringLiteral("9'; DROP")).has_value());
    EXPECT_FALSE(codigoDigitado(QString()).has_value());
    db::Transaction tx(db.connection());
    EXPECT_EQ(nomeEntidade(tx, 9), QStringLiteral("CAMARA"));
    // An unknown entity gives an empty optional, which the caller can tell apart from an entity
    // with a name.
    EXPECT_FALSE(nomeEntidade(tx, 42).has_value());
    EXPECT_EQ(entidadesDoGrupo(tx, 1), (std::vector<int>{5, 7}));
    // Group 2 exists, as its description below shows, but has no members: the result is an empty
    // list and not a failure.
    EXPECT_TRUE(entidadesDoGrupo(tx, 2).empty());
    EXPECT_EQ(descricaoGrupo(tx, 2), QStringLiteral("SEM ENTIDADES"));
}
