// The import window driven offscreen on a real database: its three modes,
// Confirmar's messages in order for refusals, a load and a delete, the
// status panel of the months loaded, and input blocked while a load runs
// (a second Confirmar does nothing; Cancelar stops the load, which rolls
// back).
#include "import/ui/FrmCarregaXML.h"
#include "ChecagemThreadDaJanela.h"
#include "CliqueAposSaida.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "ImportacaoFakes.h"
#include "PastaDoProcesso.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/config/IniFile.h"
#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"
#include "import/Sql.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace voxa::importacao::ui {
namespace {

// Drives the import window through its buttons and handlers on a test database, with scripted
// answers in place of message boxes, file choosers and the entity lookup. The fixture writes an
// ini file that names the schema folder, opens the window in one mode, fills in the choices and
// reads the tables back. Confirmar may start an execution that outlives the click, so a test waits
// for its end before it compares messages and rows. The row 'ANTIGA' of an earlier load is the
// witness: it must still be there after a refusal, an error or a cancelled load.
const QString kXsd = QStringLiteral(VOXA_TEST_DATA_DIR "/import/xsd");

class JanelaCarga : public ::testing::Test {
protected:
    // The sample XML is copied into the temporary folder because tests remove it or put other
    // files beside it. The ini file has to be saved before a window is opened, since the window is
    // only given its path.
    void SetUp() override {
        arquivo = dir.filePath(QStringLiteral("valido.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VOXA_TEST_DATA_DIR "/import/valido.xml"), arquivo));
        ini = dir.filePath(QStringLiteral("AUDESP.INI"));
        IniFile f(ini);
        f.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), kXsd);
        ASSERT_TRUE(f.save());
    }

    // Entities: 10 (AUDESP 123, the file's), 30 without an AUDESP code;
    // exercise 2024. An earlier load of entity 10, March.
    voxa::test::TestDatabase banco = voxa::test::TestDatabase::fromSchema(
        QStringLiteral("voxa"),
        QStringLiteral("INSERT INTO CADCLI (MEXER, EST, EMPRESA) VALUES ('2024', 'SP', 1);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', 1, 100);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (10, 'CAMARA', 2, 123);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (30, 'SEM CODIGO', 3);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, GERA_AUDESP) VALUES (40, 'FUNDO', 3, "
                       "400, 'S');\n"
                       "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (10, '01', '2024', "
                       "'CORRENTE');\n"
                       "INSERT INTO DESCRITOR (ENTIDADE_VOXA, MES, EXERC, TIPO) VALUES (10, '03', '2024', "
                       "'CORRENTE');\n"
                       "INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL) "
                       "VALUES (0, 10, '03', '2024', 'ANTIGA');\n"));
    // Holds the copied XML, the ini file and whatever a test adds; it is removed with the fixture,
    // so no test sees another's files.
    QTemporaryDir dir;
    // The window's callbacks read both fields when they are called, not when the window is built.
    // A test can therefore change arquivo and click btnlocal again to choose another file.
    QString arquivo, ini;
    // Records each box in order and gives the answers queued beforehand. A question with no answer
    // queued counts as declined, as the first Confirmar of the load test shows.
    ScriptedDialogs dialogos;
    // The lists the entity lookup was opened with.
    QStringList pesquisas;
    // Runs after every row the load writes.
    std::function<void(TFrmCarregaXML&)> aoGravar;
    // Declared last so that it is destroyed first: the window holds a pointer to the connection
    // and callbacks that use the fields above.
    std::unique_ptr<TFrmCarregaXML> janela;

    // Builds and shows a window in the given mode. A second call in the same test replaces the
    // window, so references and control pointers taken from the earlier one are no longer valid.
    // The callbacks capture the fixture, which has to outlive the window.
    TFrmCarregaXML& abre(ModoCarga modo) {
        OpcoesCarregaXml o;
        o.conexao = &banco.connection();
        o.consulta = [](db::Transaction&, const EscolhaImportacao&) { return std::make_unique<test::ConsultaFixa>(); };
        o.mapeamento = [this](db::Transaction& tx, const EscolhaImportacao&) {
            auto m = std::make_unique<test::MapeamentoBanco>(tx);
            // aoGravar is looked up on each call, so a test may set it after the window is open.
            // It is tested first because calling an empty std::function throws.
            m->depois = [this] {
                if (aoGravar) aoGravar(*janela);
            };
            return m;
        };
        o.caminhoIni = [this] { return ini; };
        o.escolheArquivo = [this](QWidget*) { return arquivo; };
        o.escolhePastaXsd = [](QWidget*) { return kXsd; };
        // Notes the list it was opened with and returns no entity, as if nothing had been picked.
        // Tests count these entries to tell whether a code was accepted.
        o.pesquisaEntidade = [this](QWidget*, const QString& lista) {
            pesquisas << lista;
            return std::optional<EntidadeCarga>();
        };
        janela = std::make_unique<TFrmCarregaXML>(std::move(o));
        janela->setModo(modo);
        janela->show();
        QApplication::processEvents();
        return *janela;
    }

