// The notes of what the settling tells, one per pending file, in the
// user's data folder (voxa-audesp/acertos): written with the row, marked
// with the outcome found until it is told, read bounded and never through
// a link.
#pragma once

#include "core/session/ArquivosPendentes.h"
#include "core/session/acerto/Caminhos.h"
#include "core/session/acerto/Desfecho.h"
#include "core/session/acerto/Identidade.h"
#include "core/writer/ArquivoAtomico.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace voxa::acerto {

// This machine's notes, in the user's data folder: one per pending file.
QString pastaDosAvisos();

// The name of a temporary file's note as written, and marked with an
// outcome found (its temporary file gone, the name keeps which of its
// texts to tell).
QString nomeDoAviso(const QString& temporario, QLatin1String fim = QLatin1String(".aviso"));

QString caminhoDoAviso(const QString& temporario);

struct Aviso {
    QString temporario;
    AvisoDoAcerto texto;
    std::optional<Origem> origem;
    bool completo = false; // of the form that holds every text (not an earlier version's three lines)
};

// Writes the note `a` at `caminho`, whole beside its path, then renamed
// there: never through a link that stands at the path, and never seen half
// written by a settling of another instance. False where it could not.
bool escreveAviso(const QString& caminho, const Aviso& a);

// The note of a pending file, written as its row is: what the settling
// tells if it is the one that settles the file, also of a record that never
// committed (whose row is gone with it). Without it the settling stays
// silent where all went well; the row keeps the rest (a note that could not
// be written loses no outcome).
void gravaAviso(const QString& id, const QString& temporario, const AvisoDoAcerto& aviso,
                const std::optional<Origem>& origem);

// The note at `caminho`, read bounded and never through a link: nothing for
// a file that is not a regular file of at most kTamanhoMaximoDoAviso bytes
// holding the lines of a note.
std::optional<Aviso> leAviso(const QString& caminho);

// The notes' folder as one settling sees it: named once, listed once (a
// note another run of this user writes meanwhile is not this settling's
// to judge), and each note read at most once.
class Notas {
public:
    Notas()
        : pasta_(pastaDosAvisos()) {
        const QStringList nomes = nomesNaPasta(pasta_, true, [](const QString&) { return true; });
        nomes_ = QSet<QString>(nomes.begin(), nomes.end());
    }
    QString caminho(const QString& nome) const { return pasta_ + QLatin1Char('/') + nome; }
    // The note of `temporario` as written, and marked with `desfecho`.
    QString doTemporario(const QString& temporario) const { return caminho(nomeDoAviso(temporario)); }
    QString marcada(const QString& temporario, Desfecho desfecho) const {
        return caminho(nomeDoAviso(temporario, marcaDe(desfecho).fimDaNota));
    }
    bool existe(const QString& caminho) const { return nomes_.contains(nomeNoCaminho(caminho)); }
    bool temNome(const QString& nome) const { return nomes_.contains(nome); }
    // The note at `caminho`, read once (leAviso).
    std::optional<Aviso> le(const QString& caminho) {
        if (!existe(caminho)) return std::nullopt;
        const auto lida = lidas_.constFind(caminho);
        if (lida != lidas_.constEnd()) return *lida;
        return *lidas_.insert(caminho, leAviso(caminho));
    }
    // The note of `temporario`, if it is one: a note that does not name it
    // is none of its outcome's (a stray file, another file's note put there).
    std::optional<Aviso> de(const QString& temporario) {
        std::optional<Aviso> a = le(doTemporario(temporario));
        if (a && a->temporario != caminhoNoAviso(temporario)) return std::nullopt;
        return a;
    }
    bool escreve(const QString& caminho, const Aviso& a) {
        if (!escreveAviso(caminho, a)) return false;
        nomes_.insert(nomeNoCaminho(caminho));
        lidas_.insert(caminho, a);
        return true;
    }
    // A link goes itself, never what it points to.
    void remove(const QString& caminho) {
        if (!existe(caminho)) return;
        QFile::remove(caminho);
        nomes_.remove(nomeNoCaminho(caminho));
        lidas_.remove(caminho);
    }
    // The names listed that end in `fim`, in order.
    QStringList comFim(QLatin1String fim) const {
        QStringList l;
        for (const QString& n : nomes_)
            if (n.endsWith(fim)) l << n;
        l.sort();
        return l;
    }

private:
    QString pasta_;
    QSet<QString> nomes_;
    QHash<QString, std::optional<Aviso>> lidas_;
};

// Whether an earlier settling of `temporario` marked its note with the
// outcome it found: that outcome is its, told from the note, and its row
// only waits to be cleared (the start ended before it could clear it).
bool jaAcertado(const QString& temporario, const Notas& notas);

// The name of the temporary file a note's name `nome` is after (the note
// as written, or marked with an outcome).
QString temporarioDaNota(QString nome);

// Whether the note named `nome` was left by another machine, or another
// user of this one, whose data folder this is too (a network home): named
// after its temporary file, it is theirs to tell and to remove, whether
// this machine sees that file or not.
bool avisoDeOutrem(const QString& nome, const DonoDosTemporarios& dono);

// The first line of the file at `caminho`, read bounded and never through
// a link; empty where it has no complete first line.
QString primeiraLinha(const QString& caminho);

// Notes whose temporary file is gone (put in place by its run, removed by a
// run that failed before its commit), and anything there that is no note
// or that belongs to no temporary file of its name: nothing left to tell.
// The notes of other machines and users stay, and so do the notes kept
// (`mantidas`: those being told, which go once shown, and those of files
// kept for a later start) and any note whose file's folder this start
// does not reach: a folder not seen says nothing of its files.
void limpaAvisosSemArquivo(Notas& notas, const QStringList& mantidas, const DonoDosTemporarios& dono);

// The notes of the rows `ids`, written by this process, go: their files are
// in place, with nothing to tell.
void retiraAvisosDasLinhas(const QStringList& ids);

} // namespace voxa::acerto
