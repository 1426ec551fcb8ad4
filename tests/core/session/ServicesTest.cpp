// Services of the central data module: the court chart loader, the lock
// lift and restore around a unit of work, the PCASP_LOG record, the
// entities under one AUDESP code and the recent-files hook of the writer.
#include "DmSetup.h"

#include "DmTestData.h"
#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/session/ChartLoader.h"
#include "core/session/Globals.h"
#include "core/session/RecentFiles.h"
#include "core/session/TDM.h"
#include "core/writer/SalvaArquivoXml.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace voxa {
namespace {

using test::DmSetup;

// Runs the data module's services on a prepared test folder and judges them by what they leave
// behind: committed rows, dialogs shown and files on disk. SetUp opens a new module for each test,
// and the test then seeds rows, calls a service and reads the outcome back. The helpers work in
// transactions of their own, so they see committed work; checks inside a unit of work go through
// that unit's transaction instead. The dialogs are scripted, so a message to the user becomes a
// list entry that can be counted and compared.
class Servicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module is pointed at the setup's folder, so the paths it derives, such as that of
        // the recent-files list, fall under setup.pasta().
        dm = std::make_unique<TDM>(TDM::Opcoes{.pastaIni = setup.pasta(), .criarPcasp = false});
        // A fatal failure in SetUp keeps the test body from running, so no test works on a module
        // that did not open.
        ASSERT_EQ(dm->DataModuleCreate(), TDM::Inicio::Ok);
    }

    // Reads one value in a transaction opened for this call alone and never committed. A query
    // that finds no row answers null; the check for a vacated key further down relies on that.
    db::Value escalar(const QString& sql, const std::vector<db::Value>& p = {})
    {
        db::Transaction tx(dm->Conexao);
        return tx.scalar(sql, p);
    }
    // Commits before returning, so the services called next, in other transactions, see the
    // change. If the statement throws, the commit is not reached and the error goes to the test.
    void executar(const QString& sql, const std::vector<db::Value>& p = {})
    {
        db::Transaction tx(dm->Conexao);
        tx.execute(sql, p);
        tx.commit();
    }
    // Gives the committed date, so after a unit of work it shows what that unit really left in the
    // table.
    QDate trava(int empresa) { return escalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}).toDate(); }

    // Members are destroyed in reverse order: the module goes first, while its folder and the
    // dialogs still exist. Moving dm above them would break that.
    ScriptedDialogs dialogs;
    DmSetup setup;
    std::unique_ptr<TDM> dm;
};

QString plano()
{
    return test::dadosDeTeste() + QStringLiteral("/dm/PLANO_AUDESP.XML");
}

