// The monthly run on its worker thread, seen from the window: "Cancelar"
// during a long statement, the window's events answered throughout, the
// commands that open windows off during the run, the elapsed time stopped
// at its end (also while the final message waits), and "Cancelar" or
// "Abandonar" as the run attaches and as its delivery record commits.
#include "CaixasVistas.h"
#include "CancelamentoNasChamadas.h"
#include "ChecagemThreadDaJanela.h"
#include "CliqueAposSaida.h"
#include "DesfechoDoRegistro.h"
#include "EsperaExecucao.h"
#include "FocoNaJanela.h"
#include "InterrupcaoDaExecucao.h"
#include "JanelaFixture.h"
#include "RetencaoNoPonto.h"
#include "core/base/PontoDeTeste.h"
#include "core/base/ThreadPrincipal.h"
#include "core/db/Execucao.h"
#include "core/session/ArquivosPendentes.h"
#include "core/writer/ArquivoAtomico.h"
#include "generation/AvisosExecucao.h"
#include "gui/AguardeExecucao.h"
#include "gui/QtDialogs.h"
#include "janelas/EsperaSemAtivacao.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace voxa::monthly::test {
namespace {

using ExecucaoEmThread = JanelaFixture;

using voxa::test::ate;

// Some hundred million rows to count: a statement that runs for minutes.
const QString kInstrucaoLonga = QStringLiteral(
    "SELECT COUNT(*) FROM RDB$RELATION_FIELDS A CROSS JOIN RDB$RELATION_FIELDS B CROSS JOIN "
    "RDB$RELATION_FIELDS C CROSS JOIN RDB$RELATION_FIELDS D");

// A part writes a row, then waits on a long statement; "Cancelar" of the
// wait window cancels the statement: the run ends within two seconds as
// cancelled, the row is rolled back and nothing is recorded. The window
// handled a posted event while the statement ran.
TEST_F(ExecucaoEmThread, CancelarDuranteUmaInstrucaoLongaTerminaEmDoisSegundos) {
    abre();
    escolhe(0, 3);
    marca(1);
    const QString antes = scalar(QStringLiteral("SELECT CLNT1 FROM CADCLI")).toString();
    std::atomic<bool> naInstrucao{false};
    durante = [&](const QString&, TdmMensais& m) {
        db::Transaction tx(m.conexao());
        tx.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = 'CANCELADA'"));
        naInstrucao = true;
        tx.scalar(kInstrucaoLonga);
        tx.commit();
    };
    controle<QPushButton>("btngerar")->click();
    db::Execucao* run = janela()->execucao();
    ASSERT_TRUE(ate([&] { return naInstrucao.load() && run->esperaDoBancoMs() > 300; }, 30000));

    // The window's thread is free: a posted event is handled at once.
    bool tratado = false;
    QTimer::singleShot(0, janela(), [&] { tratado = true; });
    EXPECT_TRUE(ate([&] { return tratado; }, 1000));

    voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
    ASSERT_NE(aguarde, nullptr);
    EXPECT_TRUE(aguarde->isVisible());
    QElapsedTimer relogio;
    relogio.start();
    dialogs.answer(DialogAnswer::Yes); // "Cancelar?"
    aguarde->btnCancelar()->click();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(10000));
    EXPECT_LT(relogio.elapsed(), 2000);
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Operação cancelada pelo usuário!")))
        << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLNT1 FROM CADCLI")).toString(), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA = 1"))
                  .toInt(),
              0);
    EXPECT_EQ(voxa::ui::AguardeExecucao::atual(), nullptr);
    EXPECT_TRUE(controle<QPushButton>("btngerar")->isEnabled() && !controle<QPushButton>("btngerar")->isHidden());

    // The next run is a run like any other.
    durante = {};
    dialogs.clear();
    gerar();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")))
        << qPrintable(dialogs.texts().join(QLatin1Char('|')));
}