    // Finds a control by object name and type; asking for QWidget matches any widget class, which
    // lets a loop go over combo boxes, edits and buttons alike. A miss records a failure with the
    // name and returns null.
    template <class W> W* controle(const char* nome) const {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    // Kind and month as list indexes (-1: none), the entity as typed.
    void escolhe(int tipo, int mes, const QString& entidade) {
        // Each value is set and its handler then called directly, in the order kind, month,
        // entity, so the entity is read with the other two already chosen. Indexes start at 0:
        // month 2 is March, stored as '03', and 13 is month 14.
        controle<QComboBox>("ArqRef")->setCurrentIndex(tipo);
        janela->ArqRefChange();
        controle<QComboBox>("MesRef")->setCurrentIndex(mes);
        janela->MesRefChange();
        controle<QLineEdit>("EdtEntidade")->setText(entidade);
        janela->EdtEntidadeExit();
    }

    // Returns one text per row, the fields trimmed and joined by '|'. Sorting makes the result
    // independent of the order in which the database returns rows. The transaction ends with the
    // call, so it does not weigh on the later checks that no transaction is active.
    QStringList linhas(const QString& sql) {
        const voxa::test::PermiteNoTeste doTeste;
        db::Transaction tx(banco.connection());
        QStringList r;
        db::Statement st(tx, sql);
        for (auto rs = st.query(); rs.next();) {
            QStringList c;
            for (int i = 0; i < rs.columnCount(); ++i)
                c << rs.toString(i).trimmed();
            r << c.join(QLatin1Char('|'));
        }
        r.sort();
        return r;
    }
    QStringList correntes() {
        return linhas(QStringLiteral("SELECT ENTIDADE_VOXA, MES, EXERC, CONTACONTABIL FROM ADP_CCR_DISPONIBILIDADE"));
    }
};

// One mode and what it shows. The two "Livre" flags say whether the list can be changed after
// Incluir, and tipo and mes are the indexes then selected, -1 for none. ExercicioAnterior, for
// example, fixes kind 2 and month index 13.
struct CasoModo {
    const char* nome;
    ModoCarga modo;
    const char* titulo;
    bool excluirVisivel;
    bool tipoLivre;
    int tipo;
    bool mesLivre;
    int mes;
};

class ModosDaJanela : public JanelaCarga, public ::testing::WithParamInterface<CasoModo> {};

// Follows the window from idle to insertion and back. While idle the fields and Confirmar are
// disabled; Incluir enables what the mode leaves free and selects what it fixes, with no further
// choice by the user. The last clicks use one button for two things, told apart by its caption.
TEST_P(ModosDaJanela, AbreEmRepousoEFixaOQueOModoFixa) {
    const CasoModo& c = GetParam();
    TFrmCarregaXML& j = abre(c.modo);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Carregar XML das Entidades"));
    EXPECT_EQ(controle<QLabel>("PnlTitulo")->text(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(controle<QPushButton>("BtnExcluir")->isVisible(), c.excluirVisivel);
    for (const char* nome : {"ArqRef", "MesRef", "EdtEntidade", "EdtLocal", "BtnOk"})
        EXPECT_FALSE(controle<QWidget>(nome)->isEnabled()) << nome;
    EXPECT_FALSE(controle<QWidget>("PMeses")->isVisible());

    controle<QPushButton>("BtnIncluir")->click();
    EXPECT_EQ(j.OPERACAO(), QStringLiteral("I"));
    EXPECT_FALSE(controle<QPushButton>("BtnIncluir")->isEnabled());
    EXPECT_TRUE(controle<QPushButton>("BtnOk")->isEnabled());
    EXPECT_TRUE(controle<QToolButton>("btnlocal")->isEnabled());
    EXPECT_EQ(controle<QComboBox>("ArqRef")->isEnabled(), c.tipoLivre);
    EXPECT_EQ(controle<QComboBox>("ArqRef")->currentIndex(), c.tipo);
    EXPECT_EQ(controle<QComboBox>("MesRef")->isEnabled(), c.mesLivre);
    EXPECT_EQ(controle<QComboBox>("MesRef")->currentIndex(), c.mes);

    // Cancelar returns to idle, then closes the window.
    controle<QPushButton>("BtnCancel")->click();
    EXPECT_TRUE(controle<QPushButton>("BtnIncluir")->isEnabled());
    EXPECT_EQ(controle<QPushButton>("BtnCancel")->text(), QStringLiteral("Fecha&r"));
    controle<QPushButton>("BtnCancel")->click();
    EXPECT_FALSE(j.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ModosDaJanela,
    ::testing::Values(CasoModo{"Comum", ModoCarga::Comum, "   Carregar XML das Entidades (exceto Prefeitura)", true,
                               true, -1, true, -1},
                      CasoModo{"ExercicioAnterior", ModoCarga::ExercicioAnterior,
                               "   Carregar XML do exercício anterior", false, false, 2, false, 13},
                      CasoModo{"Cadastros", ModoCarga::Cadastros, "   Carregar XML das Entidades (exceto Prefeitura)",
                               true, false, 0, true, -1}),
    [](const auto& p) { return std::string(p.param.nome); });

// Leaving the entity field: a code that may be loaded shows its name; any
// other clears it and opens the lookup with the mode's list.
struct CasoEntidade {
    const char* nome;
    ModoCarga modo;
    const char* codigo;
    const char* nomeMostrado; // "" and the lookup opened when not accepted
    QStringList mensagens;
};

class SaidaDaEntidade : public JanelaCarga, public ::testing::WithParamInterface<CasoEntidade> {};

// Calls the exit handler directly, so only its decision is tested here; the focus is left to the
// next test.
TEST_P(SaidaDaEntidade, MostraONomeOuAbreAPesquisa) {
    const CasoEntidade& c = GetParam();
    TFrmCarregaXML& j = abre(c.modo);
    controle<QPushButton>("BtnIncluir")->click();
    controle<QLineEdit>("EdtEntidade")->setText(QString::fromLatin1(c.codigo));
    j.EdtEntidadeExit();
    EXPECT_EQ(controle<QLabel>("LblEntidade")->text(), QString::fromLatin1(c.nomeMostrado));
    EXPECT_EQ(dialogos.texts(), c.mensagens);
    // The expected name decides everything else: an empty one means that the code is refused and
    // the lookup opened once, any other that it is accepted and the lookup stays shut.
    const bool aceita = *c.nomeMostrado != 0;
    EXPECT_EQ(pesquisas.size(), aceita ? 0 : 1);
    if (!aceita) {
        EXPECT_EQ(pesquisas.front(), QString(c.modo == ModoCarga::ExercicioAnterior ? sql::kListaEntidadesAnterior
                                                                                    : sql::kListaEntidades));
        // The code stays for the user to correct.
        EXPECT_EQ(controle<QLineEdit>("EdtEntidade")->text(), QString::fromLatin1(c.codigo));
    }
}

// The same codes typed, then a click with the mouse on a command: a code
// the window accepts lets the click act; one that opens the lookup keeps the
// focus, and the click does not act.
TEST_P(SaidaDaEntidade, UmCliqueDepoisDelaSoAgeQuandoElaAceita) {
    const CasoEntidade& c = GetParam();
    TFrmCarregaXML& j = abre(c.modo);
    controle<QPushButton>("BtnIncluir")->click();
    // Focus moves between widgets only in an active window; without this wait the click might not
    // make the field lose the focus, and its exit check would not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    const voxa::test::CliqueAposSaida r =
        voxa::test::clicaAposDigitar(j, controle<QLineEdit>("EdtEntidade"), QString::fromLatin1(c.codigo));
    const bool aceita = *c.nomeMostrado != 0;
    // The click acts and the focus leaves the field together, or neither happens. A command that
    // acted after a refusal would work with a code the window has not accepted.
    EXPECT_EQ(r.agiu, aceita);
    EXPECT_EQ(r.focoNoCampo, !aceita);
    EXPECT_EQ(controle<QLabel>("LblEntidade")->text(), QString::fromLatin1(c.nomeMostrado));
    EXPECT_EQ(pesquisas.size(), aceita ? 0 : 1);
}

// The modes treat the same codes in opposite ways. Entity 1, the institution itself, is refused in
// Comum and accepted for the previous exercise, while 10 is the reverse. Entity 40 carries
// GERA_AUDESP 'S' and is accepted for the previous exercise with a warning. Text that is not a
// number is refused like an unsuitable code, without a message.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaDaEntidade,
    ::testing::Values(
        CasoEntidade{"PrefeituraNaoSeCarrega", ModoCarga::Comum, "1", "", {}},
        CasoEntidade{"OutraEntidade", ModoCarga::Comum, "10", "CAMARA", {}},
        CasoEntidade{"CodigoQueNaoENumero", ModoCarga::Comum, "1' OR 1", "", {}},
        CasoEntidade{"AnteriorAPropria", ModoCarga::ExercicioAnterior, "1", "PREFEITURA", {}},
        CasoEntidade{"AnteriorQuemPrestaContasPorEla", ModoCarga::ExercicioAnterior, "40", "FUNDO",
                     {QStringLiteral("É necessário carregar somente as entidades que prestam contas por esta "
                                     "instituição!")}},
        CasoEntidade{"AnteriorOutraNao", ModoCarga::ExercicioAnterior, "10", "", {}}),
    [](const auto& p) { return std::string(p.param.nome); });

// The entity field's read given up ("Abandonar", as against a server that
// does not answer) while the window holds another entity with its months:
// the field keeps the code typed with nothing of the other entity beside
// it, neither its name nor its months. The next Confirmar makes the
// field's own read of that code, and nothing more: in the previous
// exercise's mode the field's warning, then the entity's name and months.
struct CasoLeituraDesistida {
    const char* nome;
    ModoCarga modo;
    const char* lida; // the entity the window holds
    const char* nomeDaLida;
    QStringList avisos; // the boxes of the read Confirmar makes
};

class EntidadeNumaLeituraDesistida : public JanelaCarga,
                                     public ::testing::WithParamInterface<CasoLeituraDesistida> {};

// Goes through three states: an entity read in full, a second read abandoned half-way, and the
// read that Confirmar then makes again.
TEST_P(EntidadeNumaLeituraDesistida, NadaDeOutraEntidadeEConfirmarLeComoOCampo) {
    const CasoLeituraDesistida& c = GetParam();
    TFrmCarregaXML& j = abre(c.modo);
    controle<QPushButton>("BtnIncluir")->click();
    // The previous exercise's mode keeps the month it fixes, index 13; the other uses March.
    escolhe(2, c.modo == ModoCarga::ExercicioAnterior ? 13 : 2, QString::fromLatin1(c.lida));
    auto* campo = controle<QLineEdit>("EdtEntidade");
    auto* nome = controle<QLabel>("LblEntidade");
    auto* meses = controle<QWidget>("PMeses");
    // The name and the months have to be on show first, otherwise the checks that they disappear
    // would pass without proving anything.
    ASSERT_EQ(nome->text(), QString::fromLatin1(c.nomeDaLida));
    ASSERT_TRUE(meses->isVisible());

    dialogos.clear();
    campo->setText(QStringLiteral("40"));
    // Runs the field's read and abandons it at the named point. Code 40 is already typed by then,
    // so the window has the text of one entity and the data of another to reconcile.
    ASSERT_TRUE(voxa::test::interrompeNoCommit([&] { j.EdtEntidadeExit(); },
                                               voxa::test::GestoNoCommit::Abandonar, nullptr, 120000,
                                               "chamada-publicada"));
    EXPECT_EQ(dialogos.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada});
    EXPECT_EQ(campo->text(), QStringLiteral("40"));
    EXPECT_TRUE(nome->text().isEmpty()) << nome->text().toStdString();
    EXPECT_FALSE(meses->isVisible());

    dialogos.clear();
    // A Yes is ready so that a Confirmar that went on to a question would be carried through and
    // add its texts. The exact list below therefore shows that it stopped after reading the
    // entity.
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogos.texts(), c.avisos);
    EXPECT_EQ(campo->text(), QStringLiteral("40"));
    EXPECT_EQ(nome->text(), QStringLiteral("FUNDO"));
    EXPECT_TRUE(meses->isVisible());
    // The fund's months: none loaded (the câmara's March is).
    EXPECT_EQ(controle<QLabel>("Mes03")->property("imagem").toInt(), 1);
    EXPECT_TRUE(pesquisas.isEmpty());
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|ANTIGA")});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntidadeNumaLeituraDesistida,
    ::testing::Values(CasoLeituraDesistida{"Comum", ModoCarga::Comum, "10", "CAMARA", {}},
                      CasoLeituraDesistida{
                          "ExercicioAnterior",
                          ModoCarga::ExercicioAnterior,
                          "1",
                          "PREFEITURA",
                          {QStringLiteral("É necessário carregar somente as entidades que prestam "
                                          "contas por esta instituição!")}}),
    [](const auto& p) { return std::string(p.param.nome); });

// Confirmar refuses incomplete choices one check at a time, in order, and
// keeps the choices.
TEST_F(JanelaCarga, ConfirmarRecusaEscolhasIncompletasNaOrdem) {
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnIncluir")->click();
    const struct {
        int tipo, mes;
        const char* entidade;
        bool arquivo;
        QStringList mensagens;
    } casos[] = {
        {-1, -1, "", false, {QStringLiteral("Informe o Tipo de Arquivo!!!")}},
        {2, -1, "", false, {QStringLiteral("Informe o Mês de Referência!!!")}},
        {2, 2, "", false, {QStringLiteral("Informe a Entidade do VOXA!!!")}},
        {2, 2, "30", false, {QStringLiteral("Informe o Código do Audesp para a Entidade 30 !!!")}},
        {2, 2, "10", false, {QStringLiteral("Informe o Arquivo XML de CONTAS CORRENTES!!!")}},
    };
    // Each row supplies what the one before lacked, so the next check in line is the one that
    // speaks. Entity 30 passes the entity check and fails on its missing AUDESP code; entity 10
    // has one and gets as far as the file.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagens.join(u' ').toStdString());
        escolhe(c.tipo, c.mes, QString::fromLatin1(c.entidade));
        // Cleared after the choices are made, so that only Confirmar's own messages are compared.
        dialogos.clear();
        j.BtnOkClick();
        EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
        EXPECT_EQ(dialogos.texts(), c.mensagens);
        // The window is still inserting, which is why the next row can go on with the same window
        // and no new Incluir.
        EXPECT_EQ(j.OPERACAO(), QStringLiteral("I"));
    }
    // A file that is gone: the validation's message, then the run's.
    controle<QToolButton>("btnlocal")->click();
    // The file is removed after it was chosen: the path is filled in, so the check for an empty
    // field passes and the failure comes from the validation.
    QFile::remove(arquivo);
    dialogos.clear();
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogos.texts(), (QStringList{QStringLiteral("Arquivo Xml não Encontrado!"),
                                             QStringLiteral("Operação Cancelada!!!\nArquivo com Erros, verifique!!!")}));
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|ANTIGA")});
}

