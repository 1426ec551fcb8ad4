// The ledger window, its report, the signature definition window and the
// layout chooser, driven offscreen on the ledger fixture: the print from
// the trial-balance window's double click, the page numbers, the group
// footers, the signatures and the footer stamp, and the PDFs they make.
#include "ChecagemThreadDaJanela.h"
#include "CliqueAposSaida.h"
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "trialbalance/razao/FrmRazao.h"

#include "FixtureRazao.h"
#include "PreviaImpressao.h"
#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "core/session/Globals.h"
#include "core/session/TDM.h"
#include "gui/AguardeExecucao.h"
#include "trialbalance/assinaturas/FDefineAssina.h"
#include "trialbalance/relatorios/FRelatorioImp.h"
#include "trialbalance/ui/FrmBalanceteAUDESP.h"
#include "trialbalance/ui/ModeloBalancete.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;
using namespace voxa::trialbalance::razao;
using assinaturas::TFDefineAssina;

namespace {

// March balances for entity 5, joined after the ledger fixture. They give the trial-balance window
// its two lines, and each row adds up: account 111 starts at 700, takes 50 in debits and 1500 in
// credits, and ends at -750; account 112 moves 40 both ways and ends at 0. The ledger of 111 must
// reach the same two balances.
const char* kMeses = R"SQL(
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (3, 5, '111', 'F', 700, 50, 1500, -750);
INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (3, 5, '112', 'F', 0, 40, 40, 0);
)SQL";

// Entity 5's signatures stored: left and right shown, the centre not.
struct RegistroGuardado {
    // Writes the record while it is being constructed and keeps nothing afterwards. The centre
    // position has a name although it is switched off, so a print can prove that a hidden position
    // is left out and not merely empty.
    explicit RegistroGuardado(test::TestDatabase& db) {
        assinaturas::RegistroAssinatura r;
        r.codEmpresa = QStringLiteral("5");
        r.posicoes[assinaturas::Esquerda] = {true, QStringLiteral("JOAO"), QStringLiteral("PREFEITO"), {}, 1};
        r.posicoes[assinaturas::Centro] = {false, QStringLiteral("OCULTO"), {}, {}, 0};
        r.posicoes[assinaturas::Direita] = {
            true, QStringLiteral("MARIA"), QStringLiteral("CONTADORA"), {}, 2};
        // Must be alive during the direct write below, which the test makes itself instead of
        // going through a window.
        const test::PermiteNoTeste doTeste;
        assinaturas::gravaRegistro(db.connection(), assinaturas::arquivoAssinaturas(), r);
    }
};

// Googletest builds a new fixture for each test, so the database, the scripted answers and the
// captured prints start fresh. The windows adjusted here hold lambdas that capture the fixture, so
// they must not outlive it; the tests keep them as locals.
class RazaoJanelaTest : public ::testing::Test {
protected:
    RazaoJanelaTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureRazao) +
                                                                        QString::fromUtf8(kMeses))) {}

    // The ledger window with its services answered here.
    void ajusta(TFrmRazao& w) {
        // Builds the header from the arguments alone. Type 1 gives the line with the entity's
        // code, any other type the consolidated one.
        w.cabecalho = [](int codigo, int tipo) {
            CabecalhoRazao c;
            c.nome = QStringLiteral("MUNICIPIO DE ZAZUVA");
            c.entidade =
                tipo == 1 ? QStringLiteral("ENTIDADE: %1").arg(codigo) : QStringLiteral("CONSOLIDADO");
            c.exercicio = QStringLiteral("2024");
            return c;
        };
        // Notes the entity asked for, then returns the signatures as they stand at the time of the
        // call. A test can therefore change assinaturasDaVez between two prints of the same
        // window.
        w.assinaturas = [this](const QString& entidade) {
            entidadesAssinatura << entidade;
            return assinaturasDaVez;
        };
        w.login = QStringLiteral("OPERADOR");
        // A fixed clock, so that the footer stamp can be compared as the literal 07/06/2024 14:30.
        w.agora = [] { return QDateTime(QDate(2024, 6, 7), QTime(14, 30)); };
        // Takes the place of the preview: the report is printed to a PDF and its page texts and
        // groups are kept for the assertions. Both are overwritten at each print, so they describe
        // the latest one.
        w.mostra = [this](const RelatorioRazao& r) {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            // The counter goes up before the name is built, so the first print makes razao1.pdf
            // and the second razao2.pdf. The same counter tells a test whether a print happened at
            // all.
            p.setOutputFileName(dir.filePath(QStringLiteral("razao%1.pdf").arg(++impressos)));
            paginas = r.imprime(p);
            grupos = r.grupos();
        };
    }
    // Joins the texts of the latest print's pages into one list. A search in it matches a whole
    // printed text, not a part of one.
    QStringList tudo() const {
        QStringList t;
        for (const QStringList& p : paginas)
            t += p;
        return t;
    }

    test::TestDatabase db;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Empty unless a test fills it, which means a print without signatures.
    assinaturas::AssinaturasImpressao assinaturasDaVez;
    // One entry for each time signatures are asked for, so it checks the number of requests as
    // well as the codes.
    QStringList entidadesAssinatura;
    std::vector<QStringList> paginas;
    std::vector<GrupoRazao> grupos;
    int impressos = 0;
};

} // namespace

