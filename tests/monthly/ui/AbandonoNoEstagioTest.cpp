// A month never delivered that ends without its record keeps the staging of
// the kinds whose files go in place without one (the bank reconciliation,
// with its accounts' sent marks) in a commit of its own. Given up while
// that commit had no answer, the run's box and its log line name what the
// commit held, say that it may have been recorded or not, and what the user
// must then do; never that nothing was recorded. The reconciliation's file
// is not in place, and what the database holds agrees: the staging and the
// marks as they were, or as that commit left them, together.
#include "EscritaNoCommit.h"
#include "EsperaExecucao.h"
#include "JanelaComPartes.h"

#include "gui/AguardeExecucao.h"

#include <QDir>
#include <QMessageBox>

namespace voxa::monthly::test {
namespace {

using AbandonoNoEstagio = MesNaoEntregue;

TEST_F(AbandonoNoEstagio, ACaixaNomeiaOEstagioMantidoDaConciliacao) {
    abre();
    // January of the prefeitura: its account chosen for the reconciliation,
    // and a fund movement without its holders, an error line of the funds
    // after the reconciliation's part.
    executa(
        {kEscolheConta,
         QStringLiteral("UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = NULL WHERE CODFI = 901 AND MES = '01'")});
    volta_ << QStringLiteral(
        "UPDATE TABFUNDOINVESTMOV SET QTDCOTISTAS = 320 WHERE CODFI = 901 AND MES = '01'");
    const std::vector<Estagio> conciliacao = estagioConciliacao();
    const QMap<QString, QStringList> antes = estagio(conciliacao, 1);

    prepara(0, 1, 1, {3, 4});
    dialogs.clear();
    ASSERT_TRUE(voxa::test::interrompeNoCommit([&] { controle<QPushButton>("btngerar")->click(); },
                                               voxa::test::GestoNoCommit::Abandonar,
                                               "estagio-antes-do-commit"))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(janela()->execucao()->fim(), db::Execucao::Fim::Abandonada);
    EXPECT_TRUE(janela()->execucao()->abandonadaNaConfirmacao());

    const QString caixa = QStringLiteral(
        "O servidor de banco de dados não respondeu enquanto o programa gravava os dados preparados para "
        "o item CONCILIAÇÃO BANCÁRIA de Janeiro/2024 da entidade 1, e a execução foi abandonada: essa "
        "gravação pode ter sido feita ou não. O arquivo desse item não foi colocado na pasta. Se a "
        "gravação foi feita, contas da conciliação bancária do mês podem constar como enviadas: "
        "desbloqueie-as nas contas escolhidas da conciliação antes de gerar o mês novamente.");
    EXPECT_EQ(voxa::test::caixasSemPerguntas(dialogs), QStringList{caixa})
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(memo().contains(QStringLiteral("ERRO: ") + caixa)) << qPrintable(memo());
    EXPECT_FALSE(memo().contains(QStringLiteral("nada dele foi gravado"))) << qPrintable(memo());
    // A picture of the window and of its box as the program shows it, when asked for.
    if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
        !fotos.isEmpty() && QDir().mkpath(fotos)) {
        janela()->resize(1000, 700);
        EXPECT_TRUE(
            janela()->grab().save(QDir(fotos).filePath(QStringLiteral("abandono_no_estagio.janela.png"))));
        QMessageBox caixaMostrada(QMessageBox::Warning, QStringLiteral("Atenção"), caixa, QMessageBox::Ok);
        caixaMostrada.show();
        EXPECT_TRUE(
            caixaMostrada.grab().save(QDir(fotos).filePath(QStringLiteral("abandono_no_estagio.caixa.png"))));
    }

    EXPECT_EQ(entregues(1, 1, QStringLiteral("CONCILIA")), 0);
    EXPECT_TRUE(pasta().keys().filter(QStringLiteral("CONCILIACAO")).isEmpty())
        << qPrintable(pasta().keys().join(u' '));
    // The commit given up did not go through here: the staging and the
    // marks stand as before the run.
    EXPECT_EQ(estagio(conciliacao, 1), antes);
}

} // namespace
} // namespace voxa::monthly::test
