// The scenes of the program's end (see EnsaioDoFim.h).
#include "app/EnsaioDoFim.h"

#include "app/PrincipalAudesp.h"
#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/db/Execucao.h"
#include "monthly/ui/FrmMensais.h"
#include "procurement/ui/FrmLicitacao.h"

#include <ibase.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include <unistd.h>

namespace voxa::app {

namespace {

// The hold: the first thread to pass `g_ponto` once armed (by the scene, or
// by a thread passing `g_gatilho`) stays there for good. Both are set
// before the handler is installed and never change after.
QByteArray g_gatilho;
QByteArray g_ponto;
std::atomic<bool> g_armado{false};
std::atomic<bool> g_detido{false};
// The server that stops as `g_gatilho` is passed, and whether it did.
pid_t g_servidor = 0;
std::atomic<bool> g_servidorParado{false};

// When the main window's close began (steady clock, ns; 0: not yet).
std::atomic<std::int64_t> g_fechouEm{0};

std::int64_t agoraNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The moments of the close (both passed on the window's thread).
void anotaFechamento(const char* ponto) {
    const std::int64_t desde = g_fechouEm;
    if (desde == 0) return;
    const char* oQue = std::strcmp(ponto, "fechamento-execucoes-encerradas") == 0 ? "the close's runs ended"
                       : std::strcmp(ponto, "fim-do-processo") == 0               ? "the process ends"
                                                                                  : nullptr;
    if (oQue)
        std::fprintf(stderr, "voxa: %s %lld ms after the close\n", oQue,
                     static_cast<long long>((agoraNs() - desde) / 1000000));
}

void retemNoPonto(const char* ponto) {
    if (!g_gatilho.isEmpty() && g_gatilho == ponto) {
        if (g_servidor > 0 && ::kill(g_servidor, SIGSTOP) == 0) g_servidorParado = true;
        g_armado = true;
    }
    if (g_ponto != ponto || !g_armado.exchange(false)) return;
    g_detido = true;
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(24));
}

// Registered with the database library as a step of its exit handler,
// which waits for the calls still in progress: the held worker's call is one
// of them. Said on stderr, so that a test sees the handler run.
int esperaAChamadaRetida(const int, const int, void*) {
    static constexpr char kAviso[] = "voxa: the database library's exit handler runs\n";
    (void)!::write(STDERR_FILENO, kAviso, sizeof kAviso - 1);
    while (g_detido)
        std::this_thread::sleep_for(std::chrono::hours(24));
    return 0;
}

// Every scene's points: its hold, and the moments of its close.
void pontoDaCena(const char* ponto) {
    anotaFechamento(ponto);
    retemNoPonto(ponto);
}

// Before the handler is installed.
void retemPara(QByteArray ponto, QByteArray gatilho = {}) {
    g_ponto = std::move(ponto);
    g_gatilho = std::move(gatilho);
    // Only a hold makes a call that never returns.
    if (g_servidor > 0) return;
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, esperaAChamadaRetida, fb_shut_preproviders, nullptr);
}

// Every box on standard error, answered with its default; a notice only
// the user closes, read there, is closed.
class CaixasNaSaida : public DialogService {
public:
    DialogAnswer show(const DialogRequest& pedido) override {
        QString texto = pedido.text;
        texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(stderr, "voxa: box: %s\n", texto.toUtf8().constData());
        return pedido.soOUsuarioFecha ? DialogAnswer::Ok : pedido.defaultAnswer;
    }
};

// Calls `depois` on the window's thread once `pronto` holds.
void quando(QObject* contexto, std::function<bool()> pronto, std::function<void()> depois) {
    auto* t = new QTimer(contexto);
    QObject::connect(t, &QTimer::timeout, contexto,
                     [t, pronto = std::move(pronto), depois = std::move(depois)] {
                         if (!pronto()) return;
                         t->stop();
                         t->deleteLater();
                         depois();
                     });
    t->start(20);
}

void fecha(ui::TFrmPrincipalAudesp& janela, const char* cena) {
    std::fprintf(stderr, "voxa: %s; the main window closes\n", cena);
    g_fechouEm = agoraNs();
    janela.close();
}

// How `run` ended, on standard error once it has.
void contaOFim(db::Execucao* run, const char* qual) {
    QObject::connect(run, &db::Execucao::terminou, run, [qual](db::Execucao::Fim fim) {
        std::fprintf(stderr, "voxa: %s ended: %s\n", qual,
                     QMetaEnum::fromType<db::Execucao::Fim>().valueToKey(int(fim)));
    });
}

// The main window is up, its start done, and nothing reads or runs.
bool janelaPronta(const ui::TFrmPrincipalAudesp& janela) {
    return !janela.CNPJ_CLIENTE().isEmpty() && db::Execucao::ativas().isEmpty();
}

void ensaiaTrabalhadorDeixado(ui::TFrmPrincipalAudesp& janela, const db::ConnectionParams& banco) {
    retemPara("chamada-publicada");
    // The run outlives the window, as a run left behind does.
    auto* run = new db::Execucao(qApp);
    run->inicia([banco] {
        db::Connection c;
        c.open(banco);
        g_armado = true;
        db::Transaction tx(c);
    });
    // Given up once its worker is held; the window closed once the run
    // ended for it.
    const auto abandona = [&janela, run] {
        run->abandona();
        const auto terminou = [run] { return !run->emAndamento(); };
        quando(&janela, terminou, [&janela, run] {
            fecha(janela,
                  run->deixada() ? "run given up, its worker left behind" : "run given up, its worker ended");
        });
    };
    quando(
        &janela, [] { return g_detido.load(); }, abandona);
}

void ensaiaExecucaoNoFechamento(ui::TFrmPrincipalAudesp& janela, const db::ConnectionParams& banco) {
    // Both outlive the window, as runs that the close has not ended would.
    auto* primeira = new db::Execucao(qApp);
    auto* tardia = new db::Execucao(qApp);
    contaOFim(primeira, "the first run");
    contaOFim(tardia, "the run started during the close");
    QObject::connect(primeira, &db::Execucao::terminou, tardia, [tardia, banco] {
        tardia->inicia([banco] {
            (void)askYesNo(QStringLiteral("Recalcular Balancete?"));
            db::Connection c;
            c.open(banco);
            db::Transaction tx(c);
            tx.execute(QStringLiteral("UPDATE TABEMPRESA SET EMPRESA = EMPRESA"));
            tx.commit();
        });
    });
    static std::atomic<bool> noComando{false};
    quando(
        &janela, [&janela] { return janelaPronta(janela); },
        [&janela, primeira, banco] {
            primeira->inicia([banco] {
                db::Connection c;
                c.open(banco);
                db::Transaction tx(c);
                noComando = true;
                // Billions of rows: it ends by a cancel.
                tx.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B "
                                         "CROSS JOIN RDB$FIELDS C CROSS JOIN RDB$FIELDS D"));
            });
            quando(
                &janela, [primeira] { return noComando && primeira->esperaDoBancoMs() > 0; },
                [&janela] { fecha(janela, "a run goes on"); });
        });
}

