// The cadastre lookups of the resend marking as a user meets them on a
// 1024 × 768 screen: the window and its buttons on the screen, the list
// showing its first rows under the filters, its columns as wide as what
// they show, option lists without shortcut marks, the empenho kinds list
// only when there are kinds to offer, and the remove box answering Enter
// with "Cancelar".
#include "core/base/Dialogs.h"
#include "lookups/ui/FrmPesquisaCadastro.h"
#include "monthly/reenvio/TiposReenvio.h"
#include "monthly/reenvio/ui/FrmReenvio.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace voxa::monthly::reenvio::ui {

using pesquisas::ui::TFrmPesquisaCadastro;
namespace {

// Twelve rows for each list, with names long enough to be cut by a narrow
// column.
QString fixtureTela() {
    QString s = QStringLiteral(
        "INSERT INTO CADCLI (CGC, MEXER, EST, EMPRESA) VALUES ('12.345.678/0001-90', '2017', 'SP', 1);\n"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (1, 'PREFEITURA', 100, 'S');\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CODLO, CFPRO) VALUES (1, 1, '333903000', 'N', "
        "'010100', '04.122.0001.2001.0000');\n");
    for (int i = 1; i <= 12; ++i) {
        s += QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (%1, "
                            "'COMERCIAL DE MATERIAIS DE CONSTRUCAO VILA DEMONSTRACAO %1 LTDA', "
                            "'DISTRIBUIDORA DE MATERIAIS ESCOLARES PAULISTA %1', '12345678000%1');\n")
                 .arg(i);
        s +=
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, TIPO, VADEM, VAPAG, ANULA, CODIF, "
                           "DATAE, PRODU) VALUES (%1, %1, 1, 'OR', 'PE', 1234567.89, 0, 0, %1, '2017-03-01', "
                           "'AQUISICAO DE MATERIAL DE CONSTRUCAO PARA A REFORMA DA ESCOLA MUNICIPAL');\n")
                .arg(i);
        s += QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, CONTAC, RECUR, BALCO, TIPO) VALUES "
                            "('%1', 1, '001', '0001-2/00012345-%1', '%2', '111110', 'CC');\n")
                 .arg(i)
                 .arg(1100 + i);
    }
    // An account without a kind.
    s += QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, CONTAC, RECUR) VALUES ('13', 1, '001', "
                        "'0001-2/00012345-13', '1113');\n");
    return s;
}

class PesquisaTelaTest : public ::testing::Test {
protected:
    PesquisaTelaTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), fixtureTela())) {}
    test::TestDatabase db;
    ScriptedDialogs dialogs;
};

bool dentro(const QWidget* w) {
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return w->window()->rect().contains(r);
}

// Each lookup with a list, at the size it opens with, after a search: the
// window fits the screen, every button is inside it, the list has room for
// ten rows and shows its first ones, and every column is as wide as the
// values it shows (a history's 255 characters excepted), amounts in the
// Brazilian form.
TEST_F(PesquisaTelaTest, EachLookupFitsTheScreenAndShowsItsListWhole) {
    ASSERT_EQ(QApplication::primaryScreen()->size(), QSize(1024, 768));
    struct Caso {
        const char* nome;
        int tipo;
        int linhas;
    };
    const Caso casos[] = {
        {"fornecedor", Fornecedores, 12}, {"empenho", Historico, 12}, {"conta", Bancario, 13},
        {"contrato", Contratos, 0},       {"convênio", Convenios, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmPesquisaCadastro j(db.connection(), c.tipo, QString());
        j.show();
        QApplication::processEvents();
        j.pesquisa();
        QApplication::processEvents();
        EXPECT_LE(j.width(), 1024);
        EXPECT_LE(j.height(), 768 - 30); // a title bar above it
        EXPECT_LE(j.minimumSizeHint().height(), 768 - 30);
        for (const QPushButton* b : j.findChildren<QPushButton*>())
            EXPECT_TRUE(!b->isVisible() || dentro(b)) << qPrintable(b->text());
        QTableView* g = j.grade;
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(dentro(g));
        const int altura = g->verticalHeader()->defaultSectionSize();
        EXPECT_GE(g->viewport()->height(), 10 * altura) << g->viewport()->height() << " / " << altura;
        QAbstractItemModel* m = g->model();
        ASSERT_EQ(m->rowCount(), c.linhas);
        for (int r = 0; r < std::min(m->rowCount(), 10); ++r)
            EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(m->index(r, 0)))) << r;
        // Amounts in the Brazilian form.
        for (int col = 0; col < m->columnCount(); ++col)
            if (m->headerData(col, Qt::Horizontal).toString() == QStringLiteral("VALOR EMP")) {
                EXPECT_EQ(m->index(0, col).data().toString(), QStringLiteral("1.234.567,89"));
            }
        for (int col = 0; col < m->columnCount(); ++col)
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString valor = m->index(r, col).data().toString();
                if (valor.size() > 60) continue;
                EXPECT_GE(g->columnWidth(col), g->fontMetrics().horizontalAdvance(valor))
                    << qPrintable(m->headerData(col, Qt::Horizontal).toString() + u'=' + valor);
            }
    }
}

