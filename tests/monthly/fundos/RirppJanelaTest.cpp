// The fund movements window driven as the user drives it: the checks of
// "Confirmar" with their messages and the field that takes the focus (one
// movement per fund and month last), the categories without value at risk,
// the 2015 month rule, the value-at-risk range, save and reopen through the
// movement lookup, delete, the fund cadastre opened when no fund exists,
// and the monthly window's way in.
#include <gtest/gtest.h>

#include "JanelaFundosFixture.h"

#include "core/session/TDM.h"
#include "gui/widgets/CamposDigitados.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmLocFundoInvest.h"
#include "monthly/ui/FrmLocFundoInvestMov.h"
#include "monthly/ui/FrmRIRPP.h"
#include "monthly/ui/JanelasMensais.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace voxa::test {
namespace {

using monthly::ui::TFrmRIRPP;

// Builds a window for each test over two funds that differ in what matters here: fund 7 has
// category 4, with value at risk, and fund 8 has category 8, without it. Both belong to company 1.
class RirppJanela : public JanelaFundosFixture {
protected:
    void SetUp() override
    {
        JanelaFundosFixture::SetUp();
        executa(QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, FUNDOTIPO)"
                               " VALUES (7, 1, '11.222.333/0001-81', 'FUNDO IMA-B', 4, 'C')"));
        executa(QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, FUNDOTIPO)"
                               " VALUES (8, 1, '760199', 'D''OESTE POUPANCA', 8, 'S')"));
        // The window is built after the funds are in the table and shown active, since the focus
        // checks need an active window.
        janela = std::make_unique<TFrmRIRPP>(DM->Conexao);
        ativa(janela.get());
    }
    void TearDown() override
    {
        // The window was given the connection, so it goes before the base fixture takes down what
        // it set up.
        janela.reset();
        JanelaFundosFixture::TearDown();
    }
    // A complete movement of fund 7 in June, as typed after "Inserir".
    void novo(const char* fundo = "7")
    {
        // setText() does not move the focus, so the exit handler is called by hand to look up the
        // fund. The fields not typed here, such as Resgate, the percentage and the value at risk,
        // keep the zeros that "Inserir" puts in them, and these count as informed.
        janela->BtnIncluir()->click();
        janela->EdCodFI->setText(QString::fromLatin1(fundo));
        janela->EdCodFIExit();
        janela->EdRendPeriodo->setText("12.5");
        janela->EdSaldo->setText("1000");
        janela->EdNumApr->setText("APR 1");
        janela->EdQtdCotas->setText("10.123456");
        janela->EdVlrUnitCota->setText("98.7654");
        janela->EdQtdCotistas->setText("3");
        janela->EdPatrimonio->setText("5000");
        // The list starts at JANEIRO with index 0, so June is 5.
        janela->EdMes->setCurrentIndex(5);
    }
    std::unique_ptr<TFrmRIRPP> janela;
};

// One way of spoiling a complete form: `muda` is applied after novo(), and `foco` picks the field
// that must end up with the focus. They are functions taking the window because the table exists
// before any window does; being plain function pointers, they accept only lambdas without
// captures.
struct CasoConfirmarRirpp {
    const char* nome;
    void (*muda)(TFrmRIRPP&);
    const char* mensagem;
    QWidget* (*foco)(TFrmRIRPP&);
};

// GoogleTest finds this by argument-dependent lookup and shows the name of the case instead of the
// bytes of the struct.
void PrintTo(const CasoConfirmarRirpp& c, std::ostream* os)
{
    *os << c.nome;
}

