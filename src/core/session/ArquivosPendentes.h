// A file coupled with a database record (the procurement send registration,
// the DESCRITOR delivery of a month) exists if and only if its record
// committed, whenever the process may die:
//
//   1. the file is written complete into its temporary file (XmlFileWriter::prepare);
//   2. the record is written and, in the same transaction, one row naming the
//      pending file (its temporary file, its target and the machine that
//      writes it); then the commit;
//   3. the temporary file is renamed into place, then the row is deleted.
//
// Killed before 2's commit, nothing is recorded and the temporary file is a
// leftover; killed after it, the row says which rename is owed: its file is
// the user's delivery. The user of the machine whose run it was settles both
// at the next run or start (completaPendentes): it renames the temporary
// files that its committed rows name and removes its temporary files that no
// committed row names, and tells the user what it settled. A file whose
// writer still runs (a lock it holds on the file, never a process number
// the system gives again) is never touched. Each row gets one verdict, read
// in one place from what the row keeps (where its file was written: the
// file's and its folder's identity) and what the start finds:
//   - its folder not reached (missing, not a folder, not to be listed):
//     the row, its note and its file stay, and the user is told the file
//     goes in place at the start that reaches the folder; a folder reached
//     that refuses the file (no right, a full disk) keeps them the same
//     way, told with what the system said;
//   - its row naming another target than its temporary file's own (another
//     folder, another name): nothing moved or removed, kept and told;
//   - its folder taking no locks, and its writer's process number in use:
//     kept and told at every start (a writer's life cannot be asked there);
//   - its file there: renamed over the file its record replaces (what stood
//     at the target when the row was written, ALVO); over any other file,
//     which the start cannot tell older or newer, renamed into place with
//     that file kept beside it under a name no other file holds
//     (NAME.XML.substituido-XXXXXX, then "-2", "-3" ...), all named,
//     whichever start finished that step (one that ended inside it leaves
//     both files for the next); a file there with the recorded file's bytes
//     is that delivery, nothing kept;
//     where a later delivery of the target recorded itself (its own record
//     marks this row, ALVO), removed and told as replaced — never on a
//     modification time;
//   - its file gone from the folder it was written in: put in place by its
//     run (the file at the target is that very file: told as put in place),
//     replaced by a later delivery, or lost (told, once, with what to do);
//   - its file gone from a folder at its path that is not the one it was
//     written in (a share's empty mount point, a folder made anew), or from
//     a folder of which the row knows nothing (a row of an earlier version
//     without its note): kept, and told at every start as such, until the
//     file's folder is back or a later delivery of its target records
//     itself;
// a folder and a file being the same across mounts by what they carry
// (inode, birth and mount root; inode, size and modification time), never
// by the device number a mount gives;
// and never any row, file or note of another machine (one data folder used
// from two machines, a network home, included), nor any of another user of
// the same machine (its own data folder, the same host name, as on a
// terminal server): that user or machine settles and tells it at its own
// next run or start.
//
// Whose a row or a temporary file is: the row's ESTACAO holds the machine's
// name as the database stores it (maquinaNoBanco, cut to 91 characters), '#'
// and eight hex digits of the user's data folder (marcaDoUsuario: the folder
// itself, whichever path reaches it: the mark it keeps); the temporary
// file's name holds the machine's and the user's marks (ArquivoAtomico.h).
// Rows and files marked by an earlier version under the folder's canonical
// path or its path as written are the user's who starts through that path.
// Rows that name the host alone and temporary files with the machine's mark
// alone were written by an older version: any user of the machine settles
// them, as that version did.
//
// The table's form (which of ORIGEM, AVISO and ALVO it has) is asked once
// per attachment; the start gives a table of an earlier script the columns
// it lacks. What the settling tells is kept with the row (AVISO) and in a note per
// pending file in the user's data folder (voxa-audesp/acertos): a few short
// lines (the temporary file's path, the texts of AvisoDoAcerto, where the
// file was written), named after the temporary file (so by its machine and
// user: a settling reads, tells and removes only its own machine's and
// user's notes). The note tells the outcome of a record that never
// committed (whose row went with it), and keeps an outcome settled until
// it is told: the settling writes it anew, marked with the outcome it found
// (avisosDitos lets it go). A run stopped before it could show it
// (cancelled, given up, its connection lost, killed) leaves it to the next
// settling of this user, at the next run or start, which tells it then; a
// start ended inside its settling leaves rows whose notes are marked, which
// the next one clears without telling them again. A note is read bounded
// (8 KiB) and never through a link; one that is not a note naming the
// temporary file being settled is removed unread and unsaid. A note that
// can be read and not marked (its folder read-only) is told all the same,
// and a row of its outcome (DESTINO "#gravado", "#naogravado",
// "#semarquivo", "#substituido" or "#comanterior" instead of a path) has every settling
// tell it again until the note is gone or marked. Each outcome is one
// paragraph of what the settling tells: the files of one delivery or send
// together.
//
//   garanteTabelaPendentes(con);                      // outside the record's transaction
//   { db::Transaction tx(con); ...record...;
//     const QString id = anotaPendente(tx, w.temporario(), caminho); tx.commit(); }
//   w.finish();                                       // the rename
//   retiraPendentes(con, {id});
//
//   const Acerto a = completaPendentes(con, {pasta}); // the next run or start
//   contaAcerto(a, mostra);                           // its box, closed, then its notes go
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace voxa {

// Creates VOXA_ARQUIVO_PENDENTE on a database that lacks it (one made by an
// earlier script set), or adds the columns an earlier script did not give
// it; another workstation doing the same at the same moment is no failure.
void garanteTabelaPendentes(db::Connection& conexao);

// What the settling tells the user of an outcome it settles (a delivery or
// a send whose commit may or may not have held), naming it: the text for a
// record found committed (its files put in place), and for one that never
// committed (its files removed). A record found committed whose files could
// not all be put in place (a file gone, a folder out of reach) is told as
// `encontrado` ("A entrega de …, que não teve confirmação, foi encontrada
// gravada"), then what became of each file, then, where a file was lost,
// `refazer` (what the user has to do).
struct AvisoDoAcerto {
    QString gravado;
    QString naoGravado;
    QString encontrado;
    QString refazer;
};

// Names a pending file in the record's transaction; answers the row's id.
// With `aviso`, a note of this machine (beside the user's data, never in
// the files' folder) keeps what the settling will tell if it is the one
// that puts the file in place or removes it; the note goes with the row.
QString anotaPendente(db::Transaction& tx, const QString& temporario, const QString& destino,
                      const AvisoDoAcerto& aviso = {});

// Deletes the rows once their files are in place. Never throws: a row left
// behind names a temporary file that is gone, and the next settling
// deletes it.
void retiraPendentes(db::Connection& conexao, const QStringList& ids) noexcept;

struct Acerto {
    QStringList renomeados; // targets put in place
    QStringList removidos;  // temporary files without a committed record
    // What to tell the user, once each: the texts of the outcomes settled,
    // now or by an earlier settling whose run could not tell them.
    QStringList avisos;
    // The notes that keep those texts until they are told (avisosDitos).
    QStringList notas;
};

// Settles this machine's pending files: the committed rows' temporary files
// are renamed into place (unless a newer file took the target meanwhile)
// and their rows deleted; a row kept (its folder out of reach or not the
// one its file was written in) stays, and a row whose file is lost goes; in
// the rows' folders and in `pastas`, this machine's temporary files that no
// live writer holds and that no committed row names are removed. A database without the table has
// nothing pending. Throws db::FbError when the database cannot be read.
// Each outcome settled that has something to tell, and each file kept, is
// told in `avisos` (one text for the files of one delivery or send), with
// every outcome an earlier settling left untold; their notes stay until
// avisosDitos. Notes whose temporary file is gone, and was
// settled by no settling, are dropped unsaid.
Acerto completaPendentes(db::Connection& conexao, const QStringList& pastas = {});

// The texts of `notas` (Acerto::notas) were shown, or handed to the box that
// shows them: the notes go, and no settling tells them again.
void avisosDitos(const QStringList& notas);

// Tells what `acerto` has to tell, in one box that `mostra` shows (a notice
// only the user closes: avisoAoUsuario, Dialogs.h), and lets its notes go
// once the user has closed it (`mostra` true). A box the user did not close
// (this thread's dialogs silenced: a run given up, the program's close; the
// box closed by the program's end) keeps them: false, and the next box, run
// or start tells them.
bool contaAcerto(const Acerto& acerto, const std::function<bool(const QString& texto)>& mostra);

} // namespace voxa
