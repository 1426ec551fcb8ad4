// The resend windows offscreen: marking a supplier through TfrmReenvio,
// marking a staged row through the search window, and generating the entity
// file with every other command off during the run.
#include "ChecagemThreadDaJanela.h"
#include "CliqueAposSaida.h"
#include "core/base/Dialogs.h"
#include "lookups/PesquisasCadastro.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "monthly/reenvio/ui/FrmReenvio.h"
#include "monthly/reenvio/ui/FrmReenvioEntidade.h"
#include "monthly/reenvio/ui/FrmRelacionaReenvio.h"

#include "EsperaExecucao.h"
#include "PastaDoProcesso.h"
#include "TestDatabase.h"
#include "janelas/Tela1024x768.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace voxa::monthly::reenvio::ui {

using pesquisas::leOpcaoFornecedor;
using pesquisas::OpcaoFornecedor;
using pesquisas::ui::TFrmPesquisaCadastro;
using voxa::test::esperaFimDasExecucoes;
namespace {

// Runs the resend windows and their lookups against a small in-memory story of two entities, two
// suppliers, two amendments and one staged supplier. A test builds a window on the fixture's
// connection, sets its fields and clicks its buttons in code, then checks the list, the messages
// or the stored rows. Where a window would wait for a user, the test gives it a callback that
// answers at once. The rows depend on each other's values: entity 1 has GERA_AUDESP 'S' and entity
// 2 'N', and the staged row belongs to entity 2, month '03' of 2024.
const char* kFixtureJanelas = R"SQL(
INSERT INTO CADCLI (CGC, MEXER, EST, EMPRESA) VALUES ('12.345.678/0001-90', '2024', 'SP', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (2, 'CAMARA', 6292, 'N');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR A', '1');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (11, 'FORNECEDOR B', '2');
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0001/24', 'A', 1);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO) VALUES ('0001/24', '01/24', '2024-03-15', 'A');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO) VALUES ('0001/24', '02/24', '2024-03-15', 'B');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '002', 'B');
INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, NUMERO, NOME, OPERACAO) VALUES (1, 2, 6292, '03', '2024', '01', '111', 'PAPELARIA', 'INCLUSAO');
)SQL";

// GoogleTest builds a new fixture object for each test, so each one starts from the rows above and
// no mark or update made by one test reaches another. Windows are locals of the test body and so
// are gone before the database they use.
class JanelasTest : public ::testing::Test {
protected:
    JanelasTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixtureJanelas))) {}
    // Reads one value straight from the database, so a check does not depend on what the window's
    // list shows. The guard is declared before the transaction and so outlives it. Nothing is
    // committed, as the call only reads.
    QString valor(const QString& sql) {
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        return tx.scalar(sql).toString();
    }
    // Declared before the dialogs, so it is built first and destroyed last.
    test::TestDatabase db;
    ScriptedDialogs dialogs;
};

TEST_F(JanelasTest, ReenvioMarksASupplierAndRemovesIt) {
    // The callback takes the place of the supplier lookup and answers with key 11. The type it
    // receives is the index chosen in COMBOTIPO, here 0.
    TfrmReenvio j(db.connection(), [](int tipo, QWidget*) -> std::optional<ChaveReenvio> {
        EXPECT_EQ(tipo, 0);
        return ChaveReenvio{11};
    });
    EXPECT_EQ(j.windowTitle(), QStringLiteral("..:: Acerta Cadastros para Reenvio ::.."));
    j.COMBOTIPO->setCurrentIndex(0); // a type before a month shows nothing
    EXPECT_EQ(j.wwDBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(j.StatusBar1->text().isEmpty());
    // The month stored is the list index plus one: index 2 becomes REENVIO = 3, as the query below
    // expects. With month and type both set the list is loaded, and the status bar reports that it
    // is empty.
    j.RzMes->setCurrentIndex(2);
    EXPECT_EQ(j.StatusBar1->text(), QStringLiteral("Nenhum Registro Selecionado pra Reenvio"));
    // The operation must be chosen before the button is pressed: index 1 is what gets stored as
    // 'ALTERACAO' in TIPOREENVIO.
    j.cbTipo->setCurrentIndex(1);
    j.RzBitBtn3->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPOREENVIO FROM DESFOR WHERE CODIF = 11 AND REENVIO = 3")),
              QStringLiteral("ALTERACAO"));
    ASSERT_EQ(j.wwDBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(j.wwDBGrid1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("REF"));
    EXPECT_EQ(j.StatusBar1->text(), QStringLiteral("1 Registro Selecionado para Reenvio"));

    // Answers the question about the removal in place of the box, which would otherwise wait for a
    // user. It has to be set before the click.
    j.perguntaRemocao = [](QWidget*) { return EscolhaRemocao::RemoverSelecao; };
    j.wwDBGrid1->setCurrentIndex(j.wwDBGrid1->model()->index(0, 0));
    j.RzBitBtn1->click();
    EXPECT_EQ(j.wwDBGrid1->model()->rowCount(), 0);
    // Removing a mark puts REENVIO back to null, not to zero. Counting over the whole table also
    // shows that supplier 10 was never marked along the way.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE REENVIO IS NOT NULL")),
              QStringLiteral("0"));
}

