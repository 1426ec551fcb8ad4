// The demo municipality's conta-corrente detail: the March print of the
// prefeitura has rows of the creditor, bank-account, convênio, contract and
// extra-budgetary kinds, the rows of every detailed account add up to its
// balance line, and the ledger of those accounts lists the launches.
#include "DemoDiarioDetalhes.h"
#include "ChecagemThreadDaJanela.h"
#include "DemoMunicipality.h"
#include "DemoTemplate.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "trialbalance/BalanceteCalculo.h"
#include "trialbalance/impressao/Detalhe.h"
#include "trialbalance/razao/Razao.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <tuple>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::impressao;

namespace {

// One template for the whole test program; the fixture works on its own copy, so the balance lines
// one test stores stay out of the next. The year has to stay 2024, because the requests, labels
// and ledger dates below are written for it.
const test::DemoTemplate kDemo({.year = 2024, .entries = 600});
constexpr int kMarco = 3;
constexpr int kPrefeitura = demo::DemoFacts::kPrefeitura;

// Fixture over a private copy of the demo database with the creditor detail switched on. The first
// test compares two readings of the same month, the lines the calculation stores and the rows of
// the detail; the second looks up single launches in the ledger.
class DemoDetalheTest : public ::testing::Test {
protected:
    // Declared first, so that it holds over the whole fixture: the data functions called by the test itself, no window.
    const test::PermiteNoTeste doTeste_;

    // Members are built in declaration order, not in the order of this list: dir has to stand
    // above layout, since the copy goes into its path, and layout above con, which opens the
    // copied file.
    DemoDetalheTest()
        : layout(kDemo.copyTo(dir.path())) {
        con.open({.database = layout.mainDb});
        // The flag is global to the process and the detail comes back empty while it is off, so it
        // is raised here and lowered in the destructor; otherwise the setting would leak into the
        // tests that run next.
        DETALHA_CREDOR() = true;
    }
    ~DemoDetalheTest() override { DETALHA_CREDOR() = false; }

    // The first financial account of a kind the demo details.
    QString contaDoTag(int tag) {
        // MIN makes the choice repeatable when several accounts carry the tag. The join keeps only
        // accounts listed for detailing, and trimming lets the code compare equal to the detail's
        // balco. Without a match the text is empty, which the first test stops on before
        // searching.
        db::Transaction tx(con);
        return tx
            .scalar(
                QStringLiteral("SELECT MIN(C.BALCO) FROM BALANCETE_DETALHA D INNER JOIN CONPLA_TCE C "
                               "ON C.BALCO = D.BALCO WHERE C.TAG = ? AND C.IDENTIFICADOR_SUP_FINAN = 'F'"),
                {tag})
            .toString()
            .trimmed();
    }

    // Destroyed after con, which is declared below it, so the connection is gone before the
    // directory with its database file is removed.
    QTemporaryDir dir;
    demo::DemoLayout layout;
    db::Connection con;
    ScriptedDialogs dialogos;
};

// The four amounts of a balance line. The defaulted equality compares all of them, so a map
// comparison also catches a debit and a credit that are both wrong by the same amount and leave
// the final balance right.
struct Soma {
    Money si, d, c, sf;
    bool operator==(const Soma&) const = default;
};
using Chave = std::tuple<QString, int, QString>;

TEST_F(DemoDetalheTest, MarchDetailHasTheFiveKindsAndAddsUpToTheBalanceLines) {
    BalanceteCalculo calculo(con);
    // Has to run before the query below, which reads the March lines this call stores in
    // CONPLA_TCE_MES.
    ASSERT_TRUE(calculo.CALCULA_BALANCETE(kMarco, Isolado, kPrefeitura).ok());
    std::map<Chave, Soma> linhas;
    {
        db::Transaction tx(con);
        db::Statement st(tx,
                         QStringLiteral("SELECT M.BALCO, M.UG, M.ISF, M.SALDO_INICIAL, M.DEBIT, M.CREDI, "
                                        "M.SALDO_FINAL FROM CONPLA_TCE_MES M WHERE M.MES = ? AND M.BALCO IN "
                                        "(SELECT BALCO FROM BALANCETE_DETALHA)"));
        st.bindAll({kMarco});
        for (auto rs = st.query(); rs.next();) {
            const Soma s{rs.toMoney(3), rs.toMoney(4), rs.toMoney(5), rs.toMoney(6)};
            // A line with four zero amounts is left out, as nothing in the month obliges the
            // detail to have a row for it. The comparison then also requires that no group of
            // detail rows adds up to four zeros.
            if (s == Soma{}) continue;
            linhas[{rs.toString(0).trimmed(), rs.toInt(1), rs.toString(2).trimmed()}] = s;
        }
    }

    PedidoDetalhe p;
    p.mes = kMarco;
    p.tipo = Isolado;
    p.entidade = kPrefeitura;
    p.estado = QStringLiteral("SP");
    p.ano = 2024;
    Detalhe d;
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        d = DETALHA_CONTA_CORRENTE(tx, p);
    }
    ASSERT_TRUE(d.aviso.isEmpty());
    std::map<Chave, Soma> somas;
    for (const LinhaDetalhe& l : d.linhas) {
        // The first row of a key creates a zeroed Soma and later rows add to it, so an account
        // split over three creditors ends as one entry under account, entity and ISF.
        Soma& s = somas[{l.balco, l.ug, l.isf}];
        s.si += l.saldoInicial;
        s.d += l.debito;
        s.c += l.credito;
        s.sf += l.saldoFinal;
    }
    // Map equality works in both directions: a balance line without detail rows fails, and so do
    // detail rows without a balance line.
    EXPECT_EQ(somas, linhas);

