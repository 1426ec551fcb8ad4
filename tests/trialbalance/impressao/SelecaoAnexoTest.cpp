// The choice of the detailed accounts (kinds offered per state, moves of
// one and of all accounts under a filter, an account chosen earlier outside
// the kinds) and the Anexo 35 lines (the debit and credit split, zero lines
// skipped, a filtered grid numbered from 1, one set of rows per entity).
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "trialbalance/impressao/Anexo35.h"
#include "trialbalance/impressao/Selecao.h"
#include "trialbalance/impressao/TFrmBalanceteDetalha.h"

#include "FixtureImpressao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/session/XmlForFiles.h"

#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::impressao;

namespace {

class SelecaoTest : public ::testing::Test {
protected:
    // Declared first, so that it holds over the whole fixture: the data functions called by the test itself,
    // no window.
    const test::PermiteNoTeste doTeste_;

    SelecaoTest()
        : db(test::bancoDaImpressao()) {}

    QStringList detalhadas() {
        QStringList v;
        db::Transaction tx(db.connection());
        db::Statement st(tx, QStringLiteral("SELECT BALCO FROM BALANCETE_DETALHA ORDER BY BALCO"));
        for (auto rs = st.query(); rs.next();)
            v << rs.toString(0).trimmed();
        return v;
    }
    static QStringList codigos(const std::vector<ContaDetalhavel>& c) {
        QStringList v;
        for (const auto& x : c)
            v << x.balco;
        return v;
    }

