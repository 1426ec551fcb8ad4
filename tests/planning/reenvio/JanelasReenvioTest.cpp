// The marking window, a picker, the legislation editor and the planning
// file viewer offscreen, with their dialogs answered in advance.
#include "ChecagemThreadDaJanela.h"
#include "FilhoDaJanela.h"
#include "FixtureReenvio.h"
#include "janelas/QuandoModal.h"

#include "core/base/Dialogs.h"
#include "planning/ui/FrmCadLegis.h"
#include "planning/ui/FrmCadPlanej.h"
#include "planning/ui/FrmInicial.h"
#include "planning/ui/FrmPesquisaPlanejamento.h"
#include "planning/ui/FrmVisualizaPlanejamento.h"
#include "planning/visualiza/ModeloTabela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;
using visualiza::DocumentoPlanejamento;
using voxa::test::filho;

namespace {

// Drives the planning windows through their widgets, found by object name, and checks the cells
// shown, the messages ScriptedDialogs collected and, for the law editor, the rows stored. Choices
// that would open another window come from callbacks in the options structs (escolhe, remocao,
// localiza); several capture locals by reference, so a test changes the answer between clicks by
// assigning a variable. Where a click or call blocks in a modal box, the code that answers it is
// queued beforehand. Databases come from bancoReenvio, and the viewer tests read sample XML files
// instead.
QString celula(QTableView* g, int linha, int coluna) {
    return g->model()->index(linha, coluna).data().toString();
}

// VOXA_SOURCE_TEST_DATA has to expand to a string literal, because QStringLiteral builds its data
// from the literal at compile time; a variable would not compile.
QString amostra(const QString& nome) {
    return QStringLiteral(VOXA_SOURCE_TEST_DATA) + u"/planning/visualiza/"_s + nome;
}

// Follows one list of marked programs through its counts: 1 at the start, 2 after adding 0020, 1
// after removing it, 6 after adding everything, 0 after removing everything. The steps depend on
// each other, so none can be moved alone.
TEST(FrmCadPlanej, AdicionarRemoverEBarraDeStatus) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    ui::OpcoesCadPlanej o;
    std::vector<reenvio::TipoMarcacao> pedidos;
    // Takes the picker's place. It records the type asked for, which shows whether the window
    // asked at all, and hands back 0020, a program of the plan that is not marked yet.
    o.escolhe = [&](reenvio::TipoMarcacao t) -> std::optional<reenvio::ChaveReenvio> {
        pedidos.push_back(t);
        return reenvio::ChaveReenvio{u"0020"_s};
    };
    // The lambda reads this variable by reference at each removal, so assigning it later switches
    // the answer from the selected row to all rows.
    reenvio::Remocao resposta = reenvio::Remocao::Selecao;
    o.remocao = [&] { return resposta; };
    ui::FrmCadPlanej janela(banco.connection(), o);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), u"Acerto do Cadastro de Planejamento"_s);
    EXPECT_FALSE(filho<QComboBox>(&janela, u"cbTipo"_s)->isVisible());

    // No type is chosen yet, so the button has to stop at the message; the empty pedidos below
    // shows that the picker was not reached.
    filho<QPushButton>(&janela, u"RzBitBtn3"_s)->click();
    EXPECT_EQ(dialogos.texts(),
              QStringList{u"Selecione um Tipo de Cadastro antes de adicionar um registro!"_s});
    EXPECT_TRUE(pedidos.empty());

    auto* barra = filho<QStatusBar>(&janela, u"StatusBar"_s);
    auto* grade = filho<QTableView>(&janela, u"grade"_s);
    // Index 0 is the programs entry, as the type recorded by the next click confirms. The list
    // shows 0002 alone, although the fixture also marks 0099.
    filho<QComboBox>(&janela, u"COMBOTIPO"_s)->setCurrentIndex(0);
    EXPECT_EQ(barra->currentMessage(), u"1 Registro Selecionado para Reenvio"_s);
    EXPECT_EQ(celula(grade, 0, 0), u"0002"_s);

    // With a type chosen, the same button now calls escolhe once and the returned key joins the
    // list as its second row. The status text changes from singular to plural with the count.
    filho<QPushButton>(&janela, u"RzBitBtn3"_s)->click();
    EXPECT_EQ(pedidos, std::vector{reenvio::TipoMarcacao::Programas});
    EXPECT_EQ(barra->currentMessage(), u"2 Registros Selecionados para Reenvio"_s);
    EXPECT_EQ(celula(grade, 1, 1), u"Programa D'Água"_s);
    EXPECT_EQ(celula(grade, 1, 2), u"I"_s);

    // "Remover &Seleção" on the second row.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    // remocao answers Selecao here, so the current row, 0020, loses its mark and 0002 stays as the
    // first row.
    filho<QPushButton>(&janela, u"RzBitBtn1"_s)->click();
    EXPECT_EQ(barra->currentMessage(), u"1 Registro Selecionado para Reenvio"_s);
    EXPECT_EQ(celula(grade, 0, 0), u"0002"_s);

    // Everything, after the question.
    dialogos.answer(DialogAnswer::Yes);
    // The box makes the same button add the whole list: the count goes from 1 to 6, as many
    // programs as the picker lists on this fixture. The Yes is queued before the click because the
    // question is raised during it.
    filho<QCheckBox>(&janela, u"CkAdiciona"_s)->setChecked(true);
    filho<QPushButton>(&janela, u"RzBitBtn3"_s)->click();
    EXPECT_EQ(barra->currentMessage(), u"6 Registros Selecionados para Reenvio"_s);
    resposta = reenvio::Remocao::Todos;
    filho<QPushButton>(&janela, u"RzBitBtn1"_s)->click();
    EXPECT_EQ(barra->currentMessage(), u"Nenhum Registro Selecionado pra Reenvio"_s);
    EXPECT_EQ(grade->model()->rowCount(), 0);
}

