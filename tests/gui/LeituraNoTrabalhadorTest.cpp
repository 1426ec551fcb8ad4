// A window's read on a worker (gui/LeituraNoTrabalhador.h): its value comes
// back with the window's events going on; a read that takes a moment shows
// the wait window, a quick one none; the window takes no click while the
// read lasts, the keys typed meanwhile reach their widgets after it, in
// order, and a second read does not start under it; closing the window or
// the main window ends the read without a word and closes afterwards; each
// end that is not a success is told as a run's (or not at all for a read
// the window makes by itself).
#include "FocoNaJanela.h"
#include "gui/LeituraNoTrabalhador.h"
#include "EsperaExecucao.h"
#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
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
    QObject::connect(&vigia, &QTimer::timeout, &janela,
                     [&] { esperaVista |= AguardeExecucao::atual() != nullptr; });
    vigia.start(5);
    int valor = 0;
    EXPECT_TRUE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, [&valor] { valor = 42; }));
    EXPECT_EQ(valor, 42);
    EXPECT_FALSE(esperaVista);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(janela.leituras->fim(), db::Execucao::Fim::Sucesso);
}

// While the read lasts: the wait window after its delay (not before), the
// window's command takes no click and no key, and a second read does not
// start; afterwards the key typed meanwhile reaches the command, and clicks
// work again.
TEST_F(LeituraNoTrabalhadorTest, TheWindowWaitsForTheReadAnsweringEventsAndTakingNoInput) {
    std::atomic<bool> solta{false};
    bool esperaAntesDoAtraso = true;
    bool esperaDepois = false;
    bool segundaLeitura = true;
    int cliquesDurante = -1;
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
        cliquesDurante = janela.cliques;
        segundaLeitura = LeituraNoTrabalhador::executa(*janela.leituras, &janela, [] {});
        ++eventosTratados;
        solta = true;
    });
    EXPECT_TRUE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, trabalhoAte(solta)));
    EXPECT_FALSE(esperaAntesDoAtraso);
    EXPECT_TRUE(esperaDepois);
    EXPECT_EQ(eventosTratados, 2);
    EXPECT_EQ(cliquesDurante, 0);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(segundaLeitura);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() == nullptr; }, test::prazoDoTeste(5000)));
    // The space typed during the read, then a click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.cliques == 1; }, test::prazoDoTeste(5000))) << janela.cliques;
    QTest::mouseClick(janela.botao, Qt::LeftButton);
    EXPECT_EQ(janela.cliques, 2);
    EXPECT_TRUE(janela.close());
}

// A form whose fields read as the windows' fields do: the entity field
// when it is left, the search field at every key. Each read lasts until
// the test lets the first one go.
class Formulario : public QWidget {
public:
    explicit Formulario(std::atomic<bool>& solta) {
        auto* l = new QVBoxLayout(this);
        entidade = new QLineEdit(this);
        entidade->setObjectName(QStringLiteral("entidade"));
        outro = new QLineEdit(this);
        pesquisa = new QLineEdit(this);
        l->addWidget(entidade);
        l->addWidget(outro);
        l->addWidget(pesquisa);
        leituras = new db::Execucao(this);
        const auto le = [this, &solta](const QString& texto) {
            if (LeituraNoTrabalhador::executa(*leituras, this, trabalhoAte(solta))) lidos << texto;
        };
        QObject::connect(entidade, &QLineEdit::editingFinished, this, [this, le] { le(entidade->text()); });
        QObject::connect(pesquisa, &QLineEdit::textEdited, this, le);
        resize(300, 200);
    }
    QLineEdit* entidade;
    QLineEdit* outro;
    QLineEdit* pesquisa;
    db::Execucao* leituras;
    QStringList lidos;
};

// Keys typed at once while a read goes on, as a user's keys reach the
// window: through its window, to the focused widget.
void digita(QWidget* janela, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> teclas) {
    for (const auto& [tecla, mod] : teclas)
        QTest::keyClick(janela->windowHandle(), tecla, mod);
}

