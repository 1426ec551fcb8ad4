// The classification-code lookups on a real PCASP database holding the demo's
// rules (SP and PR) and a row of another year, and every key text of every
// conta-corrente layout prepared on the diário of a fresh main database.
#include "DemoPcaspCodigos.h"
#include "TestDatabase.h"
#include "core/db/Firebird.h"
#include "pcasp/LayoutsContaCorrente.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVOXA.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::pcasp;
using voxa::test::TestDatabase;

namespace {

// Builds two databases from their schemas for each test, fills both, and hands out engines that
// read settings on the main connection and the rules through the PCASP database's parameters. A
// lookup so runs the whole way from a dotted code to real rows. The second half of the tests needs
// no rows: it prepares key texts against an empty schema to have the server check their syntax and
// names.
class PCASPCodigosDb : public ::testing::Test {
protected:
    void SetUp() override {
        db::Transaction tx(main.connection());
        tx.execute(u"INSERT INTO CADCLI (MEXER, EST, PCASP) VALUES (?, ?, ?)"_qs,
                   {u"2024"_qs, u"SP"_qs, u"S"_qs});
        tx.commit();
        db::Transaction ptx(pcasp.connection());
        // The three "N" make PR read its own rows; an "S" for revenue or expense would send that
        // lookup to SP's tables.
        ptx.execute(u"INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                    "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES (?, ?, ?, ?, ?)"_qs,
                    {u"PR"_qs, u"N"_qs, u"N"_qs, u"N"_qs, u"2014"_qs});
        demo::fillCodigosPcasp(ptx, 2024);
        // The same code in another year: not read.
        ptx.execute(u"INSERT INTO TABCATEC (CATEC, UF, ANO, CONTA_VARIACAO) VALUES (?, ?, ?, ?)"_qs,
                    {u"33903000"_qs, u"SP"_qs, 2023, u"999999999"_qs});
        ptx.commit();
        // Closed after the commit, as the engine gets just the parameters and would not see
        // uncommitted rows.
        pcasp.connection().close();
    }

    // The exercise must stay the year SetUp fills, or the lookups find no row.
    TPCASP engine(const QString& uf) {
        return TPCASP(uf, u"2024"_qs, std::make_shared<TPCASPDataVOXA>(main.connection(), pcasp.params()));
    }

    TestDatabase main = TestDatabase::fromSchema(u"voxa"_qs, {}, u"VOXA2024.FDB"_qs);
    TestDatabase pcasp = TestDatabase::fromSchema(u"pcasp"_qs, {}, u"TCE_PCASP.FDB"_qs);
};

} // namespace

TEST_F(PCASPCodigosDb, RulesOfTheRightStateAndYear) {
    TPCASP sp = engine(u"SP"_qs);
    const IPCASPDespesaResultPtr d = sp.GetDespesa(u"3.3.90.30"_qs);
    EXPECT_EQ(d->GetContaDebito(), u"332110100"_qs);
    EXPECT_EQ(d->GetContaCredito(), u"213110100"_qs);
    EXPECT_EQ(d->GetFiltroDebito(), u"BALCO STARTING WITH '62213' AND BALCO <> '622130300'"_qs);
    EXPECT_EQ(d->GetFiltroCredito(), u"BALCO IN ('622130100', '622130200') OR BALCO = '631100000'"_qs);
    const IPCASPReceitaResultPtr r = sp.GetReceita(u"1.1.1.2.50.01.11"_qs);
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), u"451120100"_qs);
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), u"112110100"_qs);
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), u"BALCO STARTING WITH '6212'"_qs);
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), u"BALCO = '621200000' OR BALCO = '621310000'"_qs);

    // PR reads its own rows in its own code form.
    TPCASP pr = engine(u"PR"_qs);
    EXPECT_EQ(pr.GetDespesa(u"3.3.90.30"_qs)->GetContaDebito(), u"3321101000"_qs);
    // The fifth part changes the key from 3390300000 to 339030010000, so the two accounts must
    // come from different rows.
    EXPECT_EQ(pr.GetDespesa(u"3.3.90.30.01"_qs)->GetContaDebito(), u"3321101001"_qs);
    // PR's revenue form keeps twelve digits: 111250011100 is looked up and the last part, 99, is
    // dropped.
    EXPECT_EQ(pr.GetReceita(u"1.1.1.2.50.01.11.00.99"_qs)->GetCONTA_BALCO_PATRIM_C(), u"1121101000"_qs);

    // No row, and a code holding a quote: four empty texts, no SQL error.
    for (const QString& codigo : {u"3.1.90.11"_qs, u"3.3.90.30'"_qs, u"3'.3.90.30"_qs}) {
        const IPCASPDespesaResultPtr vazio = sp.GetDespesa(codigo);
        // The joined text is empty only when all four are, so one comparison covers them.
        EXPECT_EQ(vazio->GetContaDebito() + vazio->GetContaCredito() + vazio->GetFiltroDebito() +
                      vazio->GetFiltroCredito(),
                  u""_qs)
            << codigo.toStdString();
    }
    EXPECT_EQ(sp.GetReceita(u"9'9"_qs)->GetCONTA_BALCO_PATRIM_V(), u""_qs);
    // Checked while both engines are still alive: a lookup must not leave its transaction open on
    // the main connection.
    EXPECT_EQ(main.connection().activeTransactions(), 0);
}

