// Sources of a document's bytes (see ByteSource.h).
#include "core/xmlload/ByteSource.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voxa::xmlload {

namespace {

// The constructor, identity and identityOf build their value here, so the defaulted == compares
// like with like. Device and inode tell which file it is; size and the two times tell whether it
// was altered.
FileIdentity identityFrom(const struct stat& st) {
    FileIdentity id;
    id.device = static_cast<quint64>(st.st_dev);
    id.inode = static_cast<quint64>(st.st_ino);
    id.size = static_cast<qint64>(st.st_size);
    id.modified = InstanteDoArquivo::de(st.st_mtim);
    id.changed = InstanteDoArquivo::de(st.st_ctim);
    return id;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

XmlLoadError notFound(const QString& path) {
    return XmlLoadError(LoadFailure::NotFound,
                        QStringLiteral("O arquivo \"%1\" não existe ou não foi encontrado.").arg(path));
}

XmlLoadError notRegular(const QString& path) {
    return XmlLoadError(
        LoadFailure::NotRegular,
        QStringLiteral("\"%1\" não é um arquivo comum (é uma pasta, um pipe ou um dispositivo) e "
                       "não foi lido. Escolha um arquivo XML.")
            .arg(path));
}

// Both texts go into one call of arg, so a path that itself holds "%2", such as "50%2.xml", is not
// filled in a second time.
XmlLoadError unreadable(const QString& path, int error) {
    return XmlLoadError(
        LoadFailure::Unreadable,
        QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, systemError(error)));
}

} // namespace

// The array is only referenced and must outlive this object. At the end, or with a max of zero or
// below, n is not positive and nothing is copied.
qint64 MemoryBytes::read(char* buffer, qint64 max) {
    const qint64 n = std::min<qint64>(max, bytes_.size() - at_);
    if (n <= 0) return 0;
    std::memcpy(buffer, bytes_.constData() + at_, static_cast<std::size_t>(n));
    at_ += n;
    return n;
}

FileBytes::FileBytes(const QString& path)
    : path_(path) {
    if (path.isEmpty()) throw notFound(path);
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // ENOTDIR comes from a path that goes through something that is not a folder, as in
        // "a.xml/b.xml".
        if (errno == ENOENT || errno == ENOTDIR) throw notFound(path);
        throw unreadable(path, errno);
    }
    if (!S_ISREG(st.st_mode)) throw notRegular(path);
    // Not blocking: should the path be swapped for a pipe meanwhile, the
    // open does not wait for a writer, and fstat below refuses it.
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        if (errno == ENOENT) throw notFound(path);
        throw unreadable(path, errno);
    }
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The destructor does not run when the constructor throws, so the descriptor is closed by
        // hand; errno is kept first because close may change it.
        const int error = errno;
        const bool regular = S_ISREG(st.st_mode);
        ::close(fd_);
        fd_ = -1;
        if (!regular) throw notRegular(path);
        throw unreadable(path, error);
    }
    opened_ = identityFrom(st);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileBytes::~FileBytes() {
    if (fd_ >= 0) ::close(fd_);
}

// One system read may give less than asked, so this goes on until max bytes or the end. With
// blocks of 65536, a file of 100000 bytes comes as 65536, 34464 and then 0.
qint64 FileBytes::read(char* buffer, qint64 max) {
    qint64 total = 0;
    while (total < max) {
        const ssize_t n = ::read(fd_, buffer + total, static_cast<std::size_t>(max - total));
        // A signal came before any byte was read: the same request is made again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw unreadable(path_, errno);
        if (n == 0) break;
        total += n;
    }
    return total;
}

// Asks the open descriptor: when the path is given to another file, this still reports the old
// inode, while identityOf reports the new one.
FileIdentity FileBytes::identity() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return {};
    return identityFrom(st);
}

FileIdentity FileBytes::identityOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return identityFrom(st);
}

} // namespace voxa::xmlload
