// One verdict per row of this user, read in one place (julga) from what the
// row keeps and what the start finds.
#pragma once

#include "core/session/acerto/Notas.h"
#include "core/session/acerto/Relato.h"
#include "core/session/acerto/Tabela.h"
#include "core/writer/ArquivoAtomico.h"

#include <QtGlobal>

#include <memory>

namespace voxa::acerto {

enum class Veredito {
    DoEscritor,         // a live writer holds its file: left to it
    SemTravas,          // its folder takes no locks and its writer may live: kept
    NaoAberto,          // its file could not be opened to ask its writer: kept
    Inacessivel,        // its folder not reached: kept, nothing of its files known
    OutraPasta,         // its file gone from a folder that is not the one it was written in: kept
    NaoConfirmado,      // its file gone, and where it was written not known: kept
    OutroDestino,       // its row names another target than its temporary file's: kept, nothing moved
    PorNoLugar,         // its file there: to be renamed over what its record replaces
    PorNoLugarMantendo, // its file there: to be renamed into place, what stands there kept beside
    PostoPelaExecucao,  // its file at the target: its run put it there before it ended
    Substituido,        // a later delivery of its file took its target
    SemArquivo,         // its file gone from the folder it was written in, and not at the target
};

struct Julgamento {
    Veredito veredito = Veredito::DoEscritor;
    // The file taken from its writer (PosseDoArquivo), held while it is
    // renamed or removed.
    std::unique_ptr<PosseDoArquivo> posse;
};

// What is told of a row kept for a later start by its verdict.
Situacao situacaoMantida(Veredito v);

// Whether the process `processo` of this machine has ended: no process has
// its number now. (A process that has it may be another one: that says
// nothing of the writer.)
bool processoAcabou(qint64 processo);

// Where the file of row `l` was written (`origem`): what the row keeps or,
// for a row of an earlier version, what its note does; false where neither
// says.
bool origemDaLinha(const LinhaPendente& l, Notas& notas, Origem& origem);

// What became of the file a committed row of this user names, asked in one
// place: does the row name its temporary file's own target? is its writer
// alive (a lock it holds)? is its folder reached? is its file there? is
// the folder at its path the one it was written in? is the file at the
// target that very file, the one its record replaces, or a later
// delivery's? Where the answer is not known, the row is kept (and the user
// told so).
Julgamento julga(const LinhaPendente& l, const TemporarioDaMaquina& nome, Notas& notas);

} // namespace voxa::acerto
