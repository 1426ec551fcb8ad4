// The demo plan beyond the first programs of DemoSubsystems.cpp: alteration
// laws effective in each quadrimester, programs included by them (register
// types 'A' and 'P' with their classification), actions of two entities and
// units, indicators with and without court code, 'AL' and 'EX' alterations,
// a decree of the second quadrimester; the older program table left empty.
// And the PPA/LDO module the planning window asks for before an LDO file.
#pragma once

#include "DemoRows.h"

class QString;

namespace voxa {
class IniFile;
}

namespace voxa::demo {

void insertPlanejamento(Linhas& ins, db::Transaction& tx, int year);

// VOXA.INI [VOXA] Executavel_PPA and a placeholder of that executable in
// the program's folder.
void escreveModuloPpaLdo(IniFile& voxa, const QString& pastaPrograma);

} // namespace voxa::demo
