// What killed runs leave behind (see Deixados.h).
#include "Deixados.h"

#include "core/writer/ArquivoAtomico.h"

#include <QProcess>

#include <stdexcept>

namespace voxa::bench::pendentes {

QString nomeDoArquivo(int i) {
    return QStringLiteral("ARQUIVO_%1.XML").arg(i, 5, 10, QLatin1Char('0'));
}

QString fimDosTemporarios() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted()) throw std::runtime_error("no process to take a number from");
    // The number is read before waitForFinished, because QProcess answers 0 once the process has
    // ended.
    const qint64 numero = p.processId();
    p.waitForFinished();
    return marcaDaMaquina() + marcaDoUsuario() + QLatin1Char('-') + QString::number(numero) +
           QStringLiteral(".aB3dE6");
}

QString temporarioDeMorto(const QString& pasta, const QString& nome, const QString& fim) {
    return pasta + QStringLiteral("/.") + nome + QLatin1Char('.') + fim;
}

std::string decodificado(std::string_view texto) {
    // Setting bit 0x20 folds upper case to lower, so 'C' and 'c' both give 12. "%C3" becomes 12 *
    // 16 + 3 = 195, a single byte.
    const auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string s;
    s.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A '%' with fewer than two characters after it is copied as it stands. In "%41", i + 2 is
        // 2 and the size 3, so an escape at the very end still decodes.
        if (texto[i] == '%' && i + 2 < texto.size()) {
            s += char(hex(texto[i + 1]) * 16 + hex(texto[i + 2]));
            i += 2;
        } else {
            s += texto[i];
        }
    }
    return s;
}

} // namespace voxa::bench::pendentes
