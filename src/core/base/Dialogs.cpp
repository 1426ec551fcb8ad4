#include "core/base/Dialogs.h"

namespace voxa {

namespace {

class SilentDialogs : public DialogService {
public:
    DialogAnswer show(const DialogRequest& request) override { return request.defaultAnswer; }
};

SilentDialogs g_silent;
DialogService* g_service = nullptr;

} // namespace

DialogService& dialogs() {
    return g_service ? *g_service : g_silent;
}

void setDialogService(DialogService* service) {
    g_service = service;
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