const CasoConfirmarRirpp kConfirmarRirpp[] = {
    {"Fundo", [](TFrmRIRPP& w) { w.EdCodFI->clear(); }, "Campo \"Fundo de Investimento\" deve ser informado!!!",
     [](TFrmRIRPP& w) -> QWidget* { return w.EdCodFI; }},
    {"PercentualAntesDoSaldo",
     [](TFrmRIRPP& w) {
         // Two fields are emptied at once: the message must be about the percentage, whose check
         // comes first.
         w.EdpercInv->clear();
         w.EdSaldo->clear();
     },
     "Campo \"Percentual de Investimento\" deve ser informado!!!", [](TFrmRIRPP& w) -> QWidget* { return w.EdpercInv; }},
    {"RendimentoNoPeriodo", [](TFrmRIRPP& w) { w.EdRendPeriodo->setText(" "); },
     "Campo \"Rendimento no Período\" deve ser informado!!!",
     [](TFrmRIRPP& w) -> QWidget* { return w.EdRendPeriodo; }},
    {"NumeroApr", [](TFrmRIRPP& w) { w.EdNumApr->clear(); }, "Campo \"Número APR\" deve ser informado!!!",
     [](TFrmRIRPP& w) -> QWidget* { return w.EdNumApr; }},
    {"ValorDeRisco", [](TFrmRIRPP& w) { w.EdVlrRisco->clear(); },
     "Campo \"Valor de Risco (VAR)\" deve ser informado!!!", [](TFrmRIRPP& w) -> QWidget* { return w.EdVlrRisco; }},
    {"ValorUnitarioDaCota", [](TFrmRIRPP& w) { w.EdVlrUnitCota->clear(); },
     "Campo \"Vlr. Unitário da Cotas\" deve ser informado!!!",
     [](TFrmRIRPP& w) -> QWidget* { return w.EdVlrUnitCota; }},
    {"QtdCotistas", [](TFrmRIRPP& w) { w.EdQtdCotistas->clear(); }, "Campo \"Qtd. Cotistas\" deve ser informado!!!",
     [](TFrmRIRPP& w) -> QWidget* { return w.EdQtdCotistas; }},
    {"PatrimonioLiquido", [](TFrmRIRPP& w) { w.EdPatrimonio->clear(); },
     "Campo \"Patrimônio Liquido\" deve ser informado!!!", [](TFrmRIRPP& w) -> QWidget* { return w.EdPatrimonio; }},
    {"MesDeEnvio", [](TFrmRIRPP& w) { w.EdMes->setCurrentIndex(-1); }, "Campo \"Mês de Envio\" deve ser informado!!!",
     [](TFrmRIRPP& w) -> QWidget* { return w.EdMes; }},
    {"OutroMovimentoNoMes",
     [](TFrmRIRPP&) {
         // The row is written straight to the table, as if saved elsewhere. The form holds a new
         // movement, so this row is not its own and blocks June for fund 7.
         JanelaFundosFixture::sql(
             QStringLiteral("INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES) VALUES (0, 7, '06')"));
     },
     "Já existem informações para este fundo no mês de JUNHO !!!", [](TFrmRIRPP& w) -> QWidget* { return w.EdMes; }},
};

class RirppConfirmar : public RirppJanela, public ::testing::WithParamInterface<CasoConfirmarRirpp> {};

TEST_P(RirppConfirmar, StopsAtTheCheckWithItsMessageAndFocus)
{
    const CasoConfirmarRirpp& c = GetParam();
    novo();
    c.muda(*janela);
    // Counted after `muda`, because the last case adds a row itself; the comparison at the end is
    // then about what "Confirmar" did.
    const int antes = contagem(QStringLiteral("TABFUNDOINVESTMOV"));
    // Drops whatever was shown while the form was being filled, so that exactly one message is
    // expected.
    dialogs.clear();
    janela->BtnOk()->click();
    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Warning);
    // Waits instead of looking once, since the focus may arrive only after events are processed.
    // On failure the name of the focused widget is printed.
    EXPECT_TRUE(ganhaFoco(c.foco(*janela))) << (QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->objectName().toStdString()
                                                 : std::string("nothing"));
    // A refused movement stays open for correction and nothing is written.
    EXPECT_TRUE(janela->emEdicao());
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVESTMOV")), antes);
}

