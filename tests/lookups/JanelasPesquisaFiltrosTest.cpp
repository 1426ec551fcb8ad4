// The cadastre lookups offscreen, beyond their searches: leaving the entity
// and vínculo filters, Up and Down between the empenho filters, the search
// of each activation, the title sort of the convênio and amendment lookups
// with their columns, the vínculo tree's colours and keys, the account's
// vínculo names and the empenho list's in-memory filter.
#include "core/base/Dialogs.h"
#include "ChecagemThreadDaJanela.h"
#include "lookups/Cadastros.h"
#include "lookups/ui/FrmPesquisaCadastro.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <functional>

namespace voxa::pesquisas::ui {
namespace {

// Drives the cadastre lookup window offscreen, through its own widgets, over a database seeded
// with the rows below. Each test builds windows of one or more kinds, fills filters, then calls a
// search or sends a focus, key or activation event, and reads the result from the grid's model,
// the labels, the window's key and the recorded dialogs. Choices that would open another window
// are replaced by functions set on the window under test. The expected lists are traced from these
// rows, so changing a row here can change the expectations of several tests.
const char* kFixtureFiltros = R"SQL(
INSERT INTO CADCLI (CGC, MEXER, EST, EMPRESA) VALUES ('12.345.678/0001-90', '2017', 'SP', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (1, 'ALFA LTDA', 'ALFA', '1');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (2, 'BETA SA', 'BETA', '2');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (1, 1, '333903000', 'N');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, DATAE, PRODU)
  VALUES (1, 10, 1, 'OR', 'PE', 100, 100, 0, 1, '2017-03-01', 'material');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, DATAE, PRODU)
  VALUES (2, 11, 1, 'OR', 'PE', 50, 0, 0, 2, '2017-04-01', 'diarias');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, DATAE, PRODU)
  VALUES (3, 12, 1, 'OR', 'PE', 70, 0, 0, 1, '2017-04-01', 'obras');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, TIPO) VALUES ('100', 1, '001', 'CC');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('310', 'SAUDE');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '002', 'FUNDEB');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('310', '000', 'GERAL');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, NOME, TIPO, VALOR, CODIF) VALUES (1, 1, '10/2017', 'ZELADORIA', '2', 10, 2);
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, NOME, TIPO, VALOR, CODIF) VALUES (2, 1, '11/2017', 'ASSISTENCIA', '5', 20, 1);
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, NOME, TIPO, VALOR, CODIF) VALUES (3, 1, '12/2017', 'MERENDA', '3', 30, NULL);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (2, '01/17', '2017-05-02', 'PRAZO', 0);
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (1, '01/17', '2017-06-02', 'VALOR', 5);
INSERT INTO CONTRATOS (CODIGO, OBJETO, VALCON) VALUES ('0001/17', 'ESCOLA', 1);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES ('0001/17', '02/17', '2017-03-15', 'A', 1);
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES ('0001/17', '01/17', '2017-02-15', 'B', 2);
)SQL";

// Holds the seeded database and the dialog recorder, and gives the helpers that read the grid by
// column title, so that the tests do not depend on column positions. googletest builds a new
// fixture object for each test.
class PesquisaFiltrosTest : public ::testing::Test {
protected:
    PesquisaFiltrosTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixtureFiltros))) {}
    static QStringList titulos(TFrmPesquisaCadastro& j) {
        QStringList r;
        for (int i = 0; i < j.grade->model()->columnCount(); ++i)
            r << j.grade->model()->headerData(i, Qt::Horizontal).toString();
        return r;
    }
    // Gives -1 when no title matches exactly; coluna() relies on that.
    static int colunaDe(TFrmPesquisaCadastro& j, const QString& titulo) {
        return static_cast<int>(titulos(j).indexOf(titulo));
    }
    // Reads the cells from top to bottom in the order the grid's model has them, so it also shows
    // the effect of a sort or a filter. A null cell reads as an empty text.
    static QStringList coluna(TFrmPesquisaCadastro& j, const QString& titulo) {
        const int c = colunaDe(j, titulo);
        QStringList r;
        // An unknown title gives an empty list instead of reading column -1, so a renamed column
        // shows up as a failed comparison.
        for (int i = 0; c >= 0 && i < j.grade->model()->rowCount(); ++i)
            r << j.grade->model()->index(i, c).data().toString();
        return r;
    }
    // Sends the focus-out event straight to the field, so the window need not be shown and the
    // focus need not really move. The reason can be set because the window treats a change of
    // active window differently from a Tab or a click.
    static void sai(QLineEdit* campo, Qt::FocusReason motivo = Qt::TabFocusReason) {
        QFocusEvent e(QEvent::FocusOut, motivo);
        QCoreApplication::sendEvent(campo, &e);
    }
    test::TestDatabase db;
    // Keeps the texts of the boxes the windows open. They pile up until clear(), so tests that
    // loop over cases empty it before each one.
    ScriptedDialogs dialogs;
};

