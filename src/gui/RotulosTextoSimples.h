// Labels show their text as written: a QLabel whose text format no one chose
// (Qt's default guesses markup from the text) is made plain text before it is
// first shown, so a name, a path or a message from data that holds markup
// ("<img src=…>" in an entity's name) is never rendered, nor loads anything.
// Installed once for the whole program at start-up; a label that shows the
// program's own markup (a link) sets Qt::RichText itself.
#pragma once

namespace voxa::ui {

void instalarRotulosTextoSimples();

} // namespace voxa::ui
