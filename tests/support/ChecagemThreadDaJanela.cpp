// The listener that arms the window-thread check for each test and fails the
// test that made a database call on the window's thread.
#include "ChecagemThreadDaJanela.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

namespace voxa::test {

#ifdef VOXA_TESTSUPPORT_DB

namespace {

// The statements already reported in the test going on.
QSet<QString>& chamadasVistasNoTeste() {
    static QSet<QString> vistas;
    return vistas;
}

class ArmaThreadDaJanela : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        chamadasVistasNoTeste().clear();
        db::ThreadDaJanela::arma(true);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { db::ThreadDaJanela::arma(false); }
};

} // namespace

void ligaChecagemThreadDaJanela() {
    db::ThreadDaJanela::marca();
    db::ThreadDaJanela::setAviso([](const QString& chamada) {
        if (chamadasVistasNoTeste().contains(chamada)) return;
        chamadasVistasNoTeste().insert(chamada);
        ADD_FAILURE() << "A database call waits on the window's thread: " << chamada.toStdString();
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ArmaThreadDaJanela);
}

#else

void ligaChecagemThreadDaJanela() {}

#endif

} // namespace voxa::test
