// TDMImg, the image module: the icons of the windows' buttons, created once
// at start-up. The pictures are drawn from the platform style's icons.
#pragma once

#include <QIcon>
#include <map>

namespace voxa::ui {

class TDMImg {
public:
    enum class Icone {
        Inserir,
        Alterar,
        Excluir,
        Localizar,
        Imprimir,
        Confirmar,
        Cancelar,
        Sair,
        Abrir,
        Salvar,
        Ajuda
    };

    // The icon; an icon's disabled form is made by QIcon.
    QIcon icone(Icone qual) const;

private:
    mutable std::map<Icone, QIcon> cache_;
};

// The image module of the run (created on first use).
TDMImg& DMImg();

} // namespace voxa::ui