INSTANTIATE_TEST_SUITE_P(Checks, RirppConfirmar, ::testing::ValuesIn(kConfirmarRirpp),
                         [](const ::testing::TestParamInfo<CasoConfirmarRirpp>& i) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix, so `nome` can have no blanks or accents.
                             return std::string(i.param.nome);
                         });

TEST_F(RirppJanela, ANewMovementStartsWithZerosAndSavesOncePerMonth)
{
    novo();
    EXPECT_EQ(janela->LblNomeFundo->text(), QStringLiteral("FUNDO IMA-B"));
    // Not typed by novo(): this is the zero left by "Inserir", shown with two decimals.
    EXPECT_EQ(janela->EdResgate->text(), QLatin1String("0.00"));
    EXPECT_TRUE(janela->EdVlrRisco->isEnabled());
    janela->EdVlrRisco->setText("1.5");
    janela->BtnOk()->click();
    ASSERT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    EXPECT_FALSE(janela->emEdicao());
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVESTMOV")), 1);
    EXPECT_EQ(janela->DBGrid1->model()->rowCount(), 1);
    // The name of the fund is column 2 in this grid; in the lookup's grid it is column 3.
    EXPECT_EQ(janela->DBGrid1->model()->index(0, 2).data().toString(), QStringLiteral("FUNDO IMA-B"));

    // Saved again in its own month: accepted.
    janela->BtnAlterar()->click();
    janela->EdObservacao->setText("REVISTO");
    janela->BtnOk()->click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVESTMOV")), 1);

    // A second movement of the fund in July; moving it to June is refused.
    novo();
    // novo() leaves June selected, which is already taken, so July (index 6) has to be set before
    // confirming.
    janela->EdMes->setCurrentIndex(6);
    janela->BtnOk()->click();
    ASSERT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    janela->BtnAlterar()->click();
    janela->EdMes->setCurrentIndex(5);
    janela->BtnOk()->click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Já existem informações para este fundo no mês de JUNHO !!!"));
    // Cancelling drops the refused June and shows the stored month again.
    janela->BtnCancel()->click();
    EXPECT_EQ(janela->EdMes->currentText(), QStringLiteral("JULHO"));
}

TEST_F(RirppJanela, CategoriesOneAndEightCarryNoValueAtRisk)
{
    // Leaving the code field with fund 8 is what fills the two risk fields with zeros and locks
    // them. The movement can then be confirmed without typing them, and the check for blank fields
    // still passes.
    novo("8");
    EXPECT_EQ(janela->LblNomeFundo->text(), QStringLiteral("D'OESTE POUPANCA"));
    EXPECT_EQ(janela->EdVlrRisco->text(), QLatin1String("0.00"));
    EXPECT_EQ(janela->EdVolatilidade->text(), QLatin1String("0.0000"));
    EXPECT_FALSE(janela->EdVlrRisco->isEnabled());
    EXPECT_FALSE(janela->EdVolatilidade->isEnabled());
    janela->BtnOk()->click();
    ASSERT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    // The zero must reach the table too, not only the screen.
    EXPECT_TRUE(escalar(QStringLiteral("SELECT VALUEATRISK FROM TABFUNDOINVESTMOV")).toMoney().isZero());
    // Altering it keeps them locked.
    janela->BtnAlterar()->click();
    EXPECT_FALSE(janela->EdVlrRisco->isEnabled());
}