// During a run every command of the main window that opens a window on the
// same data ("Abrir Arq. XML" among them) is off, and on again after it.
// The elapsed time stops before the final message waits for its answer and
// stays stopped: the wait window's clock too.
TEST_F(ExecucaoEmThread, ComandosDesligadosETempoParadoNoFim) {
    abre();
    escolhe(0, 3);
    marca(1);
    const char* const kBotoes[] = {"BTNCONFIG", "BTNPLANEJAMENTO", "BTNMOVIMENTOS", "btnlicit", "SpeedButton4",
                                   "SpeedButton1"};
    QStringList ligados;
    QString tempoNaParte;
    durante = [&](const QString&, TdmMensais&) {
        executaNaThreadPrincipal([&] {
            for (const char* nome : kBotoes)
                if (botaoPrincipal(nome)->isEnabled()) ligados << QLatin1String(nome);
            if (voxa::ui::AguardeExecucao* a = voxa::ui::AguardeExecucao::atual()) tempoNaParte = a->tempoMostrado();
        });
        // Long enough for both clocks to count a second.
        QThread::msleep(1300);
    };
    // The final message: the clock must be stopped by the time it is shown.
    struct Olhador : DialogService {
        std::function<void()> aoMostrar;
        DialogAnswer show(const DialogRequest& r) override {
            if (aoMostrar) aoMostrar();
            return r.defaultAnswer;
        }
    } olhador;
    bool relogioNaMensagem = true;
    olhador.aoMostrar = [&] { relogioNaMensagem = controle<QTimer>("Timer1")->isActive(); };
    setDialogService(&olhador);
    gerar();
    setDialogService(&dialogs);

    EXPECT_TRUE(ligados.isEmpty()) << qPrintable(ligados.join(QLatin1Char(' ')));
    EXPECT_TRUE(tempoNaParte.startsWith(QStringLiteral("Tempo decorrido: 00:00:0"))) << qPrintable(tempoNaParte);
    EXPECT_FALSE(relogioNaMensagem);
    for (const char* nome : kBotoes)
        EXPECT_TRUE(botaoPrincipal(nome)->isEnabled()) << nome;
    auto* decorrido = controle<QTimeEdit>("EditTempoDecorrido");
    const QTime aoFim = decorrido->time();
    EXPECT_GE(aoFim, QTime(0, 0, 1));
    QTest::qWait(1300);
    EXPECT_EQ(decorrido->time(), aoFim);
    EXPECT_FALSE(controle<QTimer>("Timer1")->isActive());
    EXPECT_GE(janela()->execucao()->decorridoMs(), 1300);
    const qint64 duracao = janela()->execucao()->decorridoMs();
    QTest::qWait(300);
    EXPECT_EQ(janela()->execucao()->decorridoMs(), duracao);
}

// The wait window closes as soon as the run's work is done: it is off the
// screen when the final message shows, and its clock, stopped there, shows
// the run's own time.
TEST_F(ExecucaoEmThread, JanelaDeEsperaFechadaNaMensagemFinalComOTempoDaExecucao) {
    abre();
    escolhe(0, 3);
    marca(1);
    db::Execucao* run = janela()->execucao();
    QString tempoAoFechar;
    bool abertaNaParte = false;
    durante = [&](const QString&, TdmMensais&) {
        executaNaThreadPrincipal([&] {
            voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
            abertaNaParte = aguarde && aguarde->isVisible();
            if (!aguarde) return;
            // Connected after the wait window's own handler: what it shows as it closes.
            QObject::connect(
                run, &db::Execucao::trabalhoEncerrado, aguarde,
                [&tempoAoFechar, aguarde] { tempoAoFechar = aguarde->tempoMostrado(); },
                Qt::SingleShotConnection);
        });
        // Long enough for the clock to count a second.
        QThread::msleep(1300);
    };
    struct Olhador : DialogService {
        QStringList esperaVisivel; // the messages shown over an open wait window
        DialogAnswer show(const DialogRequest& r) override {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("FrmAguardeExecucao") && w->isVisible())
                    esperaVisivel << r.text;
            textos << r.text;
            return r.defaultAnswer;
        }
        QStringList textos;
    } olhador;
    setDialogService(&olhador);
    gerar();
    setDialogService(&dialogs);

    EXPECT_TRUE(abertaNaParte);
    EXPECT_TRUE(olhador.textos.contains(QStringLiteral("Arquivos gerados com sucesso!")))
        << qPrintable(olhador.textos.join(QLatin1Char('|')));
    EXPECT_TRUE(olhador.esperaVisivel.isEmpty()) << qPrintable(olhador.esperaVisivel.join(QLatin1Char('|')));
    EXPECT_EQ(voxa::ui::AguardeExecucao::atual(), nullptr);
    const QString tempoDaExecucao =
        QTime(0, 0).addSecs(static_cast<int>(run->decorridoMs() / 1000)).toString(QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(tempoAoFechar, QStringLiteral("Tempo decorrido: ") + tempoDaExecucao);
    EXPECT_GE(run->decorridoMs(), 1300);
}

