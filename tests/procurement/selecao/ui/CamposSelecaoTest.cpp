// The process-number completion and the text of masked fields.
#include "procurement/selecao/ui/CamposSelecao.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace voxa::procurement::selecao::ui;
using Estado = ProcessoCompletado::Estado;

namespace {

// Runs the process-number completion over a table of typed texts and exercise years, then checks
// what a field's text looks like with and without a mask. The second test yields "12    /  ", the
// same form the table feeds to the completion, so the two agree on how blanks and the slash
// arrive.
TEST(CamposSelecao, CompletesTheProcessNumber) {
    const struct {
        const char* digitado;
        const char* exercicio;
        Estado estado;
        const char* texto; // for Completo
    } casos[] = {
        {"", "2017", Estado::NadaDigitado, ""},
        {"      /  ", "2017", Estado::NadaDigitado, ""},
        {"12    /  ", "2017", Estado::Completo, "000012/17"},
        {"5     /7 ", "2017", Estado::Completo, "000005/07"},
        {"123456/24", "2017", Estado::Completo, "123456/24"},
        {"1 2   / 9", "2024", Estado::Completo, "000012/09"},
        {"12/", "2024", Estado::Completo, "000012/24"},
        {"12    /  ", "", Estado::Completo, "000012/"},
        {"      /7 ", "2017", Estado::Invalido, ""},
        {"12    /x ", "2017", Estado::Invalido, ""},
    };
    for (const auto& c : casos) {
        // Blanks are dropped before padding to six digits, so "1 2   / 9" gives 000012/09. A
        // missing year takes the last two digits of the exercicio, and with no exercicio it stays
        // empty.
        const ProcessoCompletado p =
            completaProcesso(QString::fromLatin1(c.digitado), QString::fromLatin1(c.exercicio));
        EXPECT_EQ(p.estado, c.estado) << c.digitado;
        if (c.estado == Estado::Completo) {
            EXPECT_EQ(p.texto, QString::fromLatin1(c.texto)) << c.digitado;
        }
        if (c.estado == Estado::Invalido) {
            // An invalid entry fills texto too, so a caller must look at estado before it writes
            // texto into a field.
            EXPECT_FALSE(p.texto.isEmpty()) << c.digitado;
        }
    }
}

TEST(CamposSelecao, AMaskedFieldKeepsItsLiteralsAndBlanks) {
    QLineEdit e;
    e.setInputMask(QString::fromLatin1(kMascaraProcesso));
    EXPECT_EQ(textoDoCampo(&e).trimmed(), QStringLiteral("/"));
    QTest::keyClicks(&e, QStringLiteral("12"));
    // Six places for the number and two for the year stay in the text, blank or not.
    EXPECT_EQ(textoDoCampo(&e), QStringLiteral("12    /  "));
    QLineEdit livre;
    livre.setText(QStringLiteral(" 77'A "));
    EXPECT_EQ(textoDoCampo(&livre), QStringLiteral(" 77'A "));
}

} // namespace
