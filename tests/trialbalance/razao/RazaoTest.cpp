// The ledger's rules and statements on the ledger fixture: the launch-type
// condition, the bank account's alternatives, the balance before the period
// and the running balance with its natures for the closing months, the year
// and an ordinary month, the filters and the group footers.
#include "trialbalance/razao/Razao.h"

#include "FixtureRazao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance::razao;

namespace {

class RazaoTest : public ::testing::Test {
protected:
    RazaoTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureRazao))) {
    }

    DadosRazao le(const FiltroRazao& f, bool mtOuPa = false) {
        db::Transaction tx(db.connection());
        return leRazao(tx, f, mtOuPa);
    }

    test::TestDatabase db;
    ScriptedDialogs dialogs;
};

Money m(const char* v) {
    return *Money::parse(v);
}

// "account/ISF UG date movement -> balance nature (previous nature)" per line.
QStringList linhas(const DadosRazao& d) {
    QStringList out;
    for (const LinhaRazao& l : d.linhas)
        out << l.balco + QLatin1Char('/') + l.isf + QLatin1Char(' ') + QString::number(l.ug) +
                   QLatin1Char(' ') + l.data.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') +
                   (l.debito - l.credito).toString() + QStringLiteral(" -> ") + l.saldo.toString() + l.dc +
                   QStringLiteral(" (") + l.saldoAnterior.toString() + l.dcAnterior + QLatin1Char(')');
    return out;
}

FiltroRazao marco() {
    FiltroRazao f;
    f.conta = QStringLiteral("111");
    f.de = QDate(2024, 3, 1);
    f.ate = QDate(2024, 3, 31);
    f.tiposMarcados = {itemTipoLancamento(1), itemTipoLancamento(4)};
    return f;
}

} // namespace

TEST(MontaFiltroLista, BindsEveryTickedTypeAndNothingWhenNoneIsTicked) {
    EXPECT_TRUE(MONTA_FILTRO_LISTA({}).vazia());
    const Condicao dois = MONTA_FILTRO_LISTA({itemTipoLancamento(1), itemTipoLancamento(10)});
    EXPECT_EQ(dois.sql, QStringLiteral(" AND (A.IE = ? OR A.IE = ?)"));
    ASSERT_EQ(dois.valores.size(), 2u);
    EXPECT_EQ(dois.valores[0].toInt(), 1);
    EXPECT_EQ(dois.valores[1].toInt(), 10);
    // An empty item matches no type.
    EXPECT_EQ(MONTA_FILTRO_LISTA({QString()}).sql, QStringLiteral(" AND (A.IE IS NULL)"));
    // More than fifteen ticked types are all kept.
    QStringList muitos;
    for (int ie = 40; ie < 60; ++ie)
        muitos << itemTipoLancamento(ie);
    EXPECT_EQ(MONTA_FILTRO_LISTA(muitos).valores.size(), 20u);
    EXPECT_EQ(MONTA_FILTRO_LISTA(muitos).valores.back().toInt(), 59);
}

TEST(ItemTipoLancamento, NamesTheCourtsTypesAndAnyOtherAsAdjustment) {
    EXPECT_EQ(itemTipoLancamento(1), QStringLiteral("1 - Saldos Iniciais"));
    EXPECT_EQ(itemTipoLancamento(2), QStringLiteral("2 - Saldos Orçamentários"));
    EXPECT_EQ(itemTipoLancamento(33), QStringLiteral("33 - Encerramento Parcial(13)"));
    EXPECT_EQ(itemTipoLancamento(34), QStringLiteral("34 - Encerramento Final(14)"));
    EXPECT_EQ(itemTipoLancamento(7), QStringLiteral("7 - Ajuste"));
}

