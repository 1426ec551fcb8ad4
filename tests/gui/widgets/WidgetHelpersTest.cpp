// Browse/edit switch, grid sorting and PDF printing on small widget trees
// (offscreen).
#include "gui/widgets/ImprimePdf.h"
#include "gui/widgets/ModoCampos.h"
#include "gui/widgets/OrdenaGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

using namespace voxa;

namespace {

// Hands out the one QApplication of the process, built by the first call and reused afterwards, so
// the tests can run in any order or alone. Qt allows a single instance and needs it before any
// widget exists.
QApplication& app()
{
    // QApplication keeps references to argc and argv for its whole life, so both are static like
    // the instance itself.
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    // Has to come before the constructor, which reads the variable to choose the platform plugin.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

// The parent owns the new widget, so the returned pointer is only borrowed. Tag and DataField are
// set only when given: a tag of 0 leaves the property absent instead of storing 0.
template <typename W>
W* add(QWidget* parent, const char* name, int tag = 0, const char* field = nullptr)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (tag)
        w->setProperty("Tag", tag);
    if (field)
        w->setProperty("DataField", QString::fromLatin1(field));
    return w;
}

// QWidget::palette() selects the colour group from the widget's state, so on a disabled widget
// this reads the colour of the Disabled group.
QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }

struct Janela {
    // Members are initialised in declaration order, so this one must stay above root. The comma
    // expression runs app() and then yields true.
    bool appReady = (app(), true); // before the first widget
    QWidget root;
    QLineEdit* edNome;
    QLineEdit* edBusca;
    QSpinBox* spValor;
    QDateEdit* dtData;
    QDateEdit* dt99;
    QComboBox* cbTipo;
    QComboBox* cb99;
    QComboBox* cbDb;
    QPlainTextEdit* mmHist;
    QPlainTextEdit* mmObs;
    QCheckBox* chk;
    QCheckBox* chk99;
    QGroupBox* rgTipo;
    QGroupBox* rg98;
    QGroupBox* rgDb;
    QGroupBox* moldura;
    QToolButton* spHelpForm;
    QToolButton* spBusca;
    QToolButton* sp99;
    QTableView* grid;
    QTableView* grid2;
    QTableView* grid55;
    QPushButton* btnOk;
    QPushButton* btnNovo;
    QPushButton* btnOk2;
    QPushButton* btnNovo2;
    QPushButton* btn3;
    QPushButton* btn66;

    Janela()
    {
        edNome = add<QLineEdit>(&root, "edNome", 0, "NOME");
        moldura = add<QGroupBox>(&root, "moldura"); // a plain container: its children count
        edBusca = add<QLineEdit>(moldura, "edBusca");
        spValor = add<QSpinBox>(&root, "spValor", 0, "VALOR");
        dtData = add<QDateEdit>(&root, "dtData");
        dt99 = add<QDateEdit>(&root, "dt99", 99);
        cbTipo = add<QComboBox>(&root, "cbTipo");
        cb99 = add<QComboBox>(&root, "cb99", 99);
        cbDb = add<QComboBox>(&root, "cbDb", 0, "TIPO");
        // Index 1 is neither the cleared state (-1) nor the default of a filled combo (0), so a
        // combo that was reset can be told from one left alone.
        for (QComboBox* c : {cbTipo, cb99, cbDb}) {
            c->addItems({QStringLiteral("A"), QStringLiteral("B")});
            c->setCurrentIndex(1);
        }
        // An editable combo creates a QLineEdit as its own child, which a walk over the tree also
        // meets. The text matches no item, so clearing that inner edit would lose it.
        cbDb->setEditable(true);
        cbDb->setEditText(QStringLiteral("digitado"));
        mmHist = add<QPlainTextEdit>(&root, "mmHist", 0, "HISTORICO");
        mmObs = add<QPlainTextEdit>(&root, "mmObs");
        chk = add<QCheckBox>(&root, "chk");
        chk99 = add<QCheckBox>(&root, "chk99", 99);
        rgTipo = add<QGroupBox>(&root, "rgTipo");
        rg98 = add<QGroupBox>(&root, "rg98", 98);
        rgDb = add<QGroupBox>(&root, "rgDb", 0, "OPCAO");
        // The radio button is what sets these groups apart from moldura, which holds just a line
        // edit and is expected to stay enabled.
        for (QGroupBox* g : {rgTipo, rg98, rgDb})
            new QRadioButton(g);
        spHelpForm = add<QToolButton>(&root, "spHelpForm");
        // Disabled from the start, so that the edit mode test can show it is not enabled along
        // with spBusca.
        spHelpForm->setEnabled(false);
        spBusca = add<QToolButton>(&root, "spBusca");
        sp99 = add<QToolButton>(&root, "sp99", 99);
        grid = add<QTableView>(&root, "grid");
        grid2 = add<QTableView>(&root, "grid2", 2);
        grid55 = add<QTableView>(&root, "grid55", 55);
        btnOk = add<QPushButton>(&root, "btnOk");
        btnNovo = add<QPushButton>(&root, "btnNovo");
        // The object names of the next buttons differ from the member names; the helpers can see
        // only the object name and the tag.
        btnOk2 = add<QPushButton>(&root, "BtnCancel", 2);
        btnNovo2 = add<QPushButton>(&root, "btnAlterar", 2);
        btn3 = add<QPushButton>(&root, "btnImprimir", 3);
        btn66 = add<QPushButton>(&root, "btnExtra", 66);
        fill();
    }
    // Runs in the constructor and again between the two mode switches of EditMode, to put back the
    // texts that browse mode emptied.
    void fill()
    {
        edNome->setText(QStringLiteral("nome"));
        edBusca->setText(QStringLiteral("busca"));
        spValor->setValue(7);
        mmHist->setPlainText(QStringLiteral("historico"));
        mmObs->setPlainText(QStringLiteral("obs"));
    }
};

} // namespace

