// The cadastre lookups offscreen: each filter the window offers reaches the
// search (a table of filter → rows), the empenho row colours, the entity and
// vínculo buttons, the contract dates, the account filters, navigation and
// the record count of the status bar.
#include "core/base/Dialogs.h"
#include "lookups/Cadastros.h"
#include "lookups/ui/FrmPesquisaCadastro.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>

namespace voxa::pesquisas::ui {
namespace {

// Drives the cadastre lookup window with no user present: a test opens it on the fixture's rows,
// types or ticks filters, calls pesquisa() and reads the grid, labels and messages back. The
// expected lists depend on the values in the SQL below, so a changed or added row can move results
// in several tests. Filters are tried in tables of cases, with a new window for each case, so that
// nothing typed in one reaches the next. The tests after that reuse one window on purpose, to show
// what a search or a button leaves behind in the fields.
const char* kFixturePesquisa = R"SQL(
INSERT INTO CADCLI (CGC, MEXER, EST, EMPRESA) VALUES ('12.345.678/0001-90', '2017', 'SP', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (2, 'CAMARA', 6292, 'S');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (1, 'ALFA LTDA', 'ALFA', '1');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (2, 'BETA SA', 'BETA', '2');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CODLO, CFPRO) VALUES (1, 1, '333903000', 'N', '010100', '04.122.0001.2001.0000');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CODLO, CFPRO) VALUES (2, 2, '321110000', 'S', '020100', '12.361.0002.2002.0000');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (3, 1, '111100000', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, NUMPED, RESERVA, PROC, VINGRUPO, VINCODIGO, DATAE, PRODU, REFORCO, CATEC)
  VALUES (1, 10, 1, 'OR', 'PE', 100, 100, 0, 1, '00123/17', '55', 'P1', '220', '001', '2017-03-01', 'material de escola', 'N', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, NUMPED, RESERVA, PROC, VINGRUPO, VINCODIGO, DATAE, PRODU, REFORCO, CATEC)
  VALUES (2, 11, 2, 'AD', 'DJ', 50, 0, 0, 2, NULL, NULL, 'P2', '110', '002', '2017-04-01', 'diarias', 'S', '3.3.90.14.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, NUMPED, RESERVA, PROC, VINGRUPO, VINCODIGO, DATAE, PRODU)
  VALUES (3, 12, 3, 'RD', 'XX', 70, 0, 0, 2, NULL, NULL, 'P3', '220', '002', '2017-04-01', 'retencao');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, DATAE, PRODU)
  VALUES (4, 13, 3, 'AD', 'PE', 30, 0, 0, 1, '2017-05-01', 'adiantamento');
INSERT INTO DESPESAD (PKEMP, VALOR) VALUES (2, 50);
INSERT INTO CONTRATOS (CODIGO, DTASSI, DTPUBL, OBJETO, VALCON) VALUES ('0001/17', '2017-01-02', '2017-01-05', 'ESCOLA', 1);
INSERT INTO CONTRATOS (CODIGO, DTASSI, DTPUBL, OBJETO, VALCON) VALUES ('0002/17', '2017-02-02', '2017-02-05', 'PONTE', 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, CONTAC, RECUR, BALCO, TIPO, VINGRUPO, VINCODIGO, DATA_ENCERRA) VALUES ('100', 1, '001', '1001', '01', '111110', 'CC', '220', '001', NULL);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, CONTAC, RECUR, BALCO, TIPO, VINGRUPO, VINCODIGO, DATA_ENCERRA) VALUES ('200', 2, '104', '2002', '02', '111120', 'AP', '110', '002', '2016-12-31');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, CONTAC, RECUR, BALCO, TIPO, VINGRUPO, VINCODIGO, DATA_ENCERRA) VALUES ('300', 1, '001', '3003', '01', '111130', 'AP', '220', '002', NULL);
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('220', 'ENSINO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '001', 'A');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('220', '002', 'B');
)SQL";

