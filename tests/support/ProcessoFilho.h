// The child a process started (the program a host started), from /proc.
#pragma once

#include <QFile>
#include <QString>

namespace voxa::test {

// The pid of `pid`'s first child; 0 when it has none (yet).
inline qint64 filhoDe(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().split(' ').value(0).toLongLong();
}

} // namespace voxa::test
