/*
 * Reads the municipality list from the embedded resource, skipping blank lines and keeping each
 * line's padding.
 */
#include "app/logic/SiafiList.h"

#include <QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this global function.
static void initSiafiResource() {
    Q_INIT_RESOURCE(siafi);
}

namespace voxa::mainwin {

QStringList siafiMunicipios() {
    initSiafiResource();
    QFile f(QStringLiteral(":/voxa/siafi-sp.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r')) line.chop(1);
        if (!line.trimmed().isEmpty()) out << QString::fromUtf8(line);
    }
    return out;
}

} // namespace voxa::mainwin