TEST_F(RazaoJanelaTest, DoubleClickOnABalanceLinePrintsItsLedger) {
    trialbalance::ui::TfrmBalanceteAUDESP w(db.connection());
    // Connects the trial-balance window to the ledger. The ledger window is created by the double
    // click, out of the test's reach, so ajusta is handed over to be applied to it before it
    // prints.
    ligaRazao(w, db.connection(), [this](TFrmRazao& r) { ajusta(r); });
    w.show();
    w.COMBOTIPO()->setCurrentIndex(Isolado);
    w.COMBOTIPOChange();
    // Index 3 is March, the month of the rows in kMeses and of the ledger lines expected below.
    w.RzMes()->setCurrentIndex(3);
    w.editempresa()->setText(QStringLiteral("5"));
    w.btnvisualizarClick();
    // The click starts an execution that has to finish before the model is read; otherwise the row
    // count could be taken before the lines arrive.
    EXPECT_TRUE(voxa::test::esperaFimDasExecucoes());
    ASSERT_EQ(w.modelo()->rowCount(), 2);
    w.DBGrid1()->setCurrentIndex(w.modelo()->index(0, 0));
    w.DBGrid1DblClick();
    ASSERT_EQ(impressos, 1);
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_EQ(grupos[0].balco, QStringLiteral("111"));
    EXPECT_EQ(grupos[0].linhas.size(), 2u); // entity 5's March lines of ISF F
    // Entity 5's ledger must agree with the line clicked: 700 before March, plus 50, minus 1500,
    // leaves -750.
    EXPECT_EQ(grupos[0].saldoAnterior, Money::fromUnits(700));
    EXPECT_EQ(grupos[0].saldoAtual, Money::fromUnits(-750));
    EXPECT_EQ(entidadesAssinatura, QStringList{QStringLiteral("5")});
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("razao1.pdf"))).size() > 0);
}

// The ledger of a line with its launch kinds' read given up (the server
// silent): none is printed with kinds it does not know, only the read's
// box; the next one, the server answering, is printed.
TEST_F(RazaoJanelaTest, ALedgerWhoseKindsWereNotReadIsNotPrinted) {
    // The request is filled in by hand, with the account, ISF and month that a balance line would
    // supply, so no trial-balance window is needed.
    PedidoRazao p;
    p.entidade = QStringLiteral("5");
    p.balco = QStringLiteral("111");
    p.isf = QStringLiteral("F");
    p.de = QDate(2024, 3, 1);
    p.ate = QDate(2024, 3, 31);
    // Kept as a lambda because the same request runs twice: once abandoned, once to the end.
    const auto imprime = [&] { imprimeRazao(db.connection(), p, [this](TFrmRazao& r) { ajusta(r); }); };
    ASSERT_TRUE(test::interrompeNoCommit(imprime, test::GestoNoCommit::Abandonar, nullptr, 120000,
                                         "chamada-publicada"));
    // The abandoned request must stop before mostra is reached, since that is where the counter
    // goes up.
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(dialogs.texts(), QStringList{voxa::ui::AguardeExecucao::kMensagemAbandonada});
    // Uses the same connection and request, so it also shows that giving up the first read does
    // not block a later ledger.
    imprime();
    EXPECT_EQ(impressos, 1);
}