// Searches by description and confirms with the keyboard, then opens a second picker on indicators
// to check that the columns follow the type given to the constructor.
TEST(FrmPesquisaPlanejamento, ProcuraEConfirma) {
    auto banco = test::bancoReenvio();
    ui::FrmPesquisaPlanejamento p(banco.connection(), reenvio::TipoPesquisa::Programas);
    p.show();
    EXPECT_EQ(p.windowTitle(), u"Programas"_s);
    auto* grade = filho<QTableView>(&p, u"grade"_s);
    EXPECT_EQ(grade->model()->rowCount(), 6);
    // The quote in the text has to be matched as data: pasted into an SQL literal it would end the
    // literal early. The list goes from 6 rows to the single program whose name holds it.
    filho<QLineEdit>(&p, u"EdtCampo"_s)->setText(u"D'Água"_s);
    filho<QRadioButton>(&p, u"rbDescricao"_s)->setChecked(true);
    filho<QPushButton>(&p, u"btnLocalizar"_s)->click();
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The key is sent to the grid, not to the window, so this covers Enter on a row as a way to
    // confirm without the button.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // An assertion and not an expectation, since the next line reads through the optional and must
    // not run when nothing was chosen.
    ASSERT_TRUE(p.escolhido());
    EXPECT_EQ(p.escolhido()->front().toString(), u"0020"_s);

    ui::FrmPesquisaPlanejamento metas(banco.connection(), reenvio::TipoPesquisa::Indicadores);
    metas.show();
    auto* g = filho<QTableView>(&metas, u"grade"_s);
    // In this picker the indicator's own code is in the second column, so the first row reads 0001
    // and then 501.
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), u"META"_s);
    EXPECT_EQ(celula(g, 0, 0), u"0001"_s);
    EXPECT_EQ(celula(g, 0, 1), u"501"_s);
}

// A code longer than its column (VARCHAR(4)), a quote, a pasted text no
// parameter holds: each finds nothing and the list shows it, as a search
// that matches no row; never the database's error box.
TEST(FrmPesquisaPlanejamento, TextoQueNaoCabeNaColunaNaoAchaNada) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    // porCodigo picks the radio button, code or description. linhas is the row count wanted after
    // the search and also tells whether a choice may exist.
    struct Caso {
        reenvio::TipoPesquisa tipo;
        bool porCodigo;
        QString texto;
        int linhas;
    };
    using T = reenvio::TipoPesquisa;
    const QString colado(9000, u'9');
    // The first case finds its row, so the zeros after it cannot come from a search that finds
    // nothing at all. In the quoted cases, text spliced into the condition would make '1'='1' true
    // for every row, and the full list would show instead of 0.
    const Caso casos[] = {
        {T::Programas, true, u"0002"_s, 1},
        {T::Programas, true, u"12345"_s, 0},
        {T::Programas, true, u"1001' OR '1'='1"_s, 0},
        {T::Programas, true, colado, 0},
        {T::Programas, false, colado, 0},
        {T::Acoes, true, u"12345"_s, 0},
        {T::Acoes, true, u"1001' OR '1'='1"_s, 0},
        {T::Acoes, false, u"x' OR '1'='1"_s, 0},
        {T::Indicadores, true, u"12345"_s, 0},
        {T::Indicadores, true, u"1' OR '1'='1"_s, 0},
        {T::Indicadores, false, colado, 0},
    };
    for (const Caso& c : casos) {
        // The text is cut to 20 characters so that a failure on the 9000-digit case does not fill
        // the log.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + (c.porCodigo ? " código " : " descrição ") +
                     c.texto.left(20).toStdString());
        // One ScriptedDialogs serves the whole loop, so a message left from an earlier case would
        // fail this one.
        dialogos.clear();
        ui::FrmPesquisaPlanejamento p(banco.connection(), c.tipo);
        p.show();
        auto* grade = filho<QTableView>(&p, u"grade"_s);
        // The list has to start with rows; otherwise an empty grid after the search would prove
        // nothing.
        ASSERT_GT(grade->model()->rowCount(), 0);
        filho<QLineEdit>(&p, u"EdtCampo"_s)->setText(c.texto);
        filho<QRadioButton>(&p, c.porCodigo ? u"rbCodigo"_s : u"rbDescricao"_s)->setChecked(true);
        filho<QPushButton>(&p, u"btnLocalizar"_s)->click();
        EXPECT_EQ(grade->model()->rowCount(), c.linhas);
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(u'|').toStdString();
        // With no rows there is no current row and so no choice. With one hit, that row counts as
        // chosen although nobody clicked it.
        EXPECT_EQ(p.escolhido().has_value(), c.linhas > 0);
    }
}

