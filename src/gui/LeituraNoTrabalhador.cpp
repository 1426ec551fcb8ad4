// A window's read on a worker: the input of the window held, the wait
// window after a moment, the read's end told as a run's.
#include "gui/LeituraNoTrabalhador.h"

#include "core/session/TDM.h"
#include "gui/AguardeExecucao.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <limits>

namespace voxa::ui {

const QString LeituraNoTrabalhador::kTextoPadrao = QStringLiteral("Lendo os dados...");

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

// While a read goes on, no window that was open at its start takes a click
// or a key, as under a modal box: its wait window and the boxes its work
// asks (windows of their own, shown after the start) do. The window the
// read belongs to does not close under it; the program's main window still
// closes (its close ends every run and read first).
class EntradaRetida : public QObject {
public:
    EntradaRetida(QWidget* dono, const db::Execucao& execucao)
        : dono_(dono)
        , execucao_(execucao) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) abertas_.insert(w);
        qApp->installEventFilter(this);
    }
    ~EntradaRetida() override { qApp->removeEventFilter(this); }
    EntradaRetida(const EntradaRetida&) = delete;
    EntradaRetida& operator=(const EntradaRetida&) = delete;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (!alvo->isWidgetType() || !execucao_.emAndamento()) return false;
        auto* w = static_cast<QWidget*>(alvo);
        if (eventoDeEntrada(e->type())) return abertas_.contains(w->window());
        if (dono_ && e->type() == QEvent::Close && (w == dono_ || w->isAncestorOf(dono_)) &&
            !qobject_cast<QMainWindow*>(w)) {
            e->ignore();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> dono_;
    const db::Execucao& execucao_;
    QSet<const QWidget*> abertas_;
};

} // namespace

bool LeituraNoTrabalhador::naConexao(db::Execucao& execucao, QWidget* dono, const db::ConnectionParams& banco,
                                     std::function<void(db::Connection&)> trabalho, const QString& texto,
                                     Fim fim) {
    return executa(execucao, dono, naPropriaAnexacao(banco, std::move(trabalho)), texto, fim);
}

db::ExecutorDeTrabalho LeituraNoTrabalhador::executor(db::Execucao& execucao, QWidget* dono,
                                                      db::ConnectionParams banco) {
    return [&execucao, dono, banco = std::move(banco)](const std::function<void(db::Connection&)>& trabalho) {
        return naConexao(execucao, dono, banco, trabalho);
    };
}

bool LeituraNoTrabalhador::executa(db::Execucao& execucao, QWidget* dono, std::function<void()> trabalho,
                                   const QString& texto, Fim fim) {
    if (execucao.emAndamento()) return false;
    const QPointer<QWidget> donoVivo(dono);
    const EntradaRetida retida(dono, execucao);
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
    if (fim == Fim::Calado) return execucao.fim() == db::Execucao::Fim::Sucesso && !execucao.erro();
    return !AguardeExecucao::avisaFimSemSucesso(execucao);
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
