// Every date and amount field of the fund windows typed as a user types
// it: what the field shows once left, what the database holds after
// "Confirmar" and what the month's file writes; a text that is no date or
// no amount is refused with its message, the focus kept and nothing saved.
#include <gtest/gtest.h>

#include "ChecagemThreadDaJanela.h"
#include "JanelaFundosFixture.h"

#include "core/base/Money.h"
#include "core/session/TDM.h"
#include "gui/widgets/CamposDigitados.h"
#include "monthly/fundos/FundosInvestimento.h"
#include "monthly/ui/FrmCadFundoInv.h"
#include "monthly/ui/FrmRIRPP.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace voxa::test {
namespace {

using monthly::ui::TFrmCadFundoInv;
using monthly::ui::TFrmRIRPP;
using Pagina = monthly::fundos::Pagina;

// Compared whole with the last message, and checked with ASSERT: without the save, the row and the
// file that the later lines look for do not exist.
const QString kSalvo = QStringLiteral("Registro Salvo com Sucesso!!!");

// One field typed: `mostrado` nullptr for a text the field refuses on
// leaving it (`mensagem` starts its message); `confere` counts the saved
// row holding the value (nullptr: Confirmar refuses, `mensagem` its
// message); `arquivo` is what the month's file holds.
struct CasoCampo {
    // Becomes the end of the gtest name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* nome;
    // A plain function pointer, so one table can hold membroDe instances, captureless lambdas and
    // patrimonioCustodiante side by side. It receives the window as QWidget& because two window
    // types share the struct.
    QLineEdit* (*campo)(QWidget&);
    const char* digitado;
    // Null and "" mean different things: null is a text refused on leaving the field, "" is a
    // field that accepts being left empty.
    const char* mostrado;
    // The query must count exactly one row. Comparing in SQL checks the stored value itself, not
    // its rounding or formatting in the window.
    const char* confere;
    // Holds the whole element, tags included, so that 1.50 cannot be found inside 11.50. It is
    // read just for cases that save.
    const char* arquivo;
    // Required whenever `mostrado` or `confere` is null. In the first case the message has to
    // start with it, in the second it has to equal it.
    const char* mensagem;
};

// gtest finds this by argument-dependent lookup, so a failing case is reported by its name instead
// of a dump of the struct's bytes.
void PrintTo(const CasoCampo& c, std::ostream* os) {
    *os << c.nome;
}

// The member pointer is a template argument, so every field yields its own function with the
// signature CasoCampo::campo wants. The cast is not checked at run time: J must be the real type
// of the window handed in. It matches just members declared exactly as QLineEdit*, which is why
// the date fields go through lambdas.
template <class J, QLineEdit* J::*membro> QLineEdit* membroDe(QWidget& w) {
    return static_cast<J&>(w).*membro;
}

// Typing and checking shared by the parameterised suites and by the plain TEST_F tests below. It
// carries no parameter itself, so each suite adds its own with WithParamInterface.
class CamposFundos : public JanelaFundosFixture {
protected:
    // Types `texto` over what the field holds, then leaves it with Tab.
    void digita(QLineEdit* e, const QString& texto) {
        // Focus is given as by a click. With this reason QLineEdit does not select its text by
        // itself, hence the explicit selectAll.
        e->setFocus(Qt::MouseFocusReason);
        // ASSERT in a helper returns from the helper alone: the calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(ganhaFoco(e));
        e->selectAll();
        // Empties the field even when `texto` is "": keyClicks then sends nothing, and this key
        // alone produces the empty value of cases such as DataVazia.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        // Moving the focus away is what makes the field check and reformat its text. If it
        // refuses, the focus is expected back in `e`.
        QTest::keyClick(e, Qt::Key_Tab);
        // Lets events queued by the change of focus run before the caller reads the text, the
        // focus or the messages.
        QCoreApplication::processEvents();
    }
    // Runs the generation on what the database holds now, so it must come after the save.
    // `cadastro` chooses between the fund file and the movement file.
    QByteArray arquivo(bool cadastro) {
        const PermiteNoTeste doTeste;
        // Month 3 has to agree with the "03/2024" typed in preencheFundo, with the month chosen in
        // MovimentoDigitado and with the 2024_03 in the file names below. If one changes, the
        // saved row is no longer in the file that is read.
        preparaRun(3, false);
        const auto ctx = dm->montaContexto();
        if (cadastro) {
            monthly::fundos::FundoInvestCad(ctx, *dm, {.dataCriacao = QDate(2025, 1, 20)});
            return conteudo(QStringLiteral("FUNDO_INVESTIMENTO_CADASTRO_2024_03_ENT_1.XML"));
        }
        monthly::fundos::FundoInvestMov(ctx, *dm, {.dataCriacao = QDate(2025, 1, 20)});
        return conteudo(QStringLiteral("FUNDO_INVESTIMENTO_MOVIMENTO_2024_03_ENT_1.XML"));
    }
    // Types the case into `janela`'s field, Confirmar, and what follows.
    void confere(QWidget& janela, QPushButton* ok, const CasoCampo& c, const QString& tabela, bool cadastro) {
        // Fetched before typing because the accessor may also act on the window:
        // patrimonioCustodiante turns to the page its field is on.
        QLineEdit* e = c.campo(janela);
        digita(e, QString::fromUtf8(c.digitado));
        if (!c.mostrado) {
            // Just the start is compared, since constants such as kDataInvalida end in a colon and
            // the rest of the message varies.
            EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8(c.mensagem)))
                << qPrintable(ultimaMensagem());
            EXPECT_TRUE(ganhaFoco(e)) << "the field keeps the focus";
            EXPECT_EQ(e->text(), QString::fromUtf8(c.digitado)) << "the typed text is kept to be mended";
            // Confirmar by its key (the focus still in the field): the
            // field's check refuses it again, nothing saved.
            dialogs.clear();
            // QAbstractButton::click() does not move the focus, so this refusal is not a second
            // exit from the field. The messages were emptied just before, so the one read next
            // belongs to this click.
            ok->click();
            EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8(c.mensagem)))
                << "Confirmar refuses it too: " << qPrintable(ultimaMensagem());
            // Zero is the right count for the movements too: their SetUp inserts a fund into
            // TABFUNDOINVEST, while the table counted is TABFUNDOINVESTMOV.
            EXPECT_EQ(contagem(tabela), 0);
            return;
        }
        EXPECT_EQ(e->text(), QString::fromUtf8(c.mostrado));
        ok->click();
        // The field accepted the text but the window does not, as with LimiteVazio: "" stays shown
        // after Tab, and the message about the required field comes at Confirmar.
        if (!c.confere) {
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(contagem(tabela), 0);
            return;
        }
        // Stops here when nothing was saved, so that the checks below do not add failures that
        // merely follow from this one.
        ASSERT_EQ(ultimaMensagem(), kSalvo);
        EXPECT_EQ(escalar(QString::fromUtf8(c.confere)).toInt(), 1) << c.confere;
        EXPECT_EQ(e->text(), QString::fromUtf8(c.mostrado)) << "shown again as saved";
        const QByteArray xml = arquivo(cadastro);
        EXPECT_TRUE(xml.contains(c.arquivo)) << c.arquivo << "\n" << xml.constData();
    }
};

