// The fund movements window on a real X server (Xvfb), driven by the
// pointer through xdotool as a user drives it: the month chosen from the
// list with the mouse, then one click on "Confirmar". The field's exit runs
// a read on the database between the button's press and its release; the
// click still acts when the exit accepts, and does not when it refuses.
// Without Xvfb or xdotool the tests are skipped, saying which is missing.
#include <gtest/gtest.h>

#include "BalanceteFixture.h"
#include "ChecagemThreadDaJanela.h"
#include "EsperaExecucao.h"
#include "PastaDoProcesso.h"

#include "core/session/TDM.h"
#include "monthly/ui/FrmRIRPP.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace voxa::test {
namespace {

// The X server this program started; `falta` says why there is none.
struct ServidorX {
    pid_t pid = -1;
    QString xdotool;
    QString falta;
};

ServidorX servidor;

void iniciaServidorX() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    servidor.xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || servidor.xdotool.isEmpty()) {
        servidor.falta =
            QStringLiteral("Xvfb or xdotool is not installed: the clicks on a real X server are not tried");
        return;
    }
    for (int n = 71; n < 200; ++n) {
        const QString soquete = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFile::exists(soquete)) continue;
        const QByteArray tela = ":" + QByteArray::number(n);
        const QByteArray programa = xvfb.toLocal8Bit();
        const pid_t pid = fork();
        if (pid == 0) {
            const int nulo = ::open("/dev/null", O_WRONLY);
            dup2(nulo, 1);
            dup2(nulo, 2);
            execl(programa.constData(), "Xvfb", tela.constData(), "-screen", "0", "1280x1024x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) break;
        // Ready once its socket is there; a server of another process that
        // took the number first makes this one end.
        for (int i = 0; i < 200 && !QFile::exists(soquete); ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            usleep(50000);
        }
        if (waitpid(pid, nullptr, WNOHANG) == 0 && QFile::exists(soquete)) {
            servidor.pid = pid;
            qputenv("DISPLAY", tela);
            qputenv("QT_QPA_PLATFORM", "xcb");
            return;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    servidor.falta = QStringLiteral("Xvfb did not start: the clicks on a real X server are not tried");
}

void encerraServidorX() {
    if (servidor.pid <= 0) return;
    kill(servidor.pid, SIGTERM);
    waitpid(servidor.pid, nullptr, 0);
}

class CliqueNoServidorX : public BalanceteFixture {
protected:
    void SetUp() override {
        if (!servidor.falta.isEmpty()) GTEST_SKIP() << qPrintable(servidor.falta);
        BalanceteFixture::SetUp();
        const PermiteNoTeste doTeste;
        DM->Conexao.executeScript(QStringLiteral(
            "DELETE FROM TABFUNDOINVESTMOV; DELETE FROM TABFUNDOINVCUSTOD; DELETE FROM TABFUNDOINVCORRET;"
            "DELETE FROM TABFUNDOINVCONSULT; DELETE FROM TABFUNDOINVGESTOR; DELETE FROM TABFUNDOINVADMIN;"
            "DELETE FROM TABFUNDOINVDISTR; DELETE FROM TABFUNDOINVEST;"
            "INSERT INTO TABFUNDOINVEST (CODFI, EMPRESA, CNPJ, NOMEFUNDO, RENDAFIXA, FUNDOTIPO)"
            " VALUES (7, 1, '11.222.333/0001-81', 'FUNDO IMA-B', 4, 'C');"
            "INSERT INTO TABFUNDOINVESTMOV (CODMOV, CODFI, MES, PERCINVESTIDO, RESGATE, REINVESTIMENTO,"
            " RENDIMENTOPERIODO, RENDIMENTOTOTAL, SALDO, VALUEATRISK, VOLATILIDADE, PROVISIONAMENTO,"
            " PATRIMONIOLIQUIDO, NUMERODOCUMENTOAPR, QTDCOTAS, VALORUNITCOTA, QTDCOTISTAS)"
            " VALUES (1, 7, '01', 10, 0, 0, 12.5, 12.5, 1000, 1, 1, 0, 5000, 'APR 1', 10, 2, 3);"));
    }

    // One click of the pointer's left button at `p` (global), as the X
    // server delivers it.
    static void clicaEm(const QPoint& p) {
        QProcess x;
        x.start(servidor.xdotool,
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                 QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(ate([&x] { return x.state() == QProcess::NotRunning; }, prazoDoTeste(10000)));
        ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardError().constData();
    }
    static void clica(const QWidget* w) { clicaEm(w->mapToGlobal(w->rect().center())); }

    // The window in editing, its month list opened with the mouse and
    // February clicked in it.
    void escolheFevereiro(monthly::ui::TFrmRIRPP& janela) {
        janela.move(20, 20);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        janela.BtnAlterar()->click();
        ASSERT_TRUE(janela.emEdicao());
        clica(janela.EdMes);
        QAbstractItemView* lista = janela.EdMes->view();
        ASSERT_TRUE(ate([lista] { return lista->isVisible(); }, prazoDoTeste(5000)))
            << "the list did not open";
        const QRect item = lista->visualRect(lista->model()->index(1, 0));
        clicaEm(lista->viewport()->mapToGlobal(item.center()));
        ASSERT_TRUE(
            ate([&] { return !lista->isVisible() && janela.EdMes->currentIndex() == 1; }, prazoDoTeste(5000)))
            << "FEVEREIRO was not chosen: " << janela.EdMes->currentIndex() << " " << lista->isVisible()
            << " " << qPrintable(dialogs.texts().join(u'|'));
        QTest::qWait(200);
        dialogs.clear();
    }

    QString mes() {
        return escalar(QStringLiteral("SELECT MES FROM TABFUNDOINVESTMOV WHERE CODMOV = 1")).toString();
    }
};

TEST_F(CliqueNoServidorX, AMonthChosenWithTheMouseThenOneClickOnConfirmarSaves) {
    monthly::ui::TFrmRIRPP janela(DM->Conexao);
    escolheFevereiro(janela);
    clica(janela.BtnOk());
    EXPECT_TRUE(
        ate([this] { return dialogs.texts().contains(QStringLiteral("Registro Salvo com Sucesso!!!")); },
            prazoDoTeste(10000)))
        << "one click on Confirmar did not save: " << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(mes(), QStringLiteral("02"));
    EXPECT_FALSE(janela.emEdicao());
    EXPECT_FALSE(janela.BtnOk()->isDown());
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Registro Salvo com Sucesso!!!")), 1) << "saved once";
}

TEST_F(CliqueNoServidorX, AMonthTheExitRefusesKeepsTheFocusAndTheClickDoesNotSave) {
    // In 2015 the movements start in October: the month's exit refuses.
    executa(QStringLiteral("UPDATE CADCLI SET MEXER = '2015'"));
    monthly::ui::TFrmRIRPP janela(DM->Conexao);
    escolheFevereiro(janela);
    clica(janela.BtnOk());
    EXPECT_TRUE(ate(
        [this] {
            return dialogs.texts().contains(
                QStringLiteral("Mês de envio deve ser a partir de OUTUBRO para o Exercício de 2015!!!"));
        },
        prazoDoTeste(10000)))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(ate([&janela] { return QApplication::focusWidget() == janela.EdMes; }, prazoDoTeste(5000)));
    QTest::qWait(300);
    EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Registro Salvo com Sucesso!!!")));
    EXPECT_EQ(mes(), QStringLiteral("01"));
    EXPECT_TRUE(janela.emEdicao());
}

} // namespace
} // namespace voxa::test

int main(int argc, char** argv) {
    // Without a server of its own the tests are skipped (offscreen, as set
    // for every test before main).
    voxa::test::iniciaServidorX();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    voxa::test::ligaChecagemThreadDaJanela();
    const int r = RUN_ALL_TESTS();
    voxa::test::encerraServidorX();
    voxa::test::fimDosTestes(r);
}
