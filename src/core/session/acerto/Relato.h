// What the settling tells: each outcome found, gathered into one paragraph
// per delivery or send, told once.
#pragma once

#include "core/session/ArquivosPendentes.h"
#include "core/session/acerto/Desfecho.h"
#include "core/session/acerto/Notas.h"
#include "core/session/acerto/Tabela.h"
#include "core/writer/ArquivoAtomico.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxa::acerto {

// What is told of one pending file: an outcome settled (once), or a file
// kept for a later start (at every start until it is settled).
enum class Situacao {
    Gravado,
    NaoGravado,
    SemArquivo,
    Substituido,
    GravadoComAnterior,
    Inacessivel,   // kept: its folder not reached
    Recusado,      // kept: its folder reached, and the file refused there (a right, a full disk ...)
    SemTravas,     // kept: its folder takes no locks, and its writer may live
    NaoAberto,     // kept: its file could not be opened to ask whether its writer lives
    OutraPasta,    // kept: the folder at its path is not the one it was written in
    NaoConfirmado, // kept: its file gone, and what it was not known; or its row names another target
};

Situacao situacaoDe(Desfecho d);

// One pending file's outcome as the settling found it, to be told.
struct Contado {
    Situacao situacao = Situacao::Gravado;
    AvisoDoAcerto texto;
    QString arquivo;        // the target's name
    QString pasta;          // the folder of the target
    QStringList anteriores; // GravadoComAnterior: the names what stood there keeps
    QString motivo;         // Recusado: why, as the system said
};

// What a settling tells: the outcomes it found, gathered by what they are
// of (a month's delivery, a send: the texts their rows share; the files of
// no known text, folder by folder), each told once in the order first met,
// one paragraph each; and the notes to let go once told.
class Relato {
public:
    // `nota`: the note that keeps the outcome until it is told (empty for an
    // outcome told at every settling until it is settled: a file kept).
    void conta(Contado c, const QString& nota) {
        if (!nota.isEmpty()) acerto_.notas << nota;
        contados_.push_back(std::move(c));
    }
    Acerto& acerto() { return acerto_; }
    // What `outro` found, told with this one's.
    void junta(Relato&& outro) {
        acerto_.notas += outro.acerto_.notas;
        for (Contado& c : outro.contados_)
            contados_.push_back(std::move(c));
    }
    Acerto conclui();

private:
    // What is told of the outcomes of one delivery or send: its text when
    // all went as it says; otherwise its beginning, what became of each
    // file, and what the user has to do.
    static QString textoDe(const std::vector<const Contado*>& g);

    Acerto acerto_;
    std::vector<Contado> contados_;
};

// A delivery put in place beside what stood there is told with every name
// that keeps it, as they are on disk when it is told (whichever start kept
// them).
Contado contadoDe(const Aviso& a, Situacao situacao, const QString& motivo = {});

// Whether `texto` has something to tell of `desfecho`: a file recorded and
// not in place, or put in place beside another, is told whatever its texts
// (a general text where it has none).
bool aDizer(const AvisoDoAcerto& texto, Desfecho desfecho);

// Tells the outcome `desfecho` of `temporario`, settled now, with the texts
// of its row (`daLinha`) or, for a row of an earlier version, of its note:
// a note marked with the outcome keeps them until they are told
// (avisosDitos); its note as written goes. Nothing to tell: the note goes.
// True where the note could be read and no marked note could be written
// (the notes' folder read-only): it is told all the same and stays as it
// is, to be told again (presos).
bool contaDesfecho(const QString& temporario, Desfecho desfecho, const std::optional<AvisoDoAcerto>& daLinha,
                   Notas& notas, Relato& relato);

// The outcomes earlier settlings of this user settled and could not tell
// (the run that settled them stopped first, or the user never closed their
// box): told now. A note is one of ours only when it names the temporary
// file whose note bears its name; anything there of those names that is no
// such note goes unread.
void avisosPorDizer(Relato& relato, Notas& notas, const DonoDosTemporarios& dono);

// The texts a row's outcome is told by: its note's, where its note holds
// them all (written with the row, they are the row's own); otherwise the
// row's (lost, or of an earlier form); the note's or none where the row has
// none (a row of an earlier version).
AvisoDoAcerto textoDaLinha(const LinhaPendente& l, Notas& notas, AvisosDasLinhas& daTabela);

} // namespace voxa::acerto