// Googletest builds a new object of this class for each test, so every test starts from a newly
// loaded database and an empty message record.
class PesquisaJanelaTest : public ::testing::Test {
protected:
    PesquisaJanelaTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(kFixturePesquisa))) {}
    // The values of one column of the grid, in its order.
    static QStringList coluna(TFrmPesquisaCadastro& j, const QString& nome) {
        // Looks the column up by its heading, so the tests do not depend on column positions. If
        // two columns had the same heading the last would be taken. A heading that is not found
        // leaves c at -1 and gives an empty list, the same answer as a grid with no rows, so a
        // renamed column shows up only in checks that expect values.
        QAbstractItemModel* m = j.grade->model();
        int c = -1;
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == nome) c = i;
        QStringList r;
        for (int i = 0; c >= 0 && i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }
    // Declared before dialogs, and so destroyed after it. The windows are locals of the tests and
    // are gone before either of them, which keeps db.connection() valid for as long as a window
    // uses it.
    test::TestDatabase db;
    // Not handed to the window: the messages the window raises are read here through texts(),
    // which keeps adding them up until clear().
    ScriptedDialogs dialogs;
};

// Ticks the items whose text is exactly t and leaves the others as they are. A text that is not in
// the list ticks nothing, and the search then runs without that filter. It serves both the kinds
// of the empenho lookup and the account types, since both use the lc101 list.
void marca(QListWidget* l, const QString& t) {
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == t) l->item(i)->setCheckState(Qt::Checked);
}

// Runs the table of single filters first, then uses one more window for what a search does to the
// fields themselves. The rows expected are told apart by NEMPG, 10 to 13.
TEST_F(PesquisaJanelaTest, EmpenhoFiltersOfTheWindowReachTheSearch) {
    struct Caso {
        const char* nome;
        // Fills the window as a user would, before the search. It receives the window by
        // reference, since the fields it sets must be those of the window that searches.
        std::function<void(TFrmPesquisaCadastro&)> preenche;
        QStringList empenhos;
    };
    // Cases that need care: "02 1" in Local finds CODLO '020100', so the blank does not have to
    // equal the 0 in that place. Order 11 sits on an extra account, 321110000, yet comes under
    // Restos a Pagar and not under Extras, which gives the two orders on 111100000. Pagos with A
    // Pagar together give the same four rows as no filter.
    const Caso casos[] = {
        {"nada", [](auto&) {}, {"10", "11", "12", "13"}},
        {"LC101", [](auto& j) { marca(j.lc101, QStringLiteral("DJ")); }, {"11"}},
        {"Pedido 123 em 2017", [](auto& j) { j.pedido->setText(QStringLiteral("123")); }, {"10"}},
        {"Reserva", [](auto& j) { j.reserva->setText(QStringLiteral("55")); }, {"10"}},
        {"Histórico", [](auto& j) { j.historico->setText(QStringLiteral("escola")); }, {"10"}},
        {"Plano Conta", [](auto& j) { j.planoConta->setText(QStringLiteral("3211")); }, {"11"}},
        {"Processo", [](auto& j) { j.processo->setText(QStringLiteral("P3")); }, {"12"}},
        {"Vínculo",
         [](auto& j) {
             // The group is typed in part: "22" finds '220'. Both fields have to count, as code
             // 002 alone would also let in order 11, which has 110/002, and group 220 alone would
             // let in order 10, which has 220/001.
             j.vinGrupo->setText(QStringLiteral("22"));
             j.vinCodigo->setText(QStringLiteral("002"));
         },
         {"12"}},
        {"Data Empenho", [](auto& j) { j.data->setText(QStringLiteral("01/04/2017")); }, {"11", "12"}},
        {"Local", [](auto& j) { j.local->setText(QStringLiteral("02 1")); }, {"11"}},
        {"Funcional", [](auto& j) { j.funcional->setText(QStringLiteral("04.122")); }, {"10"}},
        {"Categoria Econ", [](auto& j) { j.categoria->setText(QStringLiteral("3.3.90")); }, {"10", "11"}},
        {"Cod. F", [](auto& j) { j.codF->setText(QStringLiteral("1")); }, {"10", "13"}},
        {"Tipo", [](auto& j) { j.tipoEmp->setText(QStringLiteral("AD")); }, {"11", "13"}},
        {"Orçamentária", [](auto& j) { j.orcamentaria->setChecked(true); }, {"10"}},
        {"Restos a Pagar", [](auto& j) { j.restos->setChecked(true); }, {"11"}},
        {"Extras", [](auto& j) { j.extras->setChecked(true); }, {"12", "13"}},
        {"Pagos com A Pagar",
         [](auto& j) {
             j.pagos->setChecked(true);
             j.aPagar->setChecked(true);
         },
         {"10", "11", "12", "13"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Built inside the loop, so each case begins with blank fields.
        TFrmPesquisaCadastro j(db.connection(), Historico, QString());
        EXPECT_EQ(j.grade->model()->rowCount(), 0); // empty until the first search
        c.preenche(j);
        j.pesquisa();
        EXPECT_EQ(coluna(j, QStringLiteral("NEMPG")), c.empenhos);
        // The blank after the number matters: without it "Encontrados 1" would also accept a text
        // that says 10 or 13.
        EXPECT_TRUE(j.totais->text().startsWith(QStringLiteral("Encontrados %1 ").arg(c.empenhos.size())))
            << j.totais->text().toStdString();
        // The position starts at the first row after a search. With no rows the expected text
        // would be " Registro 0 de 0".
        EXPECT_EQ(
            j.registro->text(),
            QStringLiteral(" Registro %1 de %2").arg(c.empenhos.isEmpty() ? 0 : 1).arg(c.empenhos.size()));
    }
    // The rewritten order number stays in its field.
    TFrmPesquisaCadastro j(db.connection(), Historico, QString());
    // The year is not typed: 123 is filled up to five digits and gets /17, giving 00123/17 as
    // stored in NUMPED.
    j.pedido->setText(QStringLiteral("123"));
    j.pesquisa();
    EXPECT_EQ(j.pedido->text(), QStringLiteral("00123/17"));
    // The search empties "N Emp", "Processo", "Ficha", "Fornecedor (Nome)"
    // and the others of its list; "Pedido" and "Reserva" stay.
    j.texto->setText(QStringLiteral("10"));
    j.processo->setText(QStringLiteral("P1"));
    // The supplier is typed in lower case and must still find 'ALFA LTDA'. The rewritten order
    // number from the search before is still in its field, so four filters apply at once, and
    // order 10 meets them all.
    j.objeto->setText(QStringLiteral("alfa"));
    j.pesquisa();
    EXPECT_EQ(coluna(j, QStringLiteral("NEMPG")), QStringList{QStringLiteral("10")});
    EXPECT_TRUE(j.texto->text().isEmpty());
    EXPECT_TRUE(j.processo->text().isEmpty());
    EXPECT_TRUE(j.objeto->text().isEmpty());
    EXPECT_EQ(j.pedido->text(), QStringLiteral("00123/17"));
    // "LC101" offers only the kinds of the list that are present.
    QStringList oferecidos;
    for (int i = 0; i < j.lc101->count(); ++i)
        oferecidos << j.lc101->item(i)->text();
    // Sorted so that the check is on which kinds are offered and not on their order. The fixture
    // has PE twice, DJ and XX: PE must appear once, and XX must be left out.
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("DJ"), QStringLiteral("PE")}));
    // A letter in "Reserva" finds nothing, without a box.
    j.reserva->setText(QStringLiteral("x"));
    j.pesquisa();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(j.grade->model()->rowCount(), 0);
}

