// Every message box of the program goes through one dialog service, so the
// core can ask and tell without knowing about widgets, and tests can answer
// in advance. The windows install a QMessageBox-backed service at start-up;
// tests install ScriptedDialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <deque>
#include <vector>

namespace voxa {

enum class DialogKind { Information, Warning, Error, Question, Plain };
enum class DialogButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class DialogAnswer { Ok, Yes, No, Cancel };

struct DialogRequest {
    DialogKind kind = DialogKind::Information;
    QString title;
    QString text;
    DialogButtons buttons = DialogButtons::Ok;
    // Questions default to No: only an explicit Yes goes on.
    DialogAnswer defaultAnswer = DialogAnswer::Ok;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual DialogAnswer show(const DialogRequest& request) = 0;
    // Closes the questions open now (main thread), each answering its
    // default: a question about a run that ended meanwhile. A service that
    // answers at once has none open.
    virtual void fechaPerguntas() {}
};

// The service in use (a silent one that answers the default until a window
// installs its own). On a worker thread: a service that asks the main
// thread's one and waits for the answer.
DialogService& dialogs();
// While *mudo is true the calling thread's requests are answered with their
// default without being shown: a run given up asks nothing more, and the
// main thread shows nothing while the program's close ends the runs.
// nullptr: shown again.
void silenciaDialogosDaThread(const std::atomic<bool>* mudo);
// True on a thread whose requests are silenced now.
bool dialogosDaThreadMudos();
// Installs `service` (not owned); nullptr restores the silent default.
void setDialogService(DialogService* service);
// The installed service's fechaPerguntas() (main thread).
void fechaPerguntasAbertas();

// Shorthands. Titles and texts are passed through verbatim.
void showMessage(const QString& title, const QString& text, DialogKind kind = DialogKind::Information);
void showWarning(const QString& text, const QString& title = QStringLiteral("Atenção"));
void showError(const QString& text, const QString& title = QStringLiteral("Erro"));
// A Yes/No question with No as the default; true only for Yes.
bool askYesNo(const QString& text, const QString& title = QStringLiteral("Atenção"));

// For tests: records every request and answers from a queue (the request's
// default answer when the queue is empty). Installs itself while alive.
class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answer(DialogAnswer a) { answers_.push_back(a); }
    DialogAnswer show(const DialogRequest& request) override;

    const std::vector<DialogRequest>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    std::deque<DialogAnswer> answers_;
    std::vector<DialogRequest> shown_;
    DialogService* previous_ = nullptr;
};

} // namespace voxa
