// The settling's paths (see Caminhos.h).
#include "core/session/acerto/Caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

namespace voxa::acerto {

// Turns paths into ASCII text and back, and takes folders and names out of them. The two
// conversions go through the file system's byte form and must stay inverses: "%" is itself written
// "%25", so a name holding "%41" does not come back as "A". The splitting functions work on the
// text alone, while pastaAlcancada asks the disk.
QString codificaCaminho(const QString& caminho) {
    return QString::fromLatin1(QFile::encodeName(caminho).toPercentEncoding("/:\\ .-_~"));
}

QString decodificaCaminho(const QString& texto) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(texto.toLatin1()));
}

QString nomeDoDestino(const QString& temporario) {
    static const QRegularExpression kNome(
        QStringLiteral("^\\.(.+\\.xml)\\.(?:[0-9a-f]{8}(?:[0-9a-f]{8})?-[0-9]{1,10}\\.)?[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString nome = QFileInfo(temporario).fileName();
    const QRegularExpressionMatch m = kNome.match(nome);
    // A name that does not fit the pattern comes back whole, its leading dot included.
    return m.hasMatch() ? m.captured(1) : nome;
}

bool pastaAlcancada(const QString& pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

QString pastaNoCaminho(const QString& caminho) {
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    // For "/a.xml" the slash is at 0 and the part before it is empty, so the root is returned.
    return barra <= 0 ? QStringLiteral("/") : caminho.left(barra);
}

QString nomeNoCaminho(const QString& caminho) {
    return caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1);
}

QString caminhoNoAviso(const QString& temporario) {
    return QDir::cleanPath(QDir::isAbsolutePath(temporario) ? temporario
                                                            : QFileInfo(temporario).absoluteFilePath());
}

} // namespace voxa::acerto