// Every filter box of every cadastre lookup takes the longest text it
// accepts: the search runs (a number filter given no number finds nothing),
// never a database error for a pattern longer than its column. A whole formatted
// CNPJ finds its supplier with either match of the "CNPJ/CPF" option.
TEST_F(PesquisaFiltrosTest, EveryFilterTakesTheLongestTextItsBoxAccepts) {
    {
        // The guard lives until the end of this block, so it covers the test's own insert and not
        // the searches that follow.
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        tx.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (3, 'GAMA', "
                                  "'GAMA', '12.345.678/0001-90')"));
        tx.commit();
    }
    // The other two suppliers have the documents "1" and "2", so the 18 characters of the
    // formatted CNPJ can match only the supplier just inserted, whichever of the two matches is
    // selected.
    for (int filtro : {0, 1}) {
        TFrmPesquisaCadastro j(db.connection(), Fornecedores, QString());
        j.opcoes->setCurrentIndex(3);
        j.filtro->setCurrentIndex(filtro);
        j.texto->setText(QStringLiteral("12.345.678/0001-90"));
        ASSERT_NO_THROW(j.pesquisa()) << filtro;
        EXPECT_EQ(j.grade->model()->rowCount(), 1) << filtro;
    }

    // Option and match apply to the supplier lookup alone; -1 leaves the other lookups' controls
    // untouched.
    struct Janela {
        const char* nome;
        int tipo;
        int opcao = -1; // the supplier's option and match
        int filtro = -1;
    };
    const Janela janelas[] = {
        {"fornecedor, código", Fornecedores, 0, 0},
        {"fornecedor, razão social", Fornecedores, 1, 0},
        {"fornecedor, razão social contém", Fornecedores, 1, 1},
        {"fornecedor, fantasia", Fornecedores, 2, 0},
        {"fornecedor, fantasia contém", Fornecedores, 2, 1},
        {"fornecedor, CNPJ/CPF", Fornecedores, 3, 0},
        {"fornecedor, CNPJ/CPF contém", Fornecedores, 3, 1},
        {"contratos", Contratos},
        {"empenhos", Historico},
        {"contas bancárias", Bancario},
    };
    for (const Janela& w : janelas) {
        // A throwaway window is built only to count its boxes. The loop below then builds a new
        // one for each index, so exactly one box is filled by the test in each search.
        const int caixas = static_cast<int>(
            TFrmPesquisaCadastro(db.connection(), w.tipo, QString()).findChildren<QLineEdit*>().size());
        // Without a box the loop below would check nothing and still pass.
        ASSERT_GT(caixas, 0) << w.nome;
        for (int i = 0; i < caixas; ++i) {
            TFrmPesquisaCadastro j(db.connection(), w.tipo, QString());
            if (w.opcao >= 0) {
                j.opcoes->setCurrentIndex(w.opcao);
                j.filtro->setCurrentIndex(w.filtro);
            }
            QLineEdit* caixa = j.findChildren<QLineEdit*>().at(i);
            // Digits suit every box, masked or not.
            caixa->setText(QString(caixa->maxLength(), QLatin1Char('9')));
            // A QLineEdit with no limit set accepts 32767 characters, so this bound catches a box
            // whose limit was forgotten.
            ASSERT_LE(caixa->maxLength(), 1000) << w.nome << ", box " << i << ": no box takes any length";
            // Texts from the previous box must not be blamed on this one.
            dialogs.clear();
            EXPECT_NO_THROW(j.pesquisa()) << w.nome << ", box " << i << " (" << caixa->maxLength() << ")";
            // A date box full of digits holds no date: refused as such; no
            // other box says anything.
            for (const QString& t : dialogs.texts())
                EXPECT_TRUE(t.startsWith(QStringLiteral("Data inválida: \"9999999999\"")))
                    << w.nome << ", box " << i << ": " << t.toStdString();
        }
    }
}

