#include "TestSupport.h"
#include "PastaDoProcesso.h"

#include <QtGlobal>

#include <ctime>

#ifdef VOXA_TESTSUPPORT_DB
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#endif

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
    // The temporary folder and the user's data folder (the settling's notes
    // of this machine) are the test program's own, shared with the
    // processes it starts and removed at its end; never the home folder of
    // whoever runs the tests.
    preparaPastaDoProcesso();
#ifdef VOXA_TESTSUPPORT_DB
    // A whole suite run with a run's end made slow and its deadline made
    // short, so that every window meets the moment a watch fires while a
    // worker ends its attachments:
    //   VOXA_TESTE_PRAZO_APOS_ENCERRAR_MS=1 VOXA_TESTE_PAUSA_APOS_DESANEXAR_MS=1500 ctest
    bool ok = false;
    if (const int ms = qEnvironmentVariableIntValue("VOXA_TESTE_PRAZO_APOS_ENCERRAR_MS", &ok); ok)
        db::Execucao::definePrazoAposEncerrar(ms);
    if (const int ms = qEnvironmentVariableIntValue("VOXA_TESTE_PAUSA_APOS_DESANEXAR_MS", &ok); ok)
        definePausaNoPonto("anexacao-desfeita", ms);
#endif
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