// Loads the same chart under three state codes and follows one load into its three tables. The two
// rows seeded first decide whether the loader adds, renames or keeps.
TEST_F(Servicos, PlanoDoTribunalPreencheConplaCatecEElementos)
{
    // The parts make up the code 3.3.90.30.00, which the chart also holds. The loader must
    // therefore rename this row, counted in catecRenomeados, and not add a second one.
    executar(QStringLiteral("INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) "
                            "VALUES ('3', '3', '90', '30', '00', 'NOME ANTIGO')"));
    // The chart brings 3.3.90.36.00, whose element is 36. The element is already here under
    // another name, and that name must survive the load.
    executar(QStringLiteral("INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('36', 'JA EXISTE')"));

    // Another state never loads the chart.
    EXPECT_FALSE(CARREGA_PLANO_AUDESP(dm->Conexao, plano(), QStringLiteral("RJ"), QStringLiteral("2024")).carregado);
    // The table must still be empty here, because a chart already present would stop the next call
    // from loading.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 0);

    // The state is given in lower case and still loads, so the comparison must ignore case.
    const ResultadoPlano r = CARREGA_PLANO_AUDESP(dm->Conexao, plano(), QStringLiteral("sp"), QStringLiteral("2024"));
    EXPECT_TRUE(r.carregado);
    EXPECT_EQ(r.contas, 7);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 7);
    {
        db::Transaction tx(dm->Conexao);
        db::Statement st(tx, QStringLiteral("SELECT TITCO, D_C, TIPO, GRUPO, ESPECIFIC, FUNCAO FROM CONPLA_TCE WHERE BALCO = ?"));
        st.bind(0, QStringLiteral("111110000"));
        auto rs = st.query();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.toString(0), QStringLiteral("CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"));
        EXPECT_EQ(rs.toString(1), QLatin1String("D"));
        EXPECT_EQ(rs.toString(2), QLatin1String("S"));
        EXPECT_EQ(rs.toString(3), QLatin1String("P"));
        // An account without a specific is stored as null, not as empty text; account 111110101
        // below does have one, "(5)".
        EXPECT_TRUE(rs.isNull(4));
        EXPECT_EQ(rs.toString(5), QStringLiteral("Registra o somatório dos valores."));
    }
    EXPECT_EQ(escalar(QStringLiteral("SELECT ESPECIFIC FROM CONPLA_TCE WHERE BALCO = '111110101'")).toString(),
              QLatin1String("(5)"));

    // Expense accounts: 3.1.90.00.00 skipped, 3.3.90.30.00 renamed, the
    // others added with their elements when missing.
    EXPECT_EQ(r.catecNovos, 2);
    // The three counted changes are the three names read next: 3.3.90.30.00 renamed, 1.1.11.01.00
    // and 3.3.90.36.00 added.
    EXPECT_EQ(r.catecRenomeados, 1);
    // Names in TABCATEC keep a leading space, while the same name in TABELEMENTO has none.
    // Trimming on one side only would break these comparisons.
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABCATEC WHERE CATEC = '3.3.90.30.00'")).toString(),
              QStringLiteral(" MATERIAL DE CONSUMO"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABCATEC WHERE CATEC = '1.1.11.01.00'")).toString(),
              QStringLiteral(" VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABCATEC WHERE CATEC = '3.3.90.36.00'")).toString(),
              QStringLiteral(" OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TABCATEC WHERE ELEMENTO = '00' AND DESDOBRO = '00'")).toInt(), 0);
    // The element is the fourth part of the code: 1.1.11.01.00 gives 01.
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABELEMENTO WHERE ELEMENTO = '01'")).toString(),
              QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABELEMENTO WHERE ELEMENTO = '36'")).toString(),
              QStringLiteral("JA EXISTE"));
    // A rename brings no element with it: 30 was missing from TABELEMENTO before the load and
    // stays missing.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TABELEMENTO WHERE ELEMENTO = '30'")).toInt(), 0);

    // A chart already present is left alone.
    EXPECT_FALSE(CARREGA_PLANO_AUDESP(dm->Conexao, plano(), QStringLiteral("SP"), QStringLiteral("2024")).carregado);
    // Both refusals, for another state and for a chart already present, are silent; the caller
    // learns of them only from carregado.
    EXPECT_TRUE(dialogs.shown().empty());
}

// Unlike the other refusals, a missing chart file is told to the user, once and with the full
// path, and the call answers not loaded without throwing.
TEST_F(Servicos, PlanoAusenteAvisaENaoCarrega)
{
    const QString arquivo = setup.pasta() + QStringLiteral("TABDEF/PLANO_AUDESP.XML");
    EXPECT_FALSE(CARREGA_PLANO_AUDESP(dm->Conexao, arquivo, QStringLiteral("SP"), QStringLiteral("2024")).carregado);
    // Fatal on purpose of the index below: with an empty list, reading entry 0 would be undefined.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("O arquivo PLANO_AUDESP.XML não foi encontrado no caminho ") + arquivo
                                           + QStringLiteral(". Atualize a o arquivo TABDEF (Definição de tabelas)!"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 0);

    // Through the data module: the file of path code "TD".
    QFile::copy(plano(), arquivo);
    // The handler is given no path, so it has to work out the TABDEF location itself and find the
    // file just copied there.
    dm->CdsConpla_TceAfterOpen();
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 7);
}