    // The launches of 15 March of each kind: a debit and a credit of the
    // same amount under the detail's label.
    const QString banco = contaDoTag(2);
    // The contract case reuses the start of this label: section(' ', 0, 5) takes its first six
    // words, DISTRIBUIDORA to LTDA, which is the name without COD, TP and the number.
    const QString credor = QStringLiteral("DISTRIBUIDORA DE MATERIAIS ESCOLARES PAULISTA LTDA COD:102 TP:1 "
                                          "22333444000105");
    // minimo is a lower bound, not the exact total, because other March launches may fall under
    // the same label.
    struct Caso {
        const char* tipo;
        QString balco;
        QString rotulo;
        Money minimo;
    };
    const Caso casos[] = {
        {"credor", contaDoTag(3), credor, Money::fromUnits(1234) + Money::fromRaw(5600)},
        {"banco", banco, QStringLiteral("BANCO:001 AG:1234-5 CONTA:10001-1"), Money::fromUnits(3150)},
        {"convenio", QStringLiteral("711010123"),
         QStringLiteral("CONVENIO:000045 2024 DATA:2024-02-10 CREDOR/FORNEC:9 000123 "
                        "INSTITUTO NACIONAL DO SEGURO SOCIAL - RETENÇÕES"),
         Money::fromUnits(85000)},
        {"contrato", QStringLiteral("711010125"),
         QStringLiteral("CONTRATO:1 2024 CREDOR/FORNEC:1 22333444000105 ") + credor.section(u' ', 0, 5),
         Money::fromUnits(4800)},
        {"extra", QString::fromLatin1(demo::kContaConsignacao),
         QStringLiteral("%1 CONSIGNAÇÕES - PENSÃO ALIMENTÍCIA").arg(demo::kExtraConsignacao),
         Money::fromUnits(640)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        ASSERT_FALSE(c.balco.isEmpty());
        const LinhaDetalhe* achada = nullptr;
        // Account, entity and full label must all match, since the same label can appear under
        // another account. The pointer refers into d.linhas, so d must stay unchanged while it is
        // used.
        for (const LinhaDetalhe& l : d.linhas)
            if (l.balco == c.balco && l.ug == kPrefeitura && l.corrente == c.rotulo) achada = &l;
        ASSERT_NE(achada, nullptr);
        EXPECT_GE(achada->debito, c.minimo);
        EXPECT_GE(achada->credito, c.minimo);
        // Debits raise and credits lower the signed balance, whatever the kind of account; a
        // creditor's balance is therefore normally negative.
        EXPECT_EQ(achada->saldoFinal, achada->saldoInicial + achada->debito - achada->credito);
    }
}

TEST_F(DemoDetalheTest, TheLedgerOfTheDetailedAccountsListsTheLaunches) {
    struct Caso {
        QString conta, contaBancaria, discri;
        Money valor;
    };
    const Caso casos[] = {
        {QString::fromLatin1(demo::kContaConsignacao),
         {},
         QStringLiteral("Retenção e repasse de pensão alimentícia"),
         Money::fromUnits(640) + Money::fromRaw(1500)},
        {QStringLiteral("711010123"),
         {},
         QStringLiteral("Aditamento do convênio de transporte escolar"),
         Money::fromUnits(85000)},
        {contaDoTag(2), QStringLiteral("1"), QStringLiteral("Transferência entre contas do mesmo banco"),
         Money::fromUnits(3150) + Money::fromRaw(4000)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta.toStdString());
        razao::FiltroRazao f;
        f.conta = c.conta;
        // Both ends of the range are the same day, so the ledger is read for 15 March alone.
        f.de = QDate(2024, 3, 15);
        f.ate = QDate(2024, 3, 15);
        f.escopo = razao::Escopo::Entidade;
        f.entidade = QString::number(kPrefeitura);
        f.contaBancaria = c.contaBancaria;
        db::Transaction tx(con);
        const razao::DadosRazao r = razao::leRazao(tx, f, false);
        // Other launches of the day can stand in the same ledger, so the pair is picked out by its
        // description. The size is asserted before par[0] and par[1] are indexed.
        std::vector<razao::LinhaRazao> par;
        for (const razao::LinhaRazao& l : r.linhas)
            if (l.discri == c.discri) par.push_back(l);
        ASSERT_EQ(par.size(), 2u);
        EXPECT_EQ(par[0].balco, c.conta);
        EXPECT_EQ(par[0].debito + par[1].debito, c.valor);
        // Summing both rows leaves open which of them is the debit. The balance check that follows
        // undoes the first row: with 100 before the pair and a debit of 640 first, par[0] shows
        // 740, and 740 - 640 + 0 = 100 must be the balance on par[1].
        EXPECT_EQ(par[0].credito + par[1].credito, c.valor);
        // The pair leaves the account's balance where it was.
        EXPECT_EQ(par[1].saldo, par[0].saldo - par[0].debito + par[0].credito);
    }
}

} // namespace
