// A window's read on a worker: the input of the window held, the wait
// window after a moment, the read's end told as a run's.
#include "gui/LeituraNoTrabalhador.h"

#include "core/session/TDM.h"
#include "gui/AguardeExecucao.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
// QtGui's pass of a key press over the shortcuts, as the platform makes it
// for a key typed (Qt Test presses keys through it): the ShortcutOverride
// to `o`, going up from it, and, unless a widget took it, the application's
// shortcut map (QAction and QShortcut keys, the mnemonics of buttons and
// labels). True when a shortcut took the key. Exported by QtGui, though no
// header of it declares it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace voxa::ui {

const QString LeituraNoTrabalhador::kTextoPadrao = QStringLiteral("Lendo os dados...");
const QString LeituraNoTrabalhador::kTextoGravacao = QStringLiteral("Gravando os dados...");

namespace {

bool eventoDeEntrada(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// What the windows' reads hold, for the whole program (main thread).
//
// While a read goes on, no window that was open at its start takes input,
// as under a modal box: its wait window and the boxes its work asks
// (windows of their own, shown after the start) do. Clicks are dropped;
// keys are kept, in order, and reach their window once no read goes on any
// more, one after the other (a key that starts a read of its own holds the
// ones after it again), as they would on a window that waited on its own
// thread: a key press is offered to the window's shortcuts first (a
// mnemonic such as Alt+G, an action's key), as the platform offers a key
// typed, and goes to the focused widget when none takes it. What a fast
// typist types is not lost. A read that does not end well (cancelled,
// abandoned, failed) drops the keys typed behind it: its box said what
// happened, and a key replayed would only start the next read on the same
// silent server.
//
// What an event asked for after the event was handled (a field's exit, once
// the focus has moved) may meet a read that another event started first
// (the window's activation): it waits for the reads to return, as keys do,
// and runs before the keys typed behind them, however they ended, since it
// was asked for before them. Asked for by a key being replayed, it runs
// once that key has been handled, before the next one: the field's exit
// that a Tab asks for reads before the shortcut typed after the Tab acts.
//
// A read's frames are on the stack under its wait (the window's handler
// that asked for it, the read, the nested event loop), so nothing the read
// belongs to may go while it lasts. Closing its window, a window that holds
// it or the program's main window ends the read as "Abandonar" does,
// without a word, and the close comes again once every read has returned.
class Retencao : public QObject {
public:
    struct Leitura {
        db::Execucao* execucao;
        QPointer<QWidget> dono;
        std::vector<QPointer<QWidget>> abertas; // the windows open at its start
        bool encerrada = false;                 // ended by a close
        bool bemSucedida = false;               // its work ended well
    };

    static Retencao& instancia() {
        static Retencao* r = new Retencao;
        return *r;
    }

    // No read starts while a close waits for the reads to end, nor while
    // such a close runs.
    bool recusaLeituras() const { return !fechamentos_.empty() || fechando_; }

    void comeca(Leitura& l) {
        qApp->installEventFilter(this); // once, however often
        leituras_.push_back(&l);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) l.abertas.emplace_back(w);
    }

    void termina(Leitura& l) {
        std::erase(leituras_, &l);
        if (!l.bemSucedida) descartaTeclas(l);
        // The held windows of a read stay held while keys typed into them,
        // or what was asked for behind the read, wait.
        if (aguardando())
            for (const QPointer<QWidget>& w : l.abertas)
                if (w) retidas_.emplace_back(w);
        if (!leituras_.empty()) return;
        if (!fechamentos_.empty()) {
            // The user asked to close: the keys typed meanwhile, and what
            // waited for the reads, go with the window.
            teclas_.clear();
            pedidos_.clear();
            retidas_.clear();
            QTimer::singleShot(0, this, [this] { fechaPendentes(); });
        } else if (aguardando()) {
            QTimer::singleShot(0, this, [this] { despacha(); });
        }
        liberaSeOcioso();
    }

    // `pedido` now when no read goes on; otherwise once the reads have
    // returned (despacha).
    void quandoSemLeitura(QObject* contexto, std::function<void()> pedido) {
        if (leituras_.empty()) {
            pedido();
            return;
        }
        pedidos_.push_back({contexto, std::move(pedido)});
    }

    // Whether the kept keys are being replayed (despacha).
    bool reproduzindo() const { return despachando_; }
    // No read goes on, nothing waits behind one, no key is being replayed.
    bool ociosa() const { return leituras_.empty() && !aguardando() && !despachando_; }
    // `pedido`, asked for by the key being replayed: next, before the keys
    // after it.
    void naVezDaTecla(QObject* contexto, std::function<void()> pedido) {
        pedidos_.push_back({contexto, std::move(pedido)});
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e == reproduzindo_ || !alvo->isWidgetType()) return false;
        if (deOferta(e)) return false;
        auto* w = static_cast<QWidget*>(alvo);
        if (e->type() == QEvent::Close) return fechamento(w, e);
        if (!eventoDeEntrada(e->type()) || !retida(w->window())) return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            teclas_.push_back({w->window(), std::unique_ptr<QEvent>(e->clone())});
            return true;
        case QEvent::ShortcutOverride:
            // Taken by the widget, so that no shortcut acts now: the key
            // comes next as a KeyPress and is kept.
            e->accept();
            return true;
        default:
            return true; // dropped, as under a modal box
        }
    }

