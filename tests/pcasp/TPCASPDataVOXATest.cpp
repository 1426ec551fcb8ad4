// The PCASP engine on real databases: a main database with its settings row
// and a PCASP database with the state's row, groups and auxiliary files.
#include "pcasp/TPCASPDataVOXA.h"
#include "TestDatabase.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorTranslation.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::pcasp;
using voxa::test::TestDatabase;

namespace {

class PCASPDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        db::Transaction tx(main.connection());
        tx.execute(u"INSERT INTO CADCLI (MEXER, EST, PCASP) VALUES (?, ?, ?)"_qs,
                   {u"2017"_qs, u"RR"_qs, u"S"_qs});
        tx.commit();
        db::Transaction ptx(pcasp.connection());
        ptx.execute(u"INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                    "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES (?, ?, ?, ?, ?)"_qs,
                    {u"RR"_qs, u"S"_qs, u"N"_qs, u"N"_qs, u"2015"_qs});
        const char* grupo[][3] = {{"1", "211110100", "C"}, {"1", "211110200", "D"}, {"2", "213000000", "D"}};
        for (const auto& g : grupo)
            ptx.execute(
                u"INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (?, ?, ?, ?, ?, ?)"_qs,
                {g[0], g[1], g[2], u"8.13-22"_qs, 2016, u"RR"_qs});
        // The same account in another year: not read.
        ptx.execute(u"INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (?, ?, ?, ?, ?, ?)"_qs,
                    {u"0"_qs, u"213000000"_qs, u"D"_qs, u"8.13-22"_qs, 2017, u"RR"_qs});
        ptx.execute(u"INSERT INTO ARQ_AUX (NOMEARQ, DADOS) VALUES (?, ?)"_qs,
                    {u"MODELO.XML"_qs, db::Value::blob(QByteArray("<modelo/>"))});
        ptx.commit();
        // The engine connects to the PCASP database by itself, call by call.
        pcasp.connection().close();
    }

    std::shared_ptr<TPCASPDataVOXA> dataAccess() {
        return std::make_shared<TPCASPDataVOXA>(main.connection(), pcasp.params());
    }

    TestDatabase main = TestDatabase::fromSchema(u"voxa"_qs, {}, u"VOXA2017.FDB"_qs);
    TestDatabase pcasp = TestDatabase::fromSchema(u"pcasp"_qs, {}, u"TCE_PCASP.FDB"_qs);
};

} // namespace

TEST_F(PCASPDatabases, EngineReadsBothDatabases) {
    TPCASP engine(u"RR"_qs, u"2017"_qs, dataAccess());
    EXPECT_TRUE(engine.pcaspAtivo());
    EXPECT_EQ(engine.GetUFReceita(), u"SP"_qs);
    EXPECT_EQ(engine.GetUFDespesa(), u"RR"_qs);
    EXPECT_EQ(engine.GetUFPlano(), u"RR"_qs);
    EXPECT_FALSE(engine.GetUtilizaPlanoPadrao());
    EXPECT_TRUE(engine.GetUtilizaPcasp());

    // Within a group the debit row comes first and its counterpart follows.
    EXPECT_EQ(engine.GetContaContrapartida(u"211110200"_qs), u"211110100"_qs);
    EXPECT_EQ(engine.GetContaContrapartida(u"211110100"_qs), u""_qs); // a credit row
    EXPECT_EQ(engine.GetContaContrapartida(u"213000000"_qs), u""_qs); // alone in its group, last row
    EXPECT_EQ(engine.GetArquivoAuxiliar(u"modelo.xml"_qs).toByteArray(), QByteArray("<modelo/>"));
    EXPECT_TRUE(engine.GetArquivoAuxiliar(u"outro.xml"_qs).isNull());

    // Nothing is left open on the main connection.
    EXPECT_EQ(main.connection().activeTransactions(), 0);
}

TEST_F(PCASPDatabases, DebitRowFollowedByItsCounterpart) {
    {
        db::Connection con;
        con.open(pcasp.params());
        db::Transaction tx(con);
        tx.execute(u"INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (?, ?, ?, ?, ?, ?)"_qs,
                   {u"2"_qs, u"218000000"_qs, u"C"_qs, u"8.13-22"_qs, 2016, u"RR"_qs});
        tx.commit();
    }
    TPCASP engine(u"RR"_qs, u"2017"_qs, dataAccess());
    EXPECT_EQ(engine.GetContaContrapartida(u"213000000"_qs), u"218000000"_qs);
}

TEST_F(PCASPDatabases, MissingPCASPDatabaseRaisesToTheCaller) {
    db::ConnectionParams missing = pcasp.params();
    missing.database = pcasp.folder() + u"/NAO_EXISTE.FDB"_qs;
    EXPECT_THROW(TPCASP(u"RR"_qs, u"2017"_qs, std::make_shared<TPCASPDataVOXA>(main.connection(), missing)),
                 db::FbError);
}

// A PCASP database whose state table lacks a column stops the engine's
// creation (and so the start-up) with the database's error, whose box names
// the missing field as it is called.
TEST_F(PCASPDatabases, StateTableWithoutAColumnNamesTheField) {
    {
        db::Connection con;
        con.open(pcasp.params());
        db::Transaction tx(con);
        tx.execute(u"ALTER TABLE ESTADOS_PCASP DROP UTILIZA_PLANO_PADRAO"_qs);
        tx.commit();
    }
    try {
        TPCASP engine(u"RR"_qs, u"2017"_qs, dataAccess());
        ADD_FAILURE() << "the engine was created";
    } catch (const db::FbError&) {
        const ErrorTranslation t = translateException(std::current_exception());
        ASSERT_TRUE(t.box);
        EXPECT_EQ(t.box->title, u"ERRO DE ESTRUTURA"_qs);
        EXPECT_TRUE(
            t.box->text.startsWith(u"O Campo \"UTILIZA_PLANO_PADRAO\" não foi encontrado na tabela !! \r"
                                   "Atualize a estrutura dos arquivos!!!\r"_qs))
            << t.box->text.toStdString();
    }
}