TEST_F(RirppJanela, FieldChecksOnLeaving)
{
    // The rows are the two sides of each limit. In 2015 index 8 (September) is refused and index 9
    // (October) accepted, while in 2016 January passes. For the value at risk, 100 is still inside
    // the range and 100.01 is not. Each row breaks one rule at most, so at most one message is
    // expected.
    const struct {
        int exercicio;
        int mes; // list index
        const char* risco;
        QStringList mensagens;
    } casos[] = {
        {2015, 8, "1", {QStringLiteral("Mês de envio deve ser a partir de OUTUBRO para o Exercício de 2015!!!")}},
        {2015, 9, "1", {}},
        {2016, 0, "1", {}},
        {2024, 5, "100.01", {QStringLiteral("O valor a ser informado deve ser de 0.00 à 100.00!!!")}},
        {2024, 5, "100", {}},
    };
    for (const auto& c : casos) {
        // The window was built in SetUp() with 2024 in the table, so the year must be read again
        // after this point for the 2015 and 2016 rows to hold.
        executa(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {QString::number(c.exercicio)});
        novo();
        janela->EdMes->setCurrentIndex(c.mes);
        janela->EdVlrRisco->setText(QString::fromLatin1(c.risco));
        dialogs.clear();
        // Both checks are called directly, because setting values from code does not make the
        // user's move out of a field.
        janela->EdMesExit();
        static_cast<voxa::ui::CampoValor*>(janela->EdVlrRisco)->confere();
        // Lets a message that was queued instead of shown at once reach the list before it is
        // compared.
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), c.mensagens) << c.exercicio << ' ' << c.mes << ' ' << c.risco;
        // Nothing is saved, so the next row starts again from "Inserir" with the same table.
        janela->BtnCancel()->click();
    }
}

TEST_F(RirppJanela, SavedMovementIsFoundThroughTheLookupAndDeleted)
{
    novo();
    janela->BtnOk()->click();
    // Fund 7 stays in June and fund 8 goes to March (index 2), so name and month each single out
    // one movement.
    novo("8");
    janela->EdMes->setCurrentIndex(2);
    janela->BtnOk()->click();
    ASSERT_EQ(contagem(QStringLiteral("TABFUNDOINVESTMOV")), 2);

    // The answer must be in place before "Localizar" is clicked, because that click returns only
    // when the dialog has closed.
    quandoModal([](QDialog* d) {
        auto* l = qobject_cast<monthly::ui::TFrmLocFundoInvestMov*>(d);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->DBGrid1->model()->rowCount(), 2);
        l->EdNomeFundo->setText("d'oeste");
        l->BtnProcura->click();
        EXPECT_EQ(l->DBGrid1->model()->rowCount(), 1);
        // The name is emptied first, otherwise it would still restrict the search to fund 8. Both
        // funds are of company 1, so it is the month that leaves one row.
        l->EdNomeFundo->clear();
        // This list has one more entry before JANEIRO than the window's own, where June is index
        // 5.
        l->EdMes->setCurrentIndex(6); // JUNHO
        l->EdEmpresa->setText("1");
        l->BtnProcura->click();
        ASSERT_EQ(l->DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(l->DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("FUNDO IMA-B"));
        // Accepting closes the dialog, so the helper does not reject it and the choice reaches the
        // window.
        l->BtnOk->click();
    });
    janela->BtnLocalizar()->click();
    // Everything below was read back from the table: the form last held fund 8 in March. The
    // balance typed as "1000" returns as "1000.00", and the quantity keeps its six decimals.
    EXPECT_EQ(janela->EdCodFI->text(), QLatin1String("7"));
    EXPECT_EQ(janela->LblNomeFundo->text(), QStringLiteral("FUNDO IMA-B"));
    EXPECT_EQ(janela->EdQtdCotas->text(), QLatin1String("10.123456"));
    EXPECT_EQ(janela->EdSaldo->text(), QLatin1String("1000.00"));
    EXPECT_EQ(janela->EdMes->currentText(), QStringLiteral("JUNHO "));

    dialogs.clear();
    // The answer is given beforehand because the question is asked during the click. Both the
    // question and the final message end up in the list.
    dialogs.answer(DialogAnswer::Yes);
    janela->BtnExcluir()->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                                            QStringLiteral("Registro Excluído com Sucesso!!!")}));
    // The condition travels inside the table name. Together with the total of 1, it shows that
    // only the movement found by the lookup was deleted.
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVESTMOV WHERE CODFI = 7")), 0);
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVESTMOV")), 1);

    // After the first delete the window moves to the remaining movement, so it can be deleted
    // without being searched for. With no movement left, the fields are emptied.
    dialogs.answer(DialogAnswer::Yes);
    janela->BtnExcluir()->click();
    EXPECT_EQ(janela->DBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(janela->LblNomeFundo->text().isEmpty());
    EXPECT_TRUE(janela->EdCodFI->text().isEmpty());
}

