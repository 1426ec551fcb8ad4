// The account lookup's searches on the window's fixture: a code prefix, the
// words of a title, a system (accounts without one included), a
// conta-corrente kind from the PCASP database, the user's accounts, and the
// diário balances of one entity and of all.
#include "trialbalance/LocalizaConta.h"

#include "FixtureTela.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace voxa;
using namespace voxa::trialbalance;

namespace {

QStringList codigos(const std::vector<ContaPlano>& contas) {
    QStringList out;
    for (const ContaPlano& c : contas)
        out << c.balco;
    return out;
}

class LocalizaContaTest : public ::testing::Test {
protected:
    LocalizaContaTest()
        : db(test::TestDatabase::fromSchema(QStringLiteral("voxa"), QString::fromUtf8(test::kFixtureTela)))
        , pcasp(test::TestDatabase::fromSchema(
              QStringLiteral("pcasp"),
              QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA) VALUES ('8.13-22', '111');\n"
                             "INSERT INTO GRUPO (GRUPO, CONTA) VALUES ('8.13-22', '211');\n"
                             "INSERT INTO PLANO_TCE (UF, ANO, CONTA, ESPECIFIC) VALUES ('SP', 2024, '111', "
                             "'(06) BANCOS');\n"
                             "INSERT INTO PLANO_TCE (UF, ANO, CONTA, ESPECIFIC) VALUES ('SP', 2024, '211', "
                             "'(14) CREDOR');\n"
                             "INSERT INTO PLANO_TCE (UF, ANO, CONTA, ESPECIFIC) VALUES ('SP', 2023, '211', "
                             "'(14) CREDOR');\n"))) {
        db.exec(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(06) BANCOS' WHERE BALCO = '111';\n"
                               "UPDATE CONPLA_TCE SET USUARIO = 'S' WHERE BALCO = '112';"));
    }
    test::TestDatabase db;
    test::TestDatabase pcasp;
};

} // namespace

TEST_F(LocalizaContaTest, Searches) {
    LocalizaConta busca(db.connection(), &pcasp.connection());
    EXPECT_EQ(codigos(busca.todas()).size(), 7);
    EXPECT_EQ(codigos(busca.porCodigo(QStringLiteral("1.1._.__"))), (QStringList{"11", "111", "112"}));
    EXPECT_EQ(codigos(busca.porCodigo(QStringLiteral("21"))), (QStringList{"21", "211"}));
    // Titles beginning with CAIXA and holding BANCO.
    EXPECT_EQ(codigos(busca.porNome(QStringLiteral("caixa;banco"), {}, {})), QStringList{"111"});
    EXPECT_EQ(codigos(busca.porNome(QStringLiteral("banco"), {}, {})), QStringList{"112"});
    // A system lists the accounts without one too (211 has no GRUPO).
    EXPECT_EQ(codigos(busca.porSistema(QStringLiteral("P"))), (QStringList{"1", "2", "21", "211"}));
    EXPECT_EQ(codigos(busca.porNome({}, QStringLiteral("F"), QStringLiteral("(06) BANCOS"))),
              QStringList{"111"});
    EXPECT_EQ(busca.sistemas(), (QStringList{"F", "P"}));
    EXPECT_EQ(busca.tiposContaCorrente(), (QStringList{"(06) BANCOS", "(14) CREDOR"}));

    const auto todas = busca.todas();
    QStringList doUsuario;
    for (const ContaPlano& c : todas)
        if (c.inseridaPeloUsuario()) doUsuario << c.balco;
    EXPECT_EQ(doUsuario, QStringList{"112"});
    // A typed value never reaches the SQL text.
    EXPECT_TRUE(busca.porNome(QStringLiteral("x') OR (1=1"), {}, {}).empty());
    // Texts longer than their columns (BALCO 18, TITCO 90) are searched,
    // never refused by the database for their length.
    EXPECT_TRUE(busca.porCodigo(QString(40, u'1')).empty());
    EXPECT_TRUE(busca.porNome(QString(200, u'A') + QStringLiteral(";") + QString(200, u'B'), {}, {}).empty());
}

TEST_F(LocalizaContaTest, BalancesOfOneEntityAndOfAll) {
    LocalizaConta busca(db.connection(), nullptr);
    EXPECT_FALSE(busca.todas().front().saldo.has_value()) << "no balance before the entity box is left";
    auto saldo = [&](const QString& balco) {
        for (const ContaPlano& c : busca.todas())
            if (c.balco == balco) return c.saldo ? c.saldo->toString() : QStringLiteral("-");
        return QStringLiteral("?");
    };
    busca.CALCULA_SALDOS(QStringLiteral("5"));
    EXPECT_EQ(saldo(QStringLiteral("111")), QStringLiteral("100.00"));
    EXPECT_EQ(saldo(QStringLiteral("11")), QStringLiteral("-")) << "no launch of 5 on 11";
    busca.CALCULA_SALDOS(QString());
    EXPECT_EQ(saldo(QStringLiteral("111")), QStringLiteral("100.00")); // 100 + 1 - 1 + 1 - 1
    EXPECT_EQ(saldo(QStringLiteral("11")), QStringLiteral("25.00"));
    EXPECT_EQ(saldo(QStringLiteral("999")), QStringLiteral("?"));
    busca.CALCULA_SALDOS(QStringLiteral("abc"));
    EXPECT_EQ(saldo(QStringLiteral("111")), QStringLiteral("-"));
}