// A list that shows rows has a current row: each window's command on "the
// list's current row" acts on the first row when the user clicked none, and
// on the row the user moved to.
TEST(ListasDoPlanejamento, ComandoAgeNaPrimeiraLinhaSemCliqueENaLinhaEscolhida) {
    struct Caso {
        const char* nome;
        // Opens the window on its rows, moves to `linha` (unless -1), runs the
        // command; answers the key shown on the row it acted on and the key
        // it acted on.
        std::function<std::pair<QString, QString>(int linha)> age;
    };
    // With -1 the current row stays as the window left it and the key is read from row 0, since
    // max(-1, 0) is 0; with 1 it moves to the second row and reads that one. The check on the row
    // count is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    const auto vaiPara = [](QTableView* g, int linha) {
        EXPECT_GE(g->model()->rowCount(), 2);
        if (linha >= 0) g->setCurrentIndex(g->model()->index(linha, 0));
        return celula(g, std::max(linha, 0), 0);
    };
    const Caso casos[] = {
        {"Programas, Confirmar",
         [&](int linha) {
             auto banco = test::bancoReenvio();
             ui::FrmPesquisaPlanejamento p(banco.connection(), reenvio::TipoPesquisa::Programas);
             p.show();
             const QString mostrada = vaiPara(filho<QTableView>(&p, u"grade"_s), linha);
             filho<QPushButton>(&p, u"btnConfirmar"_s)->click();
             EXPECT_EQ(p.result(), QDialog::Accepted);
             return std::pair{mostrada, p.escolhido() ? p.escolhido()->front().toString() : QString()};
         }},
        {"Acerto de Legislação, Confirmar",
         [&](int linha) {
             auto banco = test::bancoReenvio();
             ui::FrmCadLegis j(banco.connection());
             j.show();
             // The returned text is dropped because it comes from column 0, the law's type. The
             // number, which escolhido holds first, is in column 1 and is read separately.
             vaiPara(j.grade(), linha);
             const QString mostrada = celula(j.grade(), std::max(linha, 0), 1);
             filho<QPushButton>(&j, u"btnConfirmar"_s)->click();
             EXPECT_EQ(j.result(), QDialog::Accepted);
             return std::pair{mostrada, j.escolhido() ? j.escolhido()->at(0).toString() : QString()};
         }},
        {"Acerto do Cadastro de Planejamento, Remover Seleção",
         [&](int linha) {
             // The database is built inside the lambda because the command changes it: the run
             // with -1 takes a mark away, and the run with 1 needs two marked rows again.
             auto banco = test::bancoReenvio();
             ui::OpcoesCadPlanej o;
             o.escolhe = [](reenvio::TipoMarcacao) {
                 return std::optional{reenvio::ChaveReenvio{u"0020"_s}};
             };
             o.remocao = [] { return reenvio::Remocao::Selecao; };
             ui::FrmCadPlanej j(banco.connection(), o);
             j.show();
             // Choosing the type lists 0002, already marked, and the add button brings in 0020
             // through escolhe. That gives the two rows vaiPara requires.
             filho<QComboBox>(&j, u"COMBOTIPO"_s)->setCurrentIndex(0);
             filho<QPushButton>(&j, u"RzBitBtn3"_s)->click();
             auto* g = filho<QTableView>(&j, u"grade"_s);
             const QString mostrada = vaiPara(g, linha);
             const QString outra = celula(g, std::max(linha, 0) == 0 ? 1 : 0, 0);
             filho<QPushButton>(&j, u"RzBitBtn1"_s)->click();
             // The row left is the other one: the one shown was removed.
             EXPECT_EQ(g->model()->rowCount(), 1);
             return std::pair{mostrada, celula(g, 0, 0) == outra ? mostrada : celula(g, 0, 0)};
         }},
    };
    // Not cleared between cases: the check after the loop covers the messages of all the runs
    // together.
    ScriptedDialogs dialogos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // -1 stands for no click and 1 for moving to the second row.
        for (const int linha : {-1, 1}) {
            const auto [mostrada, agiu] = c.age(linha);
            // Two empty strings would compare equal below, and the lambdas answer an empty key
            // when nothing was chosen, so the key shown has to be non-empty first.
            EXPECT_FALSE(mostrada.isEmpty()) << linha;
            EXPECT_EQ(agiu, mostrada) << (linha < 0 ? "no click" : "moved to the second row");
        }
    }
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(u'|').toStdString();
}

