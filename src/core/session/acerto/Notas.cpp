// The notes of what the settling tells (see Notas.h).
#include "core/session/acerto/Notas.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace voxa::acerto {

namespace {

// The notes written by this process, by the id of their row: they go once
// the file is in place.
std::mutex g_travaDosAvisos;

QHash<QString, QString>& avisosDasLinhas() {
    static QHash<QString, QString> h;
    return h;
}

// A note is a few short lines; anything longer is no note of ours, and is
// never read past this.
constexpr qint64 kTamanhoMaximoDoAviso = 8 * 1024;

// One line of a note: its line breaks would make it several.
QString linhaDoAviso(const QString& texto) {
    QString linha = texto;
    linha.replace(QLatin1Char('\r'), QLatin1Char(' '));
    linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return linha;
}

// A note's lines: the temporary file; the texts if recorded, if not, the
// beginning of what is told of a recorded outcome whose files were not all
// put in place, and what the user then has to do; where the file was
// written ("origem <device> <inode> <folder's inode> <folder a mount's
// root: 0 or 1>"). Notes of earlier versions hold the first three alone.
constexpr qsizetype kLinhasDoAviso = 6;

constexpr qsizetype kLinhasDoAvisoAntigo = 3;

QByteArray bytesDoAviso(const Aviso& a) {
    QString linhas = caminhoNoAviso(a.temporario) + QLatin1Char('\n') + linhaDoAviso(a.texto.gravado) +
                     QLatin1Char('\n') + linhaDoAviso(a.texto.naoGravado) + QLatin1Char('\n') +
                     linhaDoAviso(a.texto.encontrado) + QLatin1Char('\n') + linhaDoAviso(a.texto.refazer) +
                     QLatin1Char('\n');
    if (a.origem)
        linhas += QStringLiteral("origem %1 %2 %3 %4\n")
                      .arg(a.origem->arquivo.dispositivo)
                      .arg(a.origem->arquivo.inode)
                      .arg(a.origem->pasta.inode)
                      .arg(a.origem->pasta.raiz ? 1 : 0);
    else
        linhas += QStringLiteral("origem\n");
    return linhas.toUtf8();
}

} // namespace

QString pastaDosAvisos() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/voxa-audesp/acertos");
}

QString nomeDoAviso(const QString& temporario, QLatin1String fim) {
    QStringView nome = QStringView(temporario).mid(temporario.lastIndexOf(QLatin1Char('/')) + 1);
    if (nome.startsWith(QLatin1Char('.'))) nome = nome.mid(1);
    return nome.toString() + fim;
}

QString caminhoDoAviso(const QString& temporario) {
    return pastaDosAvisos() + QLatin1Char('/') + nomeDoAviso(temporario);
}

bool escreveAviso(const QString& caminho, const Aviso& a) {
    const QByteArray bytes = bytesDoAviso(a);
    if (bytes.size() > kTamanhoMaximoDoAviso) return false;
    QDir().mkpath(QFileInfo(caminho).path());
    const QByteArray novo = QFile::encodeName(caminho + QStringLiteral(".novo"));
    const int fd = ::open(novo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + escritos, static_cast<size_t>(bytes.size() - escritos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        escritos += n;
    }
    const bool fechado = ::close(fd) == 0;
    if (escritos < bytes.size() || !fechado ||
        ::rename(novo.constData(), QFile::encodeName(caminho).constData()) != 0) {
        ::unlink(novo.constData()); // a note cut short tells nothing
        return false;
    }
    return true;
}

void gravaAviso(const QString& id, const QString& temporario, const AvisoDoAcerto& aviso,
                const std::optional<Origem>& origem) {
    if (aviso.gravado.isEmpty() && aviso.naoGravado.isEmpty()) return;
    const QString caminho = caminhoDoAviso(temporario);
    if (!escreveAviso(caminho, {temporario, aviso, origem})) return;
    const std::lock_guard<std::mutex> l(g_travaDosAvisos);
    avisosDasLinhas().insert(id, caminho);
}

std::optional<Aviso> leAviso(const QString& caminho) {
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    QByteArray bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kTamanhoMaximoDoAviso) {
        bytes.resize(kTamanhoMaximoDoAviso + 1);
        qsizetype lidos = 0;
        while (lidos < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + lidos, static_cast<size_t>(bytes.size() - lidos));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            lidos += n;
        }
        bytes.truncate(lidos);
    }
    ::close(fd);
    // Grown past the bound since its size was asked: no note either.
    if (bytes.isEmpty() || bytes.size() > kTamanhoMaximoDoAviso || !bytes.endsWith('\n')) return std::nullopt;
    const QStringList linhas = QString::fromUtf8(bytes.chopped(1)).split(QLatin1Char('\n'));
    if ((linhas.size() != kLinhasDoAviso && linhas.size() != kLinhasDoAvisoAntigo) || linhas[0].isEmpty())
        return std::nullopt;
    Aviso a{linhas[0],
            {linhas[1], linhas[2], linhas.value(3), linhas.value(4)},
            std::nullopt,
            linhas.size() == kLinhasDoAviso};
    if (linhas.size() == kLinhasDoAviso) {
        const QStringList o = linhas[5].split(QLatin1Char(' '));
        if (o.value(0) != QLatin1String("origem")) return std::nullopt;
        if (o.size() == 5) {
            Origem origem;
            bool ok[4] = {};
            origem.arquivo.dispositivo = o[1].toULongLong(&ok[0]);
            origem.arquivo.inode = o[2].toULongLong(&ok[1]);
            origem.pasta.inode = o[3].toULongLong(&ok[2]);
            origem.pasta.raiz = o[4].toInt(&ok[3]) == 1;
            if (ok[0] && ok[1] && ok[2] && ok[3]) a.origem = origem;
        }
    }
    return a;
}