// ---- the fund cadastre --------------------------------------------------------

// A complete type-C fund of entity 1 sent in March 2024, as typed after
// "Inserir"; the date fixed term shown.
void preencheFundo(TFrmCadFundoInv& w) {
    w.EdRendaFixa->setCurrentIndex(3);
    w.EdCNPJFundo->setText("11.222.333/0001-81");
    w.EdNomeFundo->setText("FUNDO IMA-B");
    // setText neither enters nor leaves a field, so the amounts are given here with a decimal
    // point already. The comma and thousands forms are tried by digita alone.
    w.EdPercLimiteCMN->setText("100");
    w.EdPercInvestido->setText("10");
    w.EdPercAutorizado->setText("60");
    w.EdPatrimonio->setText("1500000");
    w.EdTipoPrazo->setCurrentIndex(2); // DATA FIXA
    // Choosing an index in code does not leave the combo box, so its exit is called by hand. The
    // dtPrazo cases later type into EdPrazoDt, which belongs to this term.
    w.EdTipoPrazoExit();
    w.EdPrazoDt->setDate(QDate(2030, 6, 30));
    // Differs from the dates the cases type (15/01/2024 and 01/03/2024), so a date that was never
    // taken over from the typing cannot pass. The 2030 term above serves the same way.
    w.EdDtAplic->setDate(QDate(2024, 3, 4));
    w.EdVlrAplic->setText("250000");
    w.EdQtdCotistas->setText("320");
    w.EdQtdInicialCotas->setText("1234.567891");
    w.EdVlrInicialCota->setText("2.75");
    w.EdEntidade->setText("1");
    // The month of sending decides which month's file lists the fund; it must be the month
    // arquivo() runs.
    w.EdMesEnvio->setText("03/2024");
    w.EdTipoEnvio->setCurrentIndex(0);
    // `partes` is indexed by the scoped enum Pagina, which needs the cast. The reference makes the
    // four lines below fill the window's own fields.
    auto& cust = w.partes[static_cast<std::size_t>(Pagina::Custodiante)];
    cust.nome->setText("CAIXA");
    cust.documento->setText("00.360.305/0001-04");
    cust.tempo->setText("240");
    cust.patrimonio->setText("900000");
}