// "Cancelar?"" of the wait window, asked while the run goes on, closes
// itself when the run ends first: the run is not cancelled, its final
// message shows once the question is gone, and no question stays over the
// idle window. The question is the program's own box (QtDialogs).
TEST_F(ExecucaoEmThread, PerguntaCancelarFechaComOFimDaExecucao) {
    abre();
    escolhe(0, 3);
    marca(1);
    std::atomic<bool> naParte{false};
    std::atomic<bool> segue{false};
    durante = [&](const QString& parte, TdmMensais&) {
        if (parte != QLatin1String("ContasContabeis")) return;
        naParte = true;
        while (!segue)
            QThread::msleep(5);
    };
    // The question as the program shows it; every other box recorded, with
    // whether the question was still on screen under it.
    struct Caixas : voxa::ui::QtDialogs {
        QStringList textos;
        QStringList sobreAPergunta;
        static QMessageBox* pergunta() {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w);
                    b && b->isVisible() && b->text() == QLatin1String("Cancelar?"))
                    return b;
            return nullptr;
        }
        DialogAnswer show(const DialogRequest& r) override {
            textos << r.text;
            if (r.kind == DialogKind::Question) return QtDialogs::show(r);
            if (pergunta()) sobreAPergunta << r.text;
            return r.defaultAnswer;
        }
    } caixas;
    setDialogService(&caixas);
    const std::unique_ptr<void, std::function<void(void*)>> volta(reinterpret_cast<void*>(1), [&](void*) {
        segue = true;
        setDialogService(&dialogs);
    });

    controle<QPushButton>("btngerar")->click();
    db::Execucao* run = janela()->execucao();
    ASSERT_TRUE(ate([&] { return naParte.load(); }, 30000));
    voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
    ASSERT_NE(aguarde, nullptr);
    // Once the question is on screen the run goes on to its end; a question
    // still open long after that is closed here, failing the test.
    bool perguntaVista = false;
    bool fechadaPeloTeste = false;
    QTimer olha;
    QElapsedTimer desdeAPergunta;
    QObject::connect(&olha, &QTimer::timeout, [&] {
        QMessageBox* p = Caixas::pergunta();
        if (p && !perguntaVista) {
            perguntaVista = true;
            desdeAPergunta.start();
            segue = true;
        } else if (p && desdeAPergunta.elapsed() > 60000) {
            fechadaPeloTeste = true;
            p->reject();
        }
    });
    olha.start(10);
    aguarde->btnCancelar()->click();
    olha.stop();

    EXPECT_TRUE(perguntaVista);
    EXPECT_FALSE(fechadaPeloTeste) << "the question stayed open after the run's end";
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(30000));
    EXPECT_EQ(run->fim(), db::Execucao::Fim::Sucesso);
    EXPECT_EQ(Caixas::pergunta(), nullptr);
    ASSERT_FALSE(caixas.textos.isEmpty());
    EXPECT_EQ(caixas.textos.front(), QStringLiteral("Cancelar?"));
    EXPECT_TRUE(caixas.textos.contains(QStringLiteral("Arquivos gerados com sucesso!")))
        << qPrintable(caixas.textos.join(QLatin1Char('|')));
    EXPECT_FALSE(caixas.textos.contains(QStringLiteral("Operação cancelada pelo usuário!")));
    EXPECT_TRUE(caixas.sobreAPergunta.isEmpty()) << qPrintable(caixas.sobreAPergunta.join(QLatin1Char('|')));
    EXPECT_TRUE(controle<QPushButton>("btngerar")->isVisibleTo(janela()));
    // The next cancel of the next run asks again.
    EXPECT_EQ(controle<QPushButton>("btngerar")->property("tag").toInt(), 0);
}

// The monthly window shown and active, its entity field holding the focus,
// and the read of its activation (posted as it became active) over: no read
// of the window is pending when the test begins to type.
void abreComFocoNaEntidade(ui::Tfrmmensais& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.findChild<QComboBox*>(QStringLiteral("COMBOTIPO"))->setCurrentIndex(0);
    ASSERT_TRUE(voxa::test::focaNaJanela(w.findChild<QLineEdit*>(QStringLiteral("editempresa"))));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.leituras()->emAndamento(); }, 30000));
}

