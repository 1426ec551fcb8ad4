// A read-only table model over the rows of a resend list, titled with the
// column names, in the colours of the lookup and list grids: black text on
// RGB (239, 239, 230) for odd and RGB (247, 247, 239) for even record
// numbers; the selected cell RGB (247, 222, 156) through the grid's style.
#pragma once

#include "lookups/Cadastros.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>

#include <functional>
#include <optional>

class QTableView;

namespace voxa::pesquisas::ui {

class ModeloLista : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void define(const ListaCadastro* lista);
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // Column titles by column name (the name itself where absent).
    QHash<QString, QString> titulos;
    // The text colour and boldness of a row, over the common black.
    std::function<QColor(const ListaCadastro&, int)> corTexto;
    std::function<bool(const ListaCadastro&, int)> negrito;
    // A row's own background in place of the alternating one.
    std::function<std::optional<QColor>(const ListaCadastro&, int)> fundo;
    // The columns shown, in this order (every column of the list when
    // empty); names the list lacks are left out.
    QStringList visiveis;
    // The list column a grid column shows.
    int colunaDaLista(int coluna) const;

private:
    ListaCadastro lista_;
    std::vector<int> mapa_;
};

// A grid over the model, sorted by a click on a column title.
QTableView* gradeLista(QWidget* dono, ModeloLista* modelo, const QString& nome);
// Every column of the grid as wide as its title and the values it shows,
// up to the width of sixty characters.
void ajustaColunas(QTableView* grade);
// The model row of the grid's current row (-1 without one).
int linhaAtual(QTableView* grade);

} // namespace voxa::pesquisas::ui