// A field on a hidden page cannot take the focus, and digita would stop at ganhaFoco. The page is
// therefore turned first and the field returned after.
QLineEdit* patrimonioCustodiante(QWidget& w) {
    auto& j = static_cast<TFrmCadFundoInv&>(w);
    j.PageControl1->setCurrentIndex(0);
    return j.partes[static_cast<std::size_t>(Pagina::Custodiante)].patrimonio;
}

using F = TFrmCadFundoInv;
// The date fields have setDate and date(), so their type derives from QLineEdit and membroDe
// cannot take them. The declared return type does the conversion to the base pointer, and without
// a capture the lambda becomes a function pointer.
constexpr auto dtAplic = [](QWidget& w) -> QLineEdit* { return static_cast<F&>(w).EdDtAplic; };
constexpr auto dtPrazo = [](QWidget& w) -> QLineEdit* { return static_cast<F&>(w).EdPrazoDt; };

// Prefixes for startsWith in confere; the trailing colon and space are part of what is compared.
const char* const kDataInvalida = "Data inválida: ";
const char* const kValorInvalido = "Valor inválido: ";

// Each row replaces one field of the complete fund from preencheFundo. With a comma, points are
// thousands: "1.234,56" becomes 1234.56. Without one, a single point is the decimal mark, so
// "1234.56" is taken, while "1.234.56" is refused and so is "1,23456" for its five decimals.
// Window and file may format differently: "2,75" shows as 2.75000000 and is written as 2.75.
const CasoCampo kCadastro[] = {
    {"DataComBarras", dtAplic, "15/01/2024", "15/01/2024",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE DTAPLICINICIAL = DATE '2024-01-15'",
     "<DataAplicacaoInicial>2024-01-15</DataAplicacaoInicial>", nullptr},
    {"DataSemBarras", dtAplic, "15012024", "15/01/2024",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE DTAPLICINICIAL = DATE '2024-01-15'",
     "<DataAplicacaoInicial>2024-01-15</DataAplicacaoInicial>", nullptr},
    {"DataDoDiaEMesDeUmDigito", dtAplic, "1/3/2024", "01/03/2024",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE DTAPLICINICIAL = DATE '2024-03-01'",
     "<DataAplicacaoInicial>2024-03-01</DataAplicacaoInicial>", nullptr},
    {"DataInexistente", dtAplic, "31/02/2024", nullptr, nullptr, nullptr, kDataInvalida},
    {"DataZerada", dtAplic, "00/00/0000", nullptr, nullptr, nullptr, kDataInvalida},
    {"DataVazia", dtAplic, "", "", nullptr, nullptr,
     "Campo \"Data Inicial Aplicação\" deve ser informado!!!"},
    {"PrazoDataComBarras", dtPrazo, "01/03/2024", "01/03/2024",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE PRAZORESGATEDT = DATE '2024-03-01'",
     "<PrazoResgateData>2024-03-01</PrazoResgateData>", nullptr},
    {"PrazoDataInexistente", dtPrazo, "31/02/2024", nullptr, nullptr, nullptr, kDataInvalida},
    {"PercentualBrasileiro", &membroDe<F, &F::EdPercAutorizado>, "1.234,56", "1234.56",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE PERCAUTORIZADO = 1234.56",
     "<PercentualAutorizado>1234.56</PercentualAutorizado>", nullptr},
    {"PercentualComVirgula", &membroDe<F, &F::EdPercAutorizado>, "1234,56", "1234.56",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE PERCAUTORIZADO = 1234.56",
     "<PercentualAutorizado>1234.56</PercentualAutorizado>", nullptr},
    {"PercentualComPonto", &membroDe<F, &F::EdPercAutorizado>, "1234.56", "1234.56",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE PERCAUTORIZADO = 1234.56",
     "<PercentualAutorizado>1234.56</PercentualAutorizado>", nullptr},
    {"PercentualDeDoisPontos", &membroDe<F, &F::EdPercAutorizado>, "1.234.56", nullptr, nullptr, nullptr,
     kValorInvalido},
    {"PercentualDeCincoDecimais", &membroDe<F, &F::EdPercAutorizado>, "1,23456", nullptr, nullptr, nullptr,
     kValorInvalido},
    {"LimiteVazio", &membroDe<F, &F::EdPercLimiteCMN>, "", "", nullptr, nullptr,
     "Campo \"Limite % CMN\" deve ser informado!!!"},
    {"ValorAplicadoGrande", &membroDe<F, &F::EdVlrAplic>, "99999999999999,99", "99999999999999.99",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE VLRAPLICINICIAL = 99999999999999.99",
     "<ValorAplicacaoInicial>99999999999999.99</ValorAplicacaoInicial>", nullptr},
    {"PatrimonioNegativo", &membroDe<F, &F::EdPatrimonio>, "-0,01", "-0.01",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE PATRIMONIOLIQUIDO = -0.01",
     "<PatrimonioLiquido>-0.01</PatrimonioLiquido>", nullptr},
    {"QuantidadeDeCotas", &membroDe<F, &F::EdQtdInicialCotas>, "1.234,567891", "1234.567891",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE QTDINICIALCOTAS = 1234.567891",
     "<QuantidadeInicialCotas>1234.567891</QuantidadeInicialCotas>", nullptr},
    {"ValorDaCota", &membroDe<F, &F::EdVlrInicialCota>, "2,75", "2.75000000",
     "SELECT COUNT(*) FROM TABFUNDOINVEST WHERE VLRINICIALUNITCOTA = 2.75",
     "<ValorInicialUnitarioCota>2.75</ValorInicialUnitarioCota>", nullptr},
    {"PatrimonioDoCustodiante", patrimonioCustodiante, "900.000,5", "900000.50",
     "SELECT COUNT(*) FROM TABFUNDOINVCUSTOD WHERE TOTPATRIMCUSTODIANTE = 900000.50",
     "<TotalPatrimonioCustodiante>900000.50</TotalPatrimonioCustodiante>", nullptr},
};

