#include "TestSupport.h"

#include <QtGlobal>

namespace voxa::test {

QString schemaDir()
{
    const QByteArray env = qgetenv("VOXA_DB_DIR");
    return env.isEmpty() ? QStringLiteral(VOXA_DB_DIR) : QString::fromLocal8Bit(env);
}

QString testDataDir()
{
    return QString::fromLocal8Bit(qgetenv("VOXA_TEST_DATA"));
}

} // namespace voxa::test