TEST(ContaAlternativa, ChoosesTheCourtNumberByStateAndStoredColumns) {
    struct Caso {
        const char* conta;
        bool mtOuPa;
        const char *xml, *dv, *contac;
        const char *numero, *digito; // nullptr: no alternative
    } casos[] = {
        {"1234-5", true, "999", "1", "4321", "4321", ""},    // MT/PA: CONTAC, no check digit
        {"1234-5", true, "999", "1", " ", nullptr, nullptr}, // MT/PA without CONTAC
        {"1234-5", false, "999", "7", "4321", "999", "7"},   // court number with check digit
        {"1234-5", false, "999", " ", "", "999", ""},        // court number without one
        {"1234-x", false, "", "", "", "1234", "X"},          // digits, hyphen and a letter
        {"12345 ", false, "", "", "", "12345", ""},          // blank last character
        {"x", false, "", "", "", nullptr, nullptr},          // no digit left
    };
    for (const Caso& c : casos) {
        const auto a = contaAlternativa(QString::fromLatin1(c.conta), c.mtOuPa, QString::fromLatin1(c.xml),
                                        QString::fromLatin1(c.dv), QString::fromLatin1(c.contac));
        SCOPED_TRACE(c.conta);
        if (!c.numero) {
            EXPECT_FALSE(a.has_value());
            continue;
        }
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->numero, QString::fromLatin1(c.numero));
        EXPECT_EQ(a->digito, QString::fromLatin1(c.digito));
    }
}

TEST_F(RazaoTest, BankAccountMatchesItsCourtNumbersInTheDiario) {
    // The debits of account 113 are powers of two, so their sum names the lines matched.
    struct Caso {
        const char* conta;
        bool mtOuPa;
        int soma;
    } casos[] = {
        {"1234-x", false, 1 + 2}, // typed, and 1234 with check digit X
        {"1234-x", true, 1 + 8},  // typed, and the CONTAC 98765 with any digit
        {"777", false, 16 + 32},  // typed, and 555 with K (not J)
        {"777", true, 16},        // MT/PA without CONTAC: typed only
        {"888", false, 256 + 128} // typed, and 666 with any digit
    };
    for (const Caso& c : casos) {
        FiltroRazao f;
        f.conta = QStringLiteral("113");
        f.de = QDate(2024, 1, 1);
        f.ate = QDate(2024, 12, 31);
        f.contaBancaria = QString::fromLatin1(c.conta);
        Money soma;
        for (const LinhaRazao& l : le(f, c.mtOuPa).linhas)
            soma = soma + l.debito;
        EXPECT_EQ(soma, Money::fromUnits(c.soma)) << c.conta << " " << c.mtOuPa;
    }
}

TEST_F(RazaoTest, RunningBalanceCarriesAcrossEntitiesFromThePreviousBalance) {
    // Entity 5's lines, then entity 7's, on one balance; ISF P apart, from zero.
    EXPECT_EQ(linhas(le(marco())).join(QLatin1Char('\n')),
              (QStringList{
                   QStringLiteral("111/F 5 03-05 50.00 -> 950.00D (900.00D)"),
                   QStringLiteral("111/F 5 03-20 -1500.00 -> -550.00C (900.00D)"),
                   QStringLiteral("111/F 7 03-10 -80.00 -> -630.00C (900.00D)"),
                   QStringLiteral("111/P 5 03-07 7.00 -> 7.00D (0.00D)"),
               })
                  .join(QLatin1Char('\n')));
}