// Keys typed ahead while the entity field's read goes on: the field left
// with "2", come back to with Shift+Tab, "2" erased, "3" typed and left
// again, the last four keys posted at once while the read of "2" is held
// at its attach. They reach the field after that read, as when typed once
// it is over: the entity is "3" both ways, and the focus has gone on. (The
// wait window of a read slow enough to show one leaves the activation to the
// window, as under a window manager.)
TEST_F(ExecucaoEmThread, TeclasDigitadasDuranteALeituraDoCampoEntidade) {
    std::atomic<bool> segura{false};
    setPontoDeTesteHandler([&segura](const char* nome) {
        if (std::strcmp(nome, "execucao-anexada") != 0) return;
        while (segura)
            QThread::msleep(1);
    });
    const auto semGancho = qScopeGuard([] { setPontoDeTesteHandler({}); });
    const voxa::test::EsperaSemAtivacao semAtivacao;
    for (const bool adiante : {false, true}) {
        SCOPED_TRACE(adiante ? "typed ahead" : "typed after the read");
        ui::Tfrmmensais w(opcoes);
        ASSERT_NO_FATAL_FAILURE(abreComFocoNaEntidade(w));
        auto* campo = w.findChild<QLineEdit*>(QStringLiteral("editempresa"));
        campo->selectAll();
        int leituras = 0;
        QObject::connect(w.leituras(), &db::Execucao::terminou, &w, [&] { ++leituras; });
        bool lendo = false;
        const auto segundas = [&] {
            lendo = w.leituras()->emAndamento();
            QTest::keyClick(w.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(w.windowHandle(), Qt::Key_Backspace);
            QTest::keyClick(w.windowHandle(), Qt::Key_3);
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            segura = false;
        };
        segura = adiante;
        if (adiante) voxa::test::quando([&] { return w.leituras()->emAndamento(); }, segundas, &w);
        QTest::keyClick(w.windowHandle(), Qt::Key_2);
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        if (!adiante) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return leituras == 1 && !w.leituras()->emAndamento(); }, 30000));
            ASSERT_EQ(w.dmMensais()->ENTIDADE, QStringLiteral("2"));
            segundas();
        }
        const bool lida =
            QTest::qWaitFor([&] { return w.dmMensais()->ENTIDADE == QStringLiteral("3"); }, 30000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.leituras()->emAndamento(); }, 30000));
        segura = false;
        EXPECT_EQ(lendo, adiante);
        EXPECT_TRUE(lida) << qPrintable(w.dmMensais()->ENTIDADE + u'/' + campo->text());
        EXPECT_EQ(campo->text(), QStringLiteral("3"));
        EXPECT_TRUE(
            w.findChild<QLabel*>(QStringLiteral("labelempresa"))->text().startsWith(QStringLiteral("3 ")));
        EXPECT_FALSE(campo->hasFocus());
        EXPECT_EQ(leituras, 2);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_TRUE(chamadas.isEmpty());
    }
}

// The window holding entity 1, January and one item ticked: "2" typed in
// the entity field, Tab, and Alt+G ("&Gerar Arquivos") typed while the
// field's read of "2" is held at its attach. The shortcut is kept with the
// keys and acts after the read, as on a window that waited on its own
// thread: Gerar runs, for entity 2, the entity the field then shows.
TEST_F(ExecucaoEmThread, AtalhoDigitadoDuranteALeituraDoCampoEntidade) {
    const voxa::test::EsperaSemAtivacao semAtivacao;
    ui::Tfrmmensais w(opcoes);
    ASSERT_NO_FATAL_FAILURE(abreComFocoNaEntidade(w));
    auto* campo = w.findChild<QLineEdit*>(QStringLiteral("editempresa"));
    w.findChild<QComboBox*>(QStringLiteral("RzMes"))->setCurrentIndex(0);
    w.findChild<QListWidget*>(QStringLiteral("RzCheckList1"))->item(1)->setCheckState(Qt::Checked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.leituras()->emAndamento(); }, 30000));
    ASSERT_TRUE(voxa::test::focaNaJanela(campo));
    ASSERT_EQ(w.dmMensais()->ENTIDADE, QStringLiteral("1"));
    campo->selectAll();
    QStringList entidades; // of the parts the run ran, on its worker
    std::mutex trava;
    durante = [&](const QString&, TdmMensais& m) {
        const std::lock_guard<std::mutex> l(trava);
        entidades << m.ENTIDADE;
    };
    voxa::test::RetencaoNoPonto retencao("execucao-anexada");
    retencao.arma();
    bool duranteALeitura = false;
    voxa::test::quando([&] { return retencao.detido(); },
                       [&] {
                           duranteALeitura = w.leituras()->emAndamento();
                           QTest::keyClick(w.windowHandle(), Qt::Key_G, Qt::AltModifier);
                           retencao.solta();
                       },
                       &w);
    QTest::keyClick(w.windowHandle(), Qt::Key_2);
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    const auto fez = [&] {
        const std::lock_guard<std::mutex> l(trava);
        return !entidades.isEmpty() || !dialogs.texts().isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(fez, 60000)) << "nothing came of Alt+G";
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
    EXPECT_TRUE(duranteALeitura);
    EXPECT_EQ(w.dmMensais()->ENTIDADE, QStringLiteral("2"));
    EXPECT_EQ(campo->text(), QStringLiteral("2"));
    const std::lock_guard<std::mutex> l(trava);
    EXPECT_FALSE(entidades.isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(std::all_of(entidades.begin(), entidades.end(), [](const QString& e) { return e == u"2"; }))
        << qPrintable(entidades.join(u' '));
}

