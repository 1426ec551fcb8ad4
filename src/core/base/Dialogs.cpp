#include "core/base/Dialogs.h"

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

DialogService& servicoInstalado() {
    return g_service ? *g_service : g_silent;
}

// Off the main thread: the question goes to the main thread's service and
// the worker waits for its answer.
class DialogsNaThreadPrincipal : public DialogService {
public:
    DialogAnswer show(const DialogRequest& request) override {
        if (t_mudo && t_mudo->load()) return request.defaultAnswer;
        DialogAnswer resposta = request.defaultAnswer;
        executaNaThreadPrincipal([&] { resposta = servicoInstalado().show(request); });
        return resposta;
    }
};

} // namespace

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

ScriptedDialogs::ScriptedDialogs()
    : previous_(g_service) {
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    if (g_service == this) setDialogService(previous_);
}

DialogAnswer ScriptedDialogs::show(const DialogRequest& request) {
    shown_.push_back(request);
    if (answers_.empty()) return request.defaultAnswer;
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
