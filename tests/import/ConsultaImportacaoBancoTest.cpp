// The walk's look-ups against real schemas: the entity of an AUDESP code
// (the lowest when several share it), an entity's code, and the previous
// exercise's chart of the state.
#include "import/ConsultaImportacaoBanco.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace voxa::importacao {
namespace {

// Fills two test databases, one with entity rows and one with chart rows of several states and
// years, and puts both kinds of question to a single look-up object. Entity questions are answered
// from the first database through the open transaction, chart questions from the second through
// its connection. A missing answer comes back as nullopt, or as 0 for an entity's code.
TEST(ConsultaImportacaoBanco, EntidadesEPlanoAnterior) {
    auto voxa = voxa::test::TestDatabase::fromSchema(
        QStringLiteral("voxa"),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (30, 123);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (10, 123);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (20, 777);\n"
                       "INSERT INTO TABEMPRESA (EMPRESA) VALUES (40);\n"));
    auto pcasp = voxa::test::TestDatabase::fromSchema(
        QStringLiteral("pcasp"),
        QStringLiteral("INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', 2023, '111110000', 'S');\n"
                       "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', 2023, '111110100', 'A');\n"
                       "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('SP', 2022, '999', 'S');\n"
                       "INSERT INTO PLANO_TCE (UF, ANO, CONTA, TIPO) VALUES ('RJ', 2023, '888', 'S');\n"),
        QStringLiteral("PCASP.FDB"));
    db::Transaction execucao(voxa.connection());
    // The state is passed in lower case with a trailing blank and still has to match the rows
    // stored as 'SP'.
    ConsultaImportacaoBanco c(execucao, pcasp.connection(), QStringLiteral("sp "), 2023);

    EXPECT_EQ(c.entidadePorCodigoAudesp(123), std::optional<int>(10));
    EXPECT_EQ(c.entidadePorCodigoAudesp(777), std::optional<int>(20));
    EXPECT_EQ(c.entidadePorCodigoAudesp(5), std::nullopt);
    EXPECT_EQ(c.codigoAudespDaEntidade(30), 123);
    // Entity 40 has a row but no code and 99 has no row; both give 0, so a caller cannot tell them
    // apart.
    EXPECT_EQ(c.codigoAudespDaEntidade(40), 0);
    EXPECT_EQ(c.codigoAudespDaEntidade(99), 0);

    EXPECT_EQ(c.contaSinteticaAnterior(QStringLiteral("111110000")), std::optional<bool>(true));
    EXPECT_EQ(c.contaSinteticaAnterior(QStringLiteral("111110100 ")), std::optional<bool>(false));
    // '999' exists only for 2022 and '888' only for RJ, so the pair checks the year filter and the
    // state filter separately.
    EXPECT_EQ(c.contaSinteticaAnterior(QStringLiteral("999")), std::nullopt);
    EXPECT_EQ(c.contaSinteticaAnterior(QStringLiteral("888")), std::nullopt);
    EXPECT_EQ(c.contaSinteticaAnterior(QString()), std::nullopt);
}

} // namespace
} // namespace voxa::importacao
