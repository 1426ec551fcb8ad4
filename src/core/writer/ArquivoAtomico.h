// A file that replaces its target in one step: the bytes go to a new
// temporary file beside the target, and only a complete, flushed file is
// renamed over the target. The rename replaces whatever sits at the path
// (a symbolic link included), never what a link there points to; nothing
// ever opens the final path for writing.
//
//   ArquivoAtomico f(caminho);      // ErroArquivo on failure
//   f.escreve(bytes);
//   f.conclui();                    // the target now holds the new bytes
//
// Destroying an unfinished file removes the temporary file. The temporary
// file's name tells the machine, the user and the process that write it
// (".NAME.XML.<machine><user>-<process>.XXXXXX", machine and user eight hex
// digits each), so that after a kill that user of that machine alone
// completes or removes the leftovers (ArquivosPendentes.h) and never touches
// a file another workstation or another user of the same machine (its own
// data folder, as on a terminal server) writes. Whether a writer still runs
// is told by the lock it holds on its file (PosseDoArquivo), never by the
// process number in the name, which the system gives again. Names
// of the form before the user's mark (".NAME.XML.<machine>-<process>.XXXXXX")
// are still this machine's, settled by any of its users. Leftovers of the
// oldest form (".NAME.XML.XXXXXX") are removed by the next file made in that
// folder once they are a day old.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace voxa {

// A failed file step: the errno value and the path it was about.
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(int errorNumber, QString path)
        : std::runtime_error("file error")
        , errno_(errorNumber)
        , path_(std::move(path)) {}
    int errorNumber() const { return errno_; }
    const QString& path() const { return path_; }
    // The cause in Portuguese ("disco cheio", "sem permissão de escrita" ...);
    // for a file not made or renamed, named after the state of its folder
    // (missing, or there but not writable by this user) where it has one.
    QString causa() const;

private:
    int errno_;
    QString path_;
};

// Removes from `pasta` the temporary files of the older form
// (".NAME.XML.XXXXXX") last written more than a day before `agora`; answers
// how many. Other hidden files, younger temporary files (another workstation
// may be writing one) and the temporary files that name their machine stay.
int limpaTemporariosAntigos(const QString& pasta, const QDateTime& agora = QDateTime::currentDateTime());

// This machine's host name (QSysInfo::machineHostName). A test program may
// give the machine another name while no other thread asks for it.
QString nomeDaMaquina();
void defineNomeDaMaquina(const QString& nome);
// The part of a temporary file's name that tells this machine: eight hex
// digits of its host name.
QString marcaDaMaquina();
// The part that tells the user of this machine: eight hex digits that name
// the user's data folder (QStandardPaths::GenericDataLocation), where the
// settling keeps its notes. The folder keeps its mark inside it
// (voxa-audesp/marca, made by the first start that finds none of its own),
// with the folder it was made for (its device, inode and path), so every
// path that reaches the folder (a link, a bind mount, ".." segments,
// another machine of a network home) reads the same mark, and so does the
// folder restored from a backup where it stood; a copy of the folder at
// another path (a profile copied for a colleague, on this disk or another)
// and a folder made anew, with no mark file of its own, make a mark of
// their own. A new mark is a random word, except in a folder that was in
// use before it kept a mark (its notes there), which keeps the mark of its
// canonical path that earlier versions gave it. Starts that make a
// folder's mark at once make one. A folder that cannot keep one
// (read-only, or not to be made) is marked by its canonical path, as the
// system resolves it.
QString marcaDoUsuario();
// The marks that tell this user: marcaDoUsuario, then, for a folder whose
// mark is its path's (or that cannot keep one), those earlier versions gave
// the folder as this start reaches it: its canonical path's and its path as
// written (unless that path names another folder); and the mark of the path
// the folder's line names, which the previous version, unable to read the
// line, gives what it writes there.
QStringList marcasDoUsuario();
// This machine and this user as the temporary files' names mark them,
// worked out once for a settling that asks about many files and notes.
struct DonoDosTemporarios {
    QString maquina;     // marcaDaMaquina
    QStringList usuario; // marcasDoUsuario
};
DonoDosTemporarios donoDosTemporarios();
// A temporary file of this writer made on this machine by this user (or in
// the form before the user's mark, by any user of this machine): its
// target's name and the process that made it. Nothing for any other name,
// another user's included.
struct TemporarioDaMaquina {
    QString destino; // the target's file name ("AUDESP4_PAGAMENTO.XML")
    qint64 processo = 0;
};
std::optional<TemporarioDaMaquina> temporarioDaMaquina(const QString& nomeDoArquivo,
                                                       const DonoDosTemporarios& dono);