TEST_F(RazaoJanelaTest, ReportNumbersPagesFromTheChosenFirstPageAndShowsTheFooters) {
    TFrmRazao w(db.connection());
    ajusta(w);
    // The launch types found in the diário, none ticked.
    QStringList itens;
    for (int i = 0; i < w.CheckListBox1()->count(); ++i) {
        itens << w.CheckListBox1()->item(i)->text();
        EXPECT_EQ(w.CheckListBox1()->item(i)->checkState(), Qt::Unchecked);
    }
    // The order is by type number. Sorted as text, 32, 33 and 34 would come before 4.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("1 - Saldos Iniciais"), QStringLiteral("4 - Movimentação"),
                                  QStringLiteral("32 - Independente/no 13"),
                                  QStringLiteral("33 - Encerramento Parcial(13)"),
                                  QStringLiteral("34 - Encerramento Final(14)")}));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Zazuva Zozur (")));
    // A prefix that takes in accounts 111 and 112. The text is set without running dbbalcoExit,
    // which would refuse 11 as a title account.
    w.dbbalco()->setText(QStringLiteral("11"));
    w.de()->setText(QStringLiteral("01/03/2024"));
    w.ate()->setText(QStringLiteral("31/03/2024"));
    w.EdPag()->setText(QStringLiteral("5"));
    assinaturasDaVez.esquerda = assinaturas::LinhaAssinatura{
        QStringLiteral("JOAO PREFEITO"), QStringLiteral("PREFEITO"), QStringLiteral("111")};
    assinaturasDaVez.centro = assinaturas::LinhaAssinatura{
        QStringLiteral("MARIA CONTADORA"), QStringLiteral("CONTADORA"), QStringLiteral("222")};
    ASSERT_TRUE(w.btnokClick().has_value());
    // One page per account: 111 (ISF F and P) on page 5, 112 on page 6.
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página: 5")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("R A Z Ã O ")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("111 - F (D)")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("111 - P (D)")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página: 6")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("112 - F (D)")));
    // 112: the movement's sums print, with no balance or nature after them.
    const QStringList& p2 = paginas[1];
    // The page texts are searched by position: the entries right after the movement caption are
    // its two sums. Since 40 equals 40 there is no movement balance, so the next entry is already
    // the caption of the current balance.
    const qsizetype mov = p2.indexOf(QStringLiteral("M O V I M E N T O   P E R I O D O . . ."));
    // Stops here if the caption is missing: indexOf would give -1, and the slice below would then
    // read the top of the page.
    ASSERT_GE(mov, 0);
    EXPECT_EQ(p2.mid(mov + 1, 3), (QStringList{QStringLiteral("40,00"), QStringLiteral("40,00"),
                                               QStringLiteral("S A L D O   A T U A L . . . . . . . . .")}));
    // 111 F: the previous balance, a credit balance printed without sign, and the signatures.
    const QStringList t = tudo();
    EXPECT_TRUE(t.contains(QStringLiteral("S A L D O   A N T E R I O R . . . .")));
    // The movement of 111 F over entities 5 and 7: credits of 1500 and 80, less the debit of 50,
    // make 1530. The balance of 900 before March less that 1530 is -630, printed as 630,00.
    EXPECT_TRUE(t.contains(QStringLiteral("1.530,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("630,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("-630,00")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("JOAO PREFEITO")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("MARIA CONTADORA")));
    // The footer stamp on every page (DATAHORAREL "S").
    for (const QStringList& p : paginas) {
        EXPECT_TRUE(p.contains(QStringLiteral("07/06/2024 14:30")));
        EXPECT_TRUE(p.contains(QStringLiteral("Usuário: OPERADOR")));
    }
    // With "N" no stamp; without signatures none print.
    db.exec(QStringLiteral("UPDATE CADCLI SET DATAHORAREL = 'N';"));
    assinaturasDaVez = {};
    ASSERT_TRUE(w.btnokClick().has_value());
    EXPECT_FALSE(tudo().contains(QStringLiteral("Usuário: OPERADOR")));
    EXPECT_FALSE(tudo().contains(QStringLiteral("JOAO PREFEITO")));
    // Two prints, two requests, both with an empty code because no entity was chosen in the
    // window.
    EXPECT_EQ(entidadesAssinatura, (QStringList{QString(), QString()}));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("razao2.pdf"))).size() > 0);
    // A copy to look at, when the folder for it exists.
    const QDir olhar(QStringLiteral("/tmp/h-tbrazao"));
    if (olhar.exists()) {
        w.grab().save(olhar.filePath(QStringLiteral("FrmRazao.png")));
        // QFile::copy does not overwrite an existing file, so the copy from an earlier run has to
        // go first.
        QFile::remove(olhar.filePath(QStringLiteral("razao.pdf")));
        QFile::copy(dir.filePath(QStringLiteral("razao1.pdf")), olhar.filePath(QStringLiteral("razao.pdf")));
    }
}

