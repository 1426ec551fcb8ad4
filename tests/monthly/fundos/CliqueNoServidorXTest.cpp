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
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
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
    // The server picks a free display itself and writes its number to the
    // pipe: test programs running side by side each get their own.
    int canal[2];
    if (pipe(canal) != 0) {
        servidor.falta = QStringLiteral("no pipe to start Xvfb: the clicks on a real X server are not tried");
        return;
    }
    const QByteArray programa = xvfb.toLocal8Bit();
    const QByteArray fd = QByteArray::number(canal[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        const int nulo = ::open("/dev/null", O_WRONLY);
        dup2(nulo, 1);
        dup2(nulo, 2);
        execl(programa.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(canal[1]);
    QByteArray numero;
    if (pid > 0) {
        pollfd p{canal[0], POLLIN, 0};
        char c = 0;
        while (!numero.endsWith('\n') && poll(&p, 1, 20000) > 0 && read(canal[0], &c, 1) == 1)
            numero += c;
    }
    close(canal[0]);
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    if (pid > 0 && ok && waitpid(pid, nullptr, WNOHANG) == 0) {
        servidor.pid = pid;
        qputenv("DISPLAY", ":" + QByteArray::number(n));
        qputenv("QT_QPA_PLATFORM", "xcb");
        return;
    }
    if (pid > 0) {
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
