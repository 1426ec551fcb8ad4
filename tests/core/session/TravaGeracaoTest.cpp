// The run locks of one month, entity and kind, with two connections to one
// database standing for two workstations: the second is refused at once with
// the first one's user and workstation, a different month or entity is free,
// a released or dropped lock is free again, and a database made without the
// lock table gets it. A station's names are stored in a form the database
// holds.
#include "DmSetup.h"

#include "core/session/TravaGeracao.h"

#include <gtest/gtest.h>

#include <optional>

namespace voxa::test {
namespace {

class TravaGeracaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (db::Connection* c : {&a, &b})
            c->open({.database = setup.baseAno()});
    }
    int linhas() {
        db::Transaction tx(a);
        return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM VOXA_TRAVA_GERACAO")).toInt();
    }

    DmSetup setup;
    db::Connection a, b;
    const Estacao ana{QStringLiteral("ANA"), QStringLiteral("PC-CONTABIL-01")};
    const Estacao bia{QStringLiteral("BIA"), QStringLiteral("PC-CAMARA-02")};
};

TEST_F(TravaGeracaoTest, SecondWorkstationIsToldWhoHoldsTheMonth) {
    const ChaveTrava corrente{2024, 3, QStringLiteral("CORRENTE"), 1};
    // A row left by an earlier run names its user; the message names the
    // one that holds the month now.
    TravaGeracao(b, {{2024, 3, QStringLiteral("CONTABIL"), 1}},
                 {QStringLiteral("CARLOS"), QStringLiteral("PC-03")});
    std::optional<TravaGeracao> primeira;
    primeira.emplace(a, std::vector<ChaveTrava>{corrente}, ana);
    try {
        TravaGeracao segunda(b, {{2024, 3, QStringLiteral("CONTABIL"), 1}, corrente}, bia);
        FAIL() << "the second workstation took a held month";
    } catch (const EmUsoPorOutraEstacao& e) {
        EXPECT_EQ(e.dono().usuario, ana.usuario);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "O mês 03/2024 (Conta-Corrente) da entidade 1 está sendo gerado ou carregado em outra estação: "
            "usuário \"ANA\", estação \"PC-CONTABIL-01\", desde ")))
            << qPrintable(e.message());
        EXPECT_TRUE(
            e.message().endsWith(QStringLiteral("Nada foi gravado; aguarde o término e tente novamente.")));
    }
    // What is not held is free: another month, entity or kind.
    for (const ChaveTrava& livre : {ChaveTrava{2024, 4, QStringLiteral("CORRENTE"), 1},
                                    ChaveTrava{2024, 3, QStringLiteral("CORRENTE"), 2},
                                    ChaveTrava{2024, 3, QStringLiteral("CONTABIL"), 1}})
        EXPECT_NO_THROW(TravaGeracao(b, {livre}, bia));
    // Released: the month is the other's to take.
    primeira.reset();
    EXPECT_NO_THROW(TravaGeracao(b, {corrente}, bia));
    // A connection that goes away (a killed workstation) holds nothing.
    primeira.emplace(a, std::vector<ChaveTrava>{corrente}, ana);
    EXPECT_THROW(TravaGeracao(b, {corrente}, bia), EmUsoPorOutraEstacao);
    a.close();
    EXPECT_NO_THROW(TravaGeracao(b, {corrente}, bia));
    primeira.reset();
}

TEST_F(TravaGeracaoTest, DatabaseWithoutTheTableGetsIt) {
    a.executeImmediate(QStringLiteral("DROP TABLE VOXA_TRAVA_GERACAO"));
    {
        const TravaGeracao t(a, {{2024, 14, QStringLiteral("CADASTRO"), 3}}, ana);
        EXPECT_THROW(TravaGeracao(b, {{2024, 14, QStringLiteral("CADASTRO"), 3}}, bia), EmUsoPorOutraEstacao);
    }
    EXPECT_EQ(linhas(), 1);
}

// A station's names as the database stores them: a name Windows-1252 holds
// goes in as it is (the rows of every plain host stay as they were); one
// with letters outside it goes in with their look-alikes, or '?', and the
// run takes its lock all the same.
TEST_F(TravaGeracaoTest, AStationIsNamedInAFormTheDatabaseHolds) {
    const struct {
        const char* nome;
        const char* guardado;
    } casos[] = {
        {"PC-CONTABIL-01", "PC-CONTABIL-01"},
        {"estação-01", "estação-01"},
        {"ŠTĚPÁN-€", "ŠTEPÁN-€"},
        {"estação-łódź-01", "estação-?ódz-01"},
        {"ПК-01", "?\?-01"},
        {"estac\u0327a\u0303o", "estação"},
    };
    int mes = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromUtf8(c.nome);
        EXPECT_EQ(nomeNoBanco(nome), QString::fromUtf8(c.guardado));
        const ChaveTrava chave{2024, ++mes, QStringLiteral("CONTABIL"), 1};
        ASSERT_NO_THROW(TravaGeracao(a, {chave}, {nomeNoBanco(nome), nomeNoBanco(nome)}));
        db::Transaction tx(a);
        const QString onde =
            QStringLiteral(" FROM VOXA_TRAVA_GERACAO WHERE MES = '%1'").arg(mes, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT ESTACAO") + onde).toString(),
                  QString::fromUtf8(c.guardado));
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT USUARIO") + onde).toString(),
                  QString::fromUtf8(c.guardado));
    }
}

} // namespace
} // namespace voxa::test