// The ledger's preview opens at 80 %, the pages one under the other.
TEST(RelatorioRazaoPrevia, OpensAt80PerCent) {
    // An empty report is enough to open the preview. The window tests print through ajusta's
    // mostra, which calls imprime, so visualiza is exercised here.
    const RelatorioRazao r({}, CabecalhoRazao{}, {}, std::nullopt, 1);
    const voxa::test::PreviaVista v = voxa::test::examinarPrevia([&] { r.visualiza(); });
    EXPECT_TRUE(voxa::test::previaPadrao(v, 80));
}

TEST_F(RazaoJanelaTest, BoxesReadTheirNamesAndRefuseWhatIsNotThere) {
    TFrmRazao w(db.connection());
    ajusta(w);
    int pesquisasConta = 0, pesquisasEntidade = 0, pesquisasVinculo = 0;
    // This lookup answers with an account, while the two below return nothing, as when the user
    // closes a lookup without choosing. The counters show which boxes opened one.
    w.pesquisaConta = [&](QWidget*) {
        ++pesquisasConta;
        return std::optional<QString>(QStringLiteral("112"));
    };
    w.pesquisaEntidade = [&](QWidget*) {
        ++pesquisasEntidade;
        return std::optional<EscolhaRazao>();
    };
    w.pesquisaVinculo = [&](QWidget*) {
        ++pesquisasVinculo;
        return std::optional<EscolhaRazao>();
    };
    w.dbbalco()->setText(QStringLiteral("111"));
    // Setting the text does not move the focus, so the exit handler is called by hand, here and
    // for the other boxes.
    w.dbbalcoExit();
    EXPECT_EQ(w.Titco()->text(), QStringLiteral("BANCOS CONTA MOVIMENTO"));
    // A title account: the message and the lookup, whose account is read.
    w.dbbalco()->setText(QStringLiteral("11"));
    w.dbbalcoExit();
    // One lookup after two exits: the valid 111 opened none, the title account 11 opened one.
    EXPECT_EQ(pesquisasConta, 1);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Selecione uma conta, esse código é de um titulo!"));
    EXPECT_EQ(w.dbbalco()->text(), QStringLiteral("112"));
    EXPECT_EQ(w.Titco()->text(), QStringLiteral("APLICACOES"));

    w.setEntidade(1);
    // The window is never shown in this test, so isVisible would be false for both panels.
    // isHidden still tells which one was hidden on purpose.
    EXPECT_FALSE(w.PAINELEMPRESA()->isHidden());
    EXPECT_TRUE(w.PAINELGRUPO()->isHidden());
    w.editempresa()->setText(QStringLiteral("7"));
    w.editempresaExit();
    EXPECT_EQ(w.labelEmpresa()->text(), QStringLiteral("FUNDO"));
    w.editempresa()->setText(QStringLiteral("99"));
    w.editempresaExit();
    // The name found for entity 7 must not stay beside the unknown code 99.
    EXPECT_TRUE(w.labelEmpresa()->text().isEmpty());
    EXPECT_EQ(pesquisasEntidade, 1);

    w.edVingrupo()->setText(QStringLiteral("110"));
    w.edVingrupoExit();
    EXPECT_EQ(w.LGRUPO()->text(), QStringLiteral("GERAL"));
    w.edVinCodigo()->setText(QStringLiteral("9"));
    w.edVinCodigoExit();
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral("Não existem vinculos iniciando com grupo \"110\" and subgrupo iniciando com \"9\""));
    EXPECT_EQ(pesquisasVinculo, 1);

    // A date that is not one stops the print with a message.
    w.de()->setText(QStringLiteral("31/02/2024"));
    // February has no 31st day. The click returns no value and mostra is not reached.
    EXPECT_FALSE(w.btnokClick().has_value());
    EXPECT_EQ(impressos, 0);
}