// The list's titles are the statement's column names, accents included:
// the convênios' description reads "ESPECIFICAÇÃO".
TEST_F(JanelasTest, ReenvioListTitlesKeepTheirAccents) {
    {
        // The inner block ends the transaction before the window below starts using the same
        // connection.
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        tx.execute(QStringLiteral(
            "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ESPECIF, VALOR, REENVIO,"
            " TIPOREENVIO) VALUES (1, 1, '7/2024', 'Transporte escolar', 10, 3, 'ALTERACAO')"));
        tx.commit();
    }
    // This test presses no button, so the lookup has nothing to give.
    TfrmReenvio j(db.connection(), [](int, QWidget*) -> std::optional<ChaveReenvio> { return std::nullopt; });
    // Index 2 matches the REENVIO of 3 in the row just inserted; with another month the list would
    // be empty.
    j.RzMes->setCurrentIndex(2);
    j.COMBOTIPO->setCurrentIndex(2);
    ASSERT_EQ(j.COMBOTIPO->currentText(), QStringLiteral("CADASTRO DE CONVÊNIOS"));
    ASSERT_EQ(j.wwDBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(j.wwDBGrid1->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("ESPECIFICAÇÃO"));
    EXPECT_EQ(j.wwDBGrid1->model()->data(j.wwDBGrid1->model()->index(0, 1)).toString(),
              QStringLiteral("Transporte escolar"));
}

TEST_F(JanelasTest, RelacionaMarksAStagedRowThroughTheSearch) {
    TFrmRelacionaReenvio j(db.connection());
    // The callback receives the search window itself and plays the user: it picks the field, types
    // part of the name, searches and selects the row. 'PAPEL' is enough to find 'PAPELARIA'. The
    // value it returns is the key of the staged row to mark.
    j.mostraPesquisa = [](TFrmAdpCad& busca) -> std::optional<std::int64_t> {
        // The field list opens on a blank entry, so a field has to be chosen before the search.
        EXPECT_EQ(busca.RzCampo->itemText(0), QString());
        busca.RzCampo->setCurrentText(QStringLiteral("NOME"));
        busca.Edit1->setText(QStringLiteral("PAPEL"));
        busca.RzBitBtn3->click();
        EXPECT_EQ(busca.DBGrid1->model()->rowCount(), 1);
        busca.DBGrid1->setCurrentIndex(busca.DBGrid1->model()->index(0, 0));
        return busca.escolhido();
    };
    // The entry after the twelve months; by the same index plus one it is stored as 13.
    j.RzMes->setCurrentIndex(12); // "Encerramento"
    j.COMBOTIPO->setCurrentIndex(0);
    j.RzBitBtn3->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT REENVIO FROM ADP_CAD_FORNECEDOR WHERE CODIGO = 1")),
              QStringLiteral("13"));
    EXPECT_EQ(j.wwDBGrid1->model()->rowCount(), 1);
    // No question is answered here, unlike in TfrmReenvio: the click alone removes the mark.
    j.wwDBGrid1->setCurrentIndex(j.wwDBGrid1->model()->index(0, 0));
    j.RzBitBtn1->click();
    EXPECT_EQ(j.wwDBGrid1->model()->rowCount(), 0);
}

