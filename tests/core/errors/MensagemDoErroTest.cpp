// Database failures in the user's words: the conflict, login, lost
// connection, disk and permission messages are Portuguese, with no English
// text of the server under them, in a run's error line and in the exception
// handler's box; a code of the translation's table reads its text; a real
// lock conflict is tried once more and then said in Portuguese.
#include "core/errors/MensagemDoErro.h"
#include "core/db/NovaTentativa.h"
#include "core/errors/ErrorMessages.h"
#include "core/errors/ErrorTranslation.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace voxa;

namespace {

constexpr std::intptr_t kGds = 1, kUnix = 7, kEnd = 0;

db::FbError erro(const char* texto, std::vector<std::intptr_t> status) {
    return db::FbError(QString::fromUtf8(texto), -901, status.size() > 1 ? status[1] : 0, std::move(status));
}

struct Caso {
    const char* nome;
    db::FbError erro;
    FalhaDoBanco falha;
    QString frase; // the sentence the user reads
};

} // namespace

TEST(MensagemDoErro, FalhasDoBancoSoEmPortugues) {
    const QString conflito = msg::kConflito + msg::kRepitaOperacao;
    const QString atualizacao = *firebirdCodeText(335544451, {});
    const std::vector<Caso> casos = {
        {"lock conflict",
         erro("lock conflict on no wait transaction\n-Acquire lock for relation (TABEMPRESA) failed",
              {kGds, 335544345, kGds, 335545052, kEnd}),
         FalhaDoBanco::Conflito, conflito},
        // A conflict whose code has a text of the code table reads it.
        {"update conflict", erro("update conflicts with concurrent update", {kGds, 335544451, kEnd}),
         FalhaDoBanco::Conflito, atualizacao},
        {"deadlock",
         erro("deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 568",
              {kGds, 335544336, kGds, 335544451, kGds, 335544878, kEnd}),
         FalhaDoBanco::Conflito, atualizacao},
        {"erased record", erro("cannot update erased record", {kGds, 335544336, kEnd}),
         FalhaDoBanco::Conflito, conflito},
        {"wrong password",
         erro("Your user name and password are not defined. Ask your database administrator to set up a "
              "Firebird login.",
              {kGds, 335544472, kEnd}),
         FalhaDoBanco::AcessoNegado,
         u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"_qs},
        {"connection shutdown", erro("connection shutdown", {kGds, 335544856, kEnd}),
         FalhaDoBanco::ConexaoPerdida, msg::kConexaoPerdida},
        {"connection lost", erro("Error reading data from the connection.", {kGds, 335544726, kEnd}),
         FalhaDoBanco::ConexaoPerdida, msg::kConexaoPerdida},
        // Lost while a commit that went out waited for its answer: what it
        // stored may hold, never "nothing of it was recorded".
        {"connection lost at a commit",
         erro("Error reading data from the connection.", {kGds, 335544726, kEnd}).comConfirmacaoIncerta(),
         FalhaDoBanco::ConexaoPerdida, msg::kGravacaoIncerta},
        // ... at a commit whose transaction said what it records: named.
        {"connection lost at a described commit",
         erro("Error reading data from the connection.", {kGds, 335544726, kEnd})
             .comConfirmacaoIncerta(
                 db::GravacaoDescrita{u"a trava da geração"_qs, u"Nada mais foi gravado."_qs}),
         FalhaDoBanco::ConexaoPerdida,
         u"A conexão com o banco de dados caiu enquanto o programa gravava a trava da geração: essa gravação "
         u"pode ter sido feita ou não. Nada mais foi gravado."_qs},
        // An attach the server refused or a server not reached: no English
        // of the client library in the box.
        {"connection rejected", erro("connection rejected by remote interface", {kGds, 335544421, kEnd}),
         FalhaDoBanco::ConexaoRecusada, msg::kConexaoRecusada},
        {"disk full",
         erro("I/O error during \"write\" operation for file \"/var/db/VOXA2024.FDB\"\n-No space left on "
              "device",
              {kGds, 335544344, kUnix, ENOSPC, kEnd}),
         FalhaDoBanco::DiscoCheio, msg::kDiscoCheio},
        {"no permission", erro("no permission for INSERT access to TABLE DESCRITOR", {kGds, 335544352, kEnd}),
         FalhaDoBanco::SemPermissao, msg::kSemPermissaoBanco},
        {"string truncation",
         erro("arithmetic exception, numeric overflow, or string truncation\n-string right truncation",
              {kGds, 335544321, kGds, 335544914, kEnd}),
         FalhaDoBanco::TextoLongo, *firebirdCodeText(335544321, {})},
        {"value too long",
         erro("arithmetic exception, numeric overflow, or string truncation\n-string right truncation",
              {kGds, 335544914, kEnd}),
         FalhaDoBanco::TextoLongo, msg::kTextoLongo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(tipoDaFalha(c.erro), c.falha);
        // The error line of a run: the sentence alone.
        EXPECT_EQ(mensagemDoErro(c.erro), c.frase);
        // The exception handler's box is Portuguese as well, with nothing of
        // the server's English text.
        const ErrorTranslation t = translateException(std::make_exception_ptr(c.erro));
        ASSERT_TRUE(t.box);
        for (const QString& ingles : c.erro.message().split(u'\n'))
            EXPECT_FALSE(t.box->text.contains(ingles.mid(1, 20))) << t.box->text.toStdString();
        EXPECT_FALSE(t.box->text.contains(u"O seguinte erro ocorreu"_qs)) << t.box->text.toStdString();
    }
    // The month's own advice after a conflict in a monthly run.
    EXPECT_EQ(mensagemDoErro(casos[0].erro, msg::kGereOMesNovamente),
              msg::kConflito + msg::kGereOMesNovamente);
    // And the handler's box says what the error line says.
    for (const Caso& c : casos)
        EXPECT_EQ(translateException(std::make_exception_ptr(c.erro)).box->text, mensagemDoErro(c.erro))
            << c.nome;
    // A code with a text of its own in the translation's table reads it in
    // an error line as in a box.
    const db::FbError chave =
        erro("violation of FOREIGN KEY constraint \"FK_X\" on table \"T\"", {kGds, 335544466, kEnd});
    EXPECT_EQ(mensagemDoErro(chave), *firebirdCodeText(335544466, {}));
    EXPECT_EQ(translateException(std::make_exception_ptr(chave)).box->text, mensagemDoErro(chave));
    // A server not reached: the error line reads the code table's text, and
    // the box the connection failure's advice before the server's words.
    for (const db::FbError& e :
         {erro(
              "Unable to complete network request to host \"127.0.0.1\".\n-Failed to establish a connection.",
              {kGds, 335544721, kGds, 335544722, kEnd}),
          erro("Unable to complete network request to host \"servidor\".\n-Failed to locate host machine.",
               {kGds, 335544721, kGds, 335544704, kEnd})}) {
        EXPECT_EQ(tipoDaFalha(e), FalhaDoBanco::ConexaoRecusada);
        EXPECT_EQ(mensagemDoErro(e), *firebirdCodeText(335544721, {}));
        EXPECT_TRUE(translateException(std::make_exception_ptr(e)).box->text.startsWith(msg::kFalhaConexao));
    }
    // Anything else keeps the server's text as it is: there is nothing to
    // translate it into.
    const db::FbError outro = erro("violation of CHECK constraint", {kGds, 335544558, kEnd});
    EXPECT_EQ(tipoDaFalha(outro), FalhaDoBanco::Outra);
    EXPECT_EQ(mensagemDoErro(outro), outro.message());
}

TEST(MensagemDoErro, ConflitoRealETentadoDeNovoUmaVezEDepoisDitoEmPortugues) {
    auto db = test::TestDatabase::fromSql(
        QStringLiteral("CREATE TABLE TABEMPRESA (EMPRESA INTEGER NOT NULL PRIMARY KEY, TRAVADIARIO DATE);"
                       "INSERT INTO TABEMPRESA VALUES (1, NULL);"));
    db::Connection outra;
    outra.open(db.params());
    const QString grava = QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1");
    const db::TransactionOptions semEspera{db::Isolation::ReadCommitted, false, 0};

    // Another workstation holds the row; it commits before the second try.
    {
        db::Transaction estacao(outra);
        estacao.execute(grava, {QDate(2024, 2, 29)});
        int tentativas = 0;
        db::comUmaNovaTentativa(
            db.connection(),
            [&](db::Transaction& tx) {
                if (++tentativas == 2) estacao.commit();
                tx.execute(grava, {QDate(2024, 3, 31)});
            },
            semEspera);
        EXPECT_EQ(tentativas, 2);
    }
    {
        db::Transaction tx(db.connection());
        EXPECT_EQ(tx.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA")).toDate(),
                  QDate(2024, 3, 31));
    }

    // A workstation that keeps the row: two tries, then the conflict text.
    db::Transaction estacao(outra);
    estacao.execute(grava, {QDate(2024, 4, 30)});
    int tentativas = 0;
    try {
        db::comUmaNovaTentativa(
            db.connection(),
            [&](db::Transaction& tx) { ++tentativas, tx.execute(grava, {QDate(2024, 5, 31)}); }, semEspera);
        FAIL() << "a conflict was expected";
    } catch (const db::FbError& e) {
        EXPECT_EQ(tentativas, 2);
        EXPECT_EQ(tipoDaFalha(e), FalhaDoBanco::Conflito) << e.what();
        // The update conflict's text, with nothing of the server's English.
        EXPECT_EQ(mensagemDoErro(e), *firebirdCodeText(335544451, {})) << e.what();
    }
}