// Keys typed ahead while reads go on reach their widgets after them, in
// order, each read holding the keys after it: the entity left, come back to
// and typed again reads both codes; the search typed at once is searched
// by every prefix and ends by the whole text.
TEST_F(LeituraNoTrabalhadorTest, KeysTypedDuringAReadReachTheirWidgetsAfterItInOrder) {
    std::atomic<bool> solta{false};
    Formulario f(solta);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(test::focaNaJanela(f.entidade));

    const auto lendo = [&] { return f.leituras->emAndamento(); };
    test::quando(
        lendo,
        [&] {
            digita(&f, {{Qt::Key_Backtab, Qt::ShiftModifier},
                        {Qt::Key_3, Qt::NoModifier},
                        {Qt::Key_Tab, Qt::NoModifier}});
            solta = true;
        },
        &f);
    digita(&f, {{Qt::Key_2, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.lidos.size() == 2 && !f.leituras->emAndamento(); }, test::prazoDoTeste(10000)))
        << f.lidos.join(u'|').toStdString();
    EXPECT_EQ(f.lidos, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(f.entidade->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.outro->hasFocus());

    f.lidos.clear();
    solta = false;
    ASSERT_TRUE(test::focaNaJanela(f.pesquisa));
    test::quando(
        lendo,
        [&] {
            digita(&f, {{Qt::Key_A, Qt::NoModifier},
                        {Qt::Key_I, Qt::NoModifier},
                        {Qt::Key_X, Qt::NoModifier},
                        {Qt::Key_A, Qt::NoModifier}});
            solta = true;
        },
        &f);
    digita(&f, {{Qt::Key_C, Qt::NoModifier}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.lidos.size() == 5 && !f.leituras->emAndamento(); }, test::prazoDoTeste(10000)))
        << f.lidos.join(u'|').toStdString();
    EXPECT_EQ(f.lidos, (QStringList{QStringLiteral("c"), QStringLiteral("ca"), QStringLiteral("cai"),
                                    QStringLiteral("caix"), QStringLiteral("caixa")}));
    EXPECT_EQ(f.pesquisa->text(), QStringLiteral("caixa"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// A form with an entity field whose exit is asked for as the generation
// windows ask for theirs (once the focus has moved and no read goes on), a
// command with a mnemonic and an action with a shortcut key: what each did,
// in order.
class FormularioComAtalhos : public QWidget {
public:
    FormularioComAtalhos() {
        auto* l = new QVBoxLayout(this);
        entidade = new QLineEdit(this);
        outro = new QLineEdit(this);
        auto* gerar = new QPushButton(QStringLiteral("&Gerar"), this);
        l->addWidget(entidade);
        l->addWidget(outro);
        l->addWidget(gerar);
        auto* salvar = new QAction(this);
        salvar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        addAction(salvar);
        QObject::connect(gerar, &QPushButton::clicked, this, [this] { feitos << QStringLiteral("gerar"); });
        QObject::connect(salvar, &QAction::triggered, this, [this] { feitos << QStringLiteral("salvar"); });
        entidade->installEventFilter(this);
        leituras = new db::Execucao(this);
        resize(300, 200);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == entidade && e->type() == QEvent::FocusOut)
            LeituraNoTrabalhador::quandoSemLeitura(
                entidade, [this] { feitos << QStringLiteral("saiu ") + entidade->text(); });
        return false;
    }
    QLineEdit* entidade;
    QLineEdit* outro;
    db::Execucao* leituras;
    QStringList feitos;
};

// Keys typed while a read goes on act after it as keys typed then would:
// a shortcut's action is triggered and a mnemonic clicks its button, in
// order with the other keys; the field's exit that a Tab asks for comes
// before the shortcuts typed after the Tab.
TEST_F(LeituraNoTrabalhadorTest, ShortcutsTypedDuringAReadActAfterItInOrder) {
    std::atomic<bool> solta{false};
    FormularioComAtalhos f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(test::focaNaJanela(f.entidade));
    QStringList duranteALeitura;
    test::quando([&] { return f.leituras->emAndamento(); },
                 [&] {
                     digita(&f, {{Qt::Key_X, Qt::NoModifier},
                                 {Qt::Key_Tab, Qt::NoModifier},
                                 {Qt::Key_S, Qt::ControlModifier},
                                 {Qt::Key_G, Qt::AltModifier}});
                     duranteALeitura = f.feitos;
                     solta = true;
                 },
                 &f);
    EXPECT_TRUE(LeituraNoTrabalhador::executa(*f.leituras, &f, trabalhoAte(solta)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.feitos.size() == 3; }, test::prazoDoTeste(10000)))
        << f.feitos.join(u'|').toStdString();
    EXPECT_TRUE(duranteALeitura.isEmpty()) << duranteALeitura.join(u'|').toStdString();
    EXPECT_EQ(f.feitos,
              (QStringList{QStringLiteral("saiu x"), QStringLiteral("salvar"), QStringLiteral("gerar")}));
    EXPECT_EQ(f.entidade->text(), QStringLiteral("x"));
    EXPECT_TRUE(f.outro->hasFocus());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// A window whose command reads and, once the read is over, writes what it
// read into the window: the frames of a read under its wait.
class JanelaQueLe : public QWidget {
public:
    explicit JanelaQueLe(QWidget* pai = nullptr)
        : QWidget(pai) {
        leituras = new db::Execucao(this);
        rotulo = new QLineEdit(this);
    }
    void le() {
        const bool lido = LeituraNoTrabalhador::executa(*leituras, this, [] {
            while (!db::ControleChamadas::trabalhoCancelado() && !db::ControleChamadas::trabalhoAbandonado())
                QThread::msleep(5);
        });
        rotulo->setText(lido ? QStringLiteral("lido") : QStringLiteral("não lido"));
        ++leiturasFeitas;
    }
    db::Execucao* leituras;
    QLineEdit* rotulo;
    int leiturasFeitas = 0;
};

// Closing the read's window, or the main window that holds it, during the
// read (with keys typed meanwhile): the read ends as "Abandonar" does, with
// no box, the window's frames return into a window still there, and the
// window closes once they have: no key typed reaches it.
TEST_F(LeituraNoTrabalhadorTest, ClosingTheWindowDuringAReadEndsTheReadAndClosesAfterIt) {
    for (const bool principal : {false, true}) {
        SCOPED_TRACE(principal ? "the main window" : "the read's window");
        dialogs.clear();
        QPointer<QWidget> fechada;
        QPointer<JanelaQueLe> janelaQueLe;
        if (principal) {
            auto* m = new QMainWindow;
            janelaQueLe = new JanelaQueLe;
            m->setCentralWidget(janelaQueLe);
            fechada = m;
        } else {
            janelaQueLe = new JanelaQueLe;
            fechada = janelaQueLe.data();
        }
        fechada->setAttribute(Qt::WA_DeleteOnClose);
        fechada->resize(300, 200);
        fechada->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fechada));
        janelaQueLe->rotulo->setFocus();
        bool fechou = true;
        QTimer::singleShot(LeituraNoTrabalhador::kAtrasoDaEsperaMs + 100, [&] {
            QTest::keyClick(fechada->windowHandle(), Qt::Key_X);
            fechou = fechada->close();
        });
        bool terminou = false;
        QTimer::singleShot(0, janelaQueLe, [&, j = janelaQueLe] {
            j->le();
            // What the window does after its read, in a window still there.
            EXPECT_EQ(j->rotulo->text(), QStringLiteral("não lido"));
            terminou = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return terminou && fechada.isNull(); }, test::prazoDoTeste(10000)))
            << "the window did not close after its read";
        EXPECT_FALSE(fechou);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() == nullptr; }, test::prazoDoTeste(5000)));
    }
    // Reads start again once the closes are done.
    int valor = 0;
    EXPECT_TRUE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, [&valor] { valor = 7; }));
    EXPECT_EQ(valor, 7);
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
             ASSERT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() != nullptr; }, test::prazoDoTeste(5000)));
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
            if (c.falha) trabalho = [] { throw std::runtime_error("o servidor recusou a leitura"); };
            EXPECT_FALSE(LeituraNoTrabalhador::executa(*janela.leituras, &janela, trabalho,
                                                       LeituraNoTrabalhador::kTextoPadrao, modo));
            const QStringList textos = dialogs.texts();
            if (modo == Fim::Calado) {
                EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
            } else {
                ASSERT_EQ(textos.size(), 1) << textos.join(u'|').toStdString();
                EXPECT_TRUE(textos.first().contains(c.texto)) << textos.first().toStdString();
            }
            EXPECT_TRUE(QTest::qWaitFor([] { return AguardeExecucao::atual() == nullptr; }, test::prazoDoTeste(5000)));
        }
    }
}

} // namespace
} // namespace voxa::ui
