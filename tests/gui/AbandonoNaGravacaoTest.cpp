// The box of a run given up while the commit of a write it made had no
// answer (AguardeExecucao::mensagemAbandonada), on the embedded engine with
// the run's worker held at that commit: the database may hold it, so the box
// never says that nothing was recorded. It names what that commit held: the
// delivery's own words at the commit of its pending files, the words the
// commit's transaction gave (db::Transaction::descreveGravacao, a run lock's
// say), the window's own record, or, where nobody said, a recording that may
// have been made or not. A run given up elsewhere says that nothing of it
// was recorded; once it had recorded part of its work, the box says what
// stands, wherever it was given up, a later commit included. The
// files a run put in place before it was given up close its box wherever
// that was; given up elsewhere than in a commit, it then says that nothing
// of the file in progress was recorded, never nothing of the run.
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"
#include "TestDatabase.h"
#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"
#include "gui/ReleituraDaJanela.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>

namespace voxa::ui {
namespace {

using namespace Qt::StringLiterals;

TEST(AbandonoNaGravacao, ACaixaDizOQueOCommitGuardava) {
    const QString entrega = u"A entrega pode ter sido gravada ou não."_s;
    const QString propria = u"Os códigos podem ter sido gravados ou não."_s;
    const db::GravacaoDescrita linha{u"a linha de teste"_s, u"Nada mais foi tocado."_s};
    const QString descrita =
        u"O servidor de banco de dados não respondeu enquanto o programa gravava a linha de "
        u"teste, e a execução foi abandonada: essa gravação pode ter sido feita ou não. Nada "
        u"mais foi tocado."_s;
    enum class Commit { Leitura, Escrita, Descrita, ComArquivosPendentes };
    struct Caso {
        const char* nome;
        Commit commit;
        // What the run's window says of its commits, given its worker.
        std::function<GravacaoDaExecucao(const db::Execucao&)> janela;
        QString caixa;
    };
    const auto nenhuma = [](const db::Execucao&) { return GravacaoDaExecucao::nenhuma(); };
    const auto daEntrega = [entrega](const db::Execucao&) {
        return GravacaoDaExecucao::entregaComArquivosPendentes(entrega);
    };
    const auto daJanela = [](const db::Execucao& run) { return GravacaoDaExecucao::alteracao(run); };
    const auto daPropria = [propria](const db::Execucao&) { return GravacaoDaExecucao::propria(propria); };
    // A run that had put a file in place, and given court codes or not.
    const QString antes = u"\nAntes disso, o arquivo A.XML foi gerado e colocado na pasta."_s;
    const auto comArquivo = [propria, antes](const db::Execucao&) {
        return GravacaoDaExecucao::propria(propria).comArquivosAntes(antes);
    };
    const auto comCodigosEArquivo = [propria, antes](const db::Execucao&) {
        return GravacaoDaExecucao::propria(propria).comParteGravada(u"os códigos"_s).comArquivosAntes(antes);
    };
    const QString semResposta =
        u"A execução foi abandonada porque o servidor de banco de dados não respondia. "_s;
    const QString nadaDoArquivo = u"Nada do arquivo em andamento foi gravado."_s;
    const Caso casos[] = {
        {"a read's call, nothing recorded", Commit::Leitura, nenhuma, AguardeExecucao::kMensagemAbandonada},
        {"a write nobody describes, in a run with no words of its own", Commit::Escrita, nenhuma,
         AguardeExecucao::kMensagemAbandonadaNumaGravacao},
        {"a write nobody describes, in a delivery", Commit::Escrita, daEntrega,
         AguardeExecucao::kMensagemAbandonadaNumaGravacao},
        {"a window's write", Commit::Escrita, daJanela, AguardeExecucao::kMensagemAbandonadaNaGravacao},
        {"a run's own record", Commit::Escrita, daPropria, propria},
        {"a described write, in a run with no words of its own", Commit::Descrita, nenhuma, descrita},
        {"a described write, in a delivery", Commit::Descrita, daEntrega, descrita},
        {"a described write, in a window's write", Commit::Descrita, daJanela, descrita},
        {"the delivery's commit of its pending files", Commit::ComArquivosPendentes, daEntrega, entrega},
        {"a read's call, a file put in place before", Commit::Leitura, comArquivo,
         semResposta + nadaDoArquivo + antes},
        {"a read's call, codes given and a file put in place before", Commit::Leitura, comCodigosEArquivo,
         semResposta + u"O que ela já tinha gravado continua gravado: os códigos. "_s + nadaDoArquivo +
             antes},
        {"a run's own record, a file put in place before", Commit::Escrita, comArquivo, propria + antes},
        // A later commit keeps what the earlier ones recorded.
        {"a run's own record, codes given and a file put in place before", Commit::Escrita,
         comCodigosEArquivo,
         propria + u" O que ela já tinha gravado continua gravado: os códigos."_s + antes},
        {"a described write, in a run that had given codes", Commit::Descrita,
         [](const db::Execucao&) { return GravacaoDaExecucao::nenhuma().comParteGravada(u"os códigos"_s); },
         descrita + u" O que ela já tinha gravado continua gravado: os códigos."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::TestDatabase banco = test::TestDatabase::fromSql(u"CREATE TABLE T (A INTEGER);"_s);
        const db::ConnectionParams parametros = banco.params();
        db::Execucao run;
        // The window that reads its rows again after an uncertain write.
        QObject dono;
        const ReleituraDaJanela releitura(&dono, {&run}, [] {});
        // A read is held at its first call (its attach), a write at its commit.
        test::RetencaoNoPonto retencao(c.commit == Commit::Leitura ? "chamada-publicada" : "confirmando");
        retencao.arma();
        const Commit commit = c.commit;
        ASSERT_TRUE(run.inicia([parametros, commit, linha] {
            db::Connection con;
            con.open(parametros);
            if (commit == Commit::Leitura) {
                db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
                tx.scalar(u"SELECT COUNT(*) FROM T"_s);
                return;
            }
            db::Transaction tx(con);
            tx.execute(u"INSERT INTO T (A) VALUES (1)"_s);
            if (commit == Commit::Descrita) tx.descreveGravacao(linha);
            if (commit == Commit::ComArquivosPendentes) tx.marcaArquivosPendentes();
            tx.commit();
        }));
        ASSERT_TRUE(retencao.esperaDetido([&] { return run.emAndamento(); }, test::prazoDoTeste(30000)));
        run.abandona();
        retencao.solta();
        ASSERT_TRUE(run.aguarda(test::prazoDoTeste(30000)));
        EXPECT_EQ(run.fim(), db::Execucao::Fim::Abandonada);
        EXPECT_EQ(run.abandonadaNaConfirmacao(), c.commit != Commit::Leitura);
        const QString caixa = AguardeExecucao::mensagemAbandonada(run, c.janela(run));
        EXPECT_EQ(caixa, c.caixa);
        if (c.commit != Commit::Leitura) {
            EXPECT_FALSE(caixa.contains(AguardeExecucao::kNadaGravado)) << qPrintable(caixa);
        }
    }
}

} // namespace
} // namespace voxa::ui