// Takes one new law through a refused save, a correction and a confirm, then deletes another law
// in a second window. Both ends are checked by querying the table, not only by reading the grid.
TEST(FrmCadLegis, InsereVerificaGravaEApaga) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    ui::FrmCadLegis janela(banco.connection());
    janela.show();
    EXPECT_EQ(janela.windowTitle(), u"Acerto de Legislação"_s);
    QTableView* grade = janela.grade();
    ASSERT_EQ(grade->model()->rowCount(), 3);
    EXPECT_EQ(celula(grade, 0, 3), u"02/04/2017"_s);

    // The new row is appended after the three existing ones, so it is addressed as row 3 from here
    // on.
    filho<QPushButton>(&janela, u"nbInsert"_s)->click();
    ASSERT_EQ(grade->model()->rowCount(), 4);
    auto* m = grade->model();
    m->setData(m->index(3, 0), u"06 - DECRETO"_s);
    m->setData(m->index(3, 1), u"33"_s);
    m->setData(m->index(3, 2), u"17"_s);
    // The year 17 is not accepted, so the save shows its message and the row stays unsaved in the
    // grid, still open to editing.
    filho<QPushButton>(&janela, u"nbPost"_s)->click();
    EXPECT_EQ(dialogos.texts(), QStringList{u"Ano da Legislação digitado inválido!!!"_s});
    // Closing is refused while the row fails its checks: nothing typed is lost.
    filho<QPushButton>(&janela, u"btnCancelar"_s)->click();
    EXPECT_TRUE(janela.isVisible());

    // Corrects the same row instead of typing it again; the number 33 and the type entered before
    // the refusal are expected to be still there.
    m->setData(m->index(3, 2), u"2017"_s);
    m->setData(m->index(3, 3), QDate(2017, 6, 1));
    m->setData(m->index(3, 4), QDate(2017, 6, 2));
    m->setData(m->index(3, 5), u"Decreto novo"_s);
    grade->setCurrentIndex(m->index(3, 0));
    // The save button is not pressed again after the correction, so the query below also shows
    // that confirming stores the pending row. The current row is set just before, since it decides
    // which law is returned.
    filho<QPushButton>(&janela, u"btnConfirmar"_s)->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    ASSERT_TRUE(janela.escolhido());
    EXPECT_EQ(janela.escolhido()->at(0).toString(), u"33"_s);
    {
        // The guard and the transaction belong to this block only: both end before the second
        // window opens, so its own reads and writes run without them.
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(banco.connection());
        EXPECT_EQ(
            tx.scalar(u"SELECT COUNT(*) FROM LEGIS_AUDESP WHERE NUMERO = '33' AND DTPUBL = '2017-06-01'"_s)
                .toInt(),
            1);
    }

    // A new window reads the table again, so it starts from what the first one stored. It is
    // closed without confirming, and the deletion has to hold anyway.
    ui::FrmCadLegis outra(banco.connection());
    outra.show();
    outra.grade()->setCurrentIndex(outra.grade()->model()->index(0, 0));
    filho<QPushButton>(&outra, u"nbDelete"_s)->click();
    outra.close();
    const test::PermiteNoTeste doTeste;
    db::Transaction tx(banco.connection());
    // Three rows at the start, plus the decree, less the one deleted, gives 3.
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM LEGIS_AUDESP"_s).toInt(), 3);
}