// A code typed in a box of the window, then a click on a command: a code
// that names something lets the click act; one that names nothing opens the
// box's lookup, keeps the focus and the click does not act.
TEST_F(RazaoJanelaTest, AClickAfterABoxActsOnlyWhenTheBoxAcceptsItsCode) {
    struct Caso {
        const char* nome;
        // A pointer to the accessor, so that one loop can drive a different box in each case.
        QLineEdit* (TFrmRazao::*campo)() const;
        int entidade; // the panel shown: 1 entity, 2 group
        const char* codigo;
        bool aceito;
    };
    // Each box appears twice, with a code that exists in the fixture and with one that it must
    // refuse.
    const Caso casos[] = {
        {"conta", &TFrmRazao::dbbalco, 1, "111", true},
        {"conta de titulo", &TFrmRazao::dbbalco, 1, "11", false},
        {"vinculo", &TFrmRazao::edVingrupo, 1, "110", true},
        {"vinculo inexistente", &TFrmRazao::edVingrupo, 1, "999", false},
        {"subgrupo do vinculo", &TFrmRazao::edVinCodigo, 1, "000", true},
        {"subgrupo inexistente", &TFrmRazao::edVinCodigo, 1, "9", false},
        {"entidade", &TFrmRazao::editempresa, 1, "7", true},
        {"entidade inexistente", &TFrmRazao::editempresa, 1, "99", false},
        {"grupo", &TFrmRazao::edgrupo, 2, "1", true},
        {"grupo inexistente", &TFrmRazao::edgrupo, 2, "99", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that focus, texts and lookups do not carry over from the
        // one before.
        TFrmRazao w(db.connection());
        ajusta(w);
        int pesquisas = 0;
        // The lookups choose nothing, so a refused code is not replaced by a valid one and the box
        // has to hold the focus. The account lookup needs its own lambda because it returns a
        // plain text instead of an EscolhaRazao.
        const auto nada = [&pesquisas](QWidget*) {
            ++pesquisas;
            return std::optional<EscolhaRazao>();
        };
        w.pesquisaConta = [&pesquisas](QWidget*) {
            ++pesquisas;
            return std::optional<QString>();
        };
        w.pesquisaEntidade = nada;
        w.pesquisaVinculo = nada;
        w.pesquisaGrupo = nada;
        w.show();
        // Keyboard focus can be checked only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.setEntidade(c.entidade);
        // A subgroup is looked up within its group, so 000 and 9 need group 110 already in place.
        w.edVingrupo()->setText(QStringLiteral("110"));
        QLineEdit* campo = (w.*c.campo)();
        const test::CliqueAposSaida r = test::clicaAposDigitar(w, campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.agiu, c.aceito);
        EXPECT_EQ(r.focoNoCampo, !c.aceito);
        // Exactly one lookup for a refused code: leaving the box and clicking the command must not
        // open it twice.
        EXPECT_EQ(pesquisas, c.aceito ? 0 : 1) << "a code that names nothing opens the lookup";
    }
}

TEST_F(RazaoJanelaTest, SignatureWindowDefinesOneEntityAtATime) {
    TFDefineAssina w(db.connection(), nullptr, assinaturas::kArquivoAssinaturas);
    w.show();
    ASSERT_EQ(w.cboEmp()->count(), 4);
    EXPECT_EQ(w.cboEmp()->itemText(0), QStringLiteral("0 - CONSOLIDADO"));
    EXPECT_EQ(w.VarCodEMP(), QStringLiteral("0"));
    // A new entity starts with every position checked and empty.
    for (auto p : {assinaturas::Esquerda, assinaturas::Centro, assinaturas::Direita}) {
        EXPECT_TRUE(w.posicao(p).check->isChecked());
        EXPECT_TRUE(w.posicao(p).nome->text().isEmpty());
    }
    // Entity 0 has no row: a role shows the position again from what is stored.
    w.posicao(assinaturas::Esquerda).nome->setText(QStringLiteral("DIGITADO"));
    w.posicao(assinaturas::Esquerda).comboTipo->setCurrentIndex(2);
    // Called by hand after the role is selected. Nothing is stored for entity 0, so the typed name
    // is dropped and the position comes back empty.
    w.PREENCHE_ASSINATURA(assinaturas::Esquerda, QStringLiteral("CONTADOR"));
    EXPECT_TRUE(w.posicao(assinaturas::Esquerda).nome->text().isEmpty());

    // Entity 123 (three digits): the contador's role.
    w.cboEmp()->setCurrentIndex(3);
    w.cboEmpChange();
    EXPECT_EQ(w.VarCodEMP(), QStringLiteral("123"));
    w.posicao(assinaturas::Direita).comboTipo->setCurrentIndex(2);
    w.PREENCHE_ASSINATURA(assinaturas::Direita, QStringLiteral("CONTADOR"));
    EXPECT_EQ(w.posicao(assinaturas::Direita).nome->text(), QStringLiteral("PEDRO CONTADOR"));
    EXPECT_EQ(w.posicao(assinaturas::Direita).cargo->text(), QStringLiteral("CONTADOR"));
    // Positions start checked, so an unchecked centre after the reload can only come from the
    // confirmed record.
    w.posicao(assinaturas::Centro).check->setChecked(false);
    ASSERT_TRUE(w.BtnConfirmaClick());
    EXPECT_EQ(dialogs.texts().last(), assinaturas::kMsgSalvo);

    // Entity 5 role; the empty role brings back what is stored (nothing).
    w.cboEmp()->setCurrentIndex(1);
    w.cboEmpChange();
    w.PREENCHE_ASSINATURA(assinaturas::Esquerda, QStringLiteral("AUTORIDADE"));
    EXPECT_EQ(w.posicao(assinaturas::Esquerda).cargo->text(), QStringLiteral("PREFEITO MUNICIPAL"));
    w.PREENCHE_ASSINATURA(assinaturas::Esquerda, QString());
    EXPECT_TRUE(w.posicao(assinaturas::Esquerda).nome->text().isEmpty());

    // Back on 123: its record as confirmed, the role index too.
    w.cboEmp()->setCurrentIndex(3);
    w.cboEmpChange();
    EXPECT_EQ(w.posicao(assinaturas::Direita).nome->text(), QStringLiteral("PEDRO CONTADOR"));
    EXPECT_EQ(w.posicao(assinaturas::Direita).comboTipo->currentIndex(), 2);
    EXPECT_FALSE(w.posicao(assinaturas::Centro).check->isChecked());
    if (QDir(QStringLiteral("/tmp/h-tbrazao")).exists())
        w.grab().save(QStringLiteral("/tmp/h-tbrazao/FDefineAssina.png"));

    // A store that fails says so, never "Salvo com Sucesso!".
    {
        // The block ends this permission before the confirm click, so the window stores under its
        // normal conditions. The exception is created first because the trigger's body refers to
        // it.
        const test::PermiteNoTeste doTeste;
        db.connection().executeImmediate(
            QStringLiteral("CREATE EXCEPTION E_RECUSADO 'armazenamento recusado'"));
        db.connection().executeImmediate(QStringLiteral(
            "CREATE TRIGGER T_RECUSA FOR XMLFORFILES BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION "
            "E_RECUSADO; END"));
    }
    // Clears the earlier messages so that the count below covers the failed store alone.
    dialogs.clear();
    EXPECT_FALSE(w.BtnConfirmaClick());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Error);
    EXPECT_TRUE(
        dialogs.shown()[0].text.startsWith(QStringLiteral("Não foi possível salvar as assinaturas!")));
}

