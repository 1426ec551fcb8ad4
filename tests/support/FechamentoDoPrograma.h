// The real program, started through the stand-in host, playing a scene that
// ends in the close of its main window (src/app/EnsaioDoFim.h), and what it
// wrote and how it ended from that close on.
//
//   const test::Fechamento f = test::fechaOPrograma(programa, host, env);
//   test::confereFimPorSiMesmo(f, "a run held at its commit");
#pragma once

#include "ProcessoFilho.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace voxa::test {

struct Fechamento {
    bool anunciado = false; // the scene reached the close ("... the main window closes")
    bool terminou = false;  // the program ended after it
    int codigo = -1;
    QByteArray saida;
    QByteArray depois; // what it wrote after the close was announced
    qint64 ms = -1;    // from the announcement to the end
    // By the program's own clock, from its close: when its runs had ended,
    // and when the process ended (-1: not said).
    qint64 execucoesMs = -1;
    qint64 processoMs = -1;
};

// The milliseconds of the line "voxa: <oQue> N ms after the close" in `saida`.
inline qint64 momentoDoFechamento(const QByteArray& saida, const QByteArray& oQue) {
    const QByteArray inicio = "voxa: " + oQue + ' ';
    const qsizetype i = saida.indexOf(inicio);
    if (i < 0) return -1;
    const qsizetype de = i + inicio.size();
    bool ok = false;
    const qint64 ms = saida.mid(de, saida.indexOf(' ', de) - de).toLongLong(&ok);
    return ok ? ms : -1;
}

// `programa` through `host`, in `env`; killed when it does not end.
inline Fechamento fechaOPrograma(const QString& programa, const QString& host,
                                 const QProcessEnvironment& env) {
    static std::atomic<int> vez{0};
    Fechamento f;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(host, {QStringLiteral("--program"), programa, QStringLiteral("--servidor"),
                   QStringLiteral("voxa-fechamento-%1-%2").arg(::getpid()).arg(++vez)});
    if (!p.waitForStarted(60000)) return f;
    constexpr char kAnuncio[] = "the main window closes\n";
    while (!f.saida.contains(kAnuncio) && p.waitForReadyRead(180000))
        f.saida += p.readAll();
    f.anunciado = f.saida.contains(kAnuncio);
    QElapsedTimer relogio;
    relogio.start();
    const qint64 filho = filhoDe(p.processId());
    f.terminou = f.anunciado && p.waitForFinished(60000);
    f.ms = relogio.elapsed();
    if (!f.terminou) {
        if (filho > 0) ::kill(pid_t(filho), SIGKILL);
        p.kill();
        p.waitForFinished(30000);
    }
    f.saida += p.readAll();
    if (f.anunciado) f.depois = f.saida.mid(f.saida.indexOf(kAnuncio) + qsizetype(sizeof kAnuncio) - 1);
    f.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    f.execucoesMs = momentoDoFechamento(f.depois, "the close's runs ended");
    f.processoMs = momentoDoFechamento(f.depois, "the process ends");
    return f;
}

// The close ended the program by itself: code 0, within the guard's bound
// (the guard says so when it ends the process), without the database
// library's exit handler, and with no box shown on the way. How long it took
// is printed, as a benchmark prints it, never compared: a loaded machine
// stretches it. So is the part of it after the runs had ended (the windows'
// close, the data module's attachments, the windows' and the data module's
// ends), by the program's own clock: the README's section on the close says
// how to measure both beside busy loops.
inline void confereFimPorSiMesmo(const Fechamento& f, const char* nome) {
    ASSERT_TRUE(f.anunciado) << "the scene never reached the close\n" << f.saida.constData();
    ASSERT_TRUE(f.terminou) << "the program did not end after its close\n" << f.saida.constData();
    const qint64 depoisDasExecucoes =
        f.execucoesMs >= 0 && f.processoMs >= 0 ? f.processoMs - f.execucoesMs : -1;
    std::printf("[ close    ] %s: the program ended %lld ms after its main window's close (by its own "
                "clock: the runs %lld ms, what came after them %lld ms)\n",
                nome, static_cast<long long>(f.ms), static_cast<long long>(f.execucoesMs),
                static_cast<long long>(depoisDasExecucoes));
    EXPECT_EQ(f.codigo, 0) << f.saida.constData();
    EXPECT_FALSE(f.depois.contains("the guard ends the process")) << f.saida.constData();
    EXPECT_FALSE(f.depois.contains("exit handler runs")) << f.saida.constData();
    EXPECT_FALSE(f.depois.contains("voxa: box: ")) << f.saida.constData();
}

} // namespace voxa::test
