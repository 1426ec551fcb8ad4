// The entity grid's pop-up of the configuration window: whether it opens for
// an entity, its text, and the switch of TABEMPRESA.GERA_AUDESP, which lets
// the entity's isolated monthly package be generated.
#pragma once

#include <QString>

namespace voxa {
class TDM;
}

namespace voxa::mainwin {

// Null text: no menu (the settings row's own entity, or no row). Rereads the
// settings row.
QString textoMenuGeraAudesp(TDM& dm, int linhaEntidade);
// Switches GERA_AUDESP ("S" <-> "N") of the entity of that row of
// CdsEntidade and reads the entity dataset again.
void alternarGeraAudesp(TDM& dm, int linhaEntidade);

} // namespace voxa::mainwin