TEST_F(RazaoJanelaTest, UnreadableStoredSignaturesAskBeforeErasing) {
    db.exec(
        QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('ASSINATURA_RELATORIO.XML', "
                       "'<nao e xml');"));
    // The answer is queued before FormShow, which asks its question while it runs.
    dialogs.answer(DialogAnswer::No);
    {
        TFDefineAssina w(db.connection(), nullptr, assinaturas::kArquivoAssinaturas);
        w.FormShow();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith(
            QStringLiteral("Ocorreu um problema ao tentar carregar as assinaturas!")));
    }
    // Still there after No; Yes stores an empty record and says so.
    EXPECT_TRUE(test::doTeste(
        [&] { return assinaturas::existePacote(db.connection(), assinaturas::kArquivoAssinaturas); }));
    dialogs.answer(DialogAnswer::Yes);
    TFDefineAssina w(db.connection(), nullptr, assinaturas::kArquivoAssinaturas);
    w.FormShow();
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral("As assinaturas foram apagadas para tentar corrigir o problema! Informe novamente as "
                       "assinaturas!"));
    // The loaded packet is dereferenced, so the record must still exist and have no rows.
    EXPECT_TRUE(test::doTeste([&] {
        return assinaturas::carregaPacote(db.connection(), assinaturas::kArquivoAssinaturas)->rows.empty();
    }));
}