TEST_F(RazaoTest, ClosingMonthsAndTheYearTakeTheirPreviousBalance) {
    struct Caso {
        int tag;
        QDate de, ate;
        QList<int> tipos;
        QStringList esperado;
    } casos[] = {
        // 13: everything below type 32 up to the closing date; the closing lines listed.
        {13,
         QDate(2024, 12, 1),
         QDate(2024, 12, 31),
         {32, 33},
         {QStringLiteral("111/F 5 12-31 5.00 -> -625.00C (-630.00C)"),
          QStringLiteral("111/F 5 12-31 -10.00 -> -635.00C (-630.00C)")}},
        // 14: up to type 33.
        {14,
         QDate(2024, 12, 1),
         QDate(2024, 12, 31),
         {34},
         {QStringLiteral("111/F 5 12-31 100.00 -> -535.00C (-635.00C)")}},
        // The year: the opening before 2 January, then every line.
        {15,
         QDate(2024, 1, 2),
         QDate(2024, 12, 31),
         {1, 4, 32, 33, 34},
         {QStringLiteral("111/F 5 02-10 -300.00 -> 700.00D (1000.00D)"),
          QStringLiteral("111/F 5 03-05 50.00 -> 750.00D (1000.00D)"),
          QStringLiteral("111/F 5 03-20 -1500.00 -> -750.00C (1000.00D)"),
          QStringLiteral("111/F 5 12-31 5.00 -> -745.00C (1000.00D)"),
          QStringLiteral("111/F 5 12-31 -10.00 -> -755.00C (1000.00D)"),
          QStringLiteral("111/F 5 12-31 100.00 -> -655.00C (1000.00D)"),
          QStringLiteral("111/F 7 01-15 200.00 -> -455.00C (1000.00D)"),
          QStringLiteral("111/F 7 03-10 -80.00 -> -535.00C (1000.00D)")}},
    };
    for (const Caso& c : casos) {
        FiltroRazao f;
        f.conta = QStringLiteral("111");
        f.isf = QStringLiteral("F");
        f.tag = c.tag;
        f.de = c.de;
        f.ate = c.ate;
        for (int ie : c.tipos)
            f.tiposMarcados << itemTipoLancamento(ie);
        EXPECT_EQ(linhas(le(f)).join(QLatin1Char('\n')), c.esperado.join(QLatin1Char('\n'))) << c.tag;
    }
}

// The balance before the period comes from the lines before it that the
// same filters keep, whether an account is typed or not.
TEST_F(RazaoTest, TheBalanceBeforeThePeriodKeepsTheLedgersFilters) {
    struct Caso {
        const char* nome;
        std::function<void(FiltroRazao&)> ajusta;
        QString primeira;
    } casos[] = {
        {"types 1 and 4", [](FiltroRazao&) {}, QStringLiteral("111/F 5 03-05 50.00 -> 950.00D (900.00D)")},
        {"type 4 only", [](FiltroRazao& f) { f.tiposMarcados = {itemTipoLancamento(4)}; },
         QStringLiteral("111/F 5 03-05 50.00 -> -50.00C (-100.00C)")},
        {"entity 7", [](FiltroRazao& f) { f.escopo = Escopo::Entidade, f.entidade = QStringLiteral("7"); },
         QStringLiteral("111/F 7 03-10 -80.00 -> 120.00D (200.00D)")},
        {"every account", [](FiltroRazao& f) { f.conta.clear(); },
         QStringLiteral("111/F 5 03-05 50.00 -> 950.00D (900.00D)")},
        {"from the start of the year", [](FiltroRazao& f) { f.de = QDate(); },
         QStringLiteral("111/F 5 01-01 1000.00 -> 1000.00D (0.00D)")},
        {"a period ending before it starts", [](FiltroRazao& f) { f.ate = QDate(2024, 2, 1); }, QString()},
    };
    for (const Caso& c : casos) {
        FiltroRazao f = marco();
        c.ajusta(f);
        const QStringList l = linhas(le(f));
        EXPECT_EQ(l.value(0), c.primeira) << c.nome;
    }
}

