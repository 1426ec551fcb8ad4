// The font warm-up of the start-up: it ends whether or not the application
// object was announced (a start-up that fails before it must not hang on
// the worker), and once announced it leaves the catalogue ready.
#include "app/AquecimentoFontes.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

using voxa::ui::AquecimentoFontes;

TEST(AquecimentoFontes, TerminaComOuSemAplicacaoAnunciada) {
    {
        // Never told: the worker stops after the font configuration.
        AquecimentoFontes fontes;
    }
    {
        AquecimentoFontes fontes;
        fontes.aplicacaoCriada();
        fontes.aplicacaoCriada(); // a second announcement changes nothing
        fontes.aguardar();
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
    }
}