// The entity field left as its window is activated again, the two met in
// one pass of the events (a loaded machine handles together what waited):
// the activation's read of the settings row, asked for first, goes first
// and is held at its attach. The field's exit waits for it, changing
// nothing meanwhile, and reads the code typed once it has returned: the
// entity is "2", with no box, instead of an exit refused as if its read had
// been told, the entity cleared.
TEST_F(ExecucaoEmThread, CampoEntidadeDeixadoDuranteALeituraDaAtivacao) {
    const voxa::test::EsperaSemAtivacao semAtivacao;
    ui::Tfrmmensais w(opcoes);
    ASSERT_NO_FATAL_FAILURE(abreComFocoNaEntidade(w));
    auto* campo = w.findChild<QLineEdit*>(QStringLiteral("editempresa"));
    auto* rotulo = w.findChild<QLabel*>(QStringLiteral("labelempresa"));
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_2);
    const QString antes = w.dmMensais()->ENTIDADE + u'/' + rotulo->text();
    int leituras = 0;
    QObject::connect(w.leituras(), &db::Execucao::terminou, &w, [&] { ++leituras; });
    voxa::test::RetencaoNoPonto retencao("execucao-anexada");
    retencao.arma();
    QString duranteALeitura;
    voxa::test::quando([&] { return retencao.detido(); },
                       [&] {
                           duranteALeitura = w.dmMensais()->ENTIDADE + u'/' + rotulo->text();
                           retencao.solta();
                       },
                       &w);
    // Sent, not typed: nothing of the events is handled between the two.
    QEvent ativacao(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &ativacao);
    QTest::keyClick(campo, Qt::Key_Tab);

    ASSERT_TRUE(QTest::qWaitFor([&] { return leituras == 2 && !w.leituras()->emAndamento(); }, 30000))
        << leituras << " read(s), entity " << qPrintable(w.dmMensais()->ENTIDADE);
    EXPECT_EQ(duranteALeitura, antes);
    EXPECT_EQ(w.dmMensais()->ENTIDADE, QStringLiteral("2"));
    EXPECT_TRUE(rotulo->text().startsWith(QStringLiteral("2 "))) << qPrintable(rotulo->text());
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
}

// The entity typed, then a click on a command: an entity of the list lets
// the click act; a code that names none opens the lookup, keeps the focus
// and the click does not act.
TEST_F(ExecucaoEmThread, UmCliqueAposOCampoEntidadeSoAgeQuandoOCampoAceita) {
    const voxa::test::EsperaSemAtivacao semAtivacao;
    const struct {
        const char* codigo;
        bool aceito;
    } casos[] = {{"2", true}, {"99", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        int pesquisas = 0;
        opcoes.pesquisaEntidade = [&pesquisas](QWidget*) {
            ++pesquisas;
            return std::optional<generation::EntidadeTela>();
        };
        ui::Tfrmmensais w(opcoes);
        ASSERT_NO_FATAL_FAILURE(abreComFocoNaEntidade(w));
        auto* campo = w.findChild<QLineEdit*>(QStringLiteral("editempresa"));
        const voxa::test::CliqueAposSaida r =
            voxa::test::clicaAposDigitar(w, campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.agiu, c.aceito);
        EXPECT_EQ(r.focoNoCampo, !c.aceito);
        EXPECT_EQ(pesquisas, c.aceito ? 0 : 1);
        if (c.aceito) {
            EXPECT_EQ(w.dmMensais()->ENTIDADE, QStringLiteral("2"));
        }
    }
}

const QString kCancelada = QStringLiteral("Operação cancelada pelo usuário!");

// "Cancelar" at many moments of a monthly run of January with every item
// ticked and the program's own parts: at each of its first database calls (its checks)
// and at calls spread over the rest, as the call starts (the data layer
// refuses it) or once it is published (the cancel reaches the engine's
// statement). Each run ends as cancelled with the one box "Operação
// cancelada pelo usuário!" and no text of the data layer, in a box or in its
// log; nothing is recorded, and a run that is not cancelled delivers.
TEST_F(ExecucaoEmThread, CancelarEmCadaMomentoDaExecucao) {
    opcoes.instalaPartes = {};
    abre();
    escolhe(0, 1);
    for (int i = 0; i < lista()->count(); ++i)
        if (habilitado(i) && !marcado(i)) marca(i);
    const QString registro =
        QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '01'");
    const auto gera = [this] {
        controle<QPushButton>("btngerar")->click();
        return janela()->execucao();
    };
    const auto memo = [this] { return controle<QPlainTextEdit>("Memo1")->toPlainText(); };

    dialogs.clear();
    const int chamadasDaGeracao = voxa::test::chamadasDaExecucao(gera);
    ASSERT_TRUE(dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")))
        << qPrintable(dialogs.texts().join(u'|') + u'\n' + memo());
    exec(QStringLiteral("DELETE FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '01'"));
    for (const voxa::test::MomentoDoCancelamento& m : voxa::test::momentosDoCancelamento(chamadasDaGeracao)) {
        voxa::test::cancelaNaChamada(m, gera, dialogs, memo);
        EXPECT_EQ(scalar(registro).toInt(), 0);
        if (HasFatalFailure()) return;
    }
}

// "Cancelar" or "Abandonar" while the run attaches, the worker held inside
// the attach: the run's own attachment of the main database as it starts,
// and the PCASP database a part attaches for its classification look-ups.
// The run ends as cancelled or given up with its one box, never the text of
// a database that cannot be opened, nor the program's end, nor English;
// nothing is recorded, and the next run succeeds.
TEST_F(ExecucaoEmThread, CancelarOuAbandonarNumaAnexacaoDaExecucao) {
    abre();
    escolhe(0, 3);
    marca(1);
    struct Caso {
        const char* nome;
        bool pcasp;
        bool abandona;
    };
    for (const Caso& c : {Caso{"principal, cancelar", false, false}, Caso{"PCASP, cancelar", true, false},
                          Caso{"principal, abandonar", false, true}, Caso{"PCASP, abandonar", true, true}}) {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        {
            voxa::test::RetencaoNoPonto retencao("anexacao-em-curso");
            durante = [&](const QString&, TdmMensais& m) {
                if (!c.pcasp) return;
                // As a part after another finds them: the look-ups not
                // loaded, the PCASP chart closed.
                m.fechaClassificacoes();
                DM->ConexaoPCASP.close();
                retencao.arma();
                m.DEVOLVE_CATEC(QStringLiteral("33903900"), false);
            };
            if (!c.pcasp) retencao.arma();
            controle<QPushButton>("btngerar")->click();
            db::Execucao* run = janela()->execucao();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(QLatin1Char('|')));
            voxa::test::interrompeExecucao(run, c.abandona, &dialogs);
            retencao.solta();
            ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
            EXPECT_EQ(run->fim(), c.abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Cancelada);
        }
        EXPECT_EQ(voxa::test::caixasSemPerguntas(dialogs),
                  QStringList{c.abandona ? voxa::ui::AguardeExecucao::kMensagemAbandonada : kCancelada})
            << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        const QString memo = controle<QPlainTextEdit>("Memo1")->toPlainText();
        EXPECT_FALSE(memo.contains(QStringLiteral("Base de Dados"))) << qPrintable(memo);
        EXPECT_FALSE(memo.contains(QStringLiteral("cancelled"))) << qPrintable(memo);
        EXPECT_FALSE(DM->finalizar());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA = 1"))
                      .toInt(),
                  0);

        durante = [](const QString&, TdmMensais& m) {
            m.fechaClassificacoes();
            DM->ConexaoPCASP.close();
            m.DEVOLVE_CATEC(QStringLiteral("33903900"), false);
        };
        dialogs.clear();
        gerar();
        EXPECT_EQ(janela()->execucao()->fim(), db::Execucao::Fim::Sucesso);
        EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")))
            << qPrintable(dialogs.texts().join(QLatin1Char('|')));
        exec(QStringLiteral("DELETE FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA = 1"));
    }
}

