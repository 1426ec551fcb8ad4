/*
 * Maps a button's role to a standard icon of the application's style and keeps it in a map, so
 * that later requests for the same role skip the style. One shared instance serves its callers,
 * and its map fills as roles are first asked for.
 */
#include "gui/DMImg.h"

#include <QApplication>
#include <QStyle>

namespace voxa::ui {

QIcon TDMImg::icone(Icone qual) const {
    auto it = cache_.find(qual);
    if (it != cache_.end()) return it->second;
    // Stays so only for a value outside the enumerators, since the cases below cover them all.
    QStyle::StandardPixmap p = QStyle::SP_CustomBase;
    switch (qual) {
    case Icone::Inserir:
        p = QStyle::SP_FileDialogNewFolder;
        break;
    case Icone::Alterar:
        p = QStyle::SP_FileDialogDetailedView;
        break;
    case Icone::Excluir:
        p = QStyle::SP_TrashIcon;
        break;
    case Icone::Localizar:
        p = QStyle::SP_FileDialogContentsView;
        break;
    case Icone::Imprimir:
        p = QStyle::SP_DriveFDIcon;
        break;
    case Icone::Confirmar:
        p = QStyle::SP_DialogApplyButton;
        break;
    case Icone::Cancelar:
        p = QStyle::SP_DialogCancelButton;
        break;
    case Icone::Sair:
        p = QStyle::SP_DialogCloseButton;
        break;
    case Icone::Abrir:
        p = QStyle::SP_DialogOpenButton;
        break;
    case Icone::Salvar:
        p = QStyle::SP_DialogSaveButton;
        break;
    case Icone::Ajuda:
        p = QStyle::SP_DialogHelpButton;
        break;
    }
    // Needs a live QApplication. The icon cached next stays as it is even if the style is changed
    // later.
    QIcon i = QApplication::style()->standardIcon(p);
    cache_.emplace(qual, i);
    return i;
}

TDMImg& DMImg() {
    static TDMImg img;
    return img;
}

} // namespace voxa::ui