TEST_F(JanelaCarga, CargaConfirmadaGravaEVoltaAoRepouso) {
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnIncluir")->click();
    escolhe(2, 2, QStringLiteral("10"));
    // The status panel: months 01 and 03 of the kind are loaded.
    EXPECT_TRUE(controle<QWidget>("PMeses")->isVisible());
    EXPECT_EQ(controle<QLabel>("LBL")->text(), QStringLiteral("Meses Carregados (Conta-Corrente)"));
    // The picture number tells the state of a month: 2 is loaded, 1 is not. Entity 10 has
    // DESCRITOR rows of kind CORRENTE for 01 and 03 and none for 02.
    EXPECT_EQ(controle<QLabel>("Mes01")->property("imagem").toInt(), 2);
    EXPECT_EQ(controle<QLabel>("Mes02")->property("imagem").toInt(), 1);
    EXPECT_EQ(controle<QLabel>("Mes03")->property("imagem").toInt(), 2);
    EXPECT_EQ(controle<QLabel>("LblEntidade")->text(), QStringLiteral("CAMARA"));
    controle<QToolButton>("btnlocal")->click();
    EXPECT_EQ(controle<QLineEdit>("EdtLocal")->text(), arquivo);

    // No at the question: nothing happens.
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    const QString pergunta = QStringLiteral("O dados já incluidos de CONTAS CORRENTES do mês de MARÇO pertencente a "
                                            "entidade CAMARA serão excluídos para a Importação!!!\nDeseja realmente "
                                            "continuar?");
    EXPECT_EQ(dialogos.texts(), QStringList{pergunta});
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|ANTIGA")});

    // The texts of the declined attempt are dropped; the question has to appear again, as the
    // first of two.
    dialogos.clear();
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogos.texts(), (QStringList{pergunta, QStringLiteral("Registros do XML Gravados com Sucesso!!!")}));
    EXPECT_EQ(dialogos.shown().back().kind, DialogKind::Information);
    // The file's two records: one replaces the earlier load's row, the other
    // goes to the suppliers' table.
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT ENTIDADE_VOXA, MES, EXERC FROM ADP_CCR_FORNECEDOR")),
              QStringList{QStringLiteral("10|03|2024")});
    // Looks for the one row only, because the table also keeps the row of month 01.
    EXPECT_TRUE(linhas(QStringLiteral("SELECT ENTIDADE_VOXA, MES, EXERC, TIPO FROM DESCRITOR"))
                    .contains(QStringLiteral("10|03|2024|CORRENTE")));
    // A successful load ends the operation and empties the choices, unlike a refusal or a cancel,
    // which keep them for another try.
    EXPECT_TRUE(j.OPERACAO().isEmpty());
    EXPECT_TRUE(controle<QPushButton>("BtnIncluir")->isEnabled());
    EXPECT_TRUE(controle<QLineEdit>("EdtEntidade")->text().isEmpty());
    EXPECT_EQ(controle<QComboBox>("ArqRef")->currentIndex(), -1);
    EXPECT_EQ(controle<QPushButton>("BtnCancel")->text(), QStringLiteral("Fecha&r"));
    EXPECT_FALSE(controle<QWidget>("PMeses")->isVisible());
    // Nothing named after the XML with .tmp added may be left beside it.
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".tmp")));
}