// "Cancelar" just before the month's delivery record commits, "Cancelar"
// or "Abandonar" while it commits (the worker held there), with the
// program's own parts and a file that stands only with the record (the
// isolated cadastros, staged for it): what the run reports is what the
// database holds (DesfechoDoRegistro.h). A cancel the commit outlives comes
// too late: the month is delivered, its file in place, its success message
// and no cancel box; a cancel that stops the commit leaves no record, no
// file, its one box and no line of its own. An abandon while the commit has
// no answer tells that the delivery is checked at the next run or start,
// which puts its file in place if its record committed and removes it if
// not.
TEST_F(ExecucaoEmThread, CancelarOuAbandonarDuranteOCommitDoRegistro) {
    opcoes.instalaPartes = {};
    abre();
    escolhe(0, 3);
    marca(0);
    const QString registro = QStringLiteral(
        "SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '03' AND TIPO = 'CADASTRO'");
    const QDir saida(layout_.outputDir);
    const QStringList doMes{QStringLiteral("*_2024_03_*")};
    for (const voxa::test::MomentoDoRegistro& m : voxa::test::momentosDoRegistro("antes-do-registro")) {
        SCOPED_TRACE(m.nome);
        exec(QStringLiteral("DELETE FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA = 1"));
        for (const QString& f : saida.entryList(doMes, QDir::Files))
            QFile::remove(saida.filePath(f));
        dialogs.clear();
        db::Execucao* run = janela()->execucao();
        {
            voxa::test::RetencaoNoPonto retencao(m.ponto, m.gatilho);
            if (!m.gatilho) retencao.arma();
            controle<QPushButton>("btngerar")->click();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(QLatin1Char('|')));
            voxa::test::interrompeExecucao(run, m.abandona, &dialogs);
            retencao.solta();
            ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
        }
        voxa::test::confereDesfecho({run->fim(), scalar(registro).toInt() == 1,
                                     !saida.entryList(doMes, QDir::Files).isEmpty(),
                                     voxa::test::caixasSemPerguntas(dialogs)},
                                    m.abandona, {.sucesso = QStringLiteral("Arquivos gerados com sucesso!")},
                                    [&] {
                                        // The program's next start settles what the run left.
                                        {
                                            const voxa::test::PermiteNoTeste doTeste;
                                            avisosDitos(
                                                completaPendentes(tdm_->Conexao, {layout_.outputDir}).notas);
                                        }
                                        EXPECT_TRUE(saida.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden)
                                                        .isEmpty());
                                        // The engine in this process never took the commit of
                                        // an attachment given up: nothing recorded, the file gone.
                                        EXPECT_EQ(scalar(registro).toInt(), 0);
                                        return std::pair{scalar(registro).toInt() == 1,
                                                         !saida.entryList(doMes, QDir::Files).isEmpty()};
                                    });
        const QString memo = controle<QPlainTextEdit>("Memo1")->toPlainText();
        EXPECT_FALSE(memo.contains(QStringLiteral("cancelled"))) << qPrintable(memo);
    }
}