TEST(ModoCampos, BrowseMode)
{
    Janela j;
    const QColor grey(232, 232, 232);
    const QColor face = QApplication::palette(j.grid).color(QPalette::Button);
    BLOQUEIA_CAMPOS(&j.root);

    EXPECT_FALSE(j.edNome->isEnabled());
    EXPECT_EQ(base(j.edNome), grey);
    EXPECT_EQ(j.edNome->text(), QStringLiteral("nome")); // data-aware: the record's value stays
    EXPECT_FALSE(j.edBusca->isEnabled());
    // Without a DataField the text is emptied, unlike edNome above.
    EXPECT_EQ(j.edBusca->text(), QString());
    EXPECT_FALSE(j.spValor->isEnabled());
    EXPECT_EQ(j.spValor->value(), 7);
    EXPECT_FALSE(j.dtData->isEnabled());
    EXPECT_EQ(base(j.dtData), grey);
    EXPECT_TRUE(j.dt99->isEnabled());
    EXPECT_FALSE(j.cbTipo->isEnabled());
    EXPECT_EQ(j.cbTipo->currentIndex(), -1);
    // Tag 99 does not mean the same for each class: the date edit stays enabled, while the combo
    // is disabled but keeps its selection.
    EXPECT_FALSE(j.cb99->isEnabled());
    EXPECT_EQ(j.cb99->currentIndex(), 1);
    EXPECT_FALSE(j.cbDb->isEnabled());
    EXPECT_EQ(j.cbDb->currentText(), QStringLiteral("digitado")); // its inner edit is not a field of its own
    // A bound memo is made read-only instead of disabled, so its text can still be scrolled and
    // selected.
    EXPECT_TRUE(j.mmHist->isEnabled());
    EXPECT_TRUE(j.mmHist->isReadOnly());
    EXPECT_EQ(base(j.mmHist), grey);
    EXPECT_EQ(j.mmHist->toPlainText(), QStringLiteral("historico"));
    EXPECT_FALSE(j.mmObs->isEnabled());
    EXPECT_EQ(j.mmObs->toPlainText(), QString());
    EXPECT_FALSE(j.chk->isEnabled());
    EXPECT_TRUE(j.chk99->isEnabled());
    EXPECT_FALSE(j.rgTipo->isEnabled());
    EXPECT_TRUE(j.rg98->isEnabled());
    EXPECT_FALSE(j.rgDb->isEnabled());
    EXPECT_TRUE(j.moldura->isEnabled());
    EXPECT_FALSE(j.spHelpForm->isEnabled()); // untouched
    EXPECT_FALSE(j.spBusca->isEnabled());
    EXPECT_TRUE(j.sp99->isEnabled());
    EXPECT_TRUE(j.grid->isEnabled());
    EXPECT_EQ(base(j.grid), QColor(Qt::white));
    EXPECT_FALSE(j.grid2->isEnabled());
    EXPECT_EQ(base(j.grid2), face);
    EXPECT_TRUE(j.grid55->isEnabled());
    EXPECT_EQ(base(j.grid55), face);
    // btnOk and btnNovo have no tag and differ only by object name. Tag 2 turns the rule round,
    // tag 3 stays enabled in both modes and tag 66 is enabled only while editing.
    EXPECT_FALSE(j.btnOk->isEnabled());
    EXPECT_TRUE(j.btnNovo->isEnabled());
    EXPECT_TRUE(j.btnOk2->isEnabled());
    EXPECT_FALSE(j.btnNovo2->isEnabled());
    EXPECT_TRUE(j.btn3->isEnabled());
    EXPECT_FALSE(j.btn66->isEnabled());
}

