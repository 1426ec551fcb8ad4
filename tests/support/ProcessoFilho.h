// The child a process started (the program a host started), and what it has
// reached of its start, from /proc.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace voxa::test {

// The pid of `pid`'s first child; 0 when it has none (yet).
inline qint64 filhoDe(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().split(' ').value(0).toLongLong();
}

// True once the process `pid` runs `programa` and catches `sinal`: its own
// handler of the signal is in place. A child that is still the copy of its
// parent (not yet `programa`), or `programa` before it installs the handler
// (still loading its libraries), would be ended by the signal's default.
inline bool trataOSinal(qint64 pid, const QString& programa, int sinal) {
    const QString executavel = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    if (executavel.isEmpty() || executavel != QFileInfo(programa).canonicalFilePath()) return false;
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // The signals caught, a hexadecimal mask: bit n - 1 is signal n.
        if (!linha.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mascara = linha.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mascara >> (sinal - 1)) & 1U;
    }
    return false;
}

} // namespace voxa::test