// The send of the termo aditivo file of entity 1.
void iniciaEnvio(ui::TFrmPrincipalAudesp& principal) {
    principal.btnlicitClick();
    auto* janela = qobject_cast<procurement::ui::TFrmLicitacao*>(principal.filhoAtual());
    if (!janela) return;
    janela->findChild<QLineEdit*>(QStringLiteral("editempresa"))->setText(QStringLiteral("1"));
    janela->editempresaExit();
    janela->findChild<QListWidget*>(QStringLiteral("RzCheckList1"))->item(8)->setCheckState(Qt::Checked);
    janela->btngerarClick();
}

// The delivery of January's balancete of entity 1.
void iniciaEntrega(ui::TFrmPrincipalAudesp& principal) {
    principal.BTNMOVIMENTOSClick();
    auto* janela = qobject_cast<monthly::ui::Tfrmmensais*>(principal.filhoAtual());
    if (!janela) return;
    janela->findChild<QComboBox*>(QStringLiteral("COMBOTIPO"))->setCurrentIndex(0);
    janela->findChild<QComboBox*>(QStringLiteral("RzMes"))->setCurrentIndex(0);
    janela->findChild<QListWidget*>(QStringLiteral("RzCheckList1"))->item(1)->setCheckState(Qt::Checked);
    janela->findChild<QPushButton*>(QStringLiteral("btngerar"))->click();
}