// What the window refuses before anything is read or written: a named pipe
// chosen as the file (its preview would wait for ever) and the prefeitura's
// own code typed in the entity box.
TEST_F(JanelaCarga, RecusaPipeEPrefeituraAntesDeLerOuGravar) {
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnIncluir")->click();
    arquivo = dir.filePath(QStringLiteral("pipe.xml"));
    // Asserted, because without the pipe the click below would meet a missing file and test
    // something else. Opening a pipe to read blocks until some process opens it to write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(arquivo).constData(), 0600), 0);
    controle<QToolButton>("btnlocal")->click();
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts().front().contains(QStringLiteral("não é um arquivo comum")))
        << dialogos.texts().front().toStdString();
    EXPECT_TRUE(controle<QPlainTextEdit>("MemoXml")->toPlainText().isEmpty());

    // The lookup opened by this code returns nothing and the code stays in the field, so Confirmar
    // has to refuse it by itself.
    escolhe(2, 2, QStringLiteral("1"));
    dialogos.clear();
    // With a Yes queued, a question asked by mistake would be accepted and the load would go on;
    // the single message expected below rules that out.
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("A entidade 1 não pode ser carregada: esta janela carrega os "
                                                           "arquivos das outras entidades e nunca substitui os "
                                                           "registros da própria Prefeitura.")});
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|ANTIGA")});
}

