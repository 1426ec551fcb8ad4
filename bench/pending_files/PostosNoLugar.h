// A start that puts in place N files (default 1,000) whose records a killed
// run committed, in an output folder of M earlier files (default 100,000):
// completaPendentes renames each into place, deletes the rows, tells the
// outcomes (and lets their notes go, as the start's box does) and sweeps
// the folder for leftovers. Each run is made again before it (the files,
// rows and notes; the targets removed), not timed. Its physical limit: one
// bare fetch of the rows; for each, its file's lock taken (whether its
// writer still runs is known by nothing else), the rename and its note
// removed; one DELETE of the rows by their ids; one listing each of the
// folder (for this machine's leftovers) and of the notes' folder.
#pragma once

#include "Instrucoes.h"
#include "Trechos.h"
#include "core/db/Firebird.h"

#include <QString>

namespace voxa::bench::pendentes {

struct PastaCheia {
    db::ConnectionParams banco;
    QString pasta;
    QString estacao, antiga; // this user's rows, and this machine's of an older version
    int linhas = 0, entradas = 0;
};

// The folder of `entradas` earlier files, made once.
PastaCheia enchePasta(const db::ConnectionParams& banco, const QString& pasta, int linhas, int entradas);

// The rows, files and notes a killed run leaves after its commit; the
// targets of an earlier run removed.
void deixaGravadas(const PastaCheia& p);

struct PostosMedidos {
    Trechos trechos;
    int noLugar = 0;     // targets in place after the run
    int restantes = 0;   // rows of this user left
    int temporarios = 0; // temporary files left in the folder
};

// One start on a new attachment (not timed). `faz` false: none of its work.
PostosMedidos postosPeloProjeto(const PastaCheia& p, const Instrucoes& contador, bool faz = true);
PostosMedidos postosBrutos(const PastaCheia& p, const Instrucoes& contador, bool faz = true);

} // namespace voxa::bench::pendentes
