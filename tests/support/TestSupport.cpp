#include "TestSupport.h"

#include <QtGlobal>

#include <ctime>

#ifndef VOXA_TEST_DATA_DIR
#define VOXA_TEST_DATA_DIR VOXA_DB_DIR "/../tests/data"
#endif

namespace voxa::test {

void prepareEnvironment()
{
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VOXA_DB_DIR"))
        qputenv("VOXA_DB_DIR", VOXA_DB_DIR);
    if (qEnvironmentVariableIsEmpty("VOXA_TEST_DATA"))
        qputenv("VOXA_TEST_DATA", VOXA_TEST_DATA_DIR);
}

QString schemaDir()
{
    const QByteArray env = qgetenv("VOXA_DB_DIR");
    return env.isEmpty() ? QStringLiteral(VOXA_DB_DIR) : QString::fromLocal8Bit(env);
}

QString testDataDir()
{
    const QByteArray env = qgetenv("VOXA_TEST_DATA");
    return env.isEmpty() ? QStringLiteral(VOXA_TEST_DATA_DIR) : QString::fromLocal8Bit(env);
}

} // namespace voxa::test
