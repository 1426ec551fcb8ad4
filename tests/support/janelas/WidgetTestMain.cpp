// The main of the window tests: the application object the windows need,
// on an offscreen 1024 × 768 screen, with the check that no database call
// waits on the window's thread.
#include "ChecagemThreadDaJanela.h"
#include "PastaDoProcesso.h"
#include "Tela1024x768.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    voxa::test::Tela1024x768 tela;
    QApplication app(argc, argv);
    tela.fim();
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    voxa::test::fimDosTestes(RUN_ALL_TESTS());
}