// A delivery of this machine left uncertain (a process that died after its
// commit: the committed pending row, the temporary file and the note of
// what to tell) is settled by the next run, which puts the file in place;
// that run is then stopped at the settling's next commit, the one that
// removes the pending row: "Cancelar" (answered Yes), or "Abandonar". What
// the settling did is told once: at the cancelled run's end, at the run
// after the abandoned one; a run after that says nothing of it.
TEST_F(ExecucaoEmThread, OQueOAcertoFezEDitoQualquerQueSejaOFimDaExecucao) {
    abre();
    escolhe(0, 3);
    marca(1);
    const QDir saida(layout_.outputDir);
    const AvisoDoAcerto aviso = generation::avisoDaEntrega(QStringLiteral("Junho/2024 da entidade 1"));
    const qint64 morto = [] {
        QProcess p;
        p.start(QStringLiteral("true"), {});
        if (!p.waitForStarted()) return qint64(0);
        const qint64 pid = p.processId();
        p.waitForFinished();
        return pid;
    }();
    ASSERT_GT(morto, 0);
    const auto semRegistro = qScopeGuard(
        [&] { exec(QStringLiteral("DELETE FROM DESCRITOR WHERE MES = '03' AND ENTIDADE_VOXA = 1")); });
    for (const bool abandona : {false, true}) {
        SCOPED_TRACE(abandona ? "Abandonar" : "Cancelar");
        const QString destino = saida.filePath(QStringLiteral("ACERTO.XML"));
        QFile::remove(destino);
        const QString temporario = saida.filePath(
            QStringLiteral(".ACERTO.XML.%1%2-%3.aB3dE6").arg(marcaDaMaquina(), marcaDoUsuario()).arg(morto));
        {
            QFile f(temporario);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<acerto/>");
        }
        {
            const voxa::test::PermiteNoTeste doTeste;
            db::Transaction tx(tdm_->Conexao);
            anotaPendente(tx, temporario, destino, aviso);
            tx.commit();
        }

        dialogs.clear();
        db::Execucao* run = janela()->execucao();
        {
            voxa::test::RetencaoNoPonto retencao("confirmando", "pendentes-acertados");
            controle<QPushButton>("btngerar")->click();
            ASSERT_TRUE(retencao.esperaDetido([&] { return run->emAndamento(); }))
                << qPrintable(dialogs.texts().join(QLatin1Char('|')));
            voxa::test::interrompeExecucao(run, abandona, &dialogs);
            retencao.solta();
            ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));
        }
        if (const QString fotos = qEnvironmentVariable("VOXA_SCREENSHOTS");
            !fotos.isEmpty() && QDir().mkpath(fotos))
            janela()->grab().save(QDir(fotos).filePath(
                QStringLiteral("acerto_%1.png")
                    .arg(abandona ? QStringLiteral("abandonada") : QStringLiteral("cancelada"))));
        EXPECT_EQ(run->fim(), abandona ? db::Execucao::Fim::Abandonada : db::Execucao::Fim::Cancelada);
        EXPECT_TRUE(QFile::exists(destino));
        const QStringList parada = voxa::test::caixasSemPerguntas(dialogs);
        if (!abandona) {
            EXPECT_TRUE(parada.contains(kCancelada)) << qPrintable(parada.join(QLatin1Char('|')));
            EXPECT_EQ(parada.count(aviso.gravado), 1) << qPrintable(parada.join(QLatin1Char('|')));
        }

        dialogs.clear();
        gerar();
        const QStringList seguinte = voxa::test::caixasSemPerguntas(dialogs);
        EXPECT_EQ(parada.count(aviso.gravado) + seguinte.count(aviso.gravado), 1) << qPrintable(
            parada.join(QLatin1Char('|')) + QStringLiteral(" / ") + seguinte.join(QLatin1Char('|')));
        EXPECT_TRUE(seguinte.contains(QStringLiteral("Arquivos gerados com sucesso!")))
            << qPrintable(seguinte.join(QLatin1Char('|')));

        dialogs.clear();
        gerar();
        EXPECT_FALSE(dialogs.texts().contains(aviso.gravado))
            << qPrintable(dialogs.texts().join(QLatin1Char('|')));
    }
}

