// A start that finds N rows of this user whose output folder is out of
// reach (a network drive not reconnected): completaPendentes keeps every
// row, its note and its file, and tells them at every start, so each start
// is the same work. Its physical limit: one bare fetch of this user's rows
// with the columns the settling judges a row by, one open(O_DIRECTORY)
// look at each row's folder, and one listing of the notes' folder (where a
// start finds what earlier settlings left to tell).
#pragma once

#include "Instrucoes.h"
#include "Trechos.h"
#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

namespace voxa::bench::pendentes {

struct Inalcancaveis {
    db::ConnectionParams banco;
    QString saida;   // the folder the rows name, moved away
    QString estacao; // this user's rows (maquinaNoBanco, '#', marcaDoUsuario)
    QString antiga;  // this machine's rows of an older version (maquinaNoBanco)
    int linhas = 0;
};

// N rows as killed runs of this user leave them in `saida`: each temporary
// file (named for this machine, this user and a process that ended), its
// row committed and its note; then `saida` moved away.
Inalcancaveis deixaInalcancaveis(const db::ConnectionParams& banco, const QString& saida, int n);

struct InicioMedido {
    Trechos trechos;
    int ditos = 0;   // rows kept and told as out of reach
    int movidos = 0; // files put in place or removed (none is expected)
};

// One start on a new attachment (not timed). `faz` false: none of its work.
InicioMedido inicioDoProjeto(const Inalcancaveis& i, const Instrucoes& contador, bool faz = true);
InicioMedido inicioBruto(const Inalcancaveis& i, const Instrucoes& contador, bool faz = true);

} // namespace voxa::bench::pendentes