// A DESCRITOR record the database refuses: the reconcile message, then the
// run's error; nothing of the load stays.
TEST_F(JanelaCarga, DescritorRecusadoMostraOErroERecusaACarga) {
    {
        const voxa::test::PermiteNoTeste doTeste;
        db::Transaction tx(banco.connection());
        tx.execute(QStringLiteral("CREATE EXCEPTION DESCRITOR_RECUSADO 'descritor recusado pelo banco'"));
        // Committed by itself, so that the exception exists by the time the trigger that names it
        // is created.
        tx.commit();
    }
    {
        const voxa::test::PermiteNoTeste doTeste;
        db::Transaction tx(banco.connection());
        tx.execute(QStringLiteral("CREATE TRIGGER DESCRITOR_RECUSA FOR DESCRITOR BEFORE INSERT AS BEGIN "
                                  "EXCEPTION DESCRITOR_RECUSADO; END"));
        tx.commit();
    }
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnIncluir")->click();
    escolhe(2, 2, QStringLiteral("10"));
    controle<QToolButton>("btnlocal")->click();
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    const QStringList t = dialogos.texts();
    // Three boxes in order: the question, the refused record, the failure of the run. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(t.size(), 3) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Atenção: O seguinte erro ocorreu: \n\n"))) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains(QLatin1String("descritor recusado pelo banco"))) << t[1].toStdString();
    EXPECT_TRUE(t[1].endsWith(QStringLiteral("\n\nOperação Cancelada !!!"))) << t[1].toStdString();
    EXPECT_EQ(dialogos.shown()[1].kind, DialogKind::Plain);
    EXPECT_TRUE(t[2].startsWith(QStringLiteral("Erro ao Gravar os Registros do XML!!!"))) << t[2].toStdString();
    // The earlier row is still there and the file's row is not, so the replacement was undone as a
    // whole.
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|ANTIGA")});
}