// A publication date typed in its cell as a user types it (F2, the text,
// Enter): with or without its slashes it is the date saved; a date that
// does not exist is refused with its message and the cell keeps its editor
// and its old date.
TEST(FrmCadLegis, ADateTypedInItsCellIsTheDateSavedOrIsRefused) {
    // A null mostrado selects the refused path, where gravado is not read. 01032024 is taken as
    // two digits of day, two of month and four of year, giving 1 March 2024; 31/02/2024 has the
    // right form but names no real day.
    const struct {
        const char* digitado;
        const char* mostrado; // nullptr: refused
        const char* gravado;
    } casos[] = {
        {"01/03/2024", "01/03/2024", "2024-03-01"}, {"01032024", "01/03/2024", "2024-03-01"},
        {"1/3/2024", "01/03/2024", "2024-03-01"},   {"31/02/2024", nullptr, nullptr},
        {"00/00/0000", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The accepted cases save to the first law, so each case starts from its own database and
        // sees the original date.
        auto banco = test::bancoReenvio();
        ScriptedDialogs dialogos;
        ui::FrmCadLegis janela(banco.connection());
        janela.show();
        janela.activateWindow();
        // Keyboard focus needs an active window: without waiting for it, focusWidget() below could
        // be null or belong to another window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        QTableView* grade = janela.grade();
        // Reading through this index gives what the model holds at that moment. A plain
        // QModelIndex is not kept up to date when rows change, so it is last read before the save.
        const QModelIndex celulaPubl = grade->model()->index(0, 3);
        const QString antes = celulaPubl.data().toString();
        grade->setFocus();
        grade->setCurrentIndex(celulaPubl);
        QTest::keyClick(grade, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opens the date editor";
        // The class is compared by its meta-object name, which is the subclass's own only when
        // that class carries Q_OBJECT; without it Qt would report the base class.
        EXPECT_STREQ(editor->metaObject()->className(), "voxa::ui::CampoData");
        // The editor opens with the old date in it, so the typed text has to replace the selection
        // instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.digitado));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's standard delegate commits on Enter through a queued call, so pending events have to
        // run before the cell is read.
        QCoreApplication::processEvents();
        if (!c.mostrado) {
            ASSERT_EQ(dialogos.texts().size(), 1);
            EXPECT_TRUE(
                dialogos.texts().front().startsWith(u"Data inválida: \""_s + QString::fromLatin1(c.digitado)))
                << qPrintable(dialogos.texts().front());
            EXPECT_TRUE(editor->isVisible()) << "the cell keeps its editor";
            // A refusal leaves the typed text in the editor for correction and does not touch the
            // model. Escape then drops the text, and the old date still stands.
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.digitado));
            EXPECT_EQ(celulaPubl.data().toString(), antes);
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_EQ(celulaPubl.data().toString(), antes);
            continue;
        }
        EXPECT_TRUE(dialogos.texts().isEmpty()) << qPrintable(dialogos.texts().join(u'|'));
        EXPECT_EQ(celulaPubl.data().toString(), QString::fromLatin1(c.mostrado));
        filho<QPushButton>(&janela, u"nbPost"_s)->click();
        const test::PermiteNoTeste doTeste;
        db::Transaction tx(banco.connection());
        // Exactly one row shows both that the edit was stored and that it changed no other law.
        EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM LEGIS_AUDESP WHERE DTPUBL = ?"_s,
                            {QDate::fromString(QString::fromLatin1(c.gravado), Qt::ISODate)})
                      .toInt(),
                  1);
    }
}

