// The paths of the settling: how a row carries them, the target a
// temporary file was made for, and the folders it looks into.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace voxa::acerto {

// Paths travel percent-encoded: any byte of a file name, as ASCII text.
QString codificaCaminho(const QString& caminho);

QString decodificaCaminho(const QString& texto);

// The target's name a temporary file was made for (".NAME.XML.<marks>-<process>.XXXXXX":
// "NAME.XML"; the oldest form, ".NAME.XML.XXXXXX", the same).
QString nomeDoDestino(const QString& temporario);

// Whether this user can see into the folder `pasta`: it exists, is a folder
// and can be listed. A folder not reached tells nothing of the files in it.
bool pastaAlcancada(const QString& pasta);

// The names in the folder `pasta` that `aceita` takes, in no order: one
// pass over the folder, nothing asked of a name it does not take. Its
// regular files alone, or (`ligacoes`) anything but its folders, the links
// among them.
template <class Aceita> QStringList nomesNaPasta(const QString& pasta, bool ligacoes, Aceita aceita) {
    QStringList nomes;
    DIR* d = ::opendir(QFile::encodeName(pasta).constData());
    if (!d) return nomes;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_type == DT_DIR || (!ligacoes && e->d_type != DT_REG && e->d_type != DT_UNKNOWN)) continue;
        const QString nome = QFile::decodeName(e->d_name);
        if (nome == QLatin1String(".") || nome == QLatin1String("..") || !aceita(nome)) continue;
        struct stat st {};
        if (e->d_type == DT_UNKNOWN && (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                                        S_ISDIR(st.st_mode) || (!ligacoes && !S_ISREG(st.st_mode))))
            continue;
        nomes << nome;
    }
    ::closedir(d);
    return nomes;
}

// An absolute path's folder and name (a row's paths are made absolute as
// they are read).
QString pastaNoCaminho(const QString& caminho);

QString nomeNoCaminho(const QString& caminho);

// A temporary file's path as its note names it.
QString caminhoNoAviso(const QString& temporario);

} // namespace voxa::acerto
