// The entity grid's pop-up of the configuration window: whether it opens for
// an entity, its text, and the switch of TABEMPRESA.GERA_AUDESP, which lets
// the entity's isolated monthly package be generated.
#pragma once

#include <QString>

namespace voxa {
class DataSet;
class TDM;
namespace db {
class Connection;
}
} // namespace voxa

namespace voxa::mainwin {

// Null text: no menu (the settings row's own entity, or no row). From the
// settings row as the window has read it again.
QString textoMenuGeraAudesp(const TDM& dm, int linhaEntidade);
// Switches GERA_AUDESP ("S" <-> "N") of the entity of row `linhaEntidade`
// of `entidades` (CdsEntidade or a copy of it) on `con`, and reads
// `entidades` again. Once committed the switch stands, whatever cancel of
// the window's worker came meanwhile (db::Execucao::concluiTrabalho).
void alternarGeraAudesp(db::Connection& con, DataSet& entidades, int linhaEntidade);

} // namespace voxa::mainwin