// Loads a valid file, then one of the wrong kind, into the same tab, and last a file into the
// third tab. The message counts carry over between steps, so the position of clear() matters.
TEST(FrmVisualizaPlanejamento, AbasCabecalhosEGrades) {
    ScriptedDialogs dialogos;
    QString escolhido;
    QStringList propostos;
    ui::OpcoesVisualiza o;
    // An empty return stands for a cancelled dialog, and escolhido starts empty. propostos keeps
    // one entry per call, so its size tells how often the window asked for a file.
    o.localiza = [&](QWidget*, const QString& proposto) {
        propostos << proposto;
        return escolhido;
    };
    ui::FrmVisualizaPlanejamento janela(o);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), u"Visualiza Arquivos Planejamento"_s);
    QTabWidget* abas = janela.abas();
    ASSERT_EQ(abas->count(), 3);
    EXPECT_EQ(abas->tabText(0), u"PPA Atualizado"_s);
    EXPECT_EQ(abas->tabText(2), u"LOA Atualizada"_s);
    EXPECT_TRUE(janela.caminho(DocumentoPlanejamento::PpaAtualizado)->isReadOnly());

    // No path: "&Abrir Arquivo" asks for the file; cancelled, nothing happens.
    janela.abrir(DocumentoPlanejamento::PpaAtualizado);
    EXPECT_EQ(propostos.size(), 1);
    EXPECT_TRUE(dialogos.texts().isEmpty());

    // One step: the file chosen is shown at once, amounts in the Brazilian form.
    QWidget* ppa = abas->widget(0);
    escolhido = amostra(u"ppa_atualizado.xml"_s);
    janela.localiza(DocumentoPlanejamento::PpaAtualizado);
    EXPECT_EQ(janela.caminho(DocumentoPlanejamento::PpaAtualizado)->text(), escolhido);
    // Counts are shown plain, while amounts carry dots for thousands and a comma before two
    // decimals.
    EXPECT_EQ(filho<QLabel>(ppa, u"lblQtdProgramas"_s)->text(), u"2"_s);
    EXPECT_EQ(filho<QLabel>(ppa, u"lblTotalProgramas"_s)->text(), u"1.234.567,50"_s);
    EXPECT_EQ(filho<QLabel>(ppa, u"lblPrevisaoReceita"_s)->text(), u"5.000,00"_s);
    auto* programas = filho<QTableView>(ppa, u"grdProgramas"_s);
    auto* metas = filho<QTableView>(ppa, u"grdMetas"_s);
    auto* acoes = filho<QTableView>(ppa, u"grdAcoes"_s);
    EXPECT_EQ(programas->model()->rowCount(), 2);
    EXPECT_EQ(acoes->model()->rowCount(), 2);
    EXPECT_EQ(acoes->model()->headerData(4, Qt::Horizontal).toString(), u"Meta Fisica Ano 1"_s);
    // Quantities and indices in the Brazilian form too, with their decimals.
    EXPECT_EQ(celula(acoes, 0, 10), u"12,5"_s);
    // The current program decides what the indicator and action grids show: on the second program
    // the first indicator is 502 and the 2 actions listed before drop to 0. The revenue grid has
    // its 2 rows with that program current.
    programas->setCurrentIndex(programas->model()->index(1, 0));
    EXPECT_EQ(celula(metas, 0, 0), u"502"_s);
    EXPECT_EQ(acoes->model()->rowCount(), 0);
    EXPECT_EQ(filho<QTableView>(ppa, u"grdReceitas"_s)->model()->rowCount(), 2);

    // Another kind of file: the message and an empty tab.
    dialogos.clear();
    escolhido = amostra(u"ldo_atualizada.xml"_s);
    // The tab already shows a valid file here, so this also checks that its old figures are
    // removed. The count label goes blank, not to "0".
    janela.localiza(DocumentoPlanejamento::PpaAtualizado);
    EXPECT_EQ(dialogos.texts(), QStringList{u"Arquivo informado não pertence ao PPA Atualizado!!!"_s});
    EXPECT_EQ(programas->model()->rowCount(), 0);
    EXPECT_EQ(filho<QLabel>(ppa, u"lblQtdProgramas"_s)->text(), QString());

    // "&Abrir Arquivo" reads the tab's file again.
    escolhido.clear();
    // With escolhido empty, asking for a file again would count as cancelled and show nothing. The
    // second message therefore comes from reading the path already in the tab, which is kept
    // although its file was refused.
    janela.abrir(DocumentoPlanejamento::PpaAtualizado);
    EXPECT_EQ(dialogos.texts().size(), 2);

    QWidget* loa = abas->widget(2);
    escolhido = amostra(u"loa_atualizada.xml"_s);
    janela.localiza(DocumentoPlanejamento::LoaAtualizada);
    EXPECT_EQ(filho<QLabel>(loa, u"lblTotalProgramas"_s)->text(), u"1.235.000,00"_s);
    EXPECT_EQ(filho<QLabel>(loa, u"lblSuplAnulacao"_s)->text(), u"1.500,00"_s);
    EXPECT_EQ(filho<QLabel>(loa, u"lblReceitaPrevista"_s)->text(), u"2.500.000,00"_s);
    EXPECT_EQ(filho<QLabel>(loa, u"lblLegisTipo"_s)->text(), u"06"_s);
    EXPECT_EQ(filho<QLabel>(loa, u"lblLegisNumero"_s)->text(), u"15/2017"_s);
    // Grid names such as grdProgramas are used under more than one parent, so the search starts
    // from this container to reach the right ones.
    auto* nao = filho<QWidget>(loa, u"naoContinuados"_s);
    EXPECT_EQ(celula(filho<QTableView>(nao, u"grdProgramas"_s), 0, 0), u"0010"_s);
    // Amounts are filled up to two decimals (1.000,00), while the quantities below keep only their
    // own: 10,5 and 20,25.
    EXPECT_EQ(celula(filho<QTableView>(nao, u"grdAcoes"_s), 0, 7), u"1.000,00"_s);
    EXPECT_EQ(celula(filho<QTableView>(nao, u"grdAcoes"_s), 0, 6), u"150,00"_s);
    EXPECT_EQ(celula(filho<QTableView>(nao, u"grdMetas"_s), 0, 1), u"10,5"_s);
    EXPECT_EQ(celula(filho<QTableView>(nao, u"grdMetas"_s), 0, 2), u"20,25"_s);
}