TEST_F(JanelaCarga, ExclusaoConfirmadaApagaACarga) {
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnExcluir")->click();
    // A deletion works from kind, month and entity alone, so the file button stays disabled.
    EXPECT_FALSE(controle<QToolButton>("btnlocal")->isEnabled());
    escolhe(2, 2, QStringLiteral("10"));
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogos.texts(),
              (QStringList{QStringLiteral("Deseja realmente excluir os registros de CONTAS CORRENTES referente ao mês "
                                          "de MARÇO pertencente a entidade CAMARA?"),
                           QStringLiteral("Registros do Excluídos com Sucesso!!!")}));
    EXPECT_TRUE(correntes().isEmpty());
    // Month 01 of the same entity has to survive: the deletion is limited to the month chosen and
    // takes its DESCRITOR record along with the account rows.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MES FROM DESCRITOR")), QStringList{QStringLiteral("01")});
    EXPECT_TRUE(controle<QPushButton>("BtnExcluir")->isEnabled());
}

// "Cancelar" while the deletion commits (the worker held inside the
// commit): the window says what the database holds, the deletion and its
// success message when the commit outlived the cancel, the load and the
// cancel's message when the cancel stopped it; never both.
TEST_F(JanelaCarga, CancelarDuranteOCommitDaExclusaoDizOQueOBancoGuardou) {
    // The cancel and the commit race each other, and either may win. The test does not fix the
    // winner; it reads the tables afterwards and requires the message that fits them.
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnExcluir")->click();
    escolhe(2, 2, QStringLiteral("10"));
    dialogos.answer(DialogAnswer::Yes);
    {
        // Set up before the click, so that the worker cannot pass the point before anything holds
        // it there.
        voxa::test::RetencaoNoPonto retencao("confirmando", "exclusao-antes-do-commit");
        j.BtnOkClick();
        auto* run = j.findChild<db::Execucao*>();
        ASSERT_NE(run, nullptr);
        // Waits until the worker is held, with the run's state as a way out: if it ended early,
        // the assertion fails with the messages shown so far instead of waiting on.
        ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
            << qPrintable(dialogos.texts().join(u'|'));
        controle<QPushButton>("BtnCancel")->click();
        // Released only after Cancelar was clicked, so the request reaches a worker that is still
        // at the commit. The wait for the run's end has to come after this, since a held worker
        // cannot finish.
        retencao.solta();
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
    }
    const QStringList t = dialogos.texts();
    // The table is the reference for the two checks below. If the row is gone, the success text
    // must be present and the cancel's absent; if it is still there, the reverse.
    const bool excluida = correntes().isEmpty();
    EXPECT_EQ(t.contains(QStringLiteral("Registros do Excluídos com Sucesso!!!")), excluida) << qPrintable(t.join(u'|'));
    EXPECT_EQ(t.contains(QStringLiteral("Operação Cancelada!!!")), !excluida) << qPrintable(t.join(u'|'));
    // The descriptor has to share the fate of the account row, 0 with the deletion and 1 without,
    // so a half-done deletion fails here.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03'")),
              QStringList{excluida ? QStringLiteral("0") : QStringLiteral("1")});
}