// A list that shows rows has a current row: each window's command on "the
// list's current row" acts on the first row when the user clicked none, and
// on the row the user moved to.
TEST_F(JanelasTest, CommandsActOnTheFirstRowWithoutAClickAndOnTheRowMovedTo) {
    {
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        // A second staged row whose name also contains 'PAPEL', so that both the search and the
        // marked list have two rows to choose between.
        tx.execute(QStringLiteral(
            "INSERT INTO ADP_CAD_FORNECEDOR (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC, TIPO, "
            "NUMERO,"
            " NOME, OPERACAO) VALUES (2, 2, 6292, '03', '2024', '01', '112', 'PAPELARIA NOVA', 'INCLUSAO')"));
        tx.commit();
    }
    // Puts the marks into a known state at the start of a case. Each case runs twice, and the
    // second run would otherwise find what the first one left.
    const auto executa = [this](const QString& sql) {
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        tx.execute(sql);
        tx.commit();
    };
    // Moves to the row, unless -1.
    const auto vaiPara = [](QTableView* g, int linha) {
        // A failed ASSERT leaves only this lambda, not the test, so the case that called it still
        // runs on to its own checks.
        ASSERT_EQ(g->model()->rowCount(), 2);
        if (linha >= 0) g->setCurrentIndex(g->model()->index(linha, 0));
    };
    // One command under test. The function opens a new window, moves to the given row, or stays
    // put for -1, runs the command and returns the key it acted on.
    struct Caso {
        const char* nome;
        // The window opened on two rows, the move, the command; the key it
        // acted on.
        std::function<QString(int linha)> age;
        // Expected keys: primeira when no row was chosen, segunda after moving to row index 1.
        QString primeira, segunda;
    };
    const Caso casos[] = {
        {"Reenvio de Cadastros, Remover Seleção",
         [&](int linha) {
             // Marks both suppliers, so the removed one is the only row left with a null REENVIO.
             // With no move that is 10; on the second run both are marked again and moving to row
             // 1 gives 11.
             executa(QStringLiteral("UPDATE DESFOR SET REENVIO = 3, TIPOREENVIO = 'INCLUSAO'"));
             TfrmReenvio j(db.connection(), [](int, QWidget*) { return std::optional<ChaveReenvio>(); });
             j.RzMes->setCurrentIndex(2);
             j.COMBOTIPO->setCurrentIndex(0);
             vaiPara(j.wwDBGrid1, linha);
             j.perguntaRemocao = [](QWidget*) { return EscolhaRemocao::RemoverSelecao; };
             j.RzBitBtn1->click();
             EXPECT_EQ(j.wwDBGrid1->model()->rowCount(), 1);
             return valor(QStringLiteral("SELECT CODIF FROM DESFOR WHERE REENVIO IS NULL"));
         },
         QStringLiteral("10"), QStringLiteral("11")},
        {"Relaciona Cadastros, Adicionar e Confirmar na pesquisa",
         [&](int linha) {
             // Clears both marks, so the single row with REENVIO 3 afterwards is the one the
             // search returned.
             executa(QStringLiteral("UPDATE ADP_CAD_FORNECEDOR SET REENVIO = NULL"));
             TFrmRelacionaReenvio j(db.connection());
             j.mostraPesquisa = [&](TFrmAdpCad& busca) {
                 busca.RzCampo->setCurrentText(QStringLiteral("NOME"));
                 busca.Edit1->setText(QStringLiteral("PAPEL"));
                 busca.RzBitBtn3->click();
                 vaiPara(busca.DBGrid1, linha);
                 return busca.escolhido();
             };
             j.RzMes->setCurrentIndex(2);
             j.COMBOTIPO->setCurrentIndex(0);
             j.RzBitBtn3->click();
             return valor(QStringLiteral("SELECT CODIGO FROM ADP_CAD_FORNECEDOR WHERE REENVIO = 3"));
         },
         QStringLiteral("1"), QStringLiteral("2")},
        {"Relaciona Cadastros, Remover",
         [&](int linha) {
             // The reverse of the case above: both rows start marked, and the one that ends up
             // null names the row that was removed.
             executa(QStringLiteral("UPDATE ADP_CAD_FORNECEDOR SET REENVIO = '03'"));
             TFrmRelacionaReenvio j(db.connection());
             j.RzMes->setCurrentIndex(2);
             j.COMBOTIPO->setCurrentIndex(0);
             vaiPara(j.wwDBGrid1, linha);
             j.RzBitBtn1->click();
             EXPECT_EQ(j.wwDBGrid1->model()->rowCount(), 1);
             return valor(QStringLiteral("SELECT CODIGO FROM ADP_CAD_FORNECEDOR WHERE REENVIO IS NULL"));
         },
         QStringLiteral("1"), QStringLiteral("2")},
        {"Pesquisa Fornecedor, Ok",
         [&](int linha) {
             TFrmPesquisaCadastro f(db.connection(), Fornecedores, QString());
             // Searches by "2- Razão Social", where the lower-case text matches both suppliers and
             // so gives the two rows vaiPara requires.
             f.opcoes->setCurrentIndex(1);
             f.texto->setText(QStringLiteral("fornecedor"));
             f.pesquisa();
             vaiPara(f.grade, linha);
             const auto k = f.chave();
             return k ? k->at(0).toString() : QString();
         },
         QStringLiteral("10"), QStringLiteral("11")},
        {"Pesquisa de Aditamentos de Contrato, Ok",
         [&](int linha) {
             // The amendments are listed as soon as the window opens, without a search. Both
             // belong to contract 0001/24, so only the second part of the key, the term, tells
             // them apart.
             TFrmPesquisaCadastro a(db.connection(), AdContratos, QString());
             vaiPara(a.grade, linha);
             const auto k = a.chave();
             return k ? k->at(1).toString() : QString();
         },
         QStringLiteral("01/24"), QStringLiteral("02/24")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The run without a move comes first, and each run opens its own window, so no selection
        // carries over to the next.
        EXPECT_EQ(c.age(-1), c.primeira) << "no click";
        EXPECT_EQ(c.age(1), c.segunda) << "moved to the second row";
    }
    // The vínculo tree stands on the first group's first code.
    TFrmPesquisaCadastro v(db.connection(), Aplicacao, QString());
    ASSERT_TRUE(v.chave());
    EXPECT_EQ(v.chave()->at(0).toString() + u' ' + v.chave()->at(1).toString(), QStringLiteral("220 001"));
    // None of the commands fell back on a message, which a list without a current row could have
    // caused.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(JanelasTest, EntityFileWithTheOtherCommandsOffDuringTheRun) {
    QTemporaryDir pasta;
    {
        QFile f(pasta.filePath(QStringLiteral("AUDESP.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The section name is the CGC of the fixture's CADCLI row, and the year in DIR2024 is its
        // MEXER. The name is padded to 29 characters, so the code 7107 starts at the thirtieth.
        // The block closes the file before the window gets its path.
        f.write(QStringLiteral("[12.345.678/0001-90]\r\nDIR2024=%1/\r\nSIAFI_CODIGO=%2\r\n")
                    .arg(pasta.path(), QStringLiteral("SAO PAULO").leftJustified(29) + QStringLiteral("7107"))
                    .toLatin1());
    }
    TFrmReenvioEntidade j(db.connection(), pasta.filePath(QStringLiteral("AUDESP.INI")));
    EXPECT_TRUE(j.windowTitle().startsWith(QStringLiteral("Vederer EVE Varavo (Vrs: ")));
    // A code the system generates is refused: the lookup opens.
    bool pesquisou = false;
    // Answers as a user who closes the lookup without choosing, so the entity stays empty.
    j.pesquisaEntidade = [&](QWidget*) -> std::optional<std::pair<QString, QString>> {
        pesquisou = true;
        return std::nullopt;
    };
    j.editempresa->setText(QStringLiteral("1"));
    // Setting the text from code does not move the focus, so the handler for leaving the field is
    // called directly. Entity 1 has GERA_AUDESP 'S' and is refused.
    j.editempresaExit();
    EXPECT_TRUE(pesquisou);
    EXPECT_TRUE(j.Entidade.isEmpty());
    j.RzMes->setCurrentIndex(2);
    j.btngerarClick();
    ASSERT_TRUE(esperaFimDasExecucoes());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Informe a Entidade a ser Gerada!!!")});

    j.editempresa->setText(QStringLiteral("2"));
    j.editempresaExit();
    EXPECT_EQ(j.labelempresa->text(), QStringLiteral("2 CAMARA"));
    {
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        // Marks the staged row of entity 2 for month 3, the month already chosen by index 2, so
        // the run has a supplier to write.
        tx.execute(QStringLiteral("UPDATE ADP_CAD_FORNECEDOR SET REENVIO = '03'"));
        tx.commit();
    }
    // Drops the message of the refused run, so the first text checked below belongs to this one.
    dialogs.clear();
    j.btngerarClick();
    // The run goes on on the window's worker: every command is off meanwhile.
    for (QWidget* w :
         std::initializer_list<QWidget*>{j.btngerar, j.RzBitBtn2, j.RzBitBtn3, j.editempresa, j.RzMes})
        EXPECT_FALSE(w->isEnabled());
    // The checks on the disabled commands must come before this wait, because the end of the run
    // turns them on again.
    ASSERT_TRUE(esperaFimDasExecucoes());
    EXPECT_TRUE(j.btngerar->isEnabled());
    EXPECT_EQ(j.lstArqs->rowCount(), 10);
    EXPECT_EQ(j.lstArqs->item(3, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(j.lstArqs->item(3, 2)->text(), QStringLiteral("CredorFornecedorDevedor"));
    // The name is built from the entity, the year and the month's name, with its "ç" kept.
    EXPECT_TRUE(QFile::exists(
        pasta.filePath(QStringLiteral("CadastrosContabeis_A_Reenvio_entidade_voxa_2_2024_Março.XML"))));
    // value(0) gives an empty string when no message came, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Arquivo Gerado com Sucesso!!!"));
}

// The entity typed, then a click on a command: an entity the system does not
// generate lets the click act; one it generates (or none) opens the lookup,
// keeps the focus and the click does not act.
TEST_F(JanelasTest, AClickAfterTheEntityActsOnlyWhenTheEntityIsAccepted) {
    // Entity 2 has GERA_AUDESP 'N' and is accepted, 1 has 'S' and is refused, and 99 is not in
    // TABEMPRESA at all.
    const struct {
        const char* codigo;
        bool aceito;
    } casos[] = {{"2", true}, {"1", false}, {"99", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TFrmReenvioEntidade j(db.connection(), QString());
        int pesquisas = 0;
        j.pesquisaEntidade = [&pesquisas](QWidget*) -> std::optional<std::pair<QString, QString>> {
            ++pesquisas;
            return std::nullopt;
        };
        j.show();
        // Keyboard focus only moves within an active window, and the entity is checked when its
        // field loses the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        const test::CliqueAposSaida r =
            test::clicaAposDigitar(j, j.editempresa, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.agiu, c.aceito);
        EXPECT_EQ(r.focoNoCampo, !c.aceito);
        // A refused entity opens the lookup exactly once, so a second check caused by the
        // returning focus would show up here.
        EXPECT_EQ(pesquisas, c.aceito ? 0 : 1);
    }
}

TEST_F(JanelasTest, LookupsGiveTheKeyOfTheirType) {
    QTemporaryDir d;
    const QString compras = d.filePath(QStringLiteral("Compras.ini"));
    {
        // Without Compras.ini the supplier lookup opens on "&1- Código", no box.
        TFrmPesquisaCadastro f(db.connection(), Fornecedores, compras);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa Fornecedor"));
        EXPECT_EQ(f.opcoes->currentIndex(), 0);
        EXPECT_FALSE(f.filtro->isEnabled());
        // Option 1 is the search by name and filter 1 is "5- Contém". The lower-case text still
        // finds 'FORNECEDOR B', key 11.
        f.opcoes->setCurrentIndex(1);
        f.filtro->setCurrentIndex(1);
        f.texto->setText(QStringLiteral("fornecedor b"));
        f.pesquisa();
        EXPECT_EQ(f.grade->model()->rowCount(), 1);
        ASSERT_TRUE(f.chave());
        EXPECT_EQ(f.chave()->at(0).toInt(), 11);
    }
    // Read after the lookup is gone: the option last used was written to Compras.ini, a file that
    // did not exist when the window opened.
    EXPECT_EQ(leOpcaoFornecedor(compras), OpcaoFornecedor::RazaoSocial);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // An amendment is chosen by its contract and term.
    TFrmPesquisaCadastro a(db.connection(), AdContratos, QString());
    EXPECT_EQ(a.grade->model()->rowCount(), 2);
    a.grade->setCurrentIndex(a.grade->model()->index(1, 0));
    ASSERT_TRUE(a.chave());
    EXPECT_EQ(a.chave()->at(0).toString(), QStringLiteral("0001/24"));
    EXPECT_EQ(a.chave()->at(1).toString(), QStringLiteral("02/24"));

    // In the vínculo tree a click on a group selects its first code.
    TFrmPesquisaCadastro v(db.connection(), Aplicacao, QString());
    QTreeWidgetItem* grupo = v.arvore->topLevelItem(0);
    // Emits the tree's signal in place of a mouse click. The group itself is not a valid choice,
    // so the key must hold both the group and a code under it.
    emit v.arvore->itemClicked(grupo, 0);
    ASSERT_TRUE(v.chave());
    EXPECT_EQ(v.chave()->at(0).toString(), QStringLiteral("220"));
    EXPECT_EQ(v.chave()->at(1).toString(), QStringLiteral("001"));

    // An empenho filter with letters finds nothing, without a box.
    TFrmPesquisaCadastro e(db.connection(), Historico, QString());
    e.ficha->setText(QStringLiteral("1a"));
    e.pesquisa();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(e.grade->model()->rowCount(), 0);
}

} // namespace
} // namespace voxa::monthly::reenvio::ui

// The screen helper is created before QApplication because Qt sets up its platform and screens in
// that constructor. The thread check is turned on once the application exists and before any test
// runs. The test result goes to fimDosTestes rather than being returned here, so a failure reaches
// the caller of the program through that function.
int main(int argc, char** argv) {
    voxa::test::Tela1024x768 tela;
    QApplication app(argc, argv);
    tela.fim();
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