TEST(ModoCampos, EditMode)
{
    Janela j;
    // Taken from the application's palette for the class, so colours that the helpers set on the
    // widget itself do not change the expected value.
    const QColor window = QApplication::palette(j.edNome).color(QPalette::Base);
    const QColor face = QApplication::palette(j.grid).color(QPalette::Button);
    BLOQUEIA_CAMPOS(&j.root);
    // Without this refill the unbound texts would already be empty, and the checks below could not
    // show that LIBERA_CAMPOS empties them too.
    j.fill();
    LIBERA_CAMPOS(&j.root);

    EXPECT_TRUE(j.edNome->isEnabled());
    EXPECT_EQ(base(j.edNome), window);
    EXPECT_EQ(j.edNome->text(), QStringLiteral("nome"));
    EXPECT_TRUE(j.edBusca->isEnabled());
    EXPECT_EQ(j.edBusca->text(), QString());
    EXPECT_TRUE(j.dtData->isEnabled());
    EXPECT_TRUE(j.cbTipo->isEnabled());
    EXPECT_EQ(base(j.cbTipo), window);
    EXPECT_FALSE(j.mmHist->isReadOnly());
    EXPECT_EQ(j.mmHist->toPlainText(), QStringLiteral("historico"));
    EXPECT_TRUE(j.mmObs->isEnabled());
    EXPECT_EQ(j.mmObs->toPlainText(), QString());
    EXPECT_TRUE(j.chk->isEnabled());
    EXPECT_TRUE(j.rgTipo->isEnabled());
    // The reverse of browse mode: tag 98 is enabled there and disabled here.
    EXPECT_FALSE(j.rg98->isEnabled());
    EXPECT_TRUE(j.rgDb->isEnabled());
    EXPECT_FALSE(j.spHelpForm->isEnabled());
    EXPECT_TRUE(j.spBusca->isEnabled());
    EXPECT_FALSE(j.grid->isEnabled());
    EXPECT_EQ(base(j.grid), face);
    EXPECT_TRUE(j.grid2->isEnabled());
    EXPECT_EQ(base(j.grid2), QColor(Qt::white));
    // Both the state and the colour of this grid are swapped against browse mode, where it is
    // enabled with the button colour.
    EXPECT_FALSE(j.grid55->isEnabled());
    EXPECT_EQ(base(j.grid55), QColor(Qt::white));
    EXPECT_TRUE(j.btnOk->isEnabled());
    EXPECT_FALSE(j.btnNovo->isEnabled());
    EXPECT_FALSE(j.btnOk2->isEnabled());
    EXPECT_TRUE(j.btnNovo2->isEnabled());
    EXPECT_TRUE(j.btn3->isEnabled());
    EXPECT_TRUE(j.btn66->isEnabled());
}

TEST(OrdenaGrid, SameColumnTogglesOtherColumnRestartsAscending)
{
    app();
    QStandardItemModel model;
    // Each column has its own order: ascending by column 0 puts "a" first, ascending by column 1
    // puts "1" first, which is the row of "c".
    for (const auto& [a, b] : {std::pair{"b", "2"}, std::pair{"a", "3"}, std::pair{"c", "1"}})
        model.appendRow({new QStandardItem(QString::fromLatin1(a)), new QStandardItem(QString::fromLatin1(b))});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    // Reads through the proxy, because sorting leaves the rows of the source model where they are.
    const auto first = [&](int col) { return proxy.index(0, col).data().toString(); };

    ORDENA_GRID(&view, 0);
    EXPECT_EQ(first(0), QStringLiteral("a"));
    ORDENA_GRID(&view, 0);
    EXPECT_EQ(first(0), QStringLiteral("c"));
    ORDENA_GRID(&view, 0);
    EXPECT_EQ(first(0), QStringLiteral("a"));
    // The fourth call leaves column 0 descending, so the next one would show "3" first if the new
    // column inherited the direction.
    ORDENA_GRID(&view, 0);
    ORDENA_GRID(&view, 1); // another column: ascending again
    EXPECT_EQ(first(1), QStringLiteral("1"));
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST(ImprimePdf, WritesAPdfFileAndAnswersFalseWhenItCannot)
{
    app();
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Relatório de teste"));
    const QString file = dir.filePath(QStringLiteral("REL.PDF"));
    ASSERT_TRUE(IMPRIME_PDF(doc, QStringLiteral("PDF"), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    // The folder "missing" was never created, so the file cannot be opened for writing.
    EXPECT_FALSE(IMPRIME_PDF(doc, QStringLiteral("PDF"), dir.filePath(QStringLiteral("missing/REL.PDF"))));
}