// At 1024 × 768 every grid of the viewer shows titles a user reads (not the
// file's field names) whole, and amounts, to the right, in the Brazilian form.
TEST(FrmVisualizaPlanejamento, TitulosInteirosELegiveisEm1024x768) {
    QString escolhido;
    ui::OpcoesVisualiza o;
    o.localiza = [&](QWidget*, const QString&) { return escolhido; };
    ui::FrmVisualizaPlanejamento janela(o);
    janela.show();
    const std::pair<DocumentoPlanejamento, QString> arquivos[] = {
        {DocumentoPlanejamento::PpaAtualizado, u"ppa_atualizado.xml"_s},
        {DocumentoPlanejamento::LoaInicial, u"loa_inicial.xml"_s},
        {DocumentoPlanejamento::LoaAtualizada, u"loa_atualizada.xml"_s}};
    // Finds a capital right after a small letter, as in a joined name like "MetaFisica". "UO" and
    // "Tipo" hold no such pair and pass.
    const QRegularExpression juntas(u"[a-z][A-Z]"_s);
    // Matches a whole value written with a point and no comma, such as 1234.50 or -10.5; 1.234,50
    // does not match because of its comma.
    const QRegularExpression numeroCru(u"^-?\\d+\\.\\d+$"_s);
    int grades = 0;
    for (const auto& [doc, nome] : arquivos) {
        escolhido = amostra(nome);
        janela.localiza(doc);
        // The enum's value is used as the tab's index, so the order of the tabs has to follow the
        // order of DocumentoPlanejamento.
        janela.abas()->setCurrentIndex(static_cast<int>(doc));
        for (auto* grade : janela.abas()->currentWidget()->findChildren<QTableView*>()) {
            // The model is cast because campo(), the file's own field name, is not part of Qt's
            // model interface.
            auto* m = qobject_cast<visualiza::ModeloTabela*>(grade->model());
            ASSERT_NE(m, nullptr);
            ++grades;
            QHeaderView* h = grade->horizontalHeader();
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString titulo = m->headerData(c, Qt::Horizontal).toString();
                SCOPED_TRACE(titulo.toStdString());
                // A field's own name only where it reads as a word ("UO", "Tipo").
                if (titulo == m->campo(c)) {
                    EXPECT_FALSE(juntas.match(titulo).hasMatch());
                }
                // The size hint is the width the whole title needs, so a narrower column would cut
                // it.
                EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c));
                for (int r = 0; r < m->rowCount(); ++r) {
                    const QString v = m->data(m->index(r, c)).toString();
                    // Amount columns are recognised by how their titles start. A new amount column
                    // with another prefix is skipped by the checks below until it is added here.
                    const bool valor = titulo.startsWith(u"Custo"_s) || titulo.startsWith(u"Valor"_s) ||
                                       titulo.startsWith(u"Vlr."_s) ||
                                       titulo.startsWith(u"Suplementação"_s) ||
                                       titulo.startsWith(u"Especial"_s);
                    if (!valor || v.isEmpty()) continue;
                    EXPECT_FALSE(numeroCru.match(v).hasMatch()) << v.toStdString();
                    EXPECT_TRUE(v.contains(u',')) << v.toStdString();
                    // The role may combine horizontal and vertical flags, so the value is masked
                    // before the comparison.
                    EXPECT_EQ(m->data(m->index(r, c), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                              Qt::AlignRight);
                }
            }
        }
    }
    // The checks above pass trivially if no grid is found, so at least ten have to have been
    // visited over the three files.
    EXPECT_GE(grades, 10);
    // The frame geometry counts the title bar and borders, so the limit applies to the window as
    // it sits on the screen.
    EXPECT_LE(janela.frameGeometry().width(), 1024);
    EXPECT_LE(janela.frameGeometry().height(), 768);
}

// The file dialog opens in the output folder proposing the tab's file, then
// in the folder of the file last chosen.
TEST(FrmVisualizaPlanejamento, DialogoPropoeArquivoNaPastaDeSaida) {
    QTemporaryDir saida, outra;
    QString escolhido;
    QStringList propostos;
    ui::OpcoesVisualiza o;
    o.pasta = saida.path();
    // One document gets a name and the others an empty one, so the proposal for the updated LOA
    // tab is a folder alone.
    o.nomeArquivo = [](DocumentoPlanejamento d) {
        return d == DocumentoPlanejamento::LoaInicial ? u"AUDESP_LOA_INICIAL_2024_A.XML"_s : QString();
    };
    o.localiza = [&](QWidget*, const QString& proposto) {
        propostos << proposto;
        return escolhido;
    };
    ScriptedDialogs dialogos;
    ui::FrmVisualizaPlanejamento janela(o);
    const QString copia = outra.filePath(u"LOA.XML"_s);
    // The copy lies outside the output folder, which lets the last proposals tell the folder last
    // used from the configured one.
    ASSERT_TRUE(QFile::copy(amostra(u"loa_inicial.xml"_s), copia));
    janela.localiza(DocumentoPlanejamento::LoaInicial); // cancelled
    escolhido = copia;
    // The first dialog was cancelled, so it must leave nothing behind: this second one proposes
    // the same path again and only then receives the copy.
    janela.localiza(DocumentoPlanejamento::LoaInicial);
    escolhido.clear();
    // The last two calls are cancelled as well; they only collect proposals, one from a tab
    // without a file and one from the tab that holds the copy.
    janela.localiza(DocumentoPlanejamento::LoaAtualizada);
    janela.localiza(DocumentoPlanejamento::LoaInicial);
    ASSERT_EQ(propostos.size(), 4);
    const QString naSaida = QDir(saida.path()).filePath(u"AUDESP_LOA_INICIAL_2024_A.XML"_s);
    EXPECT_EQ(propostos[0], naSaida);
    EXPECT_EQ(propostos[1], naSaida);
    // Another tab: the folder of the file last chosen; a tab with its file
    // proposes that file.
    EXPECT_EQ(propostos[2], QDir(outra.path()).absolutePath() + u'/');
    EXPECT_EQ(propostos[3], QDir(outra.path()).filePath(u"LOA.XML"_s));
    EXPECT_TRUE(dialogos.texts().isEmpty());
}

