// The process's resident memory, for the benchmarks that show their peak
// beside the size of what they wrote.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/resource.h>

namespace voxa::bench {

// The process's peak resident memory since the last resetPeakRss() (VmHWM;
// the whole run's peak where the kernel cannot reset it).
inline long peakRssKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toLong();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The same in MiB.
inline double peakRssMiB() {
    return double(peakRssKiB()) / 1024.0;
}

// The process's resident memory now (VmRSS).
inline long rssKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Starts the peak over from the current size.
inline void resetPeakRss() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

} // namespace voxa::bench