bool jaAcertado(const QString& temporario, const Notas& notas) {
    const QString nome = nomeDoAviso(temporario, QLatin1String());
    return std::any_of(std::begin(kMarcasDosDesfechos), std::end(kMarcasDosDesfechos),
                       [&](const MarcaDoDesfecho& m) { return notas.temNome(nome + m.fimDaNota); });
}

QString temporarioDaNota(QString nome) {
    static const QLatin1String kAviso(".aviso");
    if (nome.endsWith(kAviso))
        nome.chop(kAviso.size());
    else
        for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
            if (nome.endsWith(m.fimDaNota)) {
                nome.chop(m.fimDaNota.size());
                break;
            }
    return QLatin1Char('.') + nome;
}

bool avisoDeOutrem(const QString& nome, const DonoDosTemporarios& dono) {
    return temporarioDeOutrem(temporarioDaNota(nome), dono);
}

QString primeiraLinha(const QString& caminho) {
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    QByteArray bytes(kTamanhoMaximoDoAviso, Qt::Uninitialized);
    struct stat st {};
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        do {
            n = ::read(fd, bytes.data(), size_t(bytes.size()));
        } while (n < 0 && errno == EINTR);
    }
    ::close(fd);
    const qsizetype fim = n > 0 ? bytes.left(n).indexOf('\n') : -1;
    return fim > 0 ? QString::fromUtf8(bytes.left(fim)) : QString();
}

void limpaAvisosSemArquivo(Notas& notas, const QStringList& mantidas, const DonoDosTemporarios& dono) {
    QSet<QString> ficam;
    for (const QString& c : mantidas)
        ficam.insert(nomeNoCaminho(c));
    for (const QString& nome : notas.comFim(QLatin1String(".aviso"))) {
        if (ficam.contains(nome) || avisoDeOutrem(nome, dono)) continue;
        const QString caminho = notas.caminho(nome);
        const std::optional<Aviso> a = notas.le(caminho);
        if (a && nomeDoAviso(a->temporario) == nome &&
            (QFileInfo::exists(a->temporario) || !pastaAlcancada(QFileInfo(a->temporario).absolutePath())))
            continue;
        notas.remove(caminho);
    }
    // A note cut short while it was written (escreveAviso's ".novo", its
    // process killed before the rename) was never a note: it goes unless
    // the temporary file its first line names is held by a live writer
    // (one on its way to the rename).
    static const QLatin1String kNovo(".novo");
    for (const QString& nome : notas.comFim(kNovo)) {
        if (!temporarioDaMaquina(temporarioDaNota(nome.chopped(kNovo.size())), dono)) continue;
        const QString caminho = notas.caminho(nome);
        const QString temporario = primeiraLinha(caminho);
        if (!temporario.isEmpty() && PosseDoArquivo(temporario).estado() == PosseDoArquivo::Estado::ComDono)
            continue;
        notas.remove(caminho);
    }
}

void retiraAvisosDasLinhas(const QStringList& ids) {
    const std::lock_guard<std::mutex> l(g_travaDosAvisos);
    for (const QString& id : ids)
        if (const QString nota = avisosDasLinhas().take(id); !nota.isEmpty()) QFile::remove(nota);
}

} // namespace voxa::acerto
