// An entity whose files this system does not generate (GERA_AUDESP 'N'): the
// municipal health consortium, whose cadastros contábeis the import window
// staged for March, one row in each ADP_CAD_ table, amendments of a
// contract and of a convênio among them. Its monthly files are loaded by
// the demo builder (DemoCargaConsorcio.h).
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

struct DemoEntidadeExterna {
    static constexpr int kEmpresa = 4;
    static constexpr int kAudesp = 6294;
};

void insertEntidadeExterna(Linhas& ins, int year);

} // namespace voxa::demo