TEST_F(Servicos, TravasVoltamCadaUmaASuaData)
{
    // Three different dates tell a restore made entity by entity from one that writes a single
    // date to all.
    const QDate d1(2024, 1, 31), d2(2024, 2, 29), d3(2024, 3, 31);
    executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1"), {d1});
    executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 2"), {d2});
    executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 3"), {d3});

    // Lift, correct, restore: each entity gets its own date back.
    dm->comTravaLiberada(QStringLiteral("TDO"), QString(), true, [&](db::Transaction& tx) {
        // Asked through tx, since the lift belongs to the unit's own transaction.
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL")).toInt(), 0);
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'CORRIGIDO' WHERE EMPRESA = 2"));
    });
    EXPECT_EQ(trava(1), d1);
    EXPECT_EQ(trava(2), d2);
    EXPECT_EQ(trava(3), d3);
    // The callback does not commit, yet the new name is visible from another transaction:
    // comTravaLiberada commits once the callback returns.
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2")).toString(), QLatin1String("CORRIGIDO"));

    // A failing update in between: the whole unit rolls back.
    EXPECT_THROW(dm->comTravaLiberada(QStringLiteral("TDO"), QString(), true, [&](db::Transaction& tx) {
        // This update is valid by itself. Only the next one fails, as entity 3 already exists, so
        // the name still being PREFEITURA afterwards proves that the earlier step was undone too.
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'PERDIDO' WHERE EMPRESA = 1"));
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET EMPRESA = 3 WHERE EMPRESA = 2"));   // key violation
    }),
                 db::FbError);
    // The lift is part of what rolls back, so the dates are in place although the restore step had
    // no normal return to follow.
    EXPECT_EQ(trava(1), d1);
    EXPECT_EQ(trava(2), d2);
    EXPECT_EQ(trava(3), d3);
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1")).toString(), QLatin1String("PREFEITURA"));

    // A later date set in between stays; one entity only; the other kind.
    dm->comTravaLiberada(QStringLiteral("TDO"), QStringLiteral("1"), false, [&](db::Transaction& tx) {
        // With a single entity named and the last argument false, entity 2 keeps its lock during
        // the unit.
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2")).toDate(), d2);
        // The lock was 31 January when lifted. The restore must not put it back over 30 April, or
        // it would reopen a period closed inside the unit.
        tx.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1"), {QDate(2024, 4, 30)});
    });
    EXPECT_EQ(trava(1), QDate(2024, 4, 30));

    // An entity without a lock: nothing lifted, nothing restored.
    {
        db::Transaction tx(dm->Conexao);
        // Kind "TRA" works on the column TRAVA, while "TDO" works on TRAVADIARIO.
        const TravaAnterior t = DESTRAVA_ENTIDADES(tx, QStringLiteral("TRA"), QStringLiteral("4"), false);
        EXPECT_TRUE(t.vazia());
        EXPECT_TRUE(t.texto().isEmpty());
        // Restoring from an empty record must be harmless, so a caller need not test vazia()
        // first.
        TRAVA_ENTIDADES(tx, QStringLiteral("TRA"), t);
        EXPECT_TRUE(tx.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 4")).isNull());
        // Any other kind does nothing.
        EXPECT_TRUE(DESTRAVA_ENTIDADES(tx, QStringLiteral("XXX"), QStringLiteral("1"), false).vazia());
        // Entities 1, 2 and 3 now hold 30 April, 29 February and 31 March, yet the text gives one
        // date, day first: that of entity 1, which is also the latest.
        EXPECT_EQ(DESTRAVA_ENTIDADES(tx, QStringLiteral("TDO"), QString(), true).texto(), QLatin1String("30/04/2024"));
    }
    // The block above ends without a commit, so its last lift is undone and the date is still
    // there.
    EXPECT_EQ(trava(1), QDate(2024, 4, 30));
}

// Writes two records and reads them back in order, then makes the database refuse a third to see
// how the service answers.
TEST_F(Servicos, LogPcaspRecebeSeqDoBancoEInformaFalha)
{
    // The service receives only the month and the kind; version and user come from these globals,
    // which must be set before the call.
    VERSAO_PCASP = 230;
    SESSAO_USUARIO = QStringLiteral("MARIA");
    EXPECT_TRUE(dm->GRAVA_LOG_PCASP(QStringLiteral("03"), QStringLiteral("XML_CONTABIL")));
    EXPECT_TRUE(dm->GRAVA_LOG_PCASP(QStringLiteral("03"), QStringLiteral("XML_CORRENTE")));
    {
        db::Transaction tx(dm->Conexao);
        db::Statement st(tx, QStringLiteral(
            "SELECT SEQ, REF, TIPO_LANC, VRS_EVENTO, USUARIO, DATA, VRS_EXE FROM PCASP_LOG ORDER BY SEQ"));
        auto rs = st.query();
        ASSERT_TRUE(rs.next());
        const int primeiro = rs.toInt(0);
        EXPECT_GT(primeiro, 0);
        EXPECT_EQ(rs.toString(1), QLatin1String("03"));
        EXPECT_EQ(rs.toString(2), QLatin1String("XML_CONTABIL"));
        EXPECT_EQ(rs.toInt(3), 230);
        EXPECT_EQ(rs.toString(4), QLatin1String("MARIA"));
        EXPECT_TRUE(rs.toDate(5).isValid());
        EXPECT_FALSE(rs.toString(6).isEmpty());
        ASSERT_TRUE(rs.next());
        // The number is compared with the first one, not with a constant, so the test does not
        // depend on where the sequence starts.
        EXPECT_EQ(rs.toInt(0), primeiro + 1);
        EXPECT_EQ(rs.toString(2), QLatin1String("XML_CORRENTE"));
    }
    EXPECT_TRUE(dialogs.shown().empty());

    // A failure is reported and answered, not swallowed.
    executar(QStringLiteral("DROP TRIGGER PCASP_LOG_BI"));
    // With the trigger gone the database no longer numbers the records, and with a row already
    // under SEQ 0 the service's next insert fails.
    executar(QStringLiteral("INSERT INTO PCASP_LOG (SEQ, REF) VALUES (0, '01')"));
    EXPECT_FALSE(dm->GRAVA_LOG_PCASP(QStringLiteral("04"), QStringLiteral("XML_CONTABIL")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // Only the start of the message is compared, since what follows the colon is the detail of the
    // failure.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o registro de geração em PCASP_LOG (XML_CONTABIL, mês 04):")));
}

// The result comes back through the argument as a bracketed list. The same string is reused for
// each call, so the method must replace its content and not append to it.
TEST_F(Servicos, EntidadesDoMesmoCodigoAudesp)
{
    QString lista;
    dm->UG_MESMO_COD_AUDESP(lista);
    EXPECT_EQ(lista, QLatin1String("(1,2)"));   // 4 shares the code but does not generate

    // CADCLI names the settings entity whose code is looked up. The change counts at the next
    // call, with nothing reopened.
    executar(QStringLiteral("UPDATE CADCLI SET EMPRESA = 3"));
    dm->UG_MESMO_COD_AUDESP(lista);
    EXPECT_EQ(lista, QLatin1String("(3)"));

    // The settings entity itself counts when it is the prefeitura (TIPO 1)
    // even if it does not generate.
    executar(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
    executar(QStringLiteral("UPDATE TABEMPRESA SET GERA_AUDESP = 'N' WHERE EMPRESA = 1"));
    dm->UG_MESMO_COD_AUDESP(lista);
    EXPECT_EQ(lista, QLatin1String("(1,2)"));
    // A null code matches no other entity, so entity 2 drops out and only the settings entity
    // remains.
    executar(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1"));
    dm->UG_MESMO_COD_AUDESP(lista);
    EXPECT_EQ(lista, QLatin1String("(1)"));
}

// Calls only the writer; the list must follow by itself through the hook.
TEST_F(Servicos, GravadorXmlAtualizaListaDeRecentes)
{
    const QString saida = setup.pasta() + QStringLiteral("SAIDA/");
    QDir().mkpath(saida);
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")}, saida + QStringLiteral("A.XML"),
                      QString());
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<b/>")}, saida + QStringLiteral("B.XML"),
                      QString());
    SALVA_ARQUIVO_XML({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")}, saida + QStringLiteral("A.XML"),
                      QString());
    EXPECT_EQ(dm->arquivoRecentes(), setup.pasta() + QStringLiteral("ARQ2024/ARQAUDESPRECENTE.XML"));
    const DataPacket p = lerRecentes(dm->arquivoRecentes());
    // Three deliveries, A, B and A again, leave two rows: a repeated path moves to the end, so the
    // order is B, A and the last row is the newest.
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.value(0, QStringLiteral("ARQUIVO")).toString(), saida + QStringLiteral("B.XML"));
    EXPECT_EQ(p.value(1, QStringLiteral("ARQUIVO")).toString(), saida + QStringLiteral("A.XML"));
}

TEST_F(Servicos, ListaDeRecentesDanificadaNaoImpedeAsEntregas)
{
    const QString saida = setup.pasta() + QStringLiteral("SAIDA/");
    QDir().mkpath(saida);
    {
        // Cut off in the middle of an attribute, the list cannot be parsed as XML.
        QFile f(dm->arquivoRecentes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<DATAPACKET><ROWDATA><ROW ARQUIVO=");
    }
    // Clears what was shown earlier, so the count below covers just these two deliveries.
    dialogs.clear();
    const QStringList doc = {QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<a/>")};
    SALVA_ARQUIVO_XML(doc, saida + QStringLiteral("A.XML"), QString());
    SALVA_ARQUIVO_XML(doc, saida + QStringLiteral("B.XML"), QString());
    // Told once; both files were saved and listed in the new list.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("estava danificada"))) << dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(saida + QStringLiteral("A.XML")));
    const DataPacket p = lerRecentes(dm->arquivoRecentes());
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.value(1, QStringLiteral("ARQUIVO")).toString(), saida + QStringLiteral("B.XML"));
    // The damaged list is kept beside the new one under another name. There is one such copy,
    // because the second delivery already finds a readable list.
    const QStringList deLado = QFileInfo(dm->arquivoRecentes()).dir().entryList({QStringLiteral("ARQAUDESPRECENTE-danificado-*.XML")});
    EXPECT_EQ(deLado.size(), 1);
}

// Takes the three code tables through both modes of Tag: a change written at once, then changes
// held back until aplicarCorpos.
TEST_F(Servicos, CorposAplicamCodigoAudesp)
{
    executar(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES ('01', '02', 'GABINETE', NULL)"));
    executar(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '02', '00', '010200', 'ORGAO')"));
    executar(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '02', '01', '010201', 'UNIDADE')"));
    executar(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, 1, '01', '02', '01', '010201')"));
    // Opened after the inserts, because the row counts below depend on them.
    dm->abrirCorpos();
    ASSERT_EQ(dm->CdsEntidade.rowCount(), 1);
    ASSERT_EQ(dm->CDS_UO.rowCount(), 1);
    // The code joins PODER and ORGAO: "01" and "02" give "0102". A unit's CODLO adds its own two
    // digits, as in "010201".
    EXPECT_EQ(dm->CDS_UO.value(0, QStringLiteral("UO")).toString(), QLatin1String("0102"));
    // Two units are stored but one row is listed: "010201", the one that receives 55 below and
    // that the DESORC row uses.
    ASSERT_EQ(dm->CDS_UE.rowCount(), 1);

    // Tag 0: applied at once; the organ's unit "00" follows the organ.
    dm->CDS_UOSetCodAudesp(0, 77);
    EXPECT_EQ(escalar(QStringLiteral("SELECT CODAUDESP FROM TABORGAO WHERE PODER = '01' AND ORGAO = '02'")).toInt(), 77);
    EXPECT_EQ(escalar(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '010200'")).toInt(), 0);

    // Tag 1: collected and applied in the caller's transaction.
    dm->CdsEntidade.Tag = dm->CDS_UO.Tag = dm->CDS_UE.Tag = 1;
    // An empty Value clears the code; it is a change like any other and must reach the table as
    // null.
    dm->CdsEntidadeSetCodAudesp(0, db::Value());
    dm->CDS_UOSetCodAudesp(0, db::Value());
    dm->CDS_UESetCodAudesp(0, 55);
    // The old code is still in the table, as with Tag 1 the setters only collect.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")).toInt(), 6291);
    {
        db::Transaction tx(dm->Conexao);
        EXPECT_EQ(dm->aplicarCorpos(tx), 0);
        // aplicarCorpos leaves the commit to its caller; without this line the reads below would
        // find the old codes.
        tx.commit();
    }
    EXPECT_TRUE(escalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
    EXPECT_TRUE(escalar(QStringLiteral("SELECT CODAUDESP FROM TABORGAO WHERE ORGAO = '02'")).isNull());
    EXPECT_TRUE(escalar(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '010200'")).isNull());
    EXPECT_EQ(escalar(QStringLiteral("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '010201'")).toInt(), 55);
}

TEST_F(Servicos, GravacaoSemAColunaChaveNaConsultaEhRecusada)
{
    // The key column EMPRESA is not read: the change cannot name its row.
    DataSet ds(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"));
    ds.setUpdateTable(QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")});
    ds.open(dm->Conexao);
    ASSERT_EQ(ds.rowCount(), 1);
    const QString nome = ds.value(0, QStringLiteral("NOME")).toString();
    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("OUTRO NOME"));
    {
        db::Transaction tx(dm->Conexao);
        // The refusal comes when the changes are applied; opening the set and changing the value
        // were both accepted.
        EXPECT_THROW(ds.applyUpdates(tx), AppError);
    }
    // A refused change stays pending in memory and is not marked as written, while the table keeps
    // the old name.
    EXPECT_TRUE(ds.isChanged(0));
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1")).toString(), nome);
}

// A change is written keyed by the row's values as read, even when it
// changes a key column; once written, those values are the row's as read;
// a cancel puts back the values as read, the first change's too.
TEST_F(Servicos, AlteracoesGravadasPelaChaveLidaECanceladasAoLido)
{
    executar(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('09', '01', 'UM')"));
    executar(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('09', '02', 'DOIS')"));
    DataSet ds(QStringLiteral("SELECT PODER, ORGAO, NOME FROM TABORGAO WHERE PODER = '09' ORDER BY ORGAO"));
    ds.setUpdateTable(QStringLiteral("TABORGAO"), {QStringLiteral("PODER"), QStringLiteral("ORGAO")});
    ds.open(dm->Conexao);
    ASSERT_EQ(ds.rowCount(), 2);
    const auto nome = [&](int r) { return ds.value(r, QStringLiteral("NOME")).toString(); };
    const auto nomeNoBanco = [&](const char* orgao) {
        return escalar(QStringLiteral("SELECT NOME FROM TABORGAO WHERE PODER = '09' AND ORGAO = ?"),
                       {QString::fromLatin1(orgao)})
            .toString();
    };
    // Applies and commits together. The set counts its rows as written after applyUpdates, so
    // leaving out the commit would make it disagree with the table.
    const auto grava = [&] {
        db::Transaction tx(dm->Conexao);
        EXPECT_EQ(ds.applyUpdates(tx), 0);
        tx.commit();
    };

    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("A"));
    // A second change to the same field must not replace the remembered value: the cancel goes
    // back to "UM", not to "A".
    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("B"));
    ds.setValue(1, QStringLiteral("NOME"), QStringLiteral("X"));
    ds.cancelUpdates();
    EXPECT_EQ(nome(0), QStringLiteral("UM"));
    EXPECT_EQ(nome(1), QStringLiteral("DOIS"));
    EXPECT_FALSE(ds.hasChanges());

    // Changes the key and another field of one row. The update has to look for ORGAO '01', the
    // value read, while writing '77'.
    ds.setValue(0, QStringLiteral("ORGAO"), QStringLiteral("77"));
    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("NOVO"));
    grava();
    EXPECT_FALSE(ds.hasChanges());
    EXPECT_EQ(nomeNoBanco("77"), QStringLiteral("NOVO"));
    // Null because no row is left under the old key: the row was moved, not copied.
    EXPECT_TRUE(escalar(QStringLiteral("SELECT NOME FROM TABORGAO WHERE PODER = '09' AND ORGAO = '01'")).isNull());
    // This write must look for '77'. If the set still remembered '01' as the key read, it would
    // find no row.
    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("DE NOVO"));
    grava();
    EXPECT_EQ(nomeNoBanco("77"), QStringLiteral("DE NOVO"));
    EXPECT_EQ(nomeNoBanco("02"), QStringLiteral("DOIS"));

    ds.setValue(0, QStringLiteral("NOME"), QStringLiteral("Z"));
    ds.cancelUpdates();
    // The cancel stops at the last write: it gives "DE NOVO", not the first "UM", and the key
    // stays '77'.
    EXPECT_EQ(nome(0), QStringLiteral("DE NOVO"));
    EXPECT_EQ(ds.value(0, QStringLiteral("ORGAO")).toString(), QStringLiteral("77"));
}

} // namespace
} // namespace voxa