// One search lists the four orders as rows 0 to 3, and the rest of the test works on that same
// window, so the order of the steps matters: moving the current row changes the key, the memo and
// the status bar.
TEST_F(PesquisaJanelaTest, EmpenhoRowColoursNavigationAndButtons) {
    TFrmPesquisaCadastro j(db.connection(), Historico, QString());
    j.pesquisa();
    QAbstractItemModel* m = j.grade->model();
    // Reads the colour from the first cell of the row. A cell that gives no brush yields a default
    // QBrush, whose colour is black.
    const auto cor = [&](int linha) {
        return m->index(linha, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    const auto negrito = [&](int linha) {
        return m->index(linha, 0).data(Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_EQ(cor(0), QColor(Qt::black));   // budget
    EXPECT_EQ(cor(1), QColor(0, 128, 0));   // accounted advance over extra under 3211
    EXPECT_EQ(cor(2), QColor(128, 0, 128)); // 'RD'
    EXPECT_EQ(cor(3), QColor(0, 0, 128));   // advance not accounted, extra elsewhere
    EXPECT_FALSE(negrito(0));               // REFORCO 'N'
    EXPECT_TRUE(negrito(1));
    // Rows 0 and 1 have different backgrounds, the two tones of the striped grid.
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(239, 239, 230));
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(247, 247, 239));

    // Navigation and the status bar.
    EXPECT_EQ(j.registro->text(), QStringLiteral(" Registro 1 de 4"));
    j.ultimo->click();
    EXPECT_EQ(j.registro->text(), QStringLiteral(" Registro 4 de 4"));
    // Already on the last row, so going forward must stay at 4 and not wrap round or run past the
    // end.
    j.proximo->click();
    EXPECT_EQ(j.registro->text(), QStringLiteral(" Registro 4 de 4"));
    j.anterior->click();
    EXPECT_EQ(j.registro->text(), QStringLiteral(" Registro 3 de 4"));
    // Stops the test when there is no key, because the next line dereferences it. Row 3 is order
    // 12, whose PKEMP is 3: the key is the PKEMP and not the NEMPG shown in the grid.
    ASSERT_TRUE(j.chave());
    EXPECT_EQ(j.chave()->at(0).toInt(), 3);
    // The memo follows the current row and shows PRODU in capitals: 'retencao' is stored in small
    // letters.
    EXPECT_EQ(j.memoHistorico->toPlainText(), QStringLiteral("RETENCAO"));
    j.primeiro->click();
    EXPECT_EQ(j.registro->text(), QStringLiteral(" Registro 1 de 4"));
    EXPECT_EQ(j.memoHistorico->toPlainText(), QStringLiteral("MATERIAL DE ESCOLA"));
    // Enter in the grid is OK.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be read on the next line
    // without an event loop. The window object lives on after being accepted, and the steps below
    // keep using it.
    QCoreApplication::sendEvent(j.grade, &enter);
    EXPECT_EQ(j.result(), QDialog::Accepted);

    // The entity and vínculo buttons fill their fields.
    j.escolheEntidade = [] { return std::optional<QString>(QStringLiteral("2")); };
    j.escolheVinculo = [] {
        return std::optional<ChaveCadastro>(ChaveCadastro{QStringLiteral("220"), QStringLiteral("002")});
    };
    j.botaoEntidade->click();
    j.botaoVinculo->click();
    EXPECT_EQ(j.entidade->text(), QStringLiteral("2"));
    EXPECT_EQ(j.vinGrupo->text(), QStringLiteral("220"));
    EXPECT_EQ(j.vinCodigo->text(), QStringLiteral("002"));
    // Entity and vínculo have to apply together: 220/002 belongs to order 12, on ficha 3 of entity
    // 1, while entity 2 has only order 11, with 110/002.
    j.pesquisa();
    EXPECT_TRUE(coluna(j, QStringLiteral("NEMPG")).isEmpty()); // 220/002 is of entity 1
    // A lookup cancelled changes nothing.
    j.escolheEntidade = [] { return std::optional<QString>(); };
    // The 2 from the first choice is still in the field, as the search in between did not empty
    // it, so the cancel has something it could wrongly clear.
    j.botaoEntidade->click();
    EXPECT_EQ(j.entidade->text(), QStringLiteral("2"));
}

// Goes through the contract dates case by case, then opens the supplier lookup once to check its
// headings and row count.
TEST_F(PesquisaJanelaTest, ContractDatesAndTheSupplierColumns) {
    struct Caso {
        const char* assinatura;
        const char* publicacao;
        QStringList contratos;
    };
    // Each contract has its own pair of dates. The signature date of 0001/17 with the publication
    // date of 0002/17 gives no row, which shows that the two filters must both hold. The date may
    // also be typed without bars: 02012017 is read as 02/01/2017.
    const Caso casos[] = {
        {"", "", {"0001/17", "0002/17"}},
        {"02/01/2017", "", {"0001/17"}},
        {"", "05/02/2017", {"0002/17"}},
        {"02/01/2017", "05/02/2017", {}},
        {"02012017", "", {"0001/17"}},
        // A date that does not exist: refused with its message, no search.
        {"31/02/2017", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.assinatura) + " " + c.publicacao);
        // The record belongs to the whole test, so it is emptied for each case; otherwise a
        // message from an earlier case would be counted in a later one.
        dialogs.clear();
        TFrmPesquisaCadastro j(db.connection(), Contratos, QString());
        j.assinatura->setText(QString::fromLatin1(c.assinatura));
        j.publicacao->setText(QString::fromLatin1(c.publicacao));
        j.pesquisa();
        // The refused date needs other checks, a message in place of a count, so it is picked out
        // by its first two digits. A new case that starts with 31 would also come this way, even
        // if its date existed.
        if (QString::fromLatin1(c.assinatura).startsWith(QLatin1String("31"))) {
            // Stops here unless there is exactly one message, because front() on an empty list is
            // not allowed.
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_TRUE(dialogs.texts().front().startsWith(QStringLiteral("Data inválida: \"31/02/2017\"")));
            EXPECT_TRUE(coluna(j, QStringLiteral("CODIGO")).isEmpty());
            continue;
        }
        EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_EQ(coluna(j, QStringLiteral("CODIGO")), c.contratos);
        EXPECT_EQ(j.contagem->text(), QStringLiteral("Registros Encontrados: %1").arg(c.contratos.size()));
    }
    TFrmPesquisaCadastro f(db.connection(), Fornecedores, QString());
    f.pesquisa();
    EXPECT_EQ(coluna(f, QStringLiteral("Nome Fantasia")),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA")}));
    // Two values also prove that the heading exists, since coluna gives an empty list for one it
    // cannot find.
    EXPECT_EQ(coluna(f, QStringLiteral("Razão Social")).size(), 2);
    EXPECT_EQ(f.registro->text(), QStringLiteral(" Registro 1 de 2"));
}

// Filters the three accounts one case at a time, then checks the background of the closed one.
TEST_F(PesquisaJanelaTest, AccountFiltersOfTheWindow) {
    struct Caso {
        const char* nome;
        std::function<void(TFrmPesquisaCadastro&)> preenche;
        QStringList contas;
    };
    // Accounts 100 and 300 are of entity 1 and open; 200 is of entity 2 and was closed on
    // 2016-12-31. "200" in Conta Compl. finds CONTAC '2002' and "11112" finds BALCO '111120', so
    // both take the beginning of the value. In situacao, index 1 keeps accounts with no closing
    // date and index 2 those that have one; left untouched, it shows both sorts.
    const Caso casos[] = {
        {"nada", [](auto&) {}, {"100", "200", "300"}},
        {"Entidade", [](auto& j) { j.entidade->setText(QStringLiteral("2")); }, {"200"}},
        {"N Conta", [](auto& j) { j.conta->setText(QStringLiteral("3")); }, {"300"}},
        {"Conta Compl.", [](auto& j) { j.contac->setText(QStringLiteral("200")); }, {"200"}},
        {"Recurso", [](auto& j) { j.recurso->setText(QStringLiteral("01")); }, {"100", "300"}},
        {"N Banco", [](auto& j) { j.banco->setText(QStringLiteral("104")); }, {"200"}},
        {"Tipo", [](auto& j) { marca(j.lc101, QStringLiteral("AP")); }, {"200", "300"}},
        {"Grupo e Codigo",
         [](auto& j) {
             // Group 220 alone gives 100 and 300, and code 002 alone gives 200 and 300; only 300
             // has both.
             j.vinGrupo->setText(QStringLiteral("220"));
             j.vinCodigo->setText(QStringLiteral("002"));
         },
         {"300"}},
        {"Cod Patrim.", [](auto& j) { j.balco->setText(QStringLiteral("11112")); }, {"200"}},
        {"Abertas", [](auto& j) { j.situacao->setCurrentIndex(1); }, {"100", "300"}},
        {"Encerradas", [](auto& j) { j.situacao->setCurrentIndex(2); }, {"200"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmPesquisaCadastro j(db.connection(), Bancario, QString());
        // This lookup has its rows as soon as it is built, whereas the empenho one stays empty
        // until pesquisa().
        EXPECT_EQ(j.grade->model()->rowCount(), 3); // every account on show
        c.preenche(j);
        j.pesquisa();
        EXPECT_EQ(coluna(j, QStringLiteral("CONTA")), c.contas);
    }
    // A closed account has a red background.
    TFrmPesquisaCadastro j(db.connection(), Bancario, QString());
    // Row 1 is account 200, the one with DATA_ENCERRA filled. Row 0, still open, keeps the normal
    // stripe colour.
    EXPECT_EQ(j.grade->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_EQ(j.grade->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(239, 239, 230));
    // The record is not emptied in this test, so this covers every search of the table as well.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
} // namespace voxa::pesquisas::ui