// Joins the shared fixture with the parameter; no SetUp of its own is needed, since the fund is
// typed in the window.
class CadastroDigitado : public CamposFundos, public ::testing::WithParamInterface<CasoCampo> {};

// The fund is complete before confere touches the case's field, so a refusal at Confirmar can be
// put down to that one field. A new required field in the window has to be filled in preencheFundo
// too, or the saving cases fail.
TEST_P(CadastroDigitado, ShowsSavesAndWritesWhatWasTypedOrRefusesIt) {
    const CasoCampo& c = GetParam();
    TFrmCadFundoInv janela(DM->Conexao);
    // The window has to be active first: digita depends on its fields really receiving the focus.
    ativa(&janela);
    janela.BtnIncluir()->click();
    preencheFundo(janela);
    confere(janela, janela.BtnOk(), c, QStringLiteral("TABFUNDOINVEST"), true);
}

// Names the cases by `nome` instead of by index, as in
// Fields/CadastroDigitado.ShowsSavesAndWritesWhatWasTypedOrRefusesIt/DataVazia, so a case keeps
// its name when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Fields, CadastroDigitado, ::testing::ValuesIn(kCadastro),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- the fund movements -------------------------------------------------------

using R = TFrmRIRPP;

// Both ends belong to the range: the cases accept 0 and 100 and refuse -0,01 and 100,01. The
// refusal comes on leaving the field, not at Confirmar.
const char* const kRiscoForaDoIntervalo = "O valor a ser informado deve ser de 0.00 à 100.00!!!";