// "Cancelar?" of the wait window is open when the run's own question comes
// (a part asks "Recalcular Balancete?"): the run's question waits on the
// run's worker, never over "Cancelar?". Yes cancels the run before its
// record: the one box "Operação cancelada pelo usuário!", nothing recorded,
// the run's question never shown. No lets the run ask its question then,
// and go on to its record.
class PerguntaDuranteCancelar : public JanelaFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PerguntaDuranteCancelar, APerguntaDaParteEsperaOCancelar) {
    const bool cancela = GetParam();
    const QString kRecalcular = QStringLiteral("Recalcular Balancete?");
    abre();
    escolhe(0, 3);
    marca(1);
    std::atomic<bool> naParte{false}, cancelarAberta{false}, naVez{false};
    std::atomic<int> resposta{-1};
    durante = [&](const QString& parte, TdmMensais& m) {
        if (parte != QLatin1String("ContasContabeis")) return;
        naParte = true;
        while (!cancelarAberta)
            QThread::msleep(2);
        resposta = m.PerguntaDialog(kRecalcular, QStringLiteral("Atenção"), mb::PERGUNTA);
    };
    // The run's worker seen waiting for its turn to ask.
    QThread* doTeste = QThread::currentThread();
    setPontoDeTesteHandler([&](const char* nome) {
        if (QThread::currentThread() != doTeste && std::strcmp(nome, "dialogo-aguarda-vez") == 0)
            naVez = true;
    });
    const auto semGancho = qScopeGuard([] { setPontoDeTesteHandler({}); });
    QStringList sobreOCancelar;
    bool esperou = false;
    voxa::test::CaixasVistas caixas(dialogs, [&](const DialogRequest& r) -> std::optional<DialogAnswer> {
        if (cancelarAberta) sobreOCancelar << r.text;
        if (r.text == kRecalcular) return DialogAnswer::Yes;
        if (r.text != QLatin1String("Cancelar?")) return std::nullopt;
        // Open, the window's events going on under it, until the part's
        // question waits for its turn (or shows over it).
        cancelarAberta = true;
        esperou = ate([&] { return naVez.load() || !sobreOCancelar.isEmpty(); }, 30000);
        cancelarAberta = false;
        return cancela ? DialogAnswer::Yes : DialogAnswer::No;
    });

    controle<QPushButton>("btngerar")->click();
    db::Execucao* run = janela()->execucao();
    ASSERT_TRUE(ate([&] { return naParte.load(); }, 30000));
    voxa::ui::AguardeExecucao* aguarde = voxa::ui::AguardeExecucao::atual();
    ASSERT_NE(aguarde, nullptr);
    aguarde->btnCancelar()->click();
    ASSERT_TRUE(voxa::test::esperaFimDasExecucoes(60000));

    const QString vistas = dialogs.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(esperou) << qPrintable(vistas);
    EXPECT_TRUE(sobreOCancelar.isEmpty()) << qPrintable(sobreOCancelar.join(QLatin1Char('|')));
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Cancelar?")), 1) << qPrintable(vistas);
    const QString registro =
        QStringLiteral("SELECT COUNT(*) FROM DESCRITOR WHERE ENTIDADE_VOXA = 1 AND MES = '03'");
    if (cancela) {
        EXPECT_EQ(run->fim(), db::Execucao::Fim::Cancelada);
        EXPECT_FALSE(dialogs.texts().contains(kRecalcular)) << qPrintable(vistas);
        EXPECT_EQ(voxa::test::caixasSemPerguntas(dialogs), QStringList{kCancelada}) << qPrintable(vistas);
        EXPECT_EQ(resposta.load(), mb::IDNO);
        EXPECT_EQ(scalar(registro).toInt(), 0);
    } else {
        EXPECT_EQ(run->fim(), db::Execucao::Fim::Sucesso);
        EXPECT_EQ(dialogs.texts().indexOf(kRecalcular),
                  dialogs.texts().indexOf(QStringLiteral("Cancelar?")) + 1)
            << qPrintable(vistas);
        EXPECT_EQ(resposta.load(), mb::IDYES);
        EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Arquivos gerados com sucesso!")))
            << qPrintable(vistas);
        EXPECT_EQ(scalar(registro).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ExecucaoEmThread, PerguntaDuranteCancelar, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Sim" : "Nao");
                         });

} // namespace
} // namespace voxa::monthly::test
