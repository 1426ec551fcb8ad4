// A file and a folder as the settling knows them again, whatever device
// number a mount gives them: what a row keeps of where its file was
// written (ORIGEM) and of what stood at its target (ALVO).
#pragma once

#include "core/base/InstanteDoArquivo.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace voxa::acerto {

// A file as the settling knows it again: a rename keeps all four, so a file
// at the target that has them is the temporary file put in place.
struct Identidade {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    qint64 tamanho = -1; // -1: not known (a note of an earlier version)
    InstanteDoArquivo modificado;
};

std::optional<Identidade> identidadeDe(const QString& caminho);

// A folder as the settling knows it again: the folder a file was written in
// is the one at its path only while these hold. A share not mounted leaves
// its empty mount point there (another device, not a mount's root); a
// folder made anew where another stood has another inode, or, where the
// system gave the old number again, another birth.
struct IdentidadeDaPasta {
    quint64 dispositivo = 0; // 0: not known (a note of an earlier version)
    quint64 inode = 0;
    std::optional<InstanteDoArquivo> nascimento; // none: the file system does not keep it
    bool raiz = false;                           // the root of a mount (a bind mount of a folder included)
};

std::optional<IdentidadeDaPasta> identidadeDaPasta(const QString& pasta);

// Where a temporary file was written: the file and its folder, as the run
// that wrote it saw them. Kept with its pending row (what a lost note would
// take with it never decides an outcome), and in its note; the note of an
// earlier version kept the file's device and inode and the folder's inode
// and mount root alone (`completa` false).
struct Origem {
    Identidade arquivo;
    IdentidadeDaPasta pasta;
    bool completa = false;
};

std::optional<Origem> origemDe(const QString& temporario);

// Whether the folder `aqui` is the one the file was written in, by what
// it carries: its inode, whether it is the root of a mount, and its birth
// where both know it; never by the device number, which a share or a disk
// mounted again gets anew.
bool mesmaPasta(const IdentidadeDaPasta& escrita, const IdentidadeDaPasta& aqui);

// (A note of an earlier version knows no birth: 0.)
bool mesmaPasta(const Origem& o, const IdentidadeDaPasta& aqui);

// Whether `i` is the file written: its inode, and its size and modification
// time where known (a rename keeps all three); not the device number.
bool mesmoArquivo(const Origem& o, const Identidade& i);

// A row's ORIGEM: "1 <file's device> <inode> <size> <mtime> <folder's
// device> <inode> <birth> <mount root>" (the devices as written: a later
// mount may give others), "?" for a row written without it. A row of the
// previous version may end in " visto " and what a start saw at its target
// then: read and left aside.
QString textoDaOrigem(const Origem& o);

std::optional<Origem> leOrigemDaLinha(const QString& texto);

// A row's ALVO: what stood at its target when its record was written
// ("antes <inode> <size> <mtime>", "antes -" for no file there), so that a
// start that finds that very file there knows the delivery replaces it;
// then " substituido" once a later delivery of the same target by this
// machine recorded itself (its own record adds it, in its transaction): the
// start then knows this one was replaced, whatever stands at the target.
// Nothing in a row of an earlier version.
struct AlvoDaLinha {
    bool conhecido = false;          // "antes" was recorded
    std::optional<Identidade> antes; // the file at the target then (none: no file)
    bool substituida = false;
};

QString textoDoAntes(const std::optional<Identidade>& antes);

AlvoDaLinha leAlvoDaLinha(const QString& texto);

// Whether the file at the target is the one that stood there when the
// record was written (the delivery replaces it): its inode, size and
// modification time.
bool eraOAntes(const AlvoDaLinha& a, const Identidade& alvo);

} // namespace voxa::acerto