namespace {

// The FROM clause of a query over the diário for a text: the chart, and the
// tables the text names.
QString origem(const QString& texto) {
    // Joins on 1 = 1 would multiply rows, but the statements are prepared and not run; the tables
    // need only be there for their columns to resolve.
    QString from = u" FROM CONDIA_TCE JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"_qs;
    for (const char* t : {"DESFOR", "RECTAB", "VINCODIGO", "TABUNIDADE", "DESCON", "DESCON_DETALHE"}) {
        const QString tabela = QString::fromLatin1(t);
        static const QString kPrefixo = u"(^|[^A-Z_.])"_qs;
        // The dot keeps DESCON from matching in "DESCON_DETALHE.X", and the prefix keeps a longer
        // name ending in DESFOR from counting as DESFOR. The match is case-sensitive.
        if (texto.contains(QRegularExpression(kPrefixo + tabela + u"\\."_qs)))
            from += u" LEFT JOIN "_qs + tabela + u" ON 1 = 1"_qs;
    }
    return from;
}

} // namespace

TEST(PCASPContaCorrenteSql, EveryKeyTextPreparesOnTheDiario) {
    using namespace voxa::pcasp::contacorrente;
    TestDatabase base = TestDatabase::fromSchema(u"voxa"_qs);
    db::Transaction tx(base.connection());
    int preparados = 0;
    for (const Tabela* t : todasAsTabelas()) {
        for (const Layout& l : t->linhas) {
            for (const char* m : {"S", "G", "TCES", "TCEG"}) {
                const QString modo = QString::fromLatin1(m);
                const QString texto = formaDoModo(*t, l, modo).toString();
                if (texto.isEmpty()) continue;
                // The form supplies the kind and the number of positions that decide the
                // statement's shape. Whatever is not S, G or TCES falls to tceg, so a mode added
                // to the list needs its own branch.
                const Forma& f = modo == u"S"_qs      ? l.s
                                 : modo == u"G"_qs    ? l.g
                                 : modo == u"TCES"_qs ? l.tces
                                                      : l.tceg;
                QString sql;
                // This text follows the FROM clause as it stands, with no GROUP BY added. The
                // select list needs f.n columns for its positions: f.n = 3 selects CONDIA_TCE.UG
                // three times.
                if (f.tipo == Forma::Tipo::AgrupaPosicoes) {
                    QStringList colunas;
                    for (int i = 0; i < f.n; ++i)
                        colunas.append(u"CONDIA_TCE.UG"_qs);
                    sql = u"SELECT "_qs + colunas.join(u", "_qs) + origem(texto) + u" "_qs + texto;
                } else if ((modo == u"G"_qs || modo == u"TCEG"_qs) && f.tipo != Forma::Tipo::Texto) {
                    // Here the text is the grouping list itself; COUNT(*) is valid beside whatever
                    // keys it holds.
                    sql = u"SELECT COUNT(*)"_qs + origem(texto) + u" GROUP BY "_qs + texto;
                } else {
                    sql = u"SELECT "_qs + texto + origem(texto);
                }
                // Caught per statement, so one bad text is reported with its SQL and the loop goes
                // on to the rest.
                try {
                    db::Statement st(tx, sql);
                    ++preparados;
                } catch (const db::FbError& erro) {
                    ADD_FAILURE() << qPrintable(t->nome) << " tipo " << l.de << " modo " << m << ": "
                                  << qPrintable(erro.message()) << "\n"
                                  << qPrintable(sql);
                }
            }
        }
    }
    // A table that lost its rows would make the loop pass vacuously.
    EXPECT_GT(preparados, 300);
}
