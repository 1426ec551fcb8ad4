// The four 16 x 16 state images of the generation log, drawn in code:
// warning (data incorrect), success, in progress and failure.
#pragma once

#include "generation/LogGeracao.h"

#include <QIcon>

namespace voxa::generation::ui {

QIcon imagemEstado(EstadoArquivo estado);

// The legend text beside each image.
QString legendaEstado(EstadoArquivo estado);

} // namespace voxa::generation::ui
