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
};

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
    return f;
}

// The close ended the program by itself: code 0, within the guard's bound
// (the guard says so when it ends the process), without the database
// library's exit handler, and with no box shown on the way. How long it took
// is printed, as a benchmark prints it, never compared: a loaded machine
// stretches it.
inline void confereFimPorSiMesmo(const Fechamento& f, const char* nome) {
    ASSERT_TRUE(f.anunciado) << "the scene never reached the close\n" << f.saida.constData();
    ASSERT_TRUE(f.terminou) << "the program did not end after its close\n" << f.saida.constData();
    std::printf("[ close    ] %s: the program ended %lld ms after its main window's close\n", nome,
                static_cast<long long>(f.ms));
    EXPECT_EQ(f.codigo, 0) << f.saida.constData();
    EXPECT_FALSE(f.depois.contains("the guard ends the process")) << f.saida.constData();
    EXPECT_FALSE(f.depois.contains("exit handler runs")) << f.saida.constData();
    EXPECT_FALSE(f.depois.contains("voxa: box: ")) << f.saida.constData();
}

} // namespace voxa::test
