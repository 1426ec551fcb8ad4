// What the settling does on disk beyond a plain rename: the recorded file
// put in place with what stood at its target kept beside it, under a name
// no other file holds, whatever point a start ended at before.
#pragma once

#include <QString>
#include <QStringList>

namespace voxa::acerto {

// Where the settling keeps the file that stood at a recorded delivery's
// target when it cannot know whether the delivery replaces it: beside it,
// under the target's name, a word that says so and the temporary file's
// own six letters (one name per delivery, the same at every start); where
// that name is taken, the same with "-2", "-3" ... (`n`), the first that
// no file holds.
QString caminhoDoAnterior(const QString& temporario, int n = 1);

// How many names of a delivery's kept files are tried.
constexpr int kNomesDoAnterior = 99;

// Whether a name `caminho` is held by any file (a link included).
bool nomeTomado(const QString& caminho);

// The names under which the settling of a delivery's row kept what stood
// at its target, in order (a start that ended inside that step kept some
// of them), and the first of its names no file holds.
struct Anteriores {
    QStringList caminhos;
    int livre = 1;
};

Anteriores anterioresDe(const QString& temporario);

// What became of the step that puts a recorded file in place: done (and
// the names under which what stood at the target is kept, by this start or
// an earlier one), or refused by the system (`erro`) with nothing lost.
struct PostoNoLugar {
    bool feito = false;
    int erro = 0;
    QStringList anteriores;
};

// Puts the temporary file `temporario` over `destino`, keeping what stands
// there beside it under a name no other file holds (caminhoDoAnterior): a
// second name given first (a hard link), or, on a file system without
// them, the file moved aside and the recorded one renamed where nothing
// stands; so that neither is ever lost, wherever the process ends. A start
// that ended inside this step left its kept name (holding the file still at
// the target, or that file moved aside, the target empty): the next one
// goes on from there. A file at the target with the recorded file's bytes
// is that delivery: nothing kept.
PostoNoLugar poeNoLugarMantendo(const QString& temporario, const QString& destino);

// Why a folder that was reached refused a file, in the user's words; empty
// where the folder is no longer reached (gone, or its share lost meanwhile).
QString motivoDaRecusa(int erro);

} // namespace voxa::acerto
