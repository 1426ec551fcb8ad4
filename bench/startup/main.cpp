// Benchmark of the start-up: the program on a demo municipality, timed from
// its start until its main window asks the host who is logged in (the
// window's first showing), against the reference: a bare Qt main window that
// attaches the same main database once (voxa_bench_startup_janela), timed
// until it has shown its window. Both run on the platform QT_QPA_PLATFORM
// names (offscreen unless set; xvfb-run for a real X server), alternately.
// The program is timed twice: started by a host that is already serving, as
// the user's session has it before any module opens (the target), and with
// the stand-in host started with it (voxa_host --program voxa_audesp), which
// adds the host's own start.
//
//   voxa_bench_startup [--runs R] [--dir folder]
#include "AlternatingRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace voxa;

namespace {

double filhosCpu() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return bench::cpuSeconds(u);
}

// The process ids of `pid`'s children.
QList<qint64> filhosDe(qint64 pid) {
    QList<qint64> r;
    QFile f(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& s : f.readAll().split(' '))
            if (!s.trimmed().isEmpty()) r << s.trimmed().toLongLong();
    return r;
}

// Starts `programa`, waits until its output holds `sinal`, ends it
// (and its children) and answers the time to the signal.
bench::Sample ateOSinal(const QString& programa, const QStringList& argumentos, const QByteArray& sinal,
                        const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray lido;
    const double cpu0 = filhosCpu();
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, argumentos);
    if (!p.waitForStarted(30000)) {
        std::fprintf(stderr, "não foi possível iniciar %s\n", qPrintable(programa));
        std::exit(2);
    }
    while (!lido.contains(sinal)) {
        if (!p.waitForReadyRead(60000)) {
            std::fprintf(stderr, "%s terminou sem mostrar a janela:\n%s\n", qPrintable(programa),
                         lido.constData());
            // Nothing left holding the databases for the next run.
            for (const qint64 filho : filhosDe(p.processId()))
                ::kill(pid_t(filho), SIGKILL);
            p.kill();
            p.waitForFinished(10000);
            std::exit(2);
        }
        lido += p.readAll();
    }
    bench::Sample s;
    s.wall = double(relogio.nsecsElapsed()) / 1e9;
    // The host ends with the module it started, once it has reaped it; the
    // bare window waits to be ended. Either ends at once: a process left
    // waiting would give the next run an idle processor to wake, and that
    // run would be timed slower for it.
    for (const qint64 filho : filhosDe(p.processId()))
        ::kill(pid_t(filho), SIGKILL);
    if (!p.waitForFinished(200)) {
        p.kill();
        p.waitForFinished(30000);
    }
    s.cpu = filhosCpu() - cpu0;
    return s;
}

// Starts the program against `host`, already serving, and answers the time
// until the host reports the program's request.
bench::Sample moduloAtePedido(QProcess& host, const QProcessEnvironment& env) {
    QProcess m;
    m.setProcessEnvironment(env);
    m.setProcessChannelMode(QProcess::ForwardedChannels);
    QByteArray lido;
    const double cpu0 = filhosCpu();
    QElapsedTimer relogio;
    relogio.start();
    m.start(QStringLiteral(VOXA_BENCH_PROGRAMA), {QStringLiteral("VOXA8"), QStringLiteral("001")});
    while (!lido.contains("pedido do m")) {
        if (!host.waitForReadyRead(60000)) {
            std::fprintf(stderr, "o programa não fez o pedido ao hospedeiro:\n%s\n", lido.constData());
            m.kill();
            m.waitForFinished(10000);
            std::exit(2);
        }
        lido += host.readAll();
    }
    bench::Sample s;
    s.wall = double(relogio.nsecsElapsed()) / 1e9;
    m.kill();
    m.waitForFinished(30000);
    s.cpu = filhosCpu() - cpu0;
    return s;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 3;
    QString dir;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs")) runs = args[i + 1].toInt();
        if (args[i] == QLatin1String("--dir")) dir = args[i + 1];
    }
    // The demo tool builds the municipality in a process of its own: the
    // benchmark never loads the embedded engine, which would hold the files.
    QTemporaryDir tmp;
    const QString pasta = dir.isEmpty() ? tmp.path() : QDir(dir).filePath(QStringLiteral("STARTUP"));
    if (!QFile::exists(QDir(pasta).filePath(QStringLiteral("VOXA.INI")))) {
        QProcess demo;
        demo.setProcessChannelMode(QProcess::ForwardedChannels);
        demo.start(QStringLiteral(VOXA_BENCH_DEMO),
                   {QStringLiteral("--dir"), pasta, QStringLiteral("--year"), QStringLiteral("2024")});
        if (!demo.waitForFinished(600000) || demo.exitCode() != 0) {
            std::fprintf(stderr, "o município de demonstração não foi criado em %s\n", qPrintable(pasta));
            return 2;
        }
    }
    const QString principal = QDir(pasta).filePath(QStringLiteral("ARQ2024/VOXA2024.FDB"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VOXA_INI_DIR"), pasta);
    const QString servidor = QStringLiteral("voxa-bench-startup-%1").arg(::getpid());

    std::printf("start-up until the main window, platform %s\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))));

    // The host serving before the program starts.
    QTemporaryDir pastaSocket;
    const QString servindo = QDir(pastaSocket.path()).filePath(QStringLiteral("host"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(VOXA_BENCH_HOST),
               {QStringLiteral("--servir"), QStringLiteral("--servidor"), servindo});
    for (int i = 0;; ++i) {
        QLocalSocket sonda;
        sonda.connectToServer(servindo);
        if (sonda.waitForConnected(100)) break;
        if (i == 300) {
            std::fprintf(stderr, "o hospedeiro não passou a servir\n");
            return 2;
        }
        QThread::msleep(10);
    }
    QProcessEnvironment envModulo = env;
    envModulo.insert(QStringLiteral("VOXA_HOST_SERVER"), servindo);
    const auto servido = bench::alternate(
        runs, [&] { return moduloAtePedido(host, envModulo); },
        [&] { return ateOSinal(QStringLiteral(VOXA_BENCH_JANELA), {principal}, "janela", env); }, "program",
        "bare window");
    bench::printRatio("start-up", servido, 1.3, "program", "bare window");
    host.kill();
    host.waitForFinished(10000);

    std::printf("with the stand-in host started with the program (not the target)\n");
    const auto pairs = bench::alternate(
        runs,
        [&] {
            return ateOSinal(QStringLiteral(VOXA_BENCH_HOST),
                             {QStringLiteral("--program"), QStringLiteral(VOXA_BENCH_PROGRAMA),
                              QStringLiteral("--servidor"), servidor},
                             "pedido do m", env);
        },
        [&] { return ateOSinal(QStringLiteral(VOXA_BENCH_JANELA), {principal}, "janela", env); }, "program",
        "bare window");
    bench::printRatio("start-up with the host", pairs, 1.3, "program", "bare window");
    return 0;
}