TEST_F(RirppJanela, AnUnknownFundCodeOpensTheFundLookup)
{
    janela->BtnIncluir()->click();
    // The text begins with the code of a real fund but names none as a whole, so leaving the field
    // must open the lookup instead of accepting fund 7.
    janela->EdCodFI->setText("7 OR 1=1");
    quandoModal([](QDialog* d) {
        auto* l = qobject_cast<monthly::ui::TFrmLocFundoInvest*>(d);
        ASSERT_NE(l, nullptr);
        // "IMA" is in the middle of "FUNDO IMA-B" and not in the other name, so the search leaves
        // one row for "Ok" to take.
        l->EdNomeFundo->setText("IMA");
        l->BtnProcura->click();
        l->BtnOk->click();
    });
    janela->EdCodFIExit();
    EXPECT_EQ(janela->EdCodFI->text(), QLatin1String("7"));
    EXPECT_EQ(janela->LblNomeFundo->text(), QStringLiteral("FUNDO IMA-B"));

    // Cancelling the lookup leaves no code that names no fund.
    janela->EdCodFI->setText("99");
    quandoModal([](QDialog* d) { d->reject(); });
    janela->EdCodFIExit();
    EXPECT_TRUE(janela->EdCodFI->text().isEmpty());
}

TEST_F(RirppJanela, WithoutFundsInserirOpensTheFundCadastre)
{
    // The window is already open and was built with two funds, so "Inserir" has to look at the
    // table at the moment of the click.
    executa(QStringLiteral("DELETE FROM TABFUNDOINVEST"));
    QString aberta;
    // Capturing by reference works because the dialog opens and closes inside the click below,
    // while `aberta` still exists. The helper then rejects the cadastre.
    quandoModal([&aberta](QDialog* d) { aberta = d->objectName(); });
    janela->BtnIncluir()->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Efetue o Cadastro de pelo menos um Fundo de Investimento!!!")});
    EXPECT_EQ(aberta, QLatin1String("FrmCadFundoInv"));
    // The insertion is not started, even after the cadastre closes.
    EXPECT_FALSE(janela->emEdicao());
}

// Uses the base fixture, so no other movements window is open and the one found is the one opened
// by JanelasMensais.
TEST_F(JanelaFundosFixture, TheMonthlyWindowOpensTheMovementsWindow)
{
    QString aberta;
    quandoModal([&aberta](QDialog* d) {
        aberta = d->objectName();
        auto* w = qobject_cast<TFrmRIRPP*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->BtnImprimir()->isVisible());
        // Its "Cadastro de Fundos" opens the fund cadastre.
        QString cadastro;
        // A second answer is registered from inside the first, because the cadastre opens on top
        // of a dialog that is still running. It closes within the click, so `cadastro` is filled
        // when compared.
        quandoModal([&cadastro](QDialog* c) { cadastro = c->objectName(); });
        w->BtnFundo->click();
        EXPECT_EQ(cadastro, QLatin1String("FrmCadFundoInv"));
    });
    QWidget dono;
    // Returns once the helper has rejected the movements window, and only then can `aberta` be
    // compared.
    monthly::ui::JanelasMensais::padrao().rirpp(&dono);
    EXPECT_EQ(aberta, QLatin1String("FrmRIRPP"));
}

} // namespace
} // namespace voxa::test