TEST_F(RazaoTest, FiltersByEntityGroupIsfVinculoAndLaunchType) {
    struct Caso {
        const char* nome;
        std::function<void(FiltroRazao&)> ajusta;
        int linhas;
    } casos[] = {
        {"entity 7", [](FiltroRazao& f) { f.escopo = Escopo::Entidade, f.entidade = QStringLiteral("0007"); },
         1},
        {"group 1", [](FiltroRazao& f) { f.escopo = Escopo::Grupo, f.grupo = QStringLiteral("1"); }, 4},
        {"ISF P", [](FiltroRazao& f) { f.isf = QStringLiteral("P"); }, 1},
        {"ISF -", [](FiltroRazao& f) { f.isf = QStringLiteral("-"); }, 4},
        {"type 1 only", [](FiltroRazao& f) { f.tiposMarcados = {itemTipoLancamento(1)}; }, 0},
        {"no type ticked", [](FiltroRazao& f) { f.tiposMarcados.clear(); }, 4},
        {"vinculo exact", [](FiltroRazao& f) { f.vinGrupo = QStringLiteral("11"); }, 0},
    };
    for (const Caso& c : casos) {
        FiltroRazao f = marco();
        c.ajusta(f);
        EXPECT_EQ(static_cast<int>(le(f).linhas.size()), c.linhas) << c.nome;
    }
    // The vínculo matches as typed: the opening launch of the year.
    FiltroRazao v;
    v.conta = QStringLiteral("111");
    v.de = QDate(2024, 1, 1);
    v.ate = QDate(2024, 12, 31);
    v.vinGrupo = QStringLiteral("110");
    v.vinCodigo = QStringLiteral("000");
    ASSERT_EQ(le(v).linhas.size(), 1u);
    EXPECT_EQ(le(v).linhas.front().discri, QStringLiteral("SALDO INICIAL"));
}

TEST_F(RazaoTest, AGroupWithoutEntitiesCoversEveryEntity) {
    FiltroRazao f = marco();
    f.escopo = Escopo::Grupo;
    f.grupo = QStringLiteral("2");
    const DadosRazao d = le(f);
    EXPECT_TRUE(d.grupoSemEntidades);
    EXPECT_EQ(d.linhas.size(), 4u);
    EXPECT_EQ(kMsgGrupoVazio,
              QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
}

TEST_F(RazaoTest, GroupFootersShowTheMovementBalanceOnlyWhenSumsDiffer) {
    FiltroRazao f = marco();
    f.conta = QStringLiteral("11");
    const std::vector<GrupoRazao> g = agrupa(le(f).linhas);
    ASSERT_EQ(g.size(), 3u);
    // 111 F: debits 50, credits 1580.
    EXPECT_EQ(g[0].somaDebito, m("50"));
    EXPECT_EQ(g[0].somaCredito, m("1580"));
    EXPECT_EQ(g[0].saldoMovimento, std::optional<Money>(m("1530")));
    EXPECT_EQ(g[0].dcMovimento, QStringLiteral("C"));
    EXPECT_EQ(g[0].saldoAtual, m("-630"));
    EXPECT_EQ(g[0].dcAtual, QStringLiteral("C"));
    EXPECT_EQ(g[1].dcMovimento, QStringLiteral("D"));
    // 112 had no earlier entries and moves 40 in and out.
    EXPECT_EQ(g[2].balco, QStringLiteral("112"));
    EXPECT_EQ(g[2].saldoAnterior, Money());
    EXPECT_EQ(g[2].dcAnterior, QStringLiteral("D"));
    EXPECT_FALSE(g[2].saldoMovimento.has_value());
    EXPECT_TRUE(g[2].dcMovimento.isEmpty());
    EXPECT_EQ(g[2].saldoAtual, Money());
    EXPECT_EQ(g[2].dcAtual, QStringLiteral("D"));
}

TEST(LinhaVinculo, NamesWhatWasFound) {
    EXPECT_EQ(linhaVinculo({}, {}, QStringLiteral("X"), QStringLiteral("Y")), QString());
    EXPECT_EQ(linhaVinculo(QStringLiteral("110"), QStringLiteral("000"), QStringLiteral("GERAL"),
                           QStringLiteral("SEM DETALHE")),
              QStringLiteral("Vingrupo: GERAL  Vincodigo: SEM DETALHE"));
    EXPECT_EQ(linhaVinculo(QStringLiteral("110"), {}, QStringLiteral("GERAL"), {}),
              QStringLiteral("Vingrupo: GERAL  "));
    EXPECT_EQ(linhaVinculo({}, QStringLiteral("000"), {}, QStringLiteral("SEM")),
              QStringLiteral("Vincodigo: SEM"));
}
