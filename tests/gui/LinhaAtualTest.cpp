// The current row of a list that shows rows, whatever brings the rows: a
// list filled row by row, a model reset under a sorting proxy, a filter that
// empties the list and fills it again, a row the window restores, the row
// the user moved to.
#include "gui/LinhaAtual.h"

#include <gtest/gtest.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>

namespace voxa::ui {
namespace {

void enche(QStandardItemModel& m, int linhas) {
    m.clear();
    for (int i = 0; i < linhas; ++i)
        m.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("x%1").arg(i))});
}

struct Grade {
    QStandardItemModel modelo;
    QSortFilterProxyModel ordem;
    QTableView vista;
    explicit Grade(bool comOrdem) {
        ordem.setSourceModel(&modelo);
        vista.setModel(comOrdem ? static_cast<QAbstractItemModel*>(&ordem) : &modelo);
        vista.setSelectionBehavior(QAbstractItemView::SelectRows);
        vista.setSelectionMode(QAbstractItemView::SingleSelection);
        mantemLinhaAtual(&vista);
    }
    int linha() const { return vista.currentIndex().isValid() ? vista.currentIndex().row() : -1; }
    void vaiPara(int l) { vista.setCurrentIndex(vista.model()->index(l, 0)); }
};

TEST(LinhaAtual, ListaComLinhasTemLinhaAtual) {
    struct Caso {
        const char* nome;
        bool comOrdem;
        std::function<void(Grade&)> passos;
        int linha; // the current row afterwards (-1: none)
    };
    const Caso casos[] = {
        {"linhas chegam uma a uma", false, [](Grade& g) { enche(g.modelo, 3); }, 0},
        {"lista vazia não tem linha", false, [](Grade& g) { enche(g.modelo, 0); }, -1},
        {"releitura sob a ordenação", true,
         [](Grade& g) {
             enche(g.modelo, 3);
             g.vaiPara(2);
             enche(g.modelo, 4);
         },
         0},
        {"a linha que a janela restaura fica", true,
         [](Grade& g) {
             enche(g.modelo, 3);
             enche(g.modelo, 3);
             g.vaiPara(2);
         },
         2},
        {"a linha para onde o usuário foi fica quando chegam outras", false,
         [](Grade& g) {
             enche(g.modelo, 3);
             g.vaiPara(1);
             g.modelo.appendRow(new QStandardItem(QStringLiteral("9")));
         },
         1},
        {"filtro que esvazia e volta a mostrar", true,
         [](Grade& g) {
             enche(g.modelo, 3);
             g.ordem.setFilterFixedString(QStringLiteral("nada"));
             g.ordem.setFilterFixedString(QString());
         },
         0},
        {"ordenação mantém a linha", true,
         [](Grade& g) {
             enche(g.modelo, 3);
             g.vaiPara(2); // "2"
             g.ordem.sort(0, Qt::DescendingOrder);
         },
         0},
        {"a linha atual removida", false,
         [](Grade& g) {
             enche(g.modelo, 3);
             g.modelo.removeRow(0);
         },
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Grade g(c.comOrdem);
        c.passos(g);
        EXPECT_EQ(g.linha(), c.linha);
        // The current row is the selected one, as a click would leave it.
        if (c.linha >= 0) {
            EXPECT_TRUE(g.vista.selectionModel()->isRowSelected(c.linha, {}));
        }
    }
}

TEST(LinhaAtual, ModeloJaCheioPrimeiraColunaVisivelEOutroModelo) {
    // Rows already there when the list is watched: the first row, in the
    // first column shown.
    QStandardItemModel modelo;
    enche(modelo, 2);
    QTableView vista;
    vista.setModel(&modelo);
    vista.setColumnHidden(0, true);
    mantemLinhaAtual(&vista);
    EXPECT_EQ(vista.currentIndex(), modelo.index(0, 1));

    // Another model: watched once the window says so; the former one no
    // longer moves the view.
    QStandardItemModel outro;
    vista.setModel(&outro);
    mantemLinhaAtual(&vista);
    enche(outro, 2);
    EXPECT_EQ(vista.currentIndex(), outro.index(0, 0));
    vista.setCurrentIndex(outro.index(1, 0));
    enche(modelo, 5);
    EXPECT_EQ(vista.currentIndex(), outro.index(1, 0));
}

} // namespace
} // namespace voxa::ui