// The planning window's two buttons open these windows, modally, over it.
TEST(Tfrminicial, AbreMarcacaoEVisualizador) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    ui::OpcoesInicial o;
    o.conexao = &banco.connection();
    ui::Tfrminicial janela(o);
    janela.show();
    // The click does not return until the modal window closes, so the callback that names and
    // closes it is registered first. The "!" is added only when the window's parent is the
    // planning window, which lets one string check both the window and its owner.
    const auto abertaSobre = [&](const char* botao) {
        QString aberta;
        test::quandoModal([&](QWidget* m) {
            aberta = m->objectName() + (m->parentWidget() == &janela ? u"!"_s : QString());
            m->close();
        });
        filho<QPushButton>(&janela, QString::fromLatin1(botao))->click();
        return aberta;
    };
    EXPECT_EQ(abertaSobre("RzBitBtn3"), u"FrmCadPlanej!"_s);
    EXPECT_EQ(abertaSobre("RzBitBtn1"), u"FrmVisualizaPlanejamento!"_s);
}

// Enter in the remove box chooses "&Cancelar", its default button, as
// Escape does: removing marks takes a click.
TEST(FrmCadPlanej, EnterNaCaixaDeRemocaoCancela) {
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(tecla);
        QString padrao;
        // perguntaRemocao blocks in its own event loop, so the key press is queued beforehand and
        // runs inside that loop once the box is open.
        QTimer::singleShot(0, [&] {
            QWidget* caixa = QApplication::activeModalWidget();
            ASSERT_NE(caixa, nullptr);
            // The texts of all default buttons are joined, so a second default button would also
            // break the comparison below.
            for (const QPushButton* b : caixa->findChildren<QPushButton*>())
                if (b->isDefault()) padrao += b->text();
            // The key goes where a user's would, to the widget with focus, and to the box itself
            // if none has it.
            QTest::keyClick(caixa->focusWidget() ? caixa->focusWidget() : caixa, Qt::Key(tecla));
        });
        EXPECT_EQ(ui::FrmCadPlanej::perguntaRemocao(nullptr), reenvio::Remocao::Cancelar);
        EXPECT_EQ(padrao, u"&Cancelar"_s);
    }
}

// The planning window's viewer proposes the files the run writes, of the
// exercise and the quadrimester chosen, in the exercise's output folder.
TEST(Tfrminicial, VisualizadorPropoeOsArquivosDaExecucaoNaPastaDeSaida) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    QTemporaryDir saida;
    ui::OpcoesInicial o;
    o.conexao = &banco.connection();
    // Only this section together with the key DIR2017 gives a folder. A lookup with another
    // section or year gets an empty path, and the proposals then miss the expected folder.
    o.caminho = [&](const QString& secao, const QString& chave) {
        return secao == u"12.345.678/0001-90"_s && chave == u"DIR2017"_s ? saida.path() + u'/' : QString();
    };
    ui::Tfrminicial janela(o);
    janela.show();
    // Index 1 is the second entry, which appears as 02QUAD in the two updated files' names; the
    // initial LOA's name has the year alone.
    filho<QComboBox>(&janela, u"RzMes"_s)->setCurrentIndex(1);
    QStringList propostos;
    // The proposals have to be read while the viewer is open, inside the callback. Should another
    // kind of window open, propostos stays empty and the final comparison fails.
    test::quandoModal([&](QWidget* m) {
        if (auto* v = qobject_cast<ui::FrmVisualizaPlanejamento*>(m)) {
            for (auto d : {DocumentoPlanejamento::PpaAtualizado, DocumentoPlanejamento::LoaInicial,
                           DocumentoPlanejamento::LoaAtualizada})
                propostos << QFileInfo(v->arquivoProposto(d)).absoluteFilePath();
            v->close();
        }
    });
    filho<QPushButton>(&janela, u"RzBitBtn1"_s)->click();
    const QDir pasta(saida.path());
    EXPECT_EQ(propostos, (QStringList{pasta.filePath(u"AUDESP_PPA_ATUALIZADO_2017_02QUAD_A.XML"_s),
                                      pasta.filePath(u"AUDESP_LOA_INICIAL_2017_A.XML"_s),
                                      pasta.filePath(u"AUDESP_LOA_ATUALIZADO_2017_02QUAD_A.XML"_s)}));
}

} // namespace