private:
    struct Tecla {
        QPointer<QWidget> janela;
        std::unique_ptr<QEvent> evento;
    };
    struct Pedido {
        QPointer<QObject> contexto;
        std::function<void()> acao;
    };
    // The key press being offered to the shortcuts (ofereceAosAtalhos):
    // the first ShortcutOverride sent meanwhile is its own, as it goes up
    // from the focused widget, and so is the first shortcut event, which a
    // shortcut that took it gets. Anything else (the keys typed during a
    // read that the shortcut's action starts) is held as ever.
    struct Oferta {
        bool ativa = false;
        const QEvent* sobreposicao = nullptr;
        const QEvent* atalho = nullptr;
    };

    bool deOferta(const QEvent* e) {
        if (!oferta_.ativa) return false;
        if (e->type() == QEvent::ShortcutOverride && !oferta_.sobreposicao && !oferta_.atalho)
            oferta_.sobreposicao = e;
        else if (e->type() == QEvent::Shortcut && !oferta_.atalho)
            oferta_.atalho = e;
        return e == oferta_.sobreposicao || e == oferta_.atalho;
    }

    // The kept key press `k` offered to the shortcuts of `alvo`'s window,
    // as the platform offers a key typed; true when a shortcut took it.
    bool ofereceAosAtalhos(QWidget* alvo, const QKeyEvent& k) {
        oferta_ = {.ativa = true};
        const bool tomada = qt_sendShortcutOverrideEvent(alvo, k.timestamp(), k.key(), k.modifiers(),
                                                         k.text(), k.isAutoRepeat(), k.count());
        oferta_ = {};
        return tomada;
    }

    bool aguardando() const { return !teclas_.empty() || !pedidos_.empty(); }

    static bool contem(const std::vector<QPointer<QWidget>>& l, const QWidget* w) {
        return std::any_of(l.begin(), l.end(), [w](const QPointer<QWidget>& p) { return p == w; });
    }

    // The keys typed into the windows `l` held, once it did not end well.
    void descartaTeclas(const Leitura& l) {
        std::erase_if(teclas_, [&](const Tecla& t) { return !t.janela || contem(l.abertas, t.janela); });
    }

    // Whether input to `janela` waits: a read goes on that it was open at
    // the start of, or keys typed into it (or what was asked for behind
    // that read) have not been delivered yet.
    bool retida(const QWidget* janela) const {
        for (const Leitura* l : leituras_)
            if (contem(l->abertas, janela)) return true;
        return aguardando() && contem(retidas_, janela);
    }

    // A close of `w` while reads go on: ignored now, and made again once
    // they have returned, when it would take away what a read belongs to.
    bool fechamento(QWidget* w, QEvent* e) {
        if (leituras_.empty() || fechando_) return false;
        const bool principal = qobject_cast<QMainWindow*>(w) != nullptr && w->isWindow();
        bool afeta = false;
        for (Leitura* l : leituras_) {
            if (!principal && !(l->dono && (w == l->dono || w->isAncestorOf(l->dono)))) continue;
            afeta = true;
            if (l->encerrada) continue;
            l->encerrada = true;
            l->execucao->abandona();
        }
        if (!afeta) return false;
        if (!contem(fechamentos_, w)) fechamentos_.emplace_back(w);
        e->ignore();
        return true;
    }

    void fechaPendentes() {
        if (!leituras_.empty()) return;
        // A box the window shows after its read (its frames on the stack
        // again) is answered first.
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(50, this, [this] { fechaPendentes(); });
            return;
        }
        const std::vector<QPointer<QWidget>> pendentes = std::move(fechamentos_);
        fechamentos_.clear();
        fechando_ = true;
        for (const QPointer<QWidget>& w : pendentes)
            if (w) w->close();
        fechando_ = false;
        liberaSeOcioso();
    }

    // What waited for the reads, then the kept keys, in order, to the
    // focused widget of their window (or the widget that grabs the
    // keyboard), a key press offered to the window's shortcuts first, each
    // once every read is over.
    void despacha() {
        if (despachando_) return;
        despachando_ = true;
        while (leituras_.empty() && fechamentos_.empty() && aguardando()) {
            if (!pedidos_.empty()) {
                Pedido p = std::move(pedidos_.front());
                pedidos_.pop_front();
                if (p.contexto) p.acao();
                continue;
            }
            Tecla t = std::move(teclas_.front());
            teclas_.pop_front();
            if (!t.janela || !t.janela->isVisible()) continue;
            QWidget* alvo = QWidget::keyboardGrabber();
            if (!alvo) alvo = t.janela->focusWidget();
            if (!alvo) alvo = t.janela;
            if (t.evento->type() == QEvent::KeyPress &&
                ofereceAosAtalhos(alvo, *static_cast<const QKeyEvent*>(t.evento.get())))
                continue;
            reproduzindo_ = t.evento.get();
            QCoreApplication::sendEvent(alvo, t.evento.get());
            reproduzindo_ = nullptr;
        }
        despachando_ = false;
        if (!aguardando()) retidas_.clear();
        liberaSeOcioso();
    }

    void liberaSeOcioso() {
        if (leituras_.empty() && !aguardando() && fechamentos_.empty() && !despachando_) {
            retidas_.clear();
            qApp->removeEventFilter(this);
        }
    }

    std::vector<Leitura*> leituras_;
    std::deque<Tecla> teclas_;
    std::deque<Pedido> pedidos_;
    std::vector<QPointer<QWidget>> retidas_;
    std::vector<QPointer<QWidget>> fechamentos_;
    const QEvent* reproduzindo_ = nullptr;
    Oferta oferta_;
    bool despachando_ = false;
    bool fechando_ = false;
};

