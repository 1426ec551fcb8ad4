// A window's write (a mark, a save, an unlock ... that ends in its commit)
// with the worker held inside the commit of what it stores and "Cancelar"
// pressed on the wait window there, then what the window tells and shows
// checked against what the database holds. A cancel the commit outlives came
// too late: the write stands, the window shows it and tells it as it tells
// any write that went through, and no cancel box shows; a cancel that stopped
// the commit leaves nothing written, the window as it was and the cancel's
// one box.
//
//   ASSERT_TRUE(test::cancelaNoCommit([&] { janela.BtnOk()->click(); }));
//   test::confereEscrita({gravado(), mostrado(), test::caixasSemPerguntas(dialogs)},
//                        {u"Registro Salvo com Sucesso!!!"_s});
//
// The next gesture on a window, its first database call held until the wait
// window shows (a slow database): acaoComBancoLento.
#pragma once

#include "DesfechoDoRegistro.h"
#include "EsperaExecucao.h"
#include "RetencaoNoPonto.h"

#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace voxa::test {

// Runs `escreve` (the user's click that starts the write) with the worker
// held at the first commit that may store something after `gatilho` (after
// the click when none), presses "Cancelar" on the wait window that shows
// meanwhile and lets the worker go on. Returns once the write has ended and
// told its end (a write that goes on after the click too); false when no
// commit was held.
// The user's gesture at the held commit: the wait window's "Cancelar", or
// the run given up ("Abandonar": the commit then has no answer, and only the
// database knows whether it holds).
// CancelarAntesDaConclusao: "Cancelar" pressed there, and the cancel held
// between the press and its arming until the write's commit went through and
// the write concluded (db::Execucao::concluiTrabalho): a cancel a moment too
// late, which must reach nothing the write does after its conclusion.
// AbandonarNaMensagem: "Abandonar" clicked once the wait window shows its
// no-answer message (a server's call only: the configured time counts the
// server's silence), the message kept in `*mensagem`.
enum class GestoNoCommit { Cancelar, Abandonar, CancelarAntesDaConclusao, AbandonarNaMensagem };

// The commit held is the one of what the run stores ("confirmando"); another
// `ponto` holds another call (a read's commit, held inside its call once
// published: "chamada-publicada").
inline bool interrompeNoCommit(const std::function<void()>& escreve, GestoNoCommit gesto,
                               const char* gatilho = nullptr, int ms = 120000,
                               const char* ponto = "confirmando", QString* mensagem = nullptr) {
    RetencaoNoPonto retencao(ponto, gatilho);
    if (gesto == GestoNoCommit::CancelarAntesDaConclusao) {
        auto concluido = std::make_shared<std::atomic<bool>>(false);
        retencao.observa([&retencao, concluido](const char* nome, bool doTeste) {
            if (!doTeste && std::strcmp(nome, "trabalho-concluido") == 0) *concluido = true;
            if (!doTeste || std::strcmp(nome, "cancelamento-pedido") != 0) return;
            // The press found the write going on; it arms its cancel only
            // once the write concluded.
            retencao.solta();
            for (int i = 0; i < 60000 && !*concluido; ++i)
                QThread::msleep(1);
        });
    }
    if (!gatilho) retencao.arma();
    bool feito = false;
    QObject contexto;
    quando(
        [&] {
            if (!retencao.detido() || db::Execucao::ativas().isEmpty()) return false;
            const ui::AguardeExecucao* espera = ui::AguardeExecucao::atual();
            if (gesto == GestoNoCommit::AbandonarNaMensagem)
                return espera && espera->lblSemResposta()->isVisible() && espera->btnAbandonar()->isVisible();
            return gesto == GestoNoCommit::Abandonar || (espera && espera->isVisible());
        },
        [&] {
            if (gesto == GestoNoCommit::Abandonar)
                db::Execucao::ativas().front()->abandona();
            else if (gesto == GestoNoCommit::AbandonarNaMensagem) {
                if (mensagem) *mensagem = ui::AguardeExecucao::atual()->lblSemResposta()->text();
                ui::AguardeExecucao::atual()->btnAbandonar()->click();
            } else
                ui::AguardeExecucao::atual()->btnCancelar()->click();
            feito = true;
            retencao.solta();
        },
        &contexto);
    escreve();
    ate([&] { return feito || (!retencao.detido() && db::Execucao::ativas().isEmpty()); }, ms);
    return feito && esperaFimDasExecucoes(ms);
}

inline bool cancelaNoCommit(const std::function<void()>& escreve, const char* gatilho = nullptr,
                            int ms = 120000) {
    return interrompeNoCommit(escreve, GestoNoCommit::Cancelar, gatilho, ms);
}

struct EscritaVista {
    bool gravada;       // the database holds the write
    bool mostrada;      // the window shows it
    QStringList caixas; // the boxes shown, questions left out
};

// `sucesso`: the boxes of the write when it goes through; `cancelada`: the
// window's cancel box.
inline void confereEscrita(const EscritaVista& e, const QStringList& sucesso,
                           const QString& cancelada = TextosDoDesfecho{}.cancelada) {
    const std::string caixas = e.caixas.join(QLatin1Char('|')).toStdString();
    if (e.gravada) {
        EXPECT_TRUE(e.mostrada);
        EXPECT_EQ(caixas, sucesso.join(QLatin1Char('|')).toStdString());
    } else {
        EXPECT_FALSE(e.mostrada);
        EXPECT_EQ(caixas, cancelada.toStdString());
    }
}

// What the user's gesture `age` did on a window while the database was slow:
// its first call to the database held until the wait window showed over it.
struct AcaoLenta {
    bool esperaMostrada = false; // the wait window showed while the call waited
    QString legenda;             // its text
    int escritas = 0;            // the commits of a write it sent
};

inline AcaoLenta acaoComBancoLento(const std::function<void()>& age, int ms = 120000) {
    AcaoLenta r;
    auto escritas = std::make_shared<std::atomic<int>>(0);
    {
        RetencaoNoPonto retencao("chamada-publicada");
        retencao.observa([escritas](const char* nome, bool doTeste) {
            if (!doTeste && std::strcmp(nome, "confirmando") == 0) ++*escritas;
        });
        retencao.arma();
        QObject contexto;
        quando(
            [&] {
                const ui::AguardeExecucao* espera = ui::AguardeExecucao::atual();
                return retencao.detido() && espera && espera->isVisible();
            },
            [&] {
                r.esperaMostrada = true;
                r.legenda = ui::AguardeExecucao::atual()->Label1()->text();
                retencao.solta();
            },
            &contexto);
        age();
        // A read the gesture left for the window's next turn starts there.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ate([&] { return r.esperaMostrada || !retencao.detido(); }, ms);
        retencao.solta();
        esperaFimDasExecucoes(ms);
    }
    r.escritas = *escritas;
    return r;
}

} // namespace voxa::test
