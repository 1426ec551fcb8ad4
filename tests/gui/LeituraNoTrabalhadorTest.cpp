// A window's read on a worker (gui/LeituraNoTrabalhador.h): its value comes
// back with the window's events going on; a read that takes a moment shows
// the wait window, a quick one none; the window takes no click, key or
// close while the read lasts, and a second read does not start under it;
// each end that is not a success is told as a run's (or not at all for a
// read the window makes by itself).
#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"
#include "gui/LeituraNoTrabalhador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace voxa::ui {
namespace {

using Fim = LeituraNoTrabalhador::Fim;

// A window with a command, its read's worker, and whether it closed.
class JanelaDeTeste : public QWidget {
public:
    JanelaDeTeste() {
        auto* l = new QVBoxLayout(this);
        botao = new QPushButton(QStringLiteral("Comando"), this);
        l->addWidget(botao);
        QObject::connect(botao, &QPushButton::clicked, this, [this] { ++cliques; });
        leituras = new db::Execucao(this);
        resize(300, 200);
    }
    QPushButton* botao;
    db::Execucao* leituras;
    int cliques = 0;
};

// Work that lasts until `solta` (or the read's cancel or abandon).
std::function<void()> trabalhoAte(std::atomic<bool>& solta) {
    return [&solta] {
        while (!solta && !db::ControleChamadas::trabalhoCancelado())
            QThread::msleep(5);
    };
}

class LeituraNoTrabalhadorTest : public ::testing::Test {
protected:
    void SetUp() override {
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
    // Runs `durante` inside the read's wait, once the read has gone on for
    // `ms`.
    void durante(int ms, std::function<void()> f) { QTimer::singleShot(ms, &janela, std::move(f)); }

    ScriptedDialogs dialogs;
    JanelaDeTeste janela;
};

TEST_F(LeituraNoTrabalhadorTest, AQuickReadGivesItsValueWithoutAWaitWindow) {
    bool esperaVista = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &janela, [&] { esperaVista |= AguardeExecucao::atual() != nullptr; });
    vigia.start(5);
    int valor = 0;
    EXPECT_TRUE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, [&valor] { valor = 42; }));
    EXPECT_EQ(valor, 42);
    EXPECT_FALSE(esperaVista);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(janela.leituras->fim(), db::Execucao::Fim::Sucesso);
}

// While the read lasts: the wait window after its delay (not before), the
// window's command takes no click and no key, the window does not close,
// and a second read does not start; afterwards all of it works again.
TEST_F(LeituraNoTrabalhadorTest, TheWindowWaitsForTheReadAnsweringEventsAndTakingNoInput) {
    std::atomic<bool> solta{false};
    bool esperaAntesDoAtraso = true;
    bool esperaDepois = false;
    bool segundaLeitura = true;
    bool fechou = true;
    int eventosTratados = 0;
    durante(LeituraNoTrabalhador::kAtrasoDaEsperaMs / 3, [&] {
        esperaAntesDoAtraso = AguardeExecucao::atual() != nullptr;
        ++eventosTratados;
    });
    durante(LeituraNoTrabalhador::kAtrasoDaEsperaMs + 400, [&] {
        esperaDepois = AguardeExecucao::atual() != nullptr && AguardeExecucao::atual()->isVisible();
        QTest::mouseClick(janela.botao, Qt::LeftButton);
        janela.botao->setFocus();
        QTest::keyClick(janela.botao, Qt::Key_Space);
        fechou = janela.close();
        segundaLeitura = LeituraNoTrabalhador::executa(*janela.leituras, &janela, [] {});
        ++eventosTratados;
        solta = true;
    });
    EXPECT_TRUE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, trabalhoAte(solta)));
    EXPECT_FALSE(esperaAntesDoAtraso);
    EXPECT_TRUE(esperaDepois);
    EXPECT_EQ(eventosTratados, 2);
    EXPECT_EQ(janela.cliques, 0);
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(segundaLeitura);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() == nullptr; }, 5000));

    QTest::mouseClick(janela.botao, Qt::LeftButton);
    EXPECT_EQ(janela.cliques, 1);
    EXPECT_TRUE(janela.close());
}

// Each end that is not a success: told as a run's window tells it, or not
// at all for a read the window makes by itself; no value either way.
TEST_F(LeituraNoTrabalhadorTest, AReadThatDoesNotEndWellIsToldAndGivesNothing) {
    struct Caso {
        const char* nome;
        std::function<void(db::Execucao&)> fim; // inside the wait
        bool falha;                             // the work throws
        QString texto;                          // what the user is told
    };
    const Caso casos[] = {
        {"cancelled from the wait window",
         [](db::Execucao&) {
             ASSERT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() != nullptr; }, 5000));
             AguardeExecucao::atual()->btnCancelar()->click();
         },
         false, QStringLiteral("Operação cancelada pelo usuário!")},
        {"abandoned", [](db::Execucao& e) { e.abandona(); }, false, AguardeExecucao::kMensagemAbandonada},
        {"failed", [](db::Execucao&) {}, true, QStringLiteral("o servidor recusou a leitura")},
    };
    for (Fim modo : {Fim::Avisado, Fim::Calado}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (modo == Fim::Calado ? ", silent" : ""));
            dialogs.clear();
            std::atomic<bool> solta{false};
            durante(LeituraNoTrabalhador::kAtrasoDaEsperaMs + 100, [&] { c.fim(*janela.leituras); });
            std::function<void()> trabalho = trabalhoAte(solta);
            if (c.falha)
                trabalho = [] { throw std::runtime_error("o servidor recusou a leitura"); };
            EXPECT_FALSE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, trabalho,
                                                       LeituraNoTrabalhador::kTextoPadrao, modo));
            const QStringList textos = dialogs.texts();
            if (modo == Fim::Calado) {
                EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
            } else {
                ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
                EXPECT_TRUE(textos.first().contains(c.texto)) << textos.first().toStdString();
            }
            EXPECT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() == nullptr; }, 5000));
        }
    }
}

} // namespace
} // namespace voxa::ui
