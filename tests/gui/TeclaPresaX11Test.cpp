// A notice only the user closes, over a key held down from before it
// appeared, as an X server delivers that key: the program runs on an X
// server of its own (Xvfb), the key is held through the server's test
// keyboard (xdotool keydown), and the server repeats it, a release and a
// press at one instant, which Qt marks as a repeat or not, the release
// going to the main window as the box takes the focus. The box stays while
// the key is held and after its release; one fresh press closes it.
//
// Without Xvfb or xdotool the test says so and is skipped (the same
// sequence built as Qt's X11 platform builds it runs in test_gui_caixas).
#include "core/base/Dialogs.h"
#include "gui/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace voxa::test {
namespace {

using namespace Qt::StringLiterals;

// An X server of this test program's own, on a display it chooses, and
// the program's Qt platform set to it; nothing where none can start.
class XvfbProprio {
public:
    XvfbProprio() {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty()) return;
        int canal[2];
        if (::pipe(canal) != 0) return;
        processo_ = ::fork();
        if (processo_ == 0) {
            ::close(canal[0]);
            const std::string fd = std::to_string(canal[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(canal[1]);
        std::string numero;
        pollfd p{canal[0], POLLIN, 0};
        while (processo_ > 0 && ::poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (::read(canal[0], &c, 1) != 1 || c == '\n') break;
            numero += c;
        }
        ::close(canal[0]);
        if (numero.empty()) return;
        qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(numero));
        qputenv("QT_QPA_PLATFORM", "xcb");
        ativo_ = true;
    }
    ~XvfbProprio() {
        if (processo_ <= 0) return;
        ::kill(processo_, SIGTERM);
        int estado = 0;
        while (::waitpid(processo_, &estado, 0) < 0 && errno == EINTR) {
        }
    }
    XvfbProprio(const XvfbProprio&) = delete;
    XvfbProprio& operator=(const XvfbProprio&) = delete;
    bool ativo() const { return ativo_; }

private:
    pid_t processo_ = -1;
    bool ativo_ = false;
};

// The keyboard as a user drives it, through the X server.
void tecla(const char* acao) {
    EXPECT_EQ(QProcess::execute(u"xdotool"_s, {QString::fromLatin1(acao), u"Return"_s}), 0) << acao;
}

// Events processed for `ms` milliseconds (the server repeating meanwhile).
void espera(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(TeclaPresaNoX11, AKeyHeldFromBeforeTheBoxNeverClosesItAndOneFreshPressDoes) {
    if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "no X server (Xvfb) could be started";
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()) GTEST_SKIP() << "xdotool not installed";
    QWidget principal;
    principal.resize(800, 600);
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, 20000));
    // Held from the main window on: its repeats reach it first.
    tecla("keydown");
    espera(700);

    enum class Passo { Esperando, Pronta, Solta, Pressionada };
    Passo passo = Passo::Esperando;
    std::optional<bool> aberta;
    QElapsedTimer relogio;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QPointer<QDialog> caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        switch (passo) {
        case Passo::Esperando:
            if (!caixa || !caixa->isVisible() || !caixa->windowHandle() ||
                !caixa->windowHandle()->isExposed())
                return;
            passo = Passo::Pronta;
            relogio.start();
            return;
        case Passo::Pronta:
            // The key goes on repeating over the box for a while, then is
            // let go.
            if (relogio.elapsed() < 1500) return;
            aberta = caixa && caixa->isVisible();
            // The screen as the user sees it, the key still held.
            if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS"); !fotos.isEmpty())
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir(fotos).filePath(u"tecla_presa_x11.png"_s));
            tecla("keyup");
            passo = Passo::Solta;
            relogio.restart();
            return;
        case Passo::Solta:
            if (relogio.elapsed() < 300) return;
            if (!caixa || !caixa->isVisible()) aberta = false;
            passo = Passo::Pressionada;
            tecla("key"); // one fresh press and its release
            return;
        case Passo::Pressionada:
            return;
        }
    });
    vigia.start(10);
    // Closed by the user or, past a minute, by the test (its default).
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] {
        if (QDialog* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget())) caixa->reject();
    });
    limite.start(60000);
    ui::QtDialogs servico;
    const DialogAnswer resposta = servico.show(avisoAoUsuario(
        u"Atenção"_s,
        u"A entrega de Junho/2024 da entidade 1, que não teve confirmação, foi encontrada gravada, mas o "
        u"arquivo BALANCETE.XML foi colocado na pasta /srv/audesp/2024, e os que estiveram nela com esse "
        u"nome, que não se sabe se eram de entregas anteriores ou posteriores, foram mantidos como "
        u"BALANCETE.XML.substituido-aB3dE6 e BALANCETE.XML.substituido-aB3dE6-2. Confira qual deles deve "
        u"ser enviado."_s));
    tecla("keyup");
    EXPECT_EQ(aberta, std::optional<bool>(true)) << "the held key closed the box";
    EXPECT_EQ(passo, Passo::Pressionada);
    EXPECT_EQ(resposta, DialogAnswer::Ok) << "the fresh press did not close it";
}

} // namespace
} // namespace voxa::test

int main(int argc, char** argv) {
    // Only the shard that runs the test starts a server.
    const bool meu = qEnvironmentVariableIntValue("GTEST_SHARD_INDEX") == 0;
    std::optional<voxa::test::XvfbProprio> servidor;
    if (meu) servidor.emplace();
    int resultado = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        resultado = RUN_ALL_TESTS();
    }
    return resultado;
}
