// The código de aplicação normalisation, with the cases the court's files show.
#include "import/RetornaAplicacao.h"

#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

// Runs each code of a table through RETORNA_APLICACAO and compares the result, keeping apart a
// refused code (nothing) and a blank one (an empty text).
struct Caso {
    const char* codigo;
    std::optional<const char*> resultado; // nothing: not a código de aplicação
};

class RetornaAplicacao : public ::testing::TestWithParam<Caso> {};

TEST_P(RetornaAplicacao, Normaliza) {
    const std::optional<QString> r = RETORNA_APLICACAO(QString::fromLatin1(GetParam().codigo));
    if (!GetParam().resultado) {
        // The message is built only when the comparison fails, that is when r holds a value, so *r
        // is valid there.
        EXPECT_EQ(r, std::nullopt) << qPrintable(*r);
        return;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QLatin1String(*GetParam().resultado));
}

// Without a dot, what follows the first three digits is filled with zeros on the left to three:
// 11001 is 110 and 01, giving 110001, and 2203 gives 220003.
INSTANTIATE_TEST_SUITE_P(Casos, RetornaAplicacao,
                         ::testing::Values(Caso{"110.000", "110000"}, Caso{"110000", "110000"}, Caso{"110", "110000"},
                                           Caso{"11001", "110001"}, Caso{"1", "1000"}, Caso{"110.   ", "110000"},
                                           Caso{"", ""}, Caso{"   ", ""}, Caso{"11000000", "11000000"},
                                           Caso{" 1100000", " 1100000"}, Caso{"110.ABC", std::nullopt},
                                           Caso{"110.5", std::nullopt}, Caso{"110-12", "110-12"},
                                           Caso{"220.3", std::nullopt}, Caso{"2203", "220003"}));

} // namespace
} // namespace voxa::importacao