// The file's validation and the deletion run on the window's worker: the
// click returns at once with the window blocked but Cancelar, the database
// untouched and the question of the load not asked yet; the run's end does
// the rest.
TEST_F(JanelaCarga, ValidacaoEExclusaoForaDaThreadDaJanela) {
    // What the database and the boxes must show at the end of one run; what holds during the run
    // is the same for both cases and is checked in the loop.
    struct Caso {
        const char* nome;
        bool exclui;
        QStringList textosAoFim;
        QStringList correntesAoFim;
    };
    const QString pergunta =
        QStringLiteral("O dados já incluidos de CONTAS CORRENTES do mês de MARÇO pertencente a "
                       "entidade CAMARA serão excluídos para a Importação!!!\nDeseja realmente "
                       "continuar?");
    const QString exclusao =
        QStringLiteral("Deseja realmente excluir os registros de CONTAS CORRENTES referente ao "
                       "mês de MARÇO pertencente a entidade CAMARA?");
    const Caso casos[] = {
        {"validação", false, {pergunta}, {QStringLiteral("10|03|2024|ANTIGA")}},
        {"exclusão", true, {exclusao, QStringLiteral("Registros do Excluídos com Sucesso!!!")}, {}},
    };
    // The order matters: both cases use the same database, and the validation expects the old row
    // that the deletion then removes.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmCarregaXML& j = abre(ModoCarga::Comum);
        controle<QPushButton>(c.exclui ? "BtnExcluir" : "BtnIncluir")->click();
        escolhe(2, 2, QStringLiteral("10"));
        if (!c.exclui) controle<QToolButton>("btnlocal")->click();
        dialogos.clear();
        // Only the deletion gets an answer. The load's question is declined, so that case ends
        // after the validation with the table unchanged.
        if (c.exclui) dialogos.answer(DialogAnswer::Yes);
        j.BtnOkClick();
        // The run is a child of the window and is found by type. These checks come before the
        // wait, so they see the window while the run is still under way.
        auto* run = j.findChild<db::Execucao*>();
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->emAndamento());
        EXPECT_TRUE(j.emExecucao());
        EXPECT_FALSE(controle<QWidget>("BtnOk")->isEnabled());
        EXPECT_TRUE(controle<QPushButton>("BtnCancel")->isEnabled());
        // The deletion asks before it starts its run, the load only after the validation has
        // succeeded, so at this moment one list has a text and the other is empty.
        EXPECT_EQ(dialogos.texts(), c.exclui ? QStringList{exclusao} : QStringList{});
        ASSERT_TRUE(voxa::test::esperaFimDasExecucoes());
        // Success in both cases: for the load this is the end of the validation, and declining the
        // question afterwards does not make the run a failure.
        EXPECT_EQ(run->fim(), db::Execucao::Fim::Sucesso);
        EXPECT_EQ(dialogos.texts(), c.textosAoFim);
        EXPECT_EQ(correntes(), c.correntesAoFim);
        EXPECT_FALSE(j.emExecucao());
        EXPECT_EQ(banco.connection().activeTransactions(), 0);
    }
}