// The same forms of amount as in the cadastre, at each field's own number of decimals: "0,1234"
// stays 0.1234 in Volatilidade, while "12,5" becomes 12.50 in EdpercInv. "1.23456" is refused
// because its lone point is the decimal mark and five decimals follow. "98,7654" is shown with
// eight decimals but written to the file as 98.7654.
const CasoCampo kMovimento[] = {
    {"ResgateBrasileiro", &membroDe<R, &R::EdResgate>, "1.234,56", "1234.56",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE RESGATE = 1234.56", "<Resgate>1234.56</Resgate>", nullptr},
    {"ResgateComVirgula", &membroDe<R, &R::EdResgate>, "1234,56", "1234.56",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE RESGATE = 1234.56", "<Resgate>1234.56</Resgate>", nullptr},
    {"ResgateComPonto", &membroDe<R, &R::EdResgate>, "1234.56", "1234.56",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE RESGATE = 1234.56", "<Resgate>1234.56</Resgate>", nullptr},
    {"ResgateNegativo", &membroDe<R, &R::EdResgate>, "-0,01", "-0.01",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE RESGATE = -0.01", "<Resgate>-0.01</Resgate>", nullptr},
    {"ResgateDeDoisPontos", &membroDe<R, &R::EdResgate>, "1.234.56", nullptr, nullptr, nullptr,
     kValorInvalido},
    {"ResgateDeTresDecimais", &membroDe<R, &R::EdResgate>, "1.23456", nullptr, nullptr, nullptr,
     kValorInvalido},
    // Letters cannot be typed: the field stays empty.
    {"ResgateEmLetras", &membroDe<R, &R::EdResgate>, "abc", "", nullptr, nullptr,
     "Campo \"Resgate\" deve ser informado!!!"},
    {"SaldoGrande", &membroDe<R, &R::EdSaldo>, "99999999999999,99", "99999999999999.99",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE SALDO = 99999999999999.99",
     "<Saldo>99999999999999.99</Saldo>", nullptr},
    {"PercentualInvestido", &membroDe<R, &R::EdpercInv>, "12,5", "12.50",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE PERCINVESTIDO = 12.5",
     "<PercentualInvestido>12.50</PercentualInvestido>", nullptr},
    {"ValorDeRisco", &membroDe<R, &R::EdVlrRisco>, "1,5", "1.50",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE VALUEATRISK = 1.5", "<ValueatRisk>1.50</ValueatRisk>",
     nullptr},
    {"ValorDeRiscoNoLimite", &membroDe<R, &R::EdVlrRisco>, "100", "100.00",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE VALUEATRISK = 100", "<ValueatRisk>100.00</ValueatRisk>",
     nullptr},
    {"ValorDeRiscoZero", &membroDe<R, &R::EdVlrRisco>, "0", "0.00",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE VALUEATRISK = 0", "<ValueatRisk>0.00</ValueatRisk>",
     nullptr},
    {"ValorDeRiscoForaDoIntervalo", &membroDe<R, &R::EdVlrRisco>, "150", nullptr, nullptr, nullptr,
     kRiscoForaDoIntervalo},
    {"ValorDeRiscoUmCentavoAcima", &membroDe<R, &R::EdVlrRisco>, "100,01", nullptr, nullptr, nullptr,
     kRiscoForaDoIntervalo},
    {"ValorDeRiscoNegativo", &membroDe<R, &R::EdVlrRisco>, "-0,01", nullptr, nullptr, nullptr,
     kRiscoForaDoIntervalo},
    {"Volatilidade", &membroDe<R, &R::EdVolatilidade>, "0,1234", "0.1234",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE VOLATILIDADE = 0.1234",
     "<Volatilidade>0.1234</Volatilidade>", nullptr},
    {"QuantidadeDeCotas", &membroDe<R, &R::EdQtdCotas>, "10,123456", "10.123456",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE QTDCOTAS = 10.123456",
     "<QuantidadeCotas>10.123456</QuantidadeCotas>", nullptr},
    {"ValorDaCota", &membroDe<R, &R::EdVlrUnitCota>, "98,7654", "98.76540000",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE VALORUNITCOTA = 98.7654",
     "<ValorUnitarioCota>98.7654</ValorUnitarioCota>", nullptr},
    {"PatrimonioBrasileiro", &membroDe<R, &R::EdPatrimonio>, "5.000,00", "5000.00",
     "SELECT COUNT(*) FROM TABFUNDOINVESTMOV WHERE PATRIMONIOLIQUIDO = 5000",
     "<PatrimonioLiquido>5000.00</PatrimonioLiquido>", nullptr},
};

// Movements belong to a fund, so unlike CadastroDigitado this suite needs one stored before the
// window opens.
class MovimentoDigitado : public CamposFundos, public ::testing::WithParamInterface<CasoCampo> {
protected:
    void SetUp() override {
        // The base goes first: it prepares the database that executa writes to.
        CamposFundos::SetUp();
        // CODFI 7 is the code the test types into EdCodFI, and EMPRESA 1 is the entity in the name
        // of the file read afterwards.
        executa(QStringLiteral(
            "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, FUNDOTIPO,"
            " MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO)"
            " VALUES (7, 1, '11.222.333/0001-81', 'FUNDO IMA-B', 4, 'C', '01/2024', 'I', 'IND')"));
    }
};

// Fills a movement that can be saved, then lets confere replace the case's field. Fields not set
// here keep what Incluir left in them; ResgateEmLetras ends up empty because digita deletes that
// content and the letters are not taken.
TEST_P(MovimentoDigitado, ShowsSavesAndWritesWhatWasTypedOrRefusesIt) {
    const CasoCampo& c = GetParam();
    TFrmRIRPP janela(DM->Conexao);
    ativa(&janela);
    janela.BtnIncluir()->click();
    janela.EdCodFI->setText("7");
    // setText does not leave the field, so the exit that handles the typed fund code is called
    // directly.
    janela.EdCodFIExit();
    janela.EdSaldo->setText("1000");
    janela.EdNumApr->setText("APR 1");
    janela.EdQtdCotas->setText("10");
    janela.EdVlrUnitCota->setText("2");
    janela.EdQtdCotistas->setText("3");
    janela.EdPatrimonio->setText("5000");
    janela.EdMes->setCurrentIndex(2); // MARÇO
    // `false` makes arquivo() read the movement file; the rows are counted in the movement table.
    confere(janela, janela.BtnOk(), c, QStringLiteral("TABFUNDOINVESTMOV"), false);
}

INSTANTIATE_TEST_SUITE_P(Fields, MovimentoDigitado, ::testing::ValuesIn(kMovimento),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- a stored value with more decimals than its field ------------------------

// An old movement holds "Perc. Investindo" with four decimals; the field
// keeps two. Untouched, the database keeps its value whole through a save of
// another field; typed over, it holds what was typed.
struct CasoGuardado {
    const char* nome;
    const char* digitado; // nullptr: the field is not touched
    // Two decimals: the stored 12.3456 is shown as 12.35.
    const char* mostrado;
    // Compared as Money and not as text, so "7.5" stands for the value the window shows as 7.50.
    const char* guardado; // PERCINVESTIDO after Confirmar
};

void PrintTo(const CasoGuardado& c, std::ostream* os) {
    *os << c.nome;
}

// The second case types exactly what is already shown, and the stored 12.3456 must still become
// 12.35. Comparing the shown text before and after would not tell it from the untouched case,
// which must keep 12.3456.
const CasoGuardado kGuardados[] = {
    {"Intocado", nullptr, "12.35", "12.3456"},
    {"DigitadoComoMostrado", "12,35", "12.35", "12.35"},
    {"DigitadoOutro", "7,5", "7.50", "7.5"},
};

// Starts from a stored movement instead of an inclusion, because the window itself cannot put four
// decimals into this field.
class ValorGuardado : public CamposFundos, public ::testing::WithParamInterface<CasoGuardado> {
protected:
    void SetUp() override {
        CamposFundos::SetUp();
        // The fund goes in before the movement that refers to it by CODFI 7.
        executa(QStringLiteral(
            "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, FUNDOTIPO,"
            " MESANOENVIO, TIPOENVIO, PRAZORESGATETIPO)"
            " VALUES (7, 1, '11.222.333/0001-81', 'FUNDO IMA-B', 4, 'C', '01/2024', 'I', 'IND')"));
        executa(QStringLiteral(
            "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO,"
            " RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO,"
            " PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS)"
            " VALUES (1, 7, '03', 12.3456, 0, 0, 12.5, 12.5, 1000, 1, 1, 0, 5000, 'APR 1', 10, 2, 3)"));
    }
};

// SALDO is changed in all cases, so there is a real save even when EdpercInv is left alone. The
// percentage is then read from the database, because the window shows 12.35 for both 12.3456 and
// 12.35.
TEST_P(ValorGuardado, AnUntouchedFieldKeepsTheStoredValueWhole) {
    const CasoGuardado& c = GetParam();
    TFrmRIRPP janela(DM->Conexao);
    ativa(&janela);
    // Read before editing starts, so it holds for all three cases: the stored row is already on
    // show.
    EXPECT_EQ(janela.EdpercInv->text(), QStringLiteral("12.35")) << "shown at the field's decimals";
    janela.BtnAlterar()->click();
    // Typing into a window that is not in editing would prove nothing, so the test ends here if
    // Alterar did not take effect.
    ASSERT_TRUE(janela.emEdicao());
    // A null `digitado` must skip the call altogether: even passing through the field with digita
    // would delete and retype it.
    if (c.digitado) digita(janela.EdpercInv, QString::fromUtf8(c.digitado));
    digita(janela.EdSaldo, QStringLiteral("2.000,50"));
    janela.BtnOk()->click();
    ASSERT_EQ(ultimaMensagem(), kSalvo);
    EXPECT_EQ(escalar(QStringLiteral("SELECT SALDO FROM TABFUNDOINVESTMOV WHERE CODMOV = 1")).toMoney(),
              *Money::parse("2000.5"));
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT PERCINVESTIDO FROM TABFUNDOINVESTMOV WHERE CODMOV = 1")).toMoney(),
        *Money::parse(c.guardado));
    EXPECT_EQ(janela.EdpercInv->text(), QString::fromUtf8(c.mostrado));
}

INSTANTIATE_TEST_SUITE_P(Fields, ValorGuardado, ::testing::ValuesIn(kGuardados),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- the date field itself ----------------------------------------------------

TEST_F(CamposFundos, AnEmptyDateTakesATypedDateAndItsCalendarOpensAtTheCurrentMonth) {
    // Uses a new inclusion because its date is still empty; preencheFundo would set one.
    TFrmCadFundoInv janela(DM->Conexao);
    ativa(&janela);
    janela.BtnIncluir()->click();
    ASSERT_TRUE(janela.EdDtAplic->text().isEmpty());
    janela.EdDtAplic->abreCalendario();
    QCalendarWidget* cal = janela.EdDtAplic->calendario();
    // The pointer is used on the next lines, so a missing calendar has to end the test here.
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(cal->monthShown(), QDate::currentDate().month());
    // A day clicked in it is the field's date.
    emit cal->clicked(QDate(2024, 2, 29));
    // The signal was emitted directly, so no pointer has to hit a day cell. Text and date() are
    // both read, as the field must keep them in step.
    EXPECT_EQ(janela.EdDtAplic->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(janela.EdDtAplic->date(), QDate(2024, 2, 29));
    // Typed over a date, the calendar opens at the typed month.
    digita(janela.EdDtAplic, QStringLiteral("05082023"));
    EXPECT_EQ(janela.EdDtAplic->text(), QStringLiteral("05/08/2023"));
    // The calendar is asked for again after this opening; `cal` from the first one is not reused.
    janela.EdDtAplic->abreCalendario();
    ASSERT_NE(janela.EdDtAplic->calendario(), nullptr);
    EXPECT_EQ(janela.EdDtAplic->calendario()->monthShown(), 8);
    EXPECT_EQ(janela.EdDtAplic->calendario()->selectedDate(), QDate(2023, 8, 5));
    // Closes the popup so that it is not left open when the test ends.
    janela.EdDtAplic->calendario()->close();
}

// Guards against a label whose text sets the window's minimum width, which would let a long entity
// or fund name stretch the layout.
TEST_F(CamposFundos, ALongNameDoesNotWidenTheFundWindows) {
    TFrmCadFundoInv cadastro(DM->Conexao);
    TFrmRIRPP movimentos(DM->Conexao);
    const std::pair<QWidget*, QLabel*> casos[] = {{&cadastro, cadastro.LblEntidade},
                                                  {&movimentos, movimentos.LblNomeFundo}};
    for (const auto& [janela, rotulo] : casos) {
        ativa(janela);
        // Measured after the window is active, when its first layout is done, so that the later
        // comparison sees just the effect of the text.
        const QSize tamanho = janela->size();
        const int minimo = janela->minimumSizeHint().width();
        rotulo->setText(QString(400, QLatin1Char('M')));
        // A new label text makes the layout recompute through a posted event. Without this the
        // sizes would be compared before the window had a chance to grow.
        QCoreApplication::processEvents();
        // The minimum hint shows whether the layout asks for more room, the size below whether the
        // window actually grew.
        EXPECT_EQ(janela->minimumSizeHint().width(), minimo) << rotulo->objectName().toStdString();
        EXPECT_EQ(janela->size(), tamanho) << rotulo->objectName().toStdString();
        // Puts this window away before the next one is activated.
        janela->hide();
    }
}

} // namespace
} // namespace voxa::test
