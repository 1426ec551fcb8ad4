// The monthly files of the consortium (DemoEntidadeExterna.h), loaded as a
// municipality loads them: its isolated contas contábeis and contas
// correntes files of months 1 to 14, written by this program's own monthly
// run with the consortium generated just for that step (its books are kept
// elsewhere: the files carry no rows), then loaded through the import, which
// stages them and records their DESCRITOR rows. The joint packages of every
// month then find the consortium's files loaded.
//
// Runs on a finished demo (databases, INI files and XSD files in place). The
// run's own traces are undone: the output files, the diário lock it moved and
// its PCASP_LOG rows. Throws DemoError naming the month and the fault.
#pragma once

#include "DemoMunicipality.h"

namespace voxa::db {
class Transaction;
}

namespace voxa::demo {

// The consortium and its staged cadastres, in `tx` (see DemoEntidadeExterna.h).
void insertConsorcio(db::Transaction& tx, int year);

void carregaArquivosConsorcio(const DemoLayout& layout, const DemoOptions& options,
                              const Progress& progress = {});

} // namespace voxa::demo