// The run's worker is inside the commit of its record, and the server it
// goes out to has stopped.
bool naConfirmacaoComOServidorParado() {
    if (!g_servidorParado) return false;
    const QList<db::Execucao*> ativas = db::Execucao::ativas();
    return std::any_of(ativas.begin(), ativas.end(),
                       [](const db::Execucao* e) { return e->emConfirmacaoComArquivosPendentes(); });
}

void ensaiaNaConfirmacao(ui::TFrmPrincipalAudesp& janela, const QString& cena) {
    const bool envio = cena.section(QLatin1Char(':'), 0, 0) == QLatin1String("envio");
    const QByteArray ponto = cena.section(QLatin1Char(':'), 1).toLatin1();
    if (ponto == "servidor-parado")
        g_servidor = static_cast<pid_t>(qEnvironmentVariableIntValue("VOXA_TESTE_FIM_SERVIDOR"));
    // The commit that records the send or the delivery is the first one
    // after its pending rows were written.
    retemPara(ponto, envio ? "antes-do-commit" : "antes-do-registro");
    quando(
        &janela, [&janela] { return janelaPronta(janela); },
        [&janela, envio] { envio ? iniciaEnvio(janela) : iniciaEntrega(janela); });
    quando(
        &janela, [] { return g_detido || naConfirmacaoComOServidorParado(); },
        [&janela] { fecha(janela, "the run's commit has no answer"); });
}

// What the start settled is told from the window's first exposure, queued:
// the close is queued after it.
void ensaiaAoAparecer(ui::TFrmPrincipalAudesp& janela) {
    const auto naTela = [&janela] {
        return janelaPronta(janela) && janela.windowHandle() && janela.windowHandle()->isExposed();
    };
    quando(&janela, naTela,
           [&janela] { QTimer::singleShot(0, &janela, [&janela] { fecha(janela, "the start is over"); }); });
}

} // namespace

bool ensaioDoFimSemGuarda() {
    return qEnvironmentVariableIsSet("VOXA_TESTE_FIM_SEM_GUARDA");
}

void ensaiaFim(ui::TFrmPrincipalAudesp& janela, const db::ConnectionParams& banco) {
    const bool deixado = qEnvironmentVariableIsSet("VOXA_TESTE_FIM_COM_TRABALHADOR_DEIXADO");
    const QString naConfirmacao = qEnvironmentVariable("VOXA_TESTE_FIM_NA_CONFIRMACAO");
    const bool aoAparecer = qEnvironmentVariableIsSet("VOXA_TESTE_FIM_AO_APARECER");
    const bool noFechamento = qEnvironmentVariableIsSet("VOXA_TESTE_FIM_EXECUCAO_NO_FECHAMENTO");
    if (!deixado && naConfirmacao.isEmpty() && !aoAparecer && !noFechamento) return;
    static CaixasNaSaida caixas;
    setDialogService(&caixas);
    if (deixado)
        ensaiaTrabalhadorDeixado(janela, banco);
    else if (!naConfirmacao.isEmpty())
        ensaiaNaConfirmacao(janela, naConfirmacao);
    else if (noFechamento)
        ensaiaExecucaoNoFechamento(janela, banco);
    else
        ensaiaAoAparecer(janela);
    setPontoDeTesteHandler(pontoDaCena);
}

} // namespace voxa::app
