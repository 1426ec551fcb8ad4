// The fund cadastre window driven as the user drives it: the checks of
// "Confirmar" with their messages and the field that takes the focus, the
// checks on leaving a field, the property type, save and reopen through the
// lookup, delete (refused while the fund has movements) and the lookup's
// filters with a quote in the typed text.
#include <gtest/gtest.h>

#include "JanelaFundosFixture.h"
#include "gui/widgets/CamposDigitados.h"

#include "core/db/Firebird.h"
#include "core/session/TDM.h"
#include "monthly/ui/CamposFundo.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmLocFundoInvest.h"

#include <ibase.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace voxa::test {
namespace {

using monthly::ui::TFrmCadFundoInv;
using monthly::ui::TFrmLocFundoInvest;
using Pagina = monthly::fundos::Pagina;

// Pagina values double as indexes into partes, so an enum value needs a matching entry there. The
// reference returned is the window's own entry, and callers change its live widgets through it.
TFrmCadFundoInv::PaginaParte& parte(TFrmCadFundoInv& w, Pagina p) {
    return w.partes[static_cast<std::size_t>(p)];
}

// A complete type-C fund with its custodian, as typed after "Inserir".
void preenche(TFrmCadFundoInv& w) {
    // Values go in through the widgets' setters, not as key events. Tests that care how typing is
    // filtered or read use QTest::keyClicks instead.
    w.EdRendaFixa->setCurrentIndex(3);
    w.EdCNPJFundo->setText("11.222.333/0001-81");
    w.EdNomeFundo->setText("FUNDO IMA-B");
    w.EdPercLimiteCMN->setText("100");
    w.EdPercInvestido->setText("10");
    w.EdPercAutorizado->setText("60");
    w.EdPatrimonio->setText("1500000");
    w.EdPrazo->setText("30");
    w.EdDtAplic->setDate(QDate(2024, 3, 4));
    w.EdVlrAplic->setText("250000");
    w.EdQtdCotistas->setText("320");
    w.EdQtdInicialCotas->setText("1234.567891");
    w.EdVlrInicialCota->setText("2.75");
    w.EdEntidade->setText("1");
    w.EdMesEnvio->setText("03/2024");
    w.EdTipoEnvio->setCurrentIndex(0);
    // Only the custodian is filled in. The other party pages stay blank, and the save test relies
    // on that when it expects a NULL CNPJ in TABFUNDOINVCORRET.
    auto& cust = parte(w, Pagina::Custodiante);
    cust.nome->setText("CAIXA");
    cust.documento->setText("00.360.305/0001-04");
    cust.tempo->setText("240");
    cust.patrimonio->setText("900000");
}

// Gives each test a fresh, activated window. The two parameterized fixtures below derive from it,
// so their cases start from the same state as the plain tests.
class CadFundoJanela : public JanelaFundosFixture {
protected:
    void SetUp() override {
        JanelaFundosFixture::SetUp();
        // The base fixture is set up before the window is built on DM->Conexao. TearDown goes in
        // the reverse order, so the window is gone before the base cleans up.
        janela = std::make_unique<TFrmCadFundoInv>(DM->Conexao);
        ativa(janela.get());
    }
    void TearDown() override {
        janela.reset();
        JanelaFundosFixture::TearDown();
    }
    // Leaves the window in insert mode with a form that would pass every check, but does not save
    // it. A test can then spoil one thing and expect exactly one message, or click BtnOk() and
    // expect success.
    void novo() {
        janela->BtnIncluir()->click();
        preenche(*janela);
    }
    std::unique_ptr<TFrmCadFundoInv> janela;
};

// ---- Confirmar ------------------------------------------------------------------

struct CasoConfirmar {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // window as their argument.
    void (*muda)(TFrmCadFundoInv&);
    const char* mensagem;
    // A function and not a widget pointer, because the table is built before any window exists.
    // The test calls it once its own window is up.
    QWidget* (*foco)(TFrmCadFundoInv&);
    int pagina; // -1: no party page is asked for
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, instead of the raw bytes of the struct. It must stay in the same namespace as the
// struct.
void PrintTo(const CasoConfirmar& c, std::ostream* os) {
    *os << c.nome;
}

// Each row spoils the valid form that novo() leaves and names the single message expected. A new
// row must break only what its message is about, unless it is there to fix the order of two
// checks, as NomeAntesDaEntidade is.
const CasoConfirmar kConfirmar[] = {
    {"Categoria", [](TFrmCadFundoInv& w) { w.EdRendaFixa->setCurrentIndex(-1); },
     "Campo \"Renda Fixa\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdRendaFixa; }, -1},
    {"CnpjSoComAMascara", [](TFrmCadFundoInv& w) { w.EdCNPJFundo->setText("../-"); },
     "Campo \"CNPJ\" deve ser informado!!!", [](TFrmCadFundoInv& w) -> QWidget* { return w.EdCNPJFundo; },
     -1},
    {"CodigoSelic",
     [](TFrmCadFundoInv& w) {
         // The type is switched first and the code cleared after it, so the check meets an empty
         // field whatever the switch leaves there.
         w.RbSelic->setChecked(true);
         w.EdCNPJFundo->clear();
     },
     "Campo \"SELIC\" deve ser informado!!!", [](TFrmCadFundoInv& w) -> QWidget* { return w.EdCNPJFundo; },
     -1},
    {"EnderecoDoImovel",
     [](TFrmCadFundoInv& w) {
         // With the property type the same edit holds the address, so the message names "Endereço
         // do Imóvel" where a CNPJ fund would get "Nome do Fundo".
         w.RbImovel->setChecked(true);
         w.EdNomeFundo->clear();
     },
     "Campo \"Endereço do Imóvel\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdNomeFundo; }, -1},
    {"DuplicadoComOutraPontuacao",
     [](TFrmCadFundoInv&) {
         // The stored CNPJ is bare digits while the form holds 11.222.333/0001-81, so the
         // duplicate is found only if punctuation is left out of the comparison.
         JanelaFundosFixture::sql(
             QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, FUNDOTIPO)"
                            " VALUES (90, 1, '11222333000181', 'FUNDO ANTIGO', 'C')"));
     },
     "CNPJ já Cadatradado para o Fundo FUNDO ANTIGO!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdCNPJFundo; }, -1},
    {"NomeAntesDaEntidade",
     [](TFrmCadFundoInv& w) {
         // Two fields are empty at once, yet only the name is reported. This pins the order of the
         // checks and shows that the first failure ends them.
         w.EdNomeFundo->clear();
         w.EdEntidade->clear();
     },
     "Campo \"Nome do Fundo\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdNomeFundo; }, -1},
    {"LimiteCmn", [](TFrmCadFundoInv& w) { w.EdPercLimiteCMN->clear(); },
     "Campo \"Limite % CMN\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdPercLimiteCMN; }, -1},
    {"PatrimonioLiquido", [](TFrmCadFundoInv& w) { w.EdPatrimonio->setText("  "); },
     "Campo \"Patrimônio Liquido\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdPatrimonio; }, -1},
    {"DataFixaSemData", [](TFrmCadFundoInv& w) { w.EdTipoPrazo->setCurrentIndex(2); },
     "Campo \"Prazo Resgate\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdPrazoDt; }, -1},
    {"DataAplicacao", [](TFrmCadFundoInv& w) { monthly::ui::campos::poeData(w.EdDtAplic, QString()); },
     "Campo \"Data Inicial Aplicação\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdDtAplic; }, -1},
    {"QtdInicialCotas", [](TFrmCadFundoInv& w) { w.EdQtdInicialCotas->clear(); },
     "Campo \"Qtd. Inicial Cotas\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdQtdInicialCotas; }, -1},
    {"Entidade", [](TFrmCadFundoInv& w) { w.EdEntidade->clear(); },
     "Campo \"Entidade\" deve ser informado!!!", [](TFrmCadFundoInv& w) -> QWidget* { return w.EdEntidade; },
     -1},
    {"MesAnoEnvio", [](TFrmCadFundoInv& w) { w.EdMesEnvio->clear(); },
     "Campo \"Mês/Ano Envio\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdMesEnvio; }, -1},
    {"EnviarComo", [](TFrmCadFundoInv& w) { w.EdTipoEnvio->setCurrentIndex(-1); },
     "Campo \"Enviar como:\" deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdTipoEnvio; }, -1},
    {"CustodianteSemPatrimonio",
     [](TFrmCadFundoInv& w) { parte(w, Pagina::Custodiante).patrimonio->clear(); },
     "Campo \"Valor Patrimônio\" do Custodiante deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Custodiante).patrimonio; }, 0},
    // A name without a document: the empty mask is no CNPJ.
    {"CorretoraSemCnpj", [](TFrmCadFundoInv& w) { parte(w, Pagina::Corretora).nome->setText("XP INVEST"); },
     "Campo \"CNPJ\" da Corretora deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Corretora).documento; }, 1},
    {"GestorSemPatrimonio",
     [](TFrmCadFundoInv& w) {
         // Everything on the manager's page but the patrimônio is given, with a CPF as the
         // document, so the checks before it pass and this one is reached.
         auto& g = parte(w, Pagina::Gestor);
         g.nome->setText("JOAO");
         g.tipoDoc->setCurrentIndex(1);
         g.documento->setText("123.456.789-09");
         g.tempo->setText("12");
     },
     "Campo \"Valor do Patrimônio\" do Gestor deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Gestor).patrimonio; }, 4},
    {"DistribuidorSemTempo",
     [](TFrmCadFundoInv& w) {
         // Name and document are enough to get past the earlier checks, which leaves the missing
         // "Tempo de Atuação" as the one reported.
         auto& d = parte(w, Pagina::Distribuidor);
         d.nome->setText("DIST");
         d.documento->setText("00.360.305/0001-04");
     },
     "Campo \"Tempo de Atuação\" do Distribuidor deve ser informado!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Distribuidor).tempo; }, 5},
};

// The window comes from CadFundoJanela and the case from WithParamInterface, so GetParam() and
// novo() are both at hand in the test body.
class CadFundoConfirmar : public CadFundoJanela, public ::testing::WithParamInterface<CasoConfirmar> {};

// Runs one row of kConfirmar: fill the form, spoil it, click BtnOk(), then check the one box, the
// focus, the page and that nothing was written.
TEST_P(CadFundoConfirmar, StopsAtTheCheckWithItsMessageAndFocus) {
    const CasoConfirmar& c = GetParam();
    novo();
    c.muda(*janela);
    // Counted after the case has run, because a case may insert a fund itself.
    // DuplicadoComOutraPontuacao gives 1 before and 1 after the click, the other rows 0 and 0.
    const int fundosAntes = contagem(QStringLiteral("TABFUNDOINVEST"));
    // Drops any box raised while the form was filled or spoiled, so the one counted below comes
    // from the click.
    dialogs.clear();
    janela->BtnOk()->click();
    // An assertion that stops the test, since the lines below read shown()[0].
    ASSERT_EQ(dialogs.shown().size(), 1u) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Warning);
    QWidget* foco = c.foco(*janela);
    EXPECT_TRUE(ganhaFoco(foco)) << (QApplication::focusWidget()
                                       ? QApplication::focusWidget()->objectName().toStdString()
                                       : std::string("nothing"));
    // Party checks must also bring their tab to the front. A missing CNPJ of the Corretora, for
    // example, has to leave page 1 current.
    if (c.pagina >= 0) {
        EXPECT_EQ(janela->PageControl1->currentIndex(), c.pagina);
    }
    // A refused save keeps the edit open with BtnOk() enabled, so the user can correct the field
    // and try again without losing what was typed.
    EXPECT_TRUE(janela->emEdicao());
    EXPECT_TRUE(janela->BtnOk()->isEnabled());
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVEST")), fundosAntes);
    // The custodian's table is looked at too, so a save that wrote a party row before being
    // refused would show up here.
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVCUSTOD")), 0);
}

INSTANTIATE_TEST_SUITE_P(Checks, CadFundoConfirmar, ::testing::ValuesIn(kConfirmar),
                         [](const ::testing::TestParamInfo<CasoConfirmar>& i) {
                             // Names the tests after the rows, such as
                             // Checks/CadFundoConfirmar.StopsAtTheCheckWithItsMessageAndFocus/Categoria,
                             // so a single case can be picked with a filter.
                             return std::string(i.param.nome);
                         });

// ---- leaving a field ------------------------------------------------------------

struct CasoSaida {
    const char* nome;
    // Sets the field and then calls the window's exit handler directly. The check is therefore run
    // at a known moment and does not depend on focus events.
    void (*faz)(TFrmCadFundoInv&);
    const char* mensagem; // nullptr: accepted without a message
    // The field that must get the focus back when there is a message. It is a function for the
    // same reason as foco in CasoConfirmar.
    QWidget* (*campo)(TFrmCadFundoInv&);
};

// Shows the case by name in GoogleTest's output, like the overload for CasoConfirmar.
void PrintTo(const CasoSaida& c, std::ostream* os) {
    *os << c.nome;
}

// Where a check has a limit or check digits, rows on both sides of it are given: a value that is
// refused and a close neighbour that passes.
const CasoSaida kSaidas[] = {
    {"CnpjDoFundoInvalido",
     [](TFrmCadFundoInv& w) {
         // Only the last digit is wrong. For 11.222.333/0001 the weighted sums are 102 and 120,
         // whose remainders by 11 are 3 and 10, giving the check digits 8 and 1, so -81 is valid
         // and -82 is not.
         w.EdCNPJFundo->setText("11.222.333/0001-82");
         w.EdCNPJFundoExit();
     },
     "CNPJ Inválido!!!", [](TFrmCadFundoInv& w) -> QWidget* { return w.EdCNPJFundo; }},
    {"CnpjDoFundoJaCadastrado",
     [](TFrmCadFundoInv& w) {
         // This duplicate belongs to EMPRESA 2 and the one in kConfirmar to EMPRESA 1. Both are
         // found, so the search is not limited to one company. The stored CNPJ is also only partly
         // punctuated.
         JanelaFundosFixture::sql(
             QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, FUNDOTIPO)"
                            " VALUES (91, 2, '11.222.333/000181', 'FUNDO DA CAMARA', 'C')"));
         w.EdCNPJFundoExit();
     },
     "CNPJ já Cadatradado para o Fundo FUNDO DA CAMARA!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdCNPJFundo; }},
    {"CnpjDoFundoValido", [](TFrmCadFundoInv& w) { w.EdCNPJFundoExit(); }, nullptr,
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdCNPJFundo; }},
    {"CnpjDaCorretoraInvalido",
     [](TFrmCadFundoInv& w) {
         // Differs from the valid 00.360.305/0001-04, used elsewhere in these tests, by its last
         // check digit alone.
         parte(w, Pagina::Corretora).documento->setText("00.360.305/0001-05");
         w.EdDocumentoParteExit(Pagina::Corretora);
     },
     "CNPJ Inválido!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Corretora).documento; }},
    {"CpfDoGestorInvalido",
     [](TFrmCadFundoInv& w) {
         auto& g = parte(w, Pagina::Gestor);
         // The document type is chosen before the number is set, so that the text is taken and
         // checked as a CPF and not as a CNPJ.
         g.tipoDoc->setCurrentIndex(1);
         g.documento->setText("123.456.789-00");
         w.EdDocumentoParteExit(Pagina::Gestor);
     },
     "CPF Inválido!!!", [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Gestor).documento; }},
    {"CpfDoGestorValido",
     [](TFrmCadFundoInv& w) {
         auto& g = parte(w, Pagina::Gestor);
         g.tipoDoc->setCurrentIndex(1);
         // Valid because the weighted sums for 123.456.789 are 210 and 255. Their remainders by 11
         // are 1 and 2, which give the digits 0 and 9. The row above ends in 00 and fails on the
         // second digit.
         g.documento->setText("123.456.789-09");
         w.EdDocumentoParteExit(Pagina::Gestor);
     },
     nullptr, [](TFrmCadFundoInv& w) -> QWidget* { return parte(w, Pagina::Gestor).documento; }},
    {"SetembroDe2015",
     [](TFrmCadFundoInv& w) {
         // The last month refused. With 10/2015 accepted in the next row, the limit is shown to
         // include October itself.
         w.EdMesEnvio->setText("09/2015");
         w.EdMesEnvioExit();
     },
     "Mês e Ano de envio deve ser a partir de OUTUBRO de 2015!!!",
     [](TFrmCadFundoInv& w) -> QWidget* { return w.EdMesEnvio; }},
    {"OutubroDe2015",
     [](TFrmCadFundoInv& w) {
         w.EdMesEnvio->setText("10/2015");
         w.EdMesEnvioExit();
     },
     nullptr, [](TFrmCadFundoInv& w) -> QWidget* { return w.EdMesEnvio; }},
};

class CadFundoSaida : public CadFundoJanela, public ::testing::WithParamInterface<CasoSaida> {};

// Runs one row of kSaidas on a valid new form. A row with a message expects that box alone and the
// focus back in the field; a row without one expects silence.
TEST_P(CadFundoSaida, ChecksTheFieldAndGivesItTheFocusBack) {
    const CasoSaida& c = GetParam();
    novo();
    QWidget* campo = c.campo(*janela);
    // The focus is first put on a field that no row checks. Otherwise the field could hold it
    // already and the last expectation would prove nothing.
    janela->EdNomeFundo->setFocus();
    dialogs.clear();
    c.faz(*janela);
    // Lets work that was posted to the event loop run before the boxes and the focus are looked
    // at.
    QApplication::processEvents();
    // An accepted value only has to raise no box. Where the focus ends up is not checked for it.
    if (!c.mensagem) {
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        return;
    }
    ASSERT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_TRUE(ganhaFoco(campo));
}

INSTANTIATE_TEST_SUITE_P(Fields, CadFundoSaida, ::testing::ValuesIn(kSaidas),
                         [](const ::testing::TestParamInfo<CasoSaida>& i) {
                             return std::string(i.param.nome);
                         });

// ---- fund type and term ---------------------------------------------------------

TEST_F(CadFundoJanela, ThePropertyTypeFillsAndLocksItsFieldsAndSaves) {
    // The form is filled as a CNPJ fund first, so the test also shows that choosing the property
    // type replaces values already typed, such as the patrimônio of 1500000.
    novo();
    janela->RbImovel->setChecked(true);
    EXPECT_EQ(janela->EdCNPJFundo->text(), QLatin1String("1"));
    // The CNPJ mask has to be gone for the field to hold a bare "1".
    EXPECT_TRUE(janela->EdCNPJFundo->inputMask().isEmpty());
    EXPECT_EQ(janela->LblNomeFundo->text(), QStringLiteral("Endereço do Imóvel"));
    // Amounts in their field's form, counts as they are.
    for (QLineEdit* e : {janela->EdPercLimiteCMN, janela->EdPercInvestido, janela->EdPercAutorizado,
                         janela->EdPatrimonio, janela->EdQtdCotistas, janela->EdPrazo}) {
        // Inside this loop the bool hides the fixture's contagem(), so the row counter cannot be
        // called here by its short name.
        const bool contagem = e == janela->EdQtdCotistas || e == janela->EdPrazo;
        EXPECT_EQ(e->text(), contagem ? QLatin1String("0") : QLatin1String("0.00"))
            << e->objectName().toStdString();
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    }
    EXPECT_EQ(janela->EdQtdInicialCotas->text(), QLatin1String("1.000000"));
    EXPECT_EQ(janela->EdTipoPrazo->currentText(), QLatin1String("INDEFINIDO"));
    EXPECT_FALSE(janela->EdTipoPrazo->isEnabled());

    janela->EdNomeFundo->setText("RUA DAS FLORES, 10");
    janela->BtnOk()->click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    // The three columns are joined into one string: type "I", CNPJ "1" and term type "IND" give
    // "I1IND". In SQL a NULL in any of them would make the whole result NULL, so all three must
    // have been written.
    EXPECT_EQ(escalar(QStringLiteral("SELECT FUNDOTIPO || CNPJ || PRAZORESGATETIPO FROM TABFUNDOINVEST"))
                  .toString(),
              QLatin1String("I1IND"));

    // Back to a CNPJ fund: the property's "1" goes, the fields open again.
    janela->BtnAlterar()->click();
    janela->RbCnpj->setChecked(true);
    // Read through texto() and not text(), because a QLineEdit with an input mask returns the
    // mask's literal characters even when nothing has been typed.
    EXPECT_TRUE(monthly::ui::campos::texto(janela->EdCNPJFundo).isEmpty());
    EXPECT_TRUE(janela->EdPercLimiteCMN->isEnabled());
    EXPECT_EQ(janela->LblNomeFundo->text(), QStringLiteral("Nome do Fundo"));
}

TEST_F(CadFundoJanela, TheTermTypeChoosesTheTermEdit) {
    novo();
    janela->EdTipoPrazo->setCurrentIndex(2); // DATA FIXA
    // isVisibleTo() asks whether the edit would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(janela->EdPrazoDt->isVisibleTo(janela.get()));
    EXPECT_FALSE(janela->EdPrazo->isVisibleTo(janela.get()));
    // The "30" from preenche() has to go when the date edit takes over, so no stale number of days
    // remains behind the hidden field.
    EXPECT_TRUE(janela->EdPrazo->text().isEmpty());
    janela->EdTipoPrazo->setCurrentIndex(3); // INDEFINIDO
    EXPECT_TRUE(janela->EdPrazo->isVisibleTo(janela.get()));
    // An indefinite term is a locked "0" and not an empty field. That gets it past the "Prazo
    // Resgate" check and is what is stored in PRAZORESGATE below.
    EXPECT_EQ(janela->EdPrazo->text(), QLatin1String("0"));
    EXPECT_FALSE(janela->EdPrazo->isEnabled());
    janela->BtnOk()->click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT PRAZORESGATE FROM TABFUNDOINVEST")).toInt(), 0);
}

// ---- keyboard -------------------------------------------------------------------

TEST_F(CadFundoJanela, EnterAndUpJumpBetweenThePartyPages) {
    novo();
    using P = Pagina;
    // Built after novo() because the rows hold pointers to this window's widgets. A pagina of -1
    // means the current tab is not checked.
    const struct {
        QWidget* de;
        Qt::Key tecla;
        QWidget* para;
        int pagina;
    } casos[] = {
        {janela->EdTipoEnvio, Qt::Key_Return, parte(*janela, P::Custodiante).nome, 0},
        {parte(*janela, P::Custodiante).nome, Qt::Key_Up, janela->EdTipoEnvio, 0},
        {parte(*janela, P::Custodiante).patrimonio, Qt::Key_Down, parte(*janela, P::Corretora).nome, 1},
        {parte(*janela, P::Corretora).nome, Qt::Key_Up, parte(*janela, P::Custodiante).patrimonio, 0},
        {parte(*janela, P::Consultoria).tempo, Qt::Key_Return, parte(*janela, P::Administradora).nome, 3},
        {parte(*janela, P::Administradora).patrimonio, Qt::Key_Return, parte(*janela, P::Gestor).nome, 4},
        {parte(*janela, P::Distribuidor).nome, Qt::Key_Up, parte(*janela, P::Gestor).patrimonio, 4},
        {parte(*janela, P::Distribuidor).tempo, Qt::Key_Return, janela->BtnOk(), 5},
        // Elsewhere Enter goes to the next field.
        {janela->EdPercLimiteCMN, Qt::Key_Return, janela->EdPercInvestido, -1},
    };
    for (const auto& c : casos) {
        // A widget on a hidden tab cannot take the focus, so the tab that contains the starting
        // field is brought up first. If no tab contains it, the current one stays.
        for (int pg = 0; pg < janela->PageControl1->count(); ++pg)
            if (janela->PageControl1->widget(pg)->isAncestorOf(c.de))
                janela->PageControl1->setCurrentIndex(pg);
        c.de->setFocus();
        QApplication::processEvents();
        // Stops here if the start is wrong, since a key sent from another field would make the
        // result meaningless.
        ASSERT_TRUE(temFoco(c.de)) << c.de->objectName().toStdString();
        QTest::keyClick(c.de, c.tecla);
        QApplication::processEvents();
        EXPECT_TRUE(temFoco(c.para)) << c.de->objectName().toStdString() << " -> "
                                     << (QApplication::focusWidget()
                                             ? QApplication::focusWidget()->objectName().toStdString()
                                             : std::string("nothing"));
        if (c.pagina >= 0) {
            EXPECT_EQ(janela->PageControl1->currentIndex(), c.pagina);
        }
    }
    // A numeric field takes an amount as typed, its ',' and '.' (read on
    // leaving it); letters are not taken.
    janela->EdPatrimonio->clear();
    // The x is dropped and the rest kept in order, so "1x.234,5" leaves "1.234,5". The text is not
    // reformatted while it is being typed.
    QTest::keyClicks(janela->EdPatrimonio, QStringLiteral("1x.234,5"));
    EXPECT_EQ(janela->EdPatrimonio->text(), QLatin1String("1.234,5"));
    // A count takes digits only.
    janela->EdQtdCotistas->clear();
    // The comma is swallowed in a count field, so "3,5" becomes 35 and not a rounded 3 or 4.
    QTest::keyClicks(janela->EdQtdCotistas, QStringLiteral("3,5"));
    EXPECT_EQ(janela->EdQtdCotistas->text(), QLatin1String("35"));
    // Covers the whole walk above: jumping between fields of a filled form must not raise a box.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// ---- save, reopen, alter, cancel ------------------------------------------------------

TEST_F(CadFundoJanela, SavedFundIsFoundAgainThroughTheLookup) {
    // Follows one fund through its life: save, add a second, find the first through the lookup,
    // alter it, then cancel an edit. Later counts depend on the rows saved earlier, so the order
    // of the steps matters.
    novo();
    janela->BtnOk()->click();
    ASSERT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    // A successful save closes the edit: BtnOk() goes off and BtnIncluir() comes back, which the
    // second insert below needs.
    EXPECT_FALSE(janela->emEdicao());
    EXPECT_FALSE(janela->BtnOk()->isEnabled());
    EXPECT_TRUE(janela->BtnIncluir()->isEnabled());
    for (const char* t : {"TABFUNDOINVEST", "TABFUNDOINVCUSTOD", "TABFUNDOINVCORRET", "TABFUNDOINVCONSULT",
                          "TABFUNDOINVADMIN", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR"})
        EXPECT_EQ(contagem(QString::fromLatin1(t)), 1) << t;
    // A party left blank keeps no mask punctuation.
    EXPECT_TRUE(escalar(QStringLiteral("SELECT CNPJ FROM TABFUNDOINVCORRET")).isNull());

    // A second fund, first by name in the list.
    janela->BtnIncluir()->click();
    preenche(*janela);
    // The CNPJ must differ from the first fund's, or the duplicate check would refuse the save.
    // The name starts with D to sort before "FUNDO" and has a quote to show that it is stored as
    // typed.
    janela->EdCNPJFundo->setText("00.360.305/0001-04");
    janela->EdNomeFundo->setText("D'AVILA RENDA FIXA");
    janela->EdPercLimiteCMN->clear();
    // Typed as keys so that the decimal comma goes through the field's own filter. The query below
    // then finds 55.5, which shows that the comma was read as the decimal point.
    QTest::keyClicks(janela->EdPercLimiteCMN, QStringLiteral("55,5"));
    EXPECT_EQ(janela->EdPercLimiteCMN->text(), QLatin1String("55,5"));
    janela->BtnOk()->click();
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE LIMITEPERCCMN = 55.5")).toInt(), 1);
    ASSERT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    EXPECT_EQ(janela->EdNomeFundo->text(), QStringLiteral("D'AVILA RENDA FIXA"));
    EXPECT_EQ(janela->DBGrid1->model()->rowCount(), 2);

    // Registered before the click because the lookup is modal: BtnLocalizar()->click() returns
    // only after the dialog closes, so the dialog has to be driven from inside that call.
    quandoModal([](QDialog* d) {
        auto* l = qobject_cast<TFrmLocFundoInvest*>(d);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->DBGrid1->model()->rowCount(), 2);
        // Lower case and only part of the name, so "FUNDO IMA-B" is found only if the filter
        // ignores case and matches inside the text.
        l->EdNomeFundo->setText("ima-b");
        l->BtnProcura->click();
        ASSERT_EQ(l->DBGrid1->model()->rowCount(), 1);
        l->BtnOk->click();
    });
    janela->BtnLocalizar()->click();
    EXPECT_EQ(janela->EdNomeFundo->text(), QStringLiteral("FUNDO IMA-B"));
    EXPECT_EQ(janela->EdCNPJFundo->text(), QStringLiteral("11.222.333/0001-81"));
    // Typed as "100" and shown as "100.00" after loading: amounts come back in their field's
    // format, two decimals here and six for the initial number of shares.
    EXPECT_EQ(janela->EdPercLimiteCMN->text(), QStringLiteral("100.00"));
    EXPECT_EQ(janela->EdQtdInicialCotas->text(), QStringLiteral("1234.567891"));
    EXPECT_EQ(janela->EdDtAplic->date(), QDate(2024, 3, 4));
    EXPECT_EQ(janela->EdMesEnvio->text(), QStringLiteral("03/2024"));
    EXPECT_EQ(janela->EdTipoEnvio->currentText(), QStringLiteral("INCLUSÃO"));
    EXPECT_TRUE(janela->RbCnpj->isChecked());
    // Outside an edit the fund type is locked. BtnAlterar() below opens it again.
    EXPECT_FALSE(janela->edfundotipo->isEnabled());
    EXPECT_EQ(parte(*janela, Pagina::Custodiante).nome->text(), QStringLiteral("CAIXA"));
    EXPECT_EQ(parte(*janela, Pagina::Custodiante).patrimonio->text(), QStringLiteral("900000.00"));

    // Altered and saved in place; "Cancelar" throws an edit away.
    janela->BtnAlterar()->click();
    EXPECT_TRUE(janela->edfundotipo->isEnabled());
    janela->EdTipoEnvio->setCurrentIndex(1);
    janela->BtnOk()->click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Registro Salvo com Sucesso!!!"));
    // Still two funds and two manager rows, so altering updated the existing records and did not
    // add new ones, in the party tables as well.
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVEST")), 2);
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVGESTOR")), 2);
    EXPECT_EQ(escalar(QStringLiteral("SELECT TIPOENVIO FROM TABFUNDOINVEST WHERE NOMEFUNDO = 'FUNDO IMA-B'"))
                  .toString(),
              QLatin1String("A"));
    janela->BtnAlterar()->click();
    janela->EdNomeFundo->setText("NOME DESCARTADO");
    janela->BtnCancel()->click();
    EXPECT_FALSE(janela->emEdicao());
    // The saved name is back on screen, so cancelling restores the stored record and does not
    // merely leave edit mode.
    EXPECT_EQ(janela->EdNomeFundo->text(), QStringLiteral("FUNDO IMA-B"));
    // The other fund keeps its 55.5 after the first one was altered, so the update touched its own
    // row only. Comparing as Money avoids the rounding of a floating-point value.
    EXPECT_EQ(escalar(QStringLiteral("SELECT LIMITEPERCCMN FROM TABFUNDOINVEST WHERE NOMEFUNDO LIKE 'D%'"))
                  .toMoney(),
              *Money::parse("55.5"));
}

TEST_F(CadFundoJanela, AlterOrDeleteWithAnEmptyListIsRefused) {
    // No fund has been inserted, so both buttons must refuse at once. Comparing the whole list of
    // boxes also shows that no delete confirmation was asked.
    janela->BtnAlterar()->click();
    janela->BtnExcluir()->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Não há registros para alterar!!!"),
                                            QStringLiteral("Não há registros para Excluir!!!")}));
    EXPECT_FALSE(janela->emEdicao());
}

// ---- delete ----------------------------------------------------------------------

TEST_F(CadFundoJanela, AFundWithMovementsIsNotDeleted) {
    novo();
    janela->BtnOk()->click();
    // The key is given by the save, so it is read back from the only row in order to tie the
    // movement to this fund.
    const auto codfi = escalar(QStringLiteral("SELECT CODFI FROM TABFUNDOINVEST")).toInt64();
    executa(QStringLiteral("INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES) VALUES (0, ?, '03')"),
            {codfi});

    dialogs.clear();
    // The answer is set before the click, because the question comes up inside it.
    dialogs.answer(DialogAnswer::No);
    janela->BtnExcluir()->click();
    // After "No" the question is the only box, so the movement check has not reported anything,
    // and the fund remains.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Deseja realmente excluir o registro?")});
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVEST")), 1);

    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    janela->BtnExcluir()->click();
    EXPECT_EQ(ultimaMensagem(), monthly::fundos::texto::FundoComMovimento);
    // The refusal has to leave the fund and its custodian row in place, so a party row deleted
    // before the refusal would be caught here.
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVEST")), 1);
    EXPECT_EQ(contagem(QStringLiteral("TABFUNDOINVCUSTOD")), 1);

    // With the movement gone the same click succeeds, which shows that it alone was holding the
    // delete back.
    executa(QStringLiteral("DELETE FROM TABFUNDOINVESTMOV"));
    dialogs.clear();
    dialogs.answer(DialogAnswer::Yes);
    janela->BtnExcluir()->click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Registro Excluído com Sucesso!!!"));
    for (const char* t : {"TABFUNDOINVEST", "TABFUNDOINVCUSTOD", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR"})
        EXPECT_EQ(contagem(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(janela->DBGrid1->model()->rowCount(), 0);
    // The form is emptied along with the list, so the deleted fund's data does not stay on screen.
    EXPECT_TRUE(janela->EdNomeFundo->text().isEmpty());
}

// ---- the lookup -------------------------------------------------------------------

TEST_F(JanelaFundosFixture, FundLookupBindsTheTypedFilters) {
    // Built on the base fixture because this test opens its own lookup and needs no cadastre
    // window. The doubled quote is SQL's way of writing one, so the stored name is D'AVILA SELIC.
    executa(QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, FUNDOTIPO) VALUES "
                           "(1, 1, '760199', 'D''AVILA SELIC', 'S')"));
    executa(QStringLiteral("INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, FUNDOTIPO) VALUES "
                           "(2, 2, '11.222.333/0001-81', 'FUNDO CAMARA', 'C')"));
    TFrmLocFundoInvest l(DM->Conexao);
    ativa(&l);
    // The lookup lists the funds of both companies on opening, before any search.
    EXPECT_EQ(l.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(l.DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Nome Fundo"));

    const struct {
        const char* cnpj;
        const char* nome;
        const char* empresa;
        // The CODFI values expected, in the order of the grid's rows.
        std::vector<std::int64_t> codigos;
    } casos[] = {
        {"", "D'AVILA", "", {1}}, {"", "'", "", {1}}, {"1' OR '1'='1", "", "", {}},
        {"760199", "", "", {1}},  {"", "", "2", {2}}, {"", "FUNDO", "1", {}},
        {"", "", "", {1, 2}},
    };
    // All three filters are set in each round, so nothing stays from the round before. A lone
    // quote finds fund 1 as ordinary text, while "1' OR '1'='1" finds nothing because it is
    // compared as a value; spliced into the SQL it would have matched. "FUNDO" with company 1
    // finds nothing, since the filters must hold together.
    for (const auto& c : casos) {
        l.EdCNPJ->setText(QString::fromUtf8(c.cnpj));
        l.EdNomeFundo->setText(QString::fromUtf8(c.nome));
        l.EdEmpresa->setText(QString::fromUtf8(c.empresa));
        l.BtnProcura->click();
        std::vector<std::int64_t> vistos;
        for (int r = 0; r < l.DBGrid1->model()->rowCount(); ++r)
            vistos.push_back(l.DBGrid1->model()->index(r, 0).data().toLongLong());
        EXPECT_EQ(vistos, c.codigos) << c.cnpj << '|' << c.nome << '|' << c.empresa;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Relies on the last round having no filters: both funds are listed and the choice is the
    // first row, CODFI 1. A round added after it would change this result.
    ASSERT_TRUE(l.codfi());
    EXPECT_EQ(*l.codfi(), 1);
}

// The grids of the fund windows at 1024 × 768 give each column the width of
// its content: the CNPJ and the fund's name are read whole.
TEST_F(JanelaFundosFixture, FundGridsShowTheirColumnsWhole) {
    executa(QStringLiteral(
        "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, FUNDOTIPO) VALUES (1, 1,"
        " '11.222.333/0001-81', 'FUNDO DE INVESTIMENTO EM COTAS RENDA FIXA IMA-B LONGO PRAZO', 'C')"));
    TFrmLocFundoInvest busca(DM->Conexao);
    // Sized before it is activated, so the columns are laid out for the width under test.
    busca.resize(1024, 768);
    ativa(&busca);
    TFrmCadFundoInv cadastro(DM->Conexao);
    cadastro.resize(1024, 768);
    ativa(&cadastro);
    for (QTableView* grade : {busca.DBGrid1, cadastro.DBGrid1}) {
        SCOPED_TRACE(grade->window()->objectName().toStdString());
        // Row 0 is read for every column below, so the test stops if the fund is not listed.
        ASSERT_EQ(grade->model()->rowCount(), 1);
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            const QString valor = grade->model()->index(0, c).data().toString();
            // Measured with the grid's own font, so the limit follows the platform's text size.
            // The width must be at least that of the text.
            EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(valor))
                << qPrintable(valor);
        }
    }
}

} // namespace
} // namespace voxa::test

// A save or a delete on the fund windows' worker: its failure is told in a
// box, a cancel or an abandon ends the read instead.
TEST(CamposFundo, ASaveFailureIsItsTextAndACancelGoesOn) {
    using voxa::monthly::ui::campos::falhaDe;
    // Work that ends normally yields no text, which is how the caller tells success from failure.
    EXPECT_EQ(falhaDe([] {}), std::nullopt);
    // A database error and, below it, any std::runtime_error are turned into their message text,
    // so the caller has one form to show.
    EXPECT_EQ(falhaDe([] { throw voxa::db::FbError(QStringLiteral("violation of PRIMARY KEY"), -803); }),
              std::optional<QString>(QStringLiteral("violation of PRIMARY KEY")));
    EXPECT_EQ(falhaDe([] { throw std::runtime_error("disco cheio"); }),
              std::optional<QString>(QStringLiteral("disco cheio")));
    const auto cancelada = [] {
        // The cancel carries isc_cancelled both as its code and in a status vector closed by
        // isc_arg_end, the form in which Firebird reports errors.
        throw voxa::db::FbError(QStringLiteral("operation was cancelled"), -901, isc_cancelled,
                          {isc_arg_gds, isc_cancelled, isc_arg_end});
    };
    // A cancel is not turned into text: it leaves falhaDe() as the same exception type, so callers
    // must be ready for it to pass through.
    EXPECT_THROW(falhaDe(cancelada), voxa::db::FbError);
}
