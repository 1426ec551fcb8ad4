// A file's time as the system gives it (seconds and nanoseconds), compared
// as it is: any date a file may carry, a clock gone wrong included, with no
// sum that can overflow.
#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <sys/stat.h>

namespace voxa {

struct InstanteDoArquivo {
    qint64 segundos = 0;
    qint64 nanos = 0; // 0 ... 999 999 999

    static InstanteDoArquivo de(const struct timespec& t) { return {qint64(t.tv_sec), qint64(t.tv_nsec)}; }
    static InstanteDoArquivo de(const struct statx_timestamp& t) {
        return {qint64(t.tv_sec), qint64(t.tv_nsec)};
    }
    auto operator<=>(const InstanteDoArquivo&) const = default;

    // As text: the nanoseconds since the epoch where they fit a 64-bit
    // number (the form kept so far, up to the year 2262), else
    // "<seconds>.<nanoseconds>".
    QString texto() const {
        constexpr qint64 kSegundosQueCabem = 9223372035; // (2^63 - 1) / 10^9, less one
        if (segundos >= -kSegundosQueCabem && segundos <= kSegundosQueCabem)
            return QString::number(segundos * 1000000000 + nanos);
        return QString::number(segundos) + QLatin1Char('.') +
               QStringLiteral("%1").arg(nanos, 9, 10, QLatin1Char('0'));
    }
    // Either form of texto(); nothing for anything else.
    static std::optional<InstanteDoArquivo> le(const QString& texto) {
        bool ok = false, okNanos = false;
        if (const qsizetype ponto = texto.indexOf(QLatin1Char('.')); ponto >= 0) {
            const qint64 s = texto.left(ponto).toLongLong(&ok);
            const qint64 n = texto.mid(ponto + 1).toLongLong(&okNanos);
            if (!ok || !okNanos || n < 0 || n > 999999999) return std::nullopt;
            return InstanteDoArquivo{s, n};
        }
        const qint64 total = texto.toLongLong(&ok);
        if (!ok) return std::nullopt;
        InstanteDoArquivo i{total / 1000000000, total % 1000000000};
        if (i.nanos < 0) {
            i.nanos += 1000000000;
            i.segundos -= 1;
        }
        return i;
    }
};

} // namespace voxa