// The cadastros-only mode: the file's path must name the month (its header
// has none), checked after the question.
TEST_F(JanelaCarga, CadastrosExigemOMesNoNomeDoArquivo) {
    // A schema folder of its own, because this test writes the schema for the Cadastros file that
    // it loads.
    const QString xsd = dir.filePath(QStringLiteral("xsd"));
    ASSERT_TRUE(QDir().mkpath(xsd + QStringLiteral("/cadcontabeis")));
    QFile esquema(xsd + QStringLiteral("/cadcontabeis/AUDESP_CADASTROSCONTABEIS_2024_A.XSD"));
    ASSERT_TRUE(esquema.open(QIODevice::WriteOnly));
    // A minimal schema: the root element and its namespace have to match, while anything below is
    // accepted without declarations (processContents "skip"). The validation thus passes, and the
    // month in the file name is the only thing left to refuse.
    esquema.write("<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                  "targetNamespace=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis\">\n"
                  "<xs:element name=\"CadastrosContabeis\"><xs:complexType><xs:sequence><xs:any "
                  "namespace=\"##any\" processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
                  "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n");
    esquema.close();
    IniFile f(ini);
    // Replaces the folder written by SetUp; it has to happen before the window is opened below.
    f.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), xsd);
    ASSERT_TRUE(f.save());
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n<CadastrosContabeis xmlns=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis\" "
        "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\">\n<Descritor><gen:AnoExercicio>2024"
        "</gen:AnoExercicio><gen:TipoDocumento>Cadastros</gen:TipoDocumento><gen:Entidade>123</gen:Entidade>"
        "</Descritor>\n<ListaCadastros><InscricaoGenerica><Historico>NOVO</Historico></InscricaoGenerica>"
        "</ListaCadastros>\n</CadastrosContabeis>\n";
    // Both files have the same content, so the different outcomes can only come from their names.
    // The second is in capitals and has a Ç, hence the conversion from UTF-8.
    for (const char* nome : {"cadastros abril.xml", "CADASTROS MARÇO.xml"}) {
        QFile a(dir.filePath(QString::fromUtf8(nome)));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(xml);
    }

    TFrmCarregaXML& j = abre(ModoCarga::Cadastros);
    controle<QPushButton>("BtnIncluir")->click();
    escolhe(0, 2, QStringLiteral("10"));
    arquivo = dir.filePath(QStringLiteral("cadastros abril.xml"));
    controle<QToolButton>("btnlocal")->click();
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    // The question, already answered with Yes, and then the refusal: the name is checked after the
    // user has agreed.
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_EQ(dialogos.texts().back(), QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!"));
    EXPECT_EQ(j.OPERACAO(), QStringLiteral("I"));

    // The window is still inserting with its choices kept, so choosing the other file is enough;
    // kind, month and entity are not entered again.
    arquivo = dir.filePath(QStringLiteral("CADASTROS MARÇO.xml"));
    controle<QToolButton>("btnlocal")->click();
    dialogos.clear();
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    EXPECT_EQ(dialogos.texts().back(), QStringLiteral("Registros do XML Gravados com Sucesso!!!"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ENTIDADE_VOXA, MES, EXERC, NOME FROM ADP_CAD_GENERICA")),
              QStringList{QStringLiteral("10|03|2024|NOVO")});
}

// While the load runs only Cancelar is live: a second Confirmar starts
// nothing, and Cancelar stops the load, which leaves the earlier load.
TEST_F(JanelaCarga, EntradaBloqueadaDuranteACargaECancelarDesfaz) {
    TFrmCarregaXML& j = abre(ModoCarga::Comum);
    controle<QPushButton>("BtnIncluir")->click();
    escolhe(2, 2, QStringLiteral("10"));
    controle<QToolButton>("btnlocal")->click();
    // Captured by reference, as are the other locals, so the run has to end before the test
    // returns; the wait below sees to that.
    int linhasGravadas = 0;
    // Runs inside the load, after a row is written, and so sees the window in the middle of the
    // work. It tries the three ways a user could interfere: confirming again, closing the window
    // and cancelling.
    aoGravar = [&](TFrmCarregaXML& jj) {
        ++linhasGravadas;
        EXPECT_TRUE(jj.emExecucao());
        for (const char* nome : {"BtnOk", "BtnIncluir", "ArqRef", "MesRef", "EdtEntidade", "btnlocal"})
            EXPECT_FALSE(controle<QWidget>(nome)->isEnabled()) << nome;
        EXPECT_TRUE(controle<QPushButton>("BtnCancel")->isEnabled());
        EXPECT_TRUE(controle<QWidget>("PnlCarga")->isVisible());
        // The count is compared instead of the texts, because the load's question is already in
        // the list.
        const auto antes = dialogos.shown().size();
        jj.BtnOkClick(); // ignored while running
        EXPECT_EQ(dialogos.shown().size(), antes);
        jj.reject(); // closing the window asks the load to stop too
        // Closing must not take the window away while the load still uses it, so it stays visible
        // until the run has ended.
        EXPECT_TRUE(jj.isVisible());
        controle<QPushButton>("BtnCancel")->click();
    };
    dialogos.answer(DialogAnswer::Yes);
    j.BtnOkClick();
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    // The sample file has two records, as the load test shows; a count of 1 means that the load
    // stopped before writing the second.
    EXPECT_EQ(linhasGravadas, 1);
    ASSERT_FALSE(dialogos.texts().isEmpty());
    // Only the beginning is compared, since the message may go on after it.
    EXPECT_TRUE(dialogos.texts().back().startsWith(QStringLiteral("Operação Cancelada!!!"))) << dialogos.texts().back().toStdString();
    EXPECT_EQ(correntes(), QStringList{QStringLiteral("10|03|2024|ANTIGA")});
    // An open transaction here would mean that the cancelled load was neither committed nor rolled
    // back.
    EXPECT_EQ(banco.connection().activeTransactions(), 0);
    // The choices stay, so the user can confirm again.
    EXPECT_FALSE(j.emExecucao());
    EXPECT_EQ(j.OPERACAO(), QStringLiteral("I"));
    EXPECT_TRUE(controle<QPushButton>("BtnOk")->isEnabled());
    EXPECT_EQ(controle<QLineEdit>("EdtEntidade")->text(), QStringLiteral("10"));
    EXPECT_FALSE(controle<QWidget>("PnlCarga")->isVisible());
}

} // namespace
} // namespace voxa::importacao::ui

// GoogleTest takes its own options out of argc and argv before Qt reads them, and the application
// object has to exist before a test creates a widget. The check on the window's thread is switched
// on before the first test, so that it covers the whole run, whose result goes to fimDosTestes.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