// One read in the program's list for as long as it goes on.
class LeituraRetida {
public:
    LeituraRetida(db::Execucao& execucao, QWidget* dono)
        : leitura_{&execucao, dono, {}} {
        Retencao::instancia().comeca(leitura_);
    }
    ~LeituraRetida() { Retencao::instancia().termina(leitura_); }
    LeituraRetida(const LeituraRetida&) = delete;
    LeituraRetida& operator=(const LeituraRetida&) = delete;
    bool encerrada() const { return leitura_.encerrada; }
    // Whether the read ended well: only then do the keys typed behind it go
    // on to their widgets.
    void conclui(bool bemSucedida) { leitura_.bemSucedida = bemSucedida; }

private:
    Retencao::Leitura leitura_;
};

} // namespace

bool LeituraNoTrabalhador::semLeitura() {
    return Retencao::instancia().ociosa();
}

void LeituraNoTrabalhador::quandoSemLeitura(QObject* contexto, std::function<void()> acao) {
    // Asked for by a key being replayed: the key has been handled (the
    // focus has moved) once its replay returns.
    if (Retencao::instancia().reproduzindo()) {
        Retencao::instancia().naVezDaTecla(contexto, std::move(acao));
        return;
    }
    QTimer::singleShot(0, contexto, [contexto, acao = std::move(acao)]() mutable {
        Retencao::instancia().quandoSemLeitura(contexto, std::move(acao));
    });
}

bool LeituraNoTrabalhador::naConexao(db::Execucao& execucao, QWidget* dono, const db::ConnectionParams& banco,
                                     std::function<void(db::Connection&)> trabalho, const QString& texto,
                                     Fim fim) {
    return executa(execucao, dono, naPropriaAnexacao(banco, std::move(trabalho)), texto, fim);
}

