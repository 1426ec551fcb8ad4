// Explanations of constraint and update errors: each recognised word, the
// deadlock that no longer ends the program, and the two settings lookups on
// a real database (the discount-detail parameters and the maintenance lock).
#include "core/errors/ConstraintTranslation.h"
#include "TestDatabase.h"
#include "core/db/Firebird.h"

#include <gtest/gtest.h>

using namespace voxa;

namespace {

// Reduces a translation to its box texts in display order, so a test can compare the whole list at
// once: a missing, extra or swapped box fails just like a wrong text. Title, kind and action are
// dropped here and need checks of their own.
QStringList texts(const ConstraintTranslation& t) {
    QStringList out;
    for (const auto& b : t.boxes)
        out << b.text;
    return out;
}

// Heading of the generic box. The message follows it unchanged, in its own case, unlike the
// explanations that append upperAscii(message).
const QString kProblemas = u"Ocorreram Problemas...\r"_qs;

// The main connection parameters are set through a free function and outlive a single test.
// Clearing them on both sides means that a test starts with no database to look settings up in,
// and that parameters set in its body do not reach the next one.
class ConstraintTest : public ::testing::Test {
protected:
    void SetUp() override { setMainConnectionParams(std::nullopt); }
    void TearDown() override { setMainConnectionParams(std::nullopt); }
};

} // namespace