TEST_F(RazaoJanelaTest, LayoutChooserCannotCloseWithoutAChoice) {
    std::vector<relatorios::LayoutArmazenado> l(2);
    l[0].nome = QStringLiteral("B");
    l[1].nome = QStringLiteral("A");
    l[1].modificado = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
    relatorios::TFRelatorioImp f(l);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerênciador de Relatórios"));
    ASSERT_EQ(f.lvRelatorios()->topLevelItemCount(), 2);
    // The list is ordered by name, so the second layout given, A, is shown on the first row.
    EXPECT_EQ(f.lvRelatorios()->topLevelItem(0)->text(0), QStringLiteral("A"));
    EXPECT_EQ(f.lvRelatorios()->topLevelItem(0)->text(1), QStringLiteral("01/05/2024 09:00"));
    // Accepting with nothing selected must be refused with the message, leaving the choice at -1.
    f.accept();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Selecione um layout deseja usar para imprimir!"));
    EXPECT_EQ(f.escolhido(), -1);
    f.lvRelatorios()->setCurrentItem(f.lvRelatorios()->topLevelItem(0));
    f.lvRelatoriosClick();
    // The choice is an index into the vector passed in, not the row on screen: A is on row 0 but
    // was given at index 1.
    EXPECT_EQ(f.escolhido(), 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(RazaoJanelaTest, PrintAsksForMissingSignaturesAndPrintsWithoutThem) {
    TDM tdm;
    {
        const test::PermiteNoTeste doTeste;
        // The data module opens a connection of its own to the same test database.
        tdm.Conexao.open(db.params());
        tdm.abrirCliente();
    }
    const test::AoSairDoTeste fecha([&tdm] { tdm.Conexao.close(); });
    DM = &tdm;
    // Locals are destroyed in reverse order: the window goes first, then DM is cleared, then fecha
    // closes the connection, and tdm goes last. The global therefore never points to a module that
    // is already closed or destroyed.
    struct Restaura {
        ~Restaura() { DM = nullptr; }
    } restaura;
    RegistroGuardado guardado{db};
    TFrmRazao w(db.connection());
    ajusta(w);
    // Removes the answer set by ajusta, so that the signatures come from the stored records and
    // the question about missing ones can appear.
    w.assinaturas = nullptr; // the data module's choice
    w.dm = &tdm;
    w.dbbalco()->setText(QStringLiteral("112"));
    w.de()->setText(QStringLiteral("01/03/2024"));
    w.ate()->setText(QStringLiteral("31/03/2024"));
    w.setEntidade(1);
    // Entity 7 has no record: the question, No, and the ledger without signatures.
    w.editempresa()->setText(QStringLiteral("0007"));
    dialogs.answer(DialogAnswer::No);
    ASSERT_TRUE(w.btnokClick().has_value());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Definir Assinaturas?"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Entidade: \"7\"")));
    EXPECT_FALSE(tudo().contains(QStringLiteral("JOAO")));
    // Entity 5 has one: printed without asking.
    dialogs.clear();
    w.editempresa()->setText(QStringLiteral("5"));
    ASSERT_TRUE(w.btnokClick().has_value());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("JOAO")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("MARIA")));
    // The centre position is stored with a name but switched off, so it must not print.
    EXPECT_FALSE(paginas.back().contains(QStringLiteral("OCULTO")));
}

TEST_F(RazaoJanelaTest, AccountAndDateBoxesTakeDigitsOnly) {
    TFrmRazao w(db.connection());
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* fica;
    } casos[] = {
        {w.dbbalco(), "1a1.2,b3", "112,3"}, {w.EDCONTA(), "12-x", "12-x"}, // the bank account takes any text
    };
    for (const auto& c : casos) {
        // Sends one key at a time, as a user would. Setting the text directly would not pass
        // through the handling of typed keys.
        QTest::keyClicks(c.caixa, QString::fromLatin1(c.digitado));
        EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.fica)) << c.digitado;
    }
}
