// The month test of a cadastros file's path (its header has no month), and
// the entity code as typed.
#include "import/RegrasJanelaCarga.h"

#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

// Checks two input rules with tables of cases: whether a file's path names the chosen month, and
// which typed texts count as an entity code. Each CasoCaminho runs as a test of its own, while the
// typed codes share one test.
struct CasoCaminho {
    const char* caminho;
    int mes;
    bool aceito;
};

class CaminhoDoMes : public ::testing::TestWithParam<CasoCaminho> {};

TEST_P(CaminhoDoMes, ExigeOMesNoCaminho) {
    const CasoCaminho& c = GetParam();
    EXPECT_EQ(caminhoDoMes(QString::fromUtf8(c.caminho), c.mes), c.aceito) << c.caminho << " mês " << c.mes;
}

// Case and the cedilla make no difference, and the month may stand in a folder's name. Month 13 is
// found by the word ENCERRAMENTO, not by the number 13, and that word alone is not enough for
// month 14.
INSTANTIATE_TEST_SUITE_P(
    Casos, CaminhoDoMes,
    ::testing::Values(CasoCaminho{"/xml/camara/CADASTROS MARÇO.xml", 3, true},
                      CasoCaminho{"/xml/camara/Cadastros Março.xml", 3, true},
                      CasoCaminho{"/xml/camara/cadastros marco.xml", 3, true},
                      CasoCaminho{"/xml/março/cadastros.xml", 3, true},
                      CasoCaminho{"/xml/camara/CADASTROS ABRIL.xml", 3, false},
                      CasoCaminho{"/xml/camara/CADASTROS JANEIRO.xml", 1, true},
                      CasoCaminho{"/xml/camara/CADASTROS ENCERRAMENTO.xml", 13, true},
                      CasoCaminho{"/xml/camara/CADASTROS 13.xml", 13, false},
                      CasoCaminho{"/xml/14º encerramento final/cadastros.xml", 14, true},
                      CasoCaminho{"/xml/camara/CADASTROS ENCERRAMENTO.xml", 14, false}));

TEST(CodigoDigitado, SomenteNumerosInteiros) {
    EXPECT_EQ(codigoDigitado(QStringLiteral(" 10 ")), std::optional<int>(10));
    EXPECT_EQ(codigoDigitado(QStringLiteral("007")), std::optional<int>(7));
    // 1234567890 would fit a 32-bit int and is still refused, so the limit is tighter than
    // overflow.
    for (const char* t : {"", "  ", "1' OR 1", "-1", "1.5", "1234567890"})
        EXPECT_EQ(codigoDigitado(QString::fromLatin1(t)), std::nullopt) << t;
}

} // namespace
} // namespace voxa::importacao