    test::TestDatabase db;
    ScriptedDialogs dialogos;
};

TEST_F(SelecaoTest, KindsOfferedPerState) {
    struct Caso {
        const char* estado;
        QStringList especifics;
        QStringList disponiveis;
    };
    const Caso casos[] = {
        {"SP", {"(3) CREDOR"}, {"215"}},
        {"BA", {"(06) CREDOR BA", "(3) CREDOR"}, {"112", "215"}},
        {"AM", {"(06) CREDOR BA", "(13) CONTRATO AM", "(3) CREDOR"}, {"112", "113", "215"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        SelecaoDetalhe s(db.connection(), QString::fromLatin1(c.estado));
        ASSERT_TRUE(s.le());
        QStringList esperados = c.especifics;
        esperados << QStringLiteral("(2) CONTA BANCARIA") << QStringLiteral("(22) CONVENIO")
                  << QStringLiteral("(25) CONTRATO") << QStringLiteral("(99) EXTRA");
        esperados.sort();
        EXPECT_EQ(s.especifics(), esperados);
        EXPECT_EQ(codigos(s.disponiveis().todas()), c.disponiveis);
        EXPECT_EQ(codigos(s.detalhadas().todas()),
                  (QStringList{QStringLiteral("111"), QStringLiteral("211"), QStringLiteral("212"),
                               QStringLiteral("213"), QStringLiteral("214")}));
    }
}

TEST_F(SelecaoTest, AddAllUnderAKindFilterAddsOnlyThatKind) {
    SelecaoDetalhe s(db.connection(), QStringLiteral("AM"));
    ASSERT_TRUE(s.le());
    s.disponiveis().filtraEspecific(QStringLiteral("(06) CREDOR BA"));
    s.adicionaTodas();
    EXPECT_TRUE(detalhadas().contains(QStringLiteral("112")));
    EXPECT_FALSE(detalhadas().contains(QStringLiteral("113")));
    EXPECT_FALSE(detalhadas().contains(QStringLiteral("215")));
    // the filter stays and now shows nothing
    EXPECT_TRUE(s.disponiveis().visiveis().empty());
    s.disponiveis().filtraEspecific(QString());
    EXPECT_EQ(codigos(s.disponiveis().visiveis()),
              (QStringList{QStringLiteral("113"), QStringLiteral("215")}));
}

TEST_F(SelecaoTest, FiltersReplaceEachOther) {
    SelecaoDetalhe s(db.connection(), QStringLiteral("SP"));
    ASSERT_TRUE(s.le());
    s.detalhadas().filtraConta(QStringLiteral("21"));
    EXPECT_EQ(s.detalhadas().visiveis().size(), 4U);
    s.detalhadas().filtraNome(QStringLiteral("CONVENIOS"));
    EXPECT_EQ(codigos(s.detalhadas().visiveis()), QStringList{QStringLiteral("213")});
    s.removeTodas();
    EXPECT_EQ(detalhadas(), (QStringList{QStringLiteral("111"), QStringLiteral("211"), QStringLiteral("212"),
                                         QStringLiteral("214")}));
}

TEST_F(SelecaoTest, AnAccountChosenOutsideTheKindsCanBeRemoved) {
    db.exec(QStringLiteral("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES ('113');"));
    SelecaoDetalhe s(db.connection(), QStringLiteral("SP"));
    ASSERT_TRUE(s.le());
    EXPECT_TRUE(codigos(s.detalhadas().todas()).contains(QStringLiteral("113")));
    s.remove(QStringLiteral("113"));
    EXPECT_FALSE(detalhadas().contains(QStringLiteral("113")));
    // and it is not offered on the left in São Paulo
    EXPECT_FALSE(codigos(s.disponiveis().todas()).contains(QStringLiteral("113")));
    s.adiciona(QString()); // an empty list moves nothing
    s.remove(QString());
}

TEST_F(SelecaoTest, CreditorKindsInTheChart) {
    {
        db::Transaction tx(db.connection());
        EXPECT_TRUE(POSSUI_CC_CREDOR(tx));
    }
    db.exec(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(30) OUTRO' WHERE ESPECIFIC LIKE '(3)%';"
                           "UPDATE CONPLA_TCE SET ESPECIFIC = NULL WHERE ESPECIFIC LIKE '(06)%';"));
    db::Transaction tx(db.connection());
    EXPECT_FALSE(POSSUI_CC_CREDOR(tx));
}

// The window, with the check that no database call waits on its thread:
// it reads its lists as it shows and moves the accounts on its worker,
// each move showing the lists read again.
TEST(JanelaDetalhe, MovesAccountsOnItsWorker) {
    auto db = test::bancoDaImpressao();
    ScriptedDialogs dialogos;
    const auto detalhadas = [&db] {
        return test::doTeste([&db] {
            QStringList v;
            db::Transaction tx(db.connection(), {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, QStringLiteral("SELECT BALCO FROM BALANCETE_DETALHA ORDER BY BALCO"));
            for (auto rs = st.query(); rs.next();)
                v << rs.toString(0).trimmed();
            return v;
        });
    };
    TFrmBalanceteDetalha w(db.connection(), QStringLiteral("SP"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalhar Conta no balancete"));
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 1);
    EXPECT_EQ(w.DBGrid2()->model()->rowCount(), 5);
    EXPECT_EQ(w.ComboBox1()->count(), 6); // the empty choice and the five kinds São Paulo offers
    w.SpeedButton4Click();                // ">" the only available account
    EXPECT_TRUE(detalhadas().contains(QStringLiteral("215")));
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 0);
    EXPECT_EQ(w.DBGrid2()->model()->rowCount(), 6);
    w.SpeedButton4Click(); // nothing left to move
    dialogos.answer(DialogAnswer::No);
    w.SpeedButton2Click(); // "<<" refused
    EXPECT_EQ(detalhadas().size(), 6);
    w.ComboBox2()->setCurrentText(QStringLiteral("(3) CREDOR"));
    EXPECT_EQ(w.DBGrid2()->model()->rowCount(), 2);
    dialogos.answer(DialogAnswer::Yes);
    w.SpeedButton2Click();
    EXPECT_EQ(dialogos.texts().back(), QStringLiteral("Deseja retirar detalhamento de todas as contas?"));
    EXPECT_EQ(detalhadas(), (QStringList{QStringLiteral("111"), QStringLiteral("212"), QStringLiteral("213"),
                                         QStringLiteral("214")}));
    // The kind filter stays and its list shows what is left of the kind.
    EXPECT_EQ(w.DBGrid2()->model()->rowCount(), 0);
    EXPECT_EQ(w.DBGrid1()->model()->rowCount(), 2);
    EXPECT_TRUE(test::esperaFimDasExecucoes());
    if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !fotos.isEmpty() && QDir().mkpath(fotos))
        w.grab().save(QDir(fotos).filePath(QStringLiteral("detalha.png")));
}

LinhaBalancete linha(const char* balco, const char* titco, const char* si, const char* d, const char* c,
                     const char* sf) {
    LinhaBalancete l;
    l.balco = QString::fromLatin1(balco);
    l.titco = QString::fromUtf8(titco);
    l.saldoInicial = *Money::parse(si);
    l.debito = *Money::parse(d);
    l.credito = *Money::parse(c);
    l.saldoFinal = *Money::parse(sf);
    return l;
}

TEST(Anexo35, SplitSkipAndNumbering) {
    const std::vector<LinhaBalancete> exibidas{
        linha("111", "Caixa econômica", "100.00", "50.00", "300.25", "-150.25"),
        linha("112", "Zerada", "0", "0", "0", "0"),
        linha("211", "Fornecedores", "-20.10", "0", "5", "-25.10"),
    };
    const auto a = linhasAnexo35(exibidas);
    ASSERT_EQ(a.size(), 2U);
    EXPECT_EQ(a[0].numero, 1);
    EXPECT_EQ(a[0].descricao, QStringLiteral("Caixa economica"));
    EXPECT_EQ(a[0].saldoAnteriorDevedor, *Money::parse("100"));
    EXPECT_EQ(a[0].saldoAnteriorCredor, Money());
    EXPECT_EQ(a[0].movimentoCredor, *Money::parse("300.25"));
    EXPECT_EQ(a[0].saldoFinalDevedor, Money());
    EXPECT_EQ(a[0].saldoFinalCredor, *Money::parse("150.25"));
    EXPECT_EQ(a[1].numero, 2); // the zero line takes no number
    EXPECT_EQ(a[1].codigo, QStringLiteral("211"));
    EXPECT_EQ(a[1].saldoAnteriorCredor, *Money::parse("20.10"));
}

TEST(Anexo35, StoringAnEntityKeepsTheOthers) {
    // The annex's store and read, driven as the print's worker drives them.
    const test::PermiteNoTeste doTeste;
    auto db = test::TestDatabase::fromSchema(QStringLiteral("voxa"));
    QTemporaryDir pasta;
    const QString d = pasta.path() + QLatin1Char('/');
    const std::vector<LinhaBalancete> um{linha("111", "A", "1", "0", "0", "1"),
                                         linha("112", "B", "2", "0", "0", "2")};
    const std::vector<LinhaBalancete> dois{linha("211", "C", "-3", "0", "0", "-3")};
    Gera_XML(db.connection(), 1, um, d);
    Gera_XML(db.connection(), 2, dois, d);
    // the grid filtered to one prefix: only its line, numbered from 1
    const std::vector<LinhaBalancete> filtrada{linha("112", "B", "2", "0", "0", "2")};
    Gera_XML(db.connection(), 1, filtrada, d);

    const auto e1 = leAnexo35(db.connection(), 1);
    ASSERT_EQ(e1.size(), 1U);
    EXPECT_EQ(e1[0].numero, 1);
    EXPECT_EQ(e1[0].codigo, QStringLiteral("112"));
    const auto e2 = leAnexo35(db.connection(), 2);
    ASSERT_EQ(e2.size(), 1U);
    EXPECT_EQ(e2[0].saldoFinalCredor, *Money::parse("3"));
    EXPECT_TRUE(existeXmlForFiles(db.connection(), QStringLiteral("BG_XML_35.XML")));

    // the stored table keeps the annex's fields and sizes
    const DataPacket t =
        DataPacket::fromBytes(*lerXmlForFiles(db.connection(), QStringLiteral("BG_XML_35.XML")));
    ASSERT_EQ(t.fields.size(), 15U);
    EXPECT_EQ(t.fields[7].name, QStringLiteral("LINHA_CODIGO"));
    EXPECT_EQ(t.fields[7].width, 50);
    EXPECT_EQ(t.value(0, QStringLiteral("ANEXO_DESCRICAO")).toString(), QStringLiteral("Anexo 35 - BG"));
    EXPECT_EQ(t.value(0, QStringLiteral("ANEXO_NUMERO")).toInt(), 35);
}

} // namespace
