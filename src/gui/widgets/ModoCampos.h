// The browse/edit switch of the record windows. BLOQUEIA_CAMPOS puts every
// control of a window in browse mode, LIBERA_CAMPOS in edit mode, walking the
// window's widgets in creation order.
//
// Controls are recognised by their Qt class. Two dynamic properties carry what
// the class alone cannot tell:
//   "Tag" (int): 99 exempts a control, 98 a radio group enabled only in
//     browse mode, 2 a control enabled only in edit mode, 3 a button always
//     enabled in edit mode, 55 a grid with inverted colours, 66 a button
//     disabled in browse mode and enabled in edit mode;
//   "DataField" (text): the column a control is bound to; a control with one
//     is data-aware (its value is the record's and is not cleared).
// A group box holding radio buttons is a radio group; a widget with the
// property "Navegador" set is a record navigator.
//
// Colours: grey is RGB 232,232,232; "window" the palette's normal base
// colour; "face" the button-face colour; grids use white.
#pragma once

#include <QColor>

class QWidget;

namespace voxa {

void BLOQUEIA_CAMPOS(QWidget* janela);
void LIBERA_CAMPOS(QWidget* janela);

// The grey of read-only fields.
inline QColor corCinza() {
    return QColor(232, 232, 232);
}

} // namespace voxa