db::ExecutorDeTrabalho LeituraNoTrabalhador::executor(db::Execucao& execucao, QWidget* dono,
                                                      db::ConnectionParams banco) {
    return [&execucao, dono, banco = std::move(banco)](const std::function<void(db::Connection&)>& trabalho,
                                                       db::TipoDeTrabalho tipo) {
        return naConexao(execucao, dono, banco, trabalho, texto(tipo));
    };
}

bool LeituraNoTrabalhador::executa(db::Execucao& execucao, QWidget* dono, std::function<void()> trabalho,
                                   const QString& texto, Fim fim) {
    if (execucao.emAndamento() || Retencao::instancia().recusaLeituras()) return false;
    const QPointer<QWidget> donoVivo(dono);
    LeituraRetida retida(execucao, dono);
    if (!execucao.inicia(std::move(trabalho))) return false;
    // The wait window once the read has taken a moment, while its work goes
    // on (it closes itself at the work's end).
    bool encerrada = false;
    QPointer<AguardeExecucao> aguarde;
    QObject contexto;
    QObject::connect(&execucao, &db::Execucao::trabalhoEncerrado, &contexto,
                     [&encerrada] { encerrada = true; });
    QTimer atraso;
    atraso.setSingleShot(true);
    QObject::connect(&atraso, &QTimer::timeout, &contexto, [&] {
        if (!encerrada && execucao.emAndamento()) aguarde = new AguardeExecucao(&execucao, texto, donoVivo);
    });
    atraso.start(kAtrasoDaEsperaMs);
    execucao.aguarda(std::numeric_limits<int>::max());
    atraso.stop();
    if (aguarde) aguarde->close();
    // The wait was cut short (the program ends): the read ends with it.
    if (execucao.emAndamento()) return false;
    // Ended by the close of its window or of the program: nothing to tell,
    // the close follows once the read has returned.
    if (retida.encerrada()) return false;
    // The keys typed behind a read that did not end well, its box
    // included, are dropped once it returns.
    const bool bem = execucao.fim() == db::Execucao::Fim::Sucesso && !execucao.erro();
    retida.conclui(bem);
    if (fim == Fim::Calado) return bem;
    return !AguardeExecucao::avisaFimSemSucesso(execucao, GravacaoDaExecucao::alteracao(execucao));
}

void fechaSemLeitura(QDialog& janela) {
    QMetaObject::invokeMethod(&janela, &QDialog::reject, Qt::QueuedConnection);
}

bool releCliente(db::Execucao& execucao, QWidget* dono, TDM& dm, LeituraNoTrabalhador::Fim fim) {
    struct Cliente {
        DataSet qr;
        std::optional<DataSet> cds;
    };
    // Copies of the data module's datasets (their statements and settings),
    // read on the worker.
    Cliente atual{dm.QrCliente,
                  dm.CdsCliente.active() ? std::optional<DataSet>(dm.CdsCliente) : std::nullopt};
    std::optional<Cliente> lido = leNoTrabalhador<Cliente>(
        execucao, dono, dm.Conexao.params(),
        [atual](db::Connection& con) {
            Cliente c = atual;
            c.qr.open(con);
            if (c.cds) c.cds->open(con);
            return c;
        },
        LeituraNoTrabalhador::kTextoPadrao, fim);
    if (!lido) return false;
    dm.QrCliente = std::move(lido->qr);
    if (lido->cds) dm.CdsCliente = std::move(*lido->cds);
    return true;
}

bool releCorpos(db::Execucao& execucao, QWidget* dono, TDM& dm, LeituraNoTrabalhador::Fim fim) {
    dm.preparaCorpos();
    struct Corpos {
        DataSet entidades, orgaos, unidades;
    };
    std::optional<Corpos> lidos = leNoTrabalhador<Corpos>(
        execucao, dono, dm.Conexao.params(),
        [atual = Corpos{dm.CdsEntidade, dm.CDS_UO, dm.CDS_UE}](db::Connection& con) {
            Corpos c = atual;
            c.entidades.open(con);
            c.orgaos.open(con);
            c.unidades.open(con);
            return c;
        },
        LeituraNoTrabalhador::kTextoPadrao, fim);
    if (!lidos) return false;
    dm.CdsEntidade = std::move(lidos->entidades);
    dm.CDS_UO = std::move(lidos->orgaos);
    dm.CDS_UE = std::move(lidos->unidades);
    return true;
}

} // namespace voxa::ui