// No connection is passed and SetUp has cleared the main parameters, so these boxes come from the
// words of the message alone.
TEST_F(ConstraintTest, RecognisedWordsAndTheirBoxes) {
    struct Case {
        QString message;
        QStringList boxes;
    };
    // The box quotes the constraint from FK_ up to and including the closing quote. The rest, on
    // table "DESPES", is left out.
    const QString fk = u"violation of FOREIGN KEY constraint \"FK_DESPES_EMPRESA\" on table \"DESPES\""_qs;
    // Explained as a primary key violation although no PK_ name occurs in it. The whole message is
    // appended in upper case.
    const QString unq =
        u"attempt to store duplicate value (visible to active transactions) in unique index \"UNQ_DESFOR\""_qs;
    // Two recognised words give two boxes. The foreign key box comes first although PK_DESCON
    // stands earlier in the message, so the order of the boxes does not follow the order of the
    // words.
    const QString pkAndFk = u"constraint \"PK_DESCON\" and \"FK_DESCON_1\" failed"_qs;
    // The quoted part runs from VALOR_MENOR_ANULADO to the first double quote, which here is the
    // one opening "100,00". The expected text therefore ends with Valor and that quote.
    const QString anulado = u"exception 12\nVALOR_MENOR_ANULADO\nValor \"100,00\" menor que o anulado"_qs;
    const QString required = u"Field 'NOME' must have a value"_qs;
    const QString column = u"Dynamic SQL Error\nColumn unknown\nNOVO"_qs;
    const QString other = u"something unexpected"_qs;
    const std::vector<Case> cases = {
        {fk,
         {u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESPES_EMPRESA\""_qs}},
        {unq,
         {u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"_qs +
          upperAscii(unq)}},
        {pkAndFk,
         {u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESCON_1\""_qs,
          u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"_qs +
              upperAscii(pkAndFk)}},
        {anulado,
         {u"Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO\nValor \""_qs}},
        {required, {u"Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"_qs}},
        {column,
         {u"Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:"_qs +
          upperAscii(column)}},
        {other, {kProblemas + other}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const ConstraintTranslation t = translateConstraintError(c.message);
        // Comparing complete lists also proves that a message with one recognised word does not
        // get the generic kProblemas box as well.
        EXPECT_EQ(texts(t), c.boxes);
        for (const auto& b : t.boxes) {
            EXPECT_EQ(b.title, u"Erro"_qs);
            EXPECT_EQ(b.kind, DialogKind::Error);
        }
        // Even the message with two boxes has a single action, and none of these cases asks for a
        // retry.
        EXPECT_EQ(t.action, ErrorAction::Show);
    }
}

TEST_F(ConstraintTest, DeadlockRollsBackAndLetsTheUserRetry) {
    const QString message =
        u"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 77"_qs;
    const ConstraintTranslation t = translateConstraintError(message);
    // An ASSERT, because boxes[0] is read next and must not be indexed in an empty vector.
    ASSERT_EQ(t.boxes.size(), 1u);
    EXPECT_EQ(t.boxes[0].title, u"Atenção"_qs);
    EXPECT_EQ(t.boxes[0].kind, DialogKind::Warning);
    EXPECT_EQ(
        t.boxes[0].text,
        u"Ocorreram Problemas e a operação foi cancelada!\r\rTente novamente! Se persistir o problema entre em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r"_qs +
            u"Outra estação ou programa alterava os mesmos registros ao mesmo tempo (conflito de atualização).\r"_qs +
            message);
    // Nothing ends the program any more: the caller rolls back and the user may try again.
    EXPECT_FALSE(t.boxes[0].text.contains(u"finalizado"_qs));
    EXPECT_EQ(t.action, ErrorAction::Retry);

    // translateConstraintError returns its boxes as data, while TRADUZ_ERRO_CONSTRAINT shows them.
    // The recorder must exist before that call, and one recorded box matches the single box
    // checked above.
    ScriptedDialogs dialogs;
    EXPECT_TRUE(TRADUZ_ERRO_CONSTRAINT(message));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(ConstraintTest, LookupsWithoutAConnectionLeaveTheErrorUnexplained) {
    // Names the constraint and its three key columns, which SettingsDatabase explains with the
    // help of the parameters. With no settings to read, the result is the generic box.
    const QString detail =
        u"violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\"\nProblematic key value is (\"_RECEIT_DESCON_DETALHE\" = 1, \"_DESCSUB\" = 2, \"_SUBORD\" = 3)"_qs;
    EXPECT_EQ(texts(translateConstraintError(detail)), QStringList{kProblemas + detail});

    // A failed lock lookup undoes an earlier explanation: the generic box follows.
    const QString locked = u"FK_X\" Operação não permitida, banco de dados bloqueado!"_qs;
    // The message holds both an FK_ name and the lock phrase. The foreign key box stays in the
    // list and the generic one is added behind it, hence two boxes.
    const QStringList boxes = texts(translateConstraintError(locked));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(u"Erro de chave estrangeira:"_qs));
    EXPECT_EQ(boxes[1], kProblemas + locked);

    // The same with parameters of a database that cannot be opened.
    db::ConnectionParams broken;
    // Opening this path fails inside the translation. That failure must not escape to the caller,
    // who is already dealing with an error, so the outcome equals the one without parameters.
    broken.database = u"/nonexistent/folder/VOXA2024.FDB"_qs;
    setMainConnectionParams(broken);
    EXPECT_EQ(texts(translateConstraintError(detail)), QStringList{kProblemas + detail});
}

namespace {

// Adds a real database holding the rows that the two lookups read. The inherited TearDown still
// clears the main parameters, so a test may point them at this database.
class SettingsDatabase : public ConstraintTest {
protected:
    void SetUp() override {
        ConstraintTest::SetUp();
        // Committed, not left open, because one test reads the rows through a second connection,
        // which cannot see uncommitted work.
        db::Transaction tx(con);
        tx.execute(u"INSERT INTO CADCLI (MEXER, EST, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES (?, ?, ?, ?, ?)"_qs,
                   {u"2024"_qs, u"SP"_qs, u"S"_qs, u"ANA"_qs, u"Fechamento do mês"_qs});
        tx.execute(u"INSERT INTO CONFIG_VOXA (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"_qs,
                   {u"CONTAS"_qs, u"RECEITA_DETALHE"_qs, u"S "_qs});
        // The blanks in " N" here and in "S " above are deliberate: a comparison without trimming
        // would miss the N.
        tx.execute(u"INSERT INTO CONFIG_VOXA (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"_qs,
                   {u"CONTAS"_qs, u"CTA_PAG_DESCO"_qs, u" N"_qs});
        tx.commit();
    }
    // An UPDATE adds no row, so the parameter must be one that SetUp inserted under CONTAS. The
    // commit makes the new value visible to the next lookup.
    void setConfig(const QString& parameter, const QString& value) {
        db::Transaction tx(con);
        tx.execute(u"UPDATE CONFIG_VOXA SET VALOR = ? WHERE MODULO = ? AND PARAMETRO = ?"_qs,
                   {value, u"CONTAS"_qs, parameter});
        tx.commit();
    }

    test::TestDatabase database = test::TestDatabase::fromSchema(u"voxa"_qs, {}, u"VOXA2024.FDB"_qs);
    // Refers into database, so it has to be declared after it: members are initialised in the
    // order of declaration.
    db::Connection& con = database.connection();
    const db::ConnectionParams params = database.params();
    const QString detail =
        u"violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\"\n(\"_RECEIT_DESCON_DETALHE\", \"_DESCSUB\", \"_SUBORD\")"_qs;
};

} // namespace

TEST_F(SettingsDatabase, DiscountDetailExplainedWhenEitherParameterIsN) {
    // CTA_PAG_DESCO is " N": trimmed, it is "N".
    ConstraintTranslation t = translateConstraintError(detail, &con);
    ASSERT_EQ(t.boxes.size(), 1u);
    EXPECT_EQ(t.boxes[0].title, u"Atenção"_qs);
    EXPECT_EQ(t.boxes[0].kind, DialogKind::Warning);
    EXPECT_TRUE(t.boxes[0].text.startsWith(
        u"Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"_qs));
    EXPECT_TRUE(t.boxes[0].text.endsWith(u"Descrição do problema: \r"_qs + detail));

    // Through a temporary connection opened with the main connection's parameters.
    setMainConnectionParams(params);
    // Equal texts show that the caller's own connection and the temporary one lead to the same
    // explanation.
    EXPECT_EQ(texts(translateConstraintError(detail)), texts(t));

    // Now both parameters are S once trimmed. Neither is N, so the same message falls back to the
    // generic box.
    setConfig(u"CTA_PAG_DESCO"_qs, u"S"_qs);
    EXPECT_EQ(texts(translateConstraintError(detail, &con)), QStringList{kProblemas + detail});
}

TEST_F(SettingsDatabase, MaintenanceLockNamesWhoLockedIt) {
    const QString message = u"Operação não permitida, banco de dados bloqueado!"_qs;
    // The name ANA and the reason come from BLOQNOME and BLOQMSG of the CADCLI row, read while
    // BLOQBANCO is S.
    ConstraintTranslation t = translateConstraintError(message, &con);
    ASSERT_EQ(t.boxes.size(), 1u);
    EXPECT_EQ(t.boxes[0].title, u"Erro"_qs);
    EXPECT_EQ(
        t.boxes[0].text,
        u"Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ANA\rMensagem do usuário: Fechamento do mês\r\rErro:"_qs +
            message);

    {
        // The inner block ends this transaction before the lookup below runs.
        db::Transaction tx(con);
        tx.execute(u"UPDATE CADCLI SET BLOQBANCO = ?"_qs, {u"N"_qs});
        tx.commit();
    }
    const QString catastrophic = u"Falha catastrófica"_qs;
    // With the lock off, this message is the whole text of its box, without the kProblemas
    // heading.
    EXPECT_EQ(texts(translateConstraintError(catastrophic, &con)), QStringList{catastrophic});
}