std::optional<TemporarioDaMaquina> temporarioDaMaquina(const QString& nomeDoArquivo);
// Whether `nomeDoArquivo` names a temporary file of another machine, or of
// another user of this machine: theirs to settle, even where this user sees
// it (a data folder or an output folder that two machines share).
bool temporarioDeOutrem(const QString& nomeDoArquivo, const DonoDosTemporarios& dono);
bool temporarioDeOutrem(const QString& nomeDoArquivo);
// Who holds a file of this writer. ArquivoAtomico holds a lock on its
// temporary file from its making until it is done with it (renamed into
// place and let go, discarded, or left for the settling), and a process's
// locks go with it however it ends: a file nobody holds is no live run's,
// whatever process took its writer's number since. A settling takes the
// lock before it touches the file and keeps it while it renames or removes
// it, so no writer that is still making the file can take it back meanwhile
// (a writer that finds its new file taken makes another).
class PosseDoArquivo {
public:
    enum class Estado {
        Tomada,      // nobody held it: it is this object's until it goes
        ComDono,     // a live writer holds it
        Ausente,     // no file at the path
        SemTravas,   // its folder takes no locks: a live writer cannot be told from a dead one
        Desconhecida // the file could not be asked (a link, not to be opened)
    };
    explicit PosseDoArquivo(const QString& caminho);
    ~PosseDoArquivo();
    PosseDoArquivo(const PosseDoArquivo&) = delete;
    PosseDoArquivo& operator=(const PosseDoArquivo&) = delete;
    Estado estado() const { return estado_; }
    bool tomada() const { return estado_ == Estado::Tomada; }

private:
    int fd_ = -1;
    Estado estado_ = Estado::Desconhecida;
};
// Whether a temporary file of this process was left for the next settling
// (ArquivoAtomico::mantem): no run of the process owns it any more, and the
// process's own next run or settling renames or removes it as a process
// that ended would have it. `caminho` absolute.
bool entregueAoAcerto(const QString& caminho);
// The settling is done with it.
void retiraDoAcerto(const QString& caminho);

class ArquivoAtomico {
public:
    explicit ArquivoAtomico(QString destino);
    ~ArquivoAtomico();
    ArquivoAtomico(const ArquivoAtomico&) = delete;
    ArquivoAtomico& operator=(const ArquivoAtomico&) = delete;

    void escreve(const char* data, qsizetype size);
    void escreve(const QByteArray& bytes) { escreve(bytes.constData(), bytes.size()); }
    // Everything written reaches the disk (the temporary file is complete).
    void sincroniza();
    // Renames the temporary file over the target. The file stays held
    // (PosseDoArquivo) until this object goes, so the run can clear what
    // names it as pending before anyone else takes it for a dead run's.
    void conclui();
    // Removes the temporary file; the target stays as it was.
    void descarta();
    // Leaves the complete temporary file where it is (a record that names
    // it may have committed): its machine's next settling, this process's
    // own included, renames or removes it (ArquivosPendentes.h).
    void mantem();

    const QString& destino() const { return destino_; }
    // The temporary file's path (empty once renamed or discarded).
    QString temporario() const;

private:
    void solta();

    QString destino_;
    QByteArray temporario_; // local 8-bit path of the temporary file
    int fd_ = -1;
    int posse_ = -1; // the lock kept on the file once in place
    bool sincronizado_ = false;
};

} // namespace voxa