// A text that cannot match its column (longer than it, with a quote, no
// number for a number) finds nothing: the list shows no row, as a search
// that matches none, and no box opens. A box's own limit stands where the
// box has one.
TEST_F(PesquisaFiltrosTest, TextThatCannotMatchItsColumnFindsNothing) {
    // The field is given as a function because each case builds its own window, and the widget
    // does not exist before that.
    struct Caso {
        const char* nome;
        int tipo;
        int opcao; // the supplier's option, or -1
        std::function<QLineEdit*(TFrmPesquisaCadastro&)> campo;
        QString texto;
    };
    const auto texto = [](TFrmPesquisaCadastro& j) { return j.texto; };
    // Pasted between quotes into a query, this text would close the value and add a condition that
    // is true for every row. Finding no row therefore shows that it was compared as a plain value.
    const QString aspas = QStringLiteral("1001' OR '1'='1");
    const QString longo(400, u'9');
    // The number cases fail in different ways: "1-2" and "1a" are no numbers, while "99999999999"
    // is one but exceeds 2147483647, the largest INTEGER.
    const Caso casos[] = {
        {"fornecedor, código com aspas", Fornecedores, 0, texto, aspas},
        {"fornecedor, código longo", Fornecedores, 0, texto, longo},
        {"fornecedor, razão social com aspas", Fornecedores, 1, texto, aspas},
        {"fornecedor, documento longo", Fornecedores, 3, texto, longo},
        {"contrato, objeto com aspas", Contratos, -1, [](TFrmPesquisaCadastro& j) { return j.objeto; },
         aspas},
        {"empenho, N Emp não numérico", Historico, -1, texto, QStringLiteral("1-2")},
        {"empenho, N Emp além de INTEGER", Historico, -1, texto, QStringLiteral("99999999999")},
        {"empenho, Ficha com letras", Historico, -1, [](TFrmPesquisaCadastro& j) { return j.ficha; },
         QStringLiteral("1a")},
        {"empenho, Cod. F com aspas", Historico, -1, [](TFrmPesquisaCadastro& j) { return j.codF; }, aspas},
        {"empenho, Reserva com aspas", Historico, -1, [](TFrmPesquisaCadastro& j) { return j.reserva; },
         aspas},
        {"empenho, Tipo mais longo que a coluna", Historico, -1,
         [](TFrmPesquisaCadastro& j) { return j.tipoEmp; }, aspas},
        {"empenho, Processo longo", Historico, -1, [](TFrmPesquisaCadastro& j) { return j.processo; }, longo},
        {"conta, N Banco com aspas", Bancario, -1, [](TFrmPesquisaCadastro& j) { return j.banco; },
         QStringLiteral("0'1")},
        {"conta, N Conta com aspas", Bancario, -1, [](TFrmPesquisaCadastro& j) { return j.conta; }, aspas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        TFrmPesquisaCadastro j(db.connection(), c.tipo, QString());
        if (c.opcao >= 0) j.opcoes->setCurrentIndex(c.opcao);
        c.campo(j)->setText(c.texto);
        ASSERT_NO_THROW(j.pesquisa());
        EXPECT_EQ(j.grade->model()->rowCount(), 0);
        // With no row there is no current record, so the window must offer no key either.
        EXPECT_FALSE(j.chave());
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    }
}

// Each case leaves one filter and checks four things: the text left in the field, whether the
// entity lookup opened, whether the vínculo lookup opened, and the message. The empenho and
// account lookups differ on an unknown group or code: the first empties the field in silence, the
// second keeps the text and shows a message.
TEST_F(PesquisaFiltrosTest, LeavingTheEntityAndVinculoFilters) {
    struct Caso {
        const char* nome;
        int tipo;
        std::function<QLineEdit*(TFrmPesquisaCadastro&)> campo;
        const char* texto;
        Qt::FocusReason motivo;
        const char* fica;     // the field's text afterwards
        bool abreEntidade;    // the entity lookup opened
        bool abreVinculo;     // the vínculo lookup opened
        const char* mensagem; // the box shown, or none
    };
    const auto ent = [](TFrmPesquisaCadastro& j) { return j.entidade; };
    const auto grp = [](TFrmPesquisaCadastro& j) { return j.vinGrupo; };
    const auto cod = [](TFrmPesquisaCadastro& j) { return j.vinCodigo; };
    // "22" passes because group 220 begins with it, whereas "99" begins neither 220 nor 310. The
    // code "2" becomes "002", which group 220 has; "9" matches neither 001 nor 002. An entity left
    // because another window takes the focus is not looked up, though "9" does not exist.
    const Caso casos[] = {
        {"entidade que existe", Historico, ent, "1", Qt::TabFocusReason, "1", false, false, nullptr},
        {"entidade que não existe", Historico, ent, "9", Qt::TabFocusReason, "9", true, false, nullptr},
        {"entidade com letras", Bancario, ent, "x", Qt::MouseFocusReason, "x", true, false, nullptr},
        {"outra janela toma o foco", Historico, ent, "9", Qt::ActiveWindowFocusReason, "9", false, false,
         nullptr},
        {"grupo que começa um grupo", Historico, grp, "22", Qt::TabFocusReason, "22", false, false, nullptr},
        {"grupo desconhecido do empenho", Historico, grp, "99", Qt::TabFocusReason, "", false, true, nullptr},
        {"grupo desconhecido da conta", Bancario, grp, "99", Qt::TabFocusReason, "99", false, true,
         "Não existem vinculos iniciando com 99"},
        {"código reescrito com três dígitos", Historico, cod, "2", Qt::TabFocusReason, "002", false, false,
         nullptr},
        {"código desconhecido do empenho", Historico, cod, "9", Qt::TabFocusReason, "", false, true, nullptr},
        {"código com letras", Historico, cod, "x", Qt::TabFocusReason, "x", false, false,
         "O campo \"Cod. Aplic(Vinculo)\" deve conter somente números!"},
        {"código desconhecido da conta", Bancario, cod, "9", Qt::TabFocusReason, "9", false, true,
         "Não existem vinculos iniciando com grupo \"220\" and subgrupo iniciando com \"9\""},
        {"campo vazio", Historico, ent, "", Qt::TabFocusReason, "", false, false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        TFrmPesquisaCadastro j(db.connection(), c.tipo, QString());
        bool entidadeAberta = false, vinculoAberto = false;
        // Both replacements note that they were called and return no choice, as if the user had
        // closed the lookup without picking anything. The field's text afterwards is thus the
        // window's own doing.
        j.escolheEntidade = [&] {
            entidadeAberta = true;
            return std::optional<QString>();
        };
        j.escolheVinculo = [&] {
            vinculoAberto = true;
            return std::optional<ChaveCadastro>();
        };
        // The code is looked up within a group, and the account's message names it, so the group
        // is filled first. In the group cases the field under test is this same one, and its text
        // is overwritten below.
        j.vinGrupo->setText(QStringLiteral("220"));
        QLineEdit* campo = c.campo(j);
        campo->setText(QString::fromUtf8(c.texto));
        sai(campo, c.motivo);
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.fica));
        EXPECT_EQ(entidadeAberta, c.abreEntidade);
        EXPECT_EQ(vinculoAberto, c.abreVinculo);
        EXPECT_EQ(dialogs.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // The vínculo chosen after an unknown group fills both fields; in the
    // account lookup its names go beside them.
    TFrmPesquisaCadastro conta(db.connection(), Bancario, QString());
    // The choice holds the group, the code and then their two names, in that order; the four
    // checks below follow it.
    conta.escolheVinculo = [] {
        return std::optional<ChaveCadastro>(ChaveCadastro{QStringLiteral("310"), QStringLiteral("000"),
                                                          QStringLiteral("SAUDE"), QStringLiteral("GERAL")});
    };
    // No seeded group begins with 9, which makes leaving the field open the replaced lookup.
    conta.vinGrupo->setText(QStringLiteral("9"));
    dialogs.clear();
    sai(conta.vinGrupo);
    EXPECT_EQ(conta.vinGrupo->text(), QStringLiteral("310"));
    EXPECT_EQ(conta.vinCodigo->text(), QStringLiteral("000"));
    EXPECT_EQ(conta.nomeGrupo->text(), QStringLiteral("SAUDE"));
    EXPECT_EQ(conta.nomeCodigo->text(), QStringLiteral("GERAL"));
}

// Unlike the focus-out test, this one follows real focus moves, so the window is shown, made
// active and given its pending events before the first key.
TEST_F(PesquisaFiltrosTest, UpAndDownMoveBetweenTheEmpenhoFilters) {
    TFrmPesquisaCadastro j(db.connection(), Historico, QString());
    j.show();
    j.activateWindow();
    QApplication::setActiveWindow(&j);
    QCoreApplication::processEvents();
    // Press and release are sent separately so that a test can tell which of them a field reacts
    // to. Pending events run afterwards, before the focus is read.
    const auto tecla = [](QLineEdit* campo, QEvent::Type tipo, int k) {
        QKeyEvent e(tipo, k, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &e);
        QCoreApplication::processEvents();
    };
    j.texto->setFocus();
    tecla(j.texto, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(j.focusWidget(), j.pedido);
    tecla(j.pedido, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(j.focusWidget(), j.texto);
    // "Reserva" reacts when the key is released.
    j.reserva->setFocus();
    tecla(j.reserva, QEvent::KeyPress, Qt::Key_Down);
    // The press alone must leave the focus where it is; otherwise press and release together would
    // skip a field.
    EXPECT_EQ(j.focusWidget(), j.reserva);
    tecla(j.reserva, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(j.focusWidget(), j.historico);
    j.hide();
}

// Enter in a filter searches and never reaches the default button; the
// contract lookup's default button is "&Procurar" in its filters and "&Ok"
// once a search found rows, the grid then taking the focus.
TEST_F(PesquisaFiltrosTest, EnterInAFilterAndTheDefaultButtons) {
    // QDialog clicks its default button when a Return key reaches it unhandled. The window's
    // result shows whether that happened: it starts at 0 and would become Accepted, which is 1.
    TFrmPesquisaCadastro j(db.connection(), Contratos, QString());
    j.show();
    QApplication::setActiveWindow(&j);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.pesquisar->isDefault());
    const auto enter = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    j.objeto->setFocus();
    // The one contract's object is "ESCOLA", so "PONTE" finds nothing and "ESCOLA" finds one row;
    // the two searches show both sides of the rule.
    j.objeto->setText(QStringLiteral("PONTE"));
    enter(j.objeto);
    EXPECT_EQ(j.contagem->text(), QStringLiteral("Registros Encontrados: 0"));
    EXPECT_TRUE(j.pesquisar->isDefault()); // nothing found: the filters keep it
    EXPECT_EQ(j.result(), 0);
    j.objeto->setText(QStringLiteral("ESCOLA"));
    enter(j.objeto);
    EXPECT_EQ(j.contagem->text(), QStringLiteral("Registros Encontrados: 1"));
    EXPECT_TRUE(j.ok->isDefault());
    EXPECT_EQ(j.focusWidget(), j.grade);
    EXPECT_EQ(j.result(), 0); // the search did not accept the window
    // Offscreen, a slow search's wait window takes the activation.
    QApplication::setActiveWindow(&j);
    // Going back to a filter must give the default back to the search button, or the next Enter
    // would be set to confirm the row found earlier.
    j.objeto->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.pesquisar->isDefault());
    j.hide();

    // The empenho lookup: Enter in "N Emp" searches, the grid takes the focus.
    TFrmPesquisaCadastro e(db.connection(), Historico, QString());
    e.show();
    QApplication::setActiveWindow(&e);
    e.texto->setFocus();
    // Only one seeded empenho has the number 11, so the grid must show that single row.
    e.texto->setText(QStringLiteral("11"));
    enter(e.texto);
    EXPECT_EQ(coluna(e, QStringLiteral("NEMPG")), QStringList{QStringLiteral("11")});
    EXPECT_EQ(e.focusWidget(), e.grade);
    EXPECT_EQ(e.result(), 0);
    e.hide();
}

// Activation is simulated with an event sent to one window, which is reused throughout; each step
// therefore starts from the rows and filters the previous one left.
TEST_F(PesquisaFiltrosTest, EachActivationSearchesWithNEmpOrCodF) {
    TFrmPesquisaCadastro j(db.connection(), Historico, QString());
    const auto ativa = [&j] {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&j, &e);
    };
    ativa(); // nothing to search with
    EXPECT_EQ(j.grade->model()->rowCount(), 0);
    // Supplier 1 has the empenhos 10 and 12, while 11 belongs to supplier 2.
    j.codF->setText(QStringLiteral("1"));
    ativa();
    EXPECT_EQ(coluna(j, QStringLiteral("NEMPG")), (QStringList{QStringLiteral("10"), QStringLiteral("12")}));
    // With the supplier left in place, the next search would combine both filters, and empenho 11
    // is not of supplier 1.
    j.codF->clear();
    j.texto->setText(QStringLiteral("11"));
    ativa();
    EXPECT_EQ(coluna(j, QStringLiteral("NEMPG")), QStringList{QStringLiteral("11")});
    EXPECT_TRUE(j.texto->text().isEmpty()); // emptied by the search: the next activation lists nothing new
    // A number that is none finds nothing, without a box, and is emptied as
    // any searched "N Emp".
    j.texto->setText(QStringLiteral("1x"));
    // The second activation finds "N Emp" already emptied; it must neither open a box nor bring
    // rows back.
    ativa();
    ativa();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(j.grade->model()->rowCount(), 0);
    EXPECT_TRUE(j.texto->text().isEmpty());
}

// The convênio and amendment lookups list their rows as soon as they are built, so no search is
// called on them; the supplier lookup at the end needs one.
TEST_F(PesquisaFiltrosTest, ConvenioAndAmendmentColumnsAndTheTitleSort) {
    TFrmPesquisaCadastro c(db.connection(), Convenios, QString());
    // Only the first eight titles are compared by name; the check below fixes the total.
    EXPECT_EQ(titulos(c).mid(0, 8), (QStringList{"EMPRESA", "COD. CONVENIO", "NUMERO CONV", "TIPO CONVENIO",
                                                 "NOME", "VALOR", "FORNECEDOR", "NOMEFOR"}));
    EXPECT_EQ(titulos(c).size(), 25);
    EXPECT_EQ(coluna(c, QStringLiteral("TIPO CONVENIO")),
              (QStringList{"CONCEDIDO", "RECEBIDO", "CONCEDIDO"})); // TIPO 2, 5, 3
    // The third convênio has no supplier. Its row must still be listed, with an empty name.
    EXPECT_EQ(coluna(c, QStringLiteral("NOMEFOR")), (QStringList{"BETA SA", "ALFA LTDA", ""}));

    // A click on a title sorts by that column, always ascending, marks it and
    // makes the first row current.
    QHeaderView* cabecalho = c.grade->horizontalHeader();
    const int nome = colunaDe(c, QStringLiteral("NOME"));
    // Starts on the last row, so that the record label "1 de 3" after the click proves that the
    // sort moved the current row.
    c.grade->setCurrentIndex(c.grade->model()->index(2, 0));
    // The second pass shows that a repeated click does not turn the order to descending.
    for (int vez = 0; vez < 2; ++vez) {
        emit cabecalho->sectionClicked(nome);
        EXPECT_EQ(coluna(c, QStringLiteral("NOME")), (QStringList{"ASSISTENCIA", "MERENDA", "ZELADORIA"}));
        EXPECT_TRUE(cabecalho->isSortIndicatorShown());
        EXPECT_EQ(cabecalho->sortIndicatorSection(), nome);
        EXPECT_EQ(cabecalho->sortIndicatorOrder(), Qt::AscendingOrder);
        EXPECT_EQ(c.registro->text(), QStringLiteral(" Registro 1 de 3"));
    }
    ASSERT_TRUE(c.chave());
    // ASSISTENCIA, first after the sort, is convênio 2. A key of 1 would mean it was still taken
    // from the unsorted list.
    EXPECT_EQ(c.chave()->at(0).toInt(), 2);
    // The picture is saved only when the variable names a folder that exists or can be created; it
    // takes no part in the checks.
    if (const QString pasta = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !pasta.isEmpty() && QDir().mkpath(pasta))
        c.grab().save(QDir(pasta).filePath(QStringLiteral("pesquisa_convenios.png")));

    struct Caso {
        int tipo;
        QStringList titulos;
        const char* ordena; // the title clicked
        QStringList primeiraColuna;
    };
    // Both contract amendments belong to 0001/17, so the first column cannot show their order. The
    // key does: the term 01/17, dated February, was inserted after 02/17, dated March, and must
    // come first. For the convênios, PRAZO of convênio 2 sorts before VALOR of convênio 1.
    const Caso aditamentos[] = {
        {AdContratos,
         {"CONTRATO", "DTLAN", "TERMO", "DATAENCERRAMENTO", "VALOR", "DESCRICAO"},
         "DTLAN",
         {"0001/17", "0001/17"}},
        {AdConvenios, {"CONVENIO", "DTLAN", "DESCRICAO", "VALOR"}, "DESCRICAO", {"2", "1"}},
    };
    for (const Caso& a : aditamentos) {
        SCOPED_TRACE(a.tipo);
        TFrmPesquisaCadastro j(db.connection(), a.tipo, QString());
        EXPECT_EQ(titulos(j), a.titulos);
        emit j.grade->horizontalHeader()->sectionClicked(colunaDe(j, QString::fromLatin1(a.ordena)));
        EXPECT_EQ(coluna(j, a.titulos[0]), a.primeiraColuna);
        ASSERT_TRUE(j.chave()); // the key keeps the term, a column not shown
        EXPECT_EQ(j.chave()->at(1).toString(), QStringLiteral("01/17"));
    }
    // The lookups with a search keep the order of their query.
    TFrmPesquisaCadastro f(db.connection(), Fornecedores, QString());
    f.pesquisa();
    // The same click as above, which must have no effect here: no sorting enabled and no mark on
    // the title.
    emit f.grade->horizontalHeader()->sectionClicked(colunaDe(f, QStringLiteral("Código")));
    EXPECT_FALSE(f.grade->isSortingEnabled());
    EXPECT_FALSE(f.grade->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(coluna(f, QStringLiteral("Razão Social")), (QStringList{"ALFA LTDA", "BETA SA"}));
}

// One window is used from start to end: its first contents, the choice of a code with Enter, a
// reload on activation and an emptied selection. The steps depend on each other, since the reload
// must keep the code chosen before it.
TEST_F(PesquisaFiltrosTest, VinculoTreeColoursKeysAndNames) {
    TFrmPesquisaCadastro v(db.connection(), Aplicacao, QString());
    ASSERT_EQ(v.arvore->topLevelItemCount(), 2);
    QTreeWidgetItem* grupo = v.arvore->topLevelItem(0);
    EXPECT_EQ(grupo->text(0), QStringLiteral("220   ENSINO"));
    EXPECT_EQ(grupo->background(0).color(), QColor(51, 98, 115));
    EXPECT_EQ(grupo->foreground(0).color(), QColor(Qt::white));
    EXPECT_TRUE(grupo->font(0).bold());
    EXPECT_EQ(grupo->font(0).family(), QStringLiteral("Arial"));
    // The second code under group 220, a level below the group and so without the bold type.
    QTreeWidgetItem* codigo = grupo->child(1);
    EXPECT_EQ(codigo->text(0), QStringLiteral("220 002   FUNDEB"));
    EXPECT_FALSE(codigo->font(0).bold());
    EXPECT_TRUE(v.arvore->topLevelItem(1)->isExpanded());

    v.arvore->setCurrentItem(codigo);
    // The names follow the tree's current item: the group's name first, then the code's.
    EXPECT_EQ(v.nomesVinculo(), (QStringList{"ENSINO", "FUNDEB"}));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the tree confirms the choice, whereas in the filters of the other lookups it only
    // searches.
    QCoreApplication::sendEvent(v.arvore, &enter);
    EXPECT_EQ(v.result(), QDialog::Accepted);
    ASSERT_TRUE(v.chave());
    EXPECT_EQ(v.chave()->at(1).toString(), QStringLiteral("002"));
    // Each activation reads the tree again, the current code kept.
    {
        // The new code is committed while the window is open, so only a new reading of the
        // database can show it.
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(db.connection());
        tx.execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('310', "
                                  "'001', 'ATENCAO BASICA')"));
        tx.commit();
    }
    QEvent ativa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&v, &ativa);
    // Group 310 began with the code 000 alone; the inserted 001 makes two.
    EXPECT_EQ(v.arvore->topLevelItem(1)->childCount(), 2);
    // The current item is asked for again because item pointers taken before the activation may
    // not outlast a refill of the tree.
    ASSERT_TRUE(v.arvore->currentItem());
    EXPECT_EQ(v.arvore->currentItem()->text(0), QStringLiteral("220 002   FUNDEB"));
    const QString pasta = qEnvironmentVariable("VOXA_SCREENSHOTS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        v.grab().save(QDir(pasta).filePath(QStringLiteral("pesquisa_vinculos.png")));
    // A selection emptied asks for a code.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // No box had opened up to here, so the one text expected below comes from emptying the
    // selection.
    v.arvore->clearSelection();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!")});
}

// Filters the rows already listed by asking for a value of the current column. One window serves
// all the cases, so each answer must replace the filter of the one before instead of narrowing it
// further.
TEST_F(PesquisaFiltrosTest, EmpenhoListFilteredInMemory) {
    TFrmPesquisaCadastro j(db.connection(), Historico, QString());
    // With no filter filled, the search lists all three empenhos, the base for the filtered lists
    // below.
    j.pesquisa();
    ASSERT_EQ(j.grade->model()->rowCount(), 3);
    QStringList perguntas;
    QString resposta;
    // Stands in for the input box: it notes the title and label of each question and returns
    // whatever the answer variable holds at that moment, so a case only has to set it.
    j.pedeTexto = [&](const QString& titulo, const QString& rotulo) {
        perguntas << titulo + u'|' + rotulo;
        return resposta;
    };
    const int nome = colunaDe(j, QStringLiteral("NOME"));
    struct Caso {
        const char* resposta;
        QStringList empenhos;
        const char* registro;
    };
    // Quotes around the answer are accepted but not needed. ALFA LTDA has the empenhos 10 and 12,
    // BETA SA has 11, and an empty answer removes the filter.
    const Caso casos[] = {
        {"'ALFA LTDA'", {"10", "12"}, " Registro 1 de 2"},
        {"BETA SA", {"11"}, " Registro 1 de 1"},
        {"ALFA", {}, " Registro 0 de 0"}, // the whole value, not a part
        {"", {"10", "11", "12"}, " Registro 1 de 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The cell made current decides the column asked about, hence "NOME=" in the question.
        // After the "ALFA" case the list is empty and has no row 0 to make current, yet the empty
        // answer must still bring back all three.
        j.grade->setCurrentIndex(j.grade->model()->index(0, nome));
        resposta = QString::fromLatin1(c.resposta);
        j.filtrar();
        EXPECT_EQ(coluna(j, QStringLiteral("NEMPG")), c.empenhos);
        EXPECT_EQ(j.registro->text(), QString::fromLatin1(c.registro));
    }
    EXPECT_EQ(perguntas.value(0), QStringLiteral("Filtrar|NOME="));
    // A search removes the filter.
    j.grade->setCurrentIndex(j.grade->model()->index(0, nome));
    resposta = QStringLiteral("BETA SA");
    // The list is narrowed to one row first, so that the three rows after the search can only come
    // from the filter being dropped.
    j.filtrar();
    ASSERT_EQ(j.grade->model()->rowCount(), 1);
    j.pesquisa();
    EXPECT_EQ(j.grade->model()->rowCount(), 3);
}

} // namespace
} // namespace voxa::pesquisas::ui