// The option lists show their texts without the "&" of a shortcut; no
// button is a bare "..."; the entity button stands beside its field.
TEST_F(PesquisaTelaTest, OptionListsAndButtonsReadAsTheyMean) {
    TFrmPesquisaCadastro f(db.connection(), Fornecedores, QString());
    QStringList opcoes;
    for (int i = 0; i < f.opcoes->count(); ++i)
        opcoes << f.opcoes->itemText(i);
    EXPECT_EQ(opcoes, (QStringList{QStringLiteral("1- Código"), QStringLiteral("2- Razão Social"),
                                   QStringLiteral("3- Nome Fantasia"), QStringLiteral("4- CNPJ/CPF")}));
    EXPECT_EQ(f.filtro->itemText(0), QStringLiteral("4- Começa"));
    EXPECT_EQ(f.filtro->itemText(1), QStringLiteral("5- Contém"));
    for (int tipo : {Fornecedores, Contratos, Convenios, Bancario, Historico, AdContratos, AdConvenios}) {
        SCOPED_TRACE(tipo);
        TFrmPesquisaCadastro j(db.connection(), tipo, QString());
        j.show();
        QApplication::processEvents();
        for (const QComboBox* c : j.findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i)
                EXPECT_FALSE(c->itemText(i).contains(u'&')) << qPrintable(c->itemText(i));
        for (const QPushButton* b : j.findChildren<QPushButton*>())
            EXPECT_NE(b->text(), QStringLiteral("...")) << qPrintable(b->toolTip());
        if (j.botaoEntidade) {
            const QRect campo(j.entidade->mapTo(&j, QPoint(0, 0)), j.entidade->size());
            const QRect botao(j.botaoEntidade->mapTo(&j, QPoint(0, 0)), j.botaoEntidade->size());
            EXPECT_TRUE(j.botaoEntidade->isVisible());
            EXPECT_LT(std::abs(campo.center().y() - botao.center().y()), campo.height() / 2);
            EXPECT_GE(botao.left(), campo.right());
            EXPECT_LT(botao.left() - campo.right(), 20);
        }
    }
}

// The kinds list "LC101" offers the table's kinds of the list; with none to
// offer it is not shown, and the search runs without it. A blank kind is
// not offered.
TEST_F(PesquisaTelaTest, EmpenhoKindsListOnlyWithKindsToOffer) {
    const auto rotuloVisivel = [](const TFrmPesquisaCadastro& j) {
        for (const QLabel* l : j.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("LC101")) return l->isVisible();
        return false;
    };
    {
        TFrmPesquisaCadastro j(db.connection(), Historico, QString());
        j.show();
        QApplication::processEvents();
        ASSERT_EQ(j.lc101->count(), 1);
        EXPECT_TRUE(j.lc101->isVisible());
        EXPECT_TRUE(rotuloVisivel(j));
        EXPECT_TRUE(dentro(j.lc101));
    }
    // The accounts' kinds: "CC", the account without a kind offering none.
    {
        TFrmPesquisaCadastro j(db.connection(), Bancario, QString());
        ASSERT_EQ(j.lc101->count(), 1);
        EXPECT_EQ(j.lc101->item(0)->text(), QStringLiteral("CC"));
    }
    db.exec(QStringLiteral("UPDATE DESPES SET TIPO = 'XX';"));
    TFrmPesquisaCadastro j(db.connection(), Historico, QString());
    j.show();
    QApplication::processEvents();
    EXPECT_EQ(j.lc101->count(), 0);
    EXPECT_FALSE(j.lc101->isVisible());
    EXPECT_FALSE(rotuloVisivel(j));
    j.pesquisa();
    EXPECT_EQ(j.grade->model()->rowCount(), 12);
}

// Enter in the remove box chooses "Cancelar", as Escape does.
TEST_F(PesquisaTelaTest, EnterInTheRemoveBoxCancels) {
    struct Caso {
        const char* nome;
        int tecla;
    };
    for (const Caso c : {Caso{"Enter", Qt::Key_Return}, Caso{"Escape", Qt::Key_Escape}}) {
        SCOPED_TRACE(c.nome);
        QString botoes;
        QTimer::singleShot(0, [&] {
            QWidget* caixa = QApplication::activeModalWidget();
            ASSERT_NE(caixa, nullptr);
            for (const QPushButton* b : caixa->findChildren<QPushButton*>())
                if (b->isDefault()) botoes += b->text();
            QWidget* alvo = caixa->focusWidget() ? caixa->focusWidget() : caixa;
            QKeyEvent e(QEvent::KeyPress, c.tecla, Qt::NoModifier);
            QApplication::sendEvent(alvo, &e);
        });
        EXPECT_EQ(caixaRemocao(nullptr), EscolhaRemocao::Cancelar);
        EXPECT_EQ(botoes, QStringLiteral("&Cancelar"));
    }
}

} // namespace
} // namespace voxa::monthly::reenvio::ui
