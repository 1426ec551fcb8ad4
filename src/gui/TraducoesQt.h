// Qt's own texts in Brazilian Portuguese: the standard buttons and the file,
// print and preview dialogs ("Abrir", "Nome do arquivo", "Cancelar",
// "Imprimir") come from Qt's translations (Debian's package
// qt6-translations-l10n), installed once at start-up.
#pragma once

namespace voxa::ui {

// Loads qtbase_pt_BR from Qt's translations folder into the application;
// false (and Qt's English texts) when the file is not installed.
bool instalarTraducoesQt();

} // namespace voxa::ui
