#include "core/base/Dialogs.h"

#include "core/base/PontoDeTeste.h"
#include "core/base/ThreadPrincipal.h"

namespace voxa {

namespace {

class SilentDialogs : public DialogService {
public:
    DialogAnswer show(const DialogRequest& request) override { return request.defaultAnswer; }
};

SilentDialogs g_silent;
DialogService* g_service = nullptr;
thread_local const std::atomic<bool>* t_mudo = nullptr;
thread_local std::shared_ptr<VezDosDialogos> t_vez;

DialogService& servicoInstalado() {
    return g_service ? *g_service : g_silent;
}

// Off the main thread: the question goes to the main thread's service, in
// the run's turn (VezDosDialogos), and the worker waits for its answer.
class DialogsNaThreadPrincipal : public DialogService {
public:
    DialogAnswer show(const DialogRequest& request) override {
        return mostraNaVezDaThread(
            request, [](const std::function<void()>& f) { executaNaThreadPrincipal(f); },
            [&] { return servicoInstalado().show(request); });
    }
};

bool ePergunta(const DialogRequest& pedido) {
    return pedido.buttons != DialogButtons::Ok;
}

} // namespace

VezDosDialogos::VezDosDialogos(std::function<bool()> parando)
    : parando_(std::move(parando)) {}

VezDosDialogos::Pergunta::Pergunta(std::shared_ptr<VezDosDialogos> vez)
    : vez_(std::move(vez)) {
    if (!vez_) return;
    const std::lock_guard<std::mutex> l(vez_->trava_);
    ++vez_->perguntas_;
}

VezDosDialogos::Pergunta::~Pergunta() {
    if (!vez_) return;
    {
        const std::lock_guard<std::mutex> l(vez_->trava_);
        --vez_->perguntas_;
    }
    vez_->mudou_.notify_all();
}

void VezDosDialogos::acorda() {
    // Taken so that a worker between its look and its wait does not miss it.
    { const std::lock_guard<std::mutex> l(trava_); }
    mudou_.notify_all();
}

VezDosDialogos::Vez VezDosDialogos::vezSemTrava(const DialogRequest& pedido,
                                                const std::atomic<bool>* mudo) const {
    if (mudo && mudo->load()) return Vez::Cala;
    if (ePergunta(pedido) && parando_ && parando_()) return Vez::Cala;
    return perguntas_ > 0 ? Vez::Espera : Vez::Mostra;
}

VezDosDialogos::Vez VezDosDialogos::agora(const DialogRequest& pedido, const std::atomic<bool>* mudo) const {
    const std::lock_guard<std::mutex> l(trava_);
    return vezSemTrava(pedido, mudo);
}

VezDosDialogos::Vez VezDosDialogos::aguarda(const DialogRequest& pedido, const std::atomic<bool>* mudo) {
    std::unique_lock<std::mutex> l(trava_);
    Vez v = vezSemTrava(pedido, mudo);
    if (v != Vez::Espera) return v;
    l.unlock();
    pontoDeTeste("dialogo-aguarda-vez");
    l.lock();
    // The look comes first: a change made meanwhile is not missed.
    mudou_.wait(l, [&] { return (v = vezSemTrava(pedido, mudo)) != Vez::Espera; });
    return v;
}

void defineVezDaThread(std::shared_ptr<VezDosDialogos> vez) {
    t_vez = std::move(vez);
}

DialogAnswer mostraNaVezDaThread(const DialogRequest& pedido,
                                 const std::function<void(const std::function<void()>&)>& naThreadPrincipal,
                                 const std::function<DialogAnswer()>& mostra) {
    const std::atomic<bool>* mudo = t_mudo;
    VezDosDialogos* vez = t_vez.get();
    for (;;) {
        if (mudo && mudo->load()) return pedido.defaultAnswer;
        if (vez && vez->aguarda(pedido, mudo) == VezDosDialogos::Vez::Cala) return pedido.defaultAnswer;
        pontoDeTeste("dialogo-na-vez");
        // Looked at again where the window's question opens and closes: a
        // request that got past the look above as the question opened waits
        // for its answer all the same.
        bool esperar = false;
        DialogAnswer resposta = pedido.defaultAnswer;
        naThreadPrincipal([&] {
            const VezDosDialogos::Vez v = vez ? vez->agora(pedido, mudo) : VezDosDialogos::Vez::Mostra;
            if (v == VezDosDialogos::Vez::Espera) {
                esperar = true;
                return;
            }
            // The main thread silenced too: the program's close.
            if (v == VezDosDialogos::Vez::Cala || (mudo && mudo->load()) || dialogosDaThreadMudos()) return;
            resposta = mostra();
        });
        if (!esperar) return resposta;
    }
}

DialogService& dialogs() {
    // A silenced thread (a run given up; the main thread while the program's
    // close ends the runs) is answered with the defaults, unseen.
    if (t_mudo && t_mudo->load()) return g_silent;
    // Only a run's worker hands its questions to the main thread, whose event
    // loop answers them; any other thread (a demo or template being built
    // while the main thread waits for it) asks the installed service itself.
    if (emThreadPrincipal() || !t_mudo) return servicoInstalado();
    thread_local DialogsNaThreadPrincipal marshal;
    return marshal;
}

void silenciaDialogosDaThread(const std::atomic<bool>* mudo) {
    t_mudo = mudo;
}

bool dialogosDaThreadMudos() {
    return t_mudo && t_mudo->load();
}

void setDialogService(DialogService* service) {
    g_service = service;
}

void fechaPerguntasAbertas() {
    servicoInstalado().fechaPerguntas();
}

void showMessage(const QString& title, const QString& text, DialogKind kind) {
    dialogs().show({kind, title, text, DialogButtons::Ok, DialogAnswer::Ok});
}

void showWarning(const QString& text, const QString& title) {
    showMessage(title, text, DialogKind::Warning);
}

void showError(const QString& text, const QString& title) {
    showMessage(title, text, DialogKind::Error);
}

bool askYesNo(const QString& text, const QString& title) {
    return dialogs().show({DialogKind::Question, title, text, DialogButtons::YesNo, DialogAnswer::No}) ==
           DialogAnswer::Yes;
}

DialogRequest avisoAoUsuario(const QString& title, const QString& text, DialogKind kind) {
    return {kind, title, text, DialogButtons::Ok, DialogAnswer::Cancel, true};
}

bool contaAoUsuario(const QString& title, const QString& text, DialogKind kind) {
    return dialogs().show(avisoAoUsuario(title, text, kind)) == DialogAnswer::Ok;
}

ScriptedDialogs::ScriptedDialogs()
    : previous_(g_service) {
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    if (g_service == this) setDialogService(previous_);
}

DialogAnswer ScriptedDialogs::show(const DialogRequest& request) {
    shown_.push_back(request);
    // The user the script stands for reads a notice and closes it.
    if (answers_.empty()) return request.soOUsuarioFecha ? DialogAnswer::Ok : request.defaultAnswer;
    DialogAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& r : shown_)
        out << r.text;
    return out;
}

} // namespace voxa
