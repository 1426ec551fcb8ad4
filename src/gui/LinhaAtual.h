// A list that shows rows has a current row: the commands that act on "the
// list's current row" (remove the selection, confirm a lookup, edit, delete)
// act on the first row until the user moves, without a click first.
//
//   grade->setModel(modelo);
//   voxa::ui::mantemLinhaAtual(grade);   // once, after the model is set
//
// Whenever the model's rows arrive (a read, a filter, a sort, the current
// row removed) and no row is current, the first one becomes current (and
// selected, as a click would). A row the window makes current afterwards (the
// one it restores) stays so; an empty list has none.
#pragma once

class QAbstractItemView;

namespace voxa::ui {

// Watches the view's present model; a view given another model later is
// called again.
void mantemLinhaAtual(QAbstractItemView* grade);

} // namespace voxa::ui
