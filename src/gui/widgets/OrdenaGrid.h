// Sorting a grid by the clicked column: the first click on a column sorts it
// ascending, the next one descending, and so on; a click on another column
// starts ascending on that one. Then the first row becomes the current one.
#pragma once

class QAbstractItemView;
class QTableView;

namespace voxa {

// Works when the grid's model is a QSortFilterProxyModel (over the rows of
// the data set); does nothing otherwise.
void ORDENA_GRID(QAbstractItemView* grade, int coluna);

// Sorts `grade` through ORDENA_GRID whenever a column header is clicked.
void ligaOrdenacaoPorCabecalho(QTableView* grade);

} // namespace voxa
