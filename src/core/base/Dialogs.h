// Every message box of the program goes through one dialog service, so the
// core can ask and tell without knowing about widgets, and tests can answer
// in advance. The windows install a QMessageBox-backed service at start-up;
// tests install ScriptedDialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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
    // A notice that counts only once the user has closed it (what a
    // settling found): keys pressed or held before its box appeared do not
    // close it, and a box the user did not close (closed by the program's
    // end, or never shown) answers the default. Made by avisoAoUsuario.
    bool soOUsuarioFecha = false;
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
// One box at a time between a run and its window. While the window asks the
// user about the run (a Pergunta alive: its "Cancelar?"), whatever the run's
// worker would show waits on the worker until that question is answered; a
// box the worker sent just before the question opened is looked at again
// when it reaches the main thread, and goes back to waiting. While the run
// is being stopped (a cancel pending, given up), its worker's questions take
// their default unseen: such a run asks nothing more. Its messages still
// show, each in its turn.
class VezDosDialogos {
public:
    // `parando` (called from any thread): true while the run has a cancel
    // pending or was given up.
    explicit VezDosDialogos(std::function<bool()> parando);
    VezDosDialogos(const VezDosDialogos&) = delete;
    VezDosDialogos& operator=(const VezDosDialogos&) = delete;

    // Main thread: the run's boxes wait while it lives.
    class Pergunta {
    public:
        explicit Pergunta(std::shared_ptr<VezDosDialogos> vez);
        ~Pergunta();
        Pergunta(const Pergunta&) = delete;
        Pergunta& operator=(const Pergunta&) = delete;

    private:
        std::shared_ptr<VezDosDialogos> vez_;
    };

    // Any thread, after the run changed (a cancel, an abandon, its questions
    // silenced): a worker waiting for its turn looks again.
    void acorda();

    // What becomes of a request of the worker, now.
    enum class Vez { Mostra, Espera, Cala };
    Vez agora(const DialogRequest& pedido, const std::atomic<bool>* mudo) const;
    // On the worker: waits while the request's turn has not come; answers
    // Mostra or Cala.
    Vez aguarda(const DialogRequest& pedido, const std::atomic<bool>* mudo);

private:
    Vez vezSemTrava(const DialogRequest& pedido, const std::atomic<bool>* mudo) const;

    std::function<bool()> parando_;
    mutable std::mutex trava_;
    std::condition_variable mudou_;
    int perguntas_ = 0; // the window's questions open now
};
// The turn the calling thread's boxes take: a run's worker sets its run's
// (nullptr: none, they show at once).
void defineVezDaThread(std::shared_ptr<VezDosDialogos> vez);
// From a worker: `pedido` shown in the thread's turn. `naThreadPrincipal`
// runs a function on the main thread and waits for it (it may run nothing:
// a window gone); `mostra`, called there, shows the box and answers. The
// request's default when it was not shown.
DialogAnswer mostraNaVezDaThread(const DialogRequest& pedido,
                                 const std::function<void(const std::function<void()>&)>& naThreadPrincipal,
                                 const std::function<DialogAnswer()>& mostra);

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
// The request of a notice only the user closes (soOUsuarioFecha): an OK box
// that answers Ok once the user has closed it, and Cancel (its default)
// where no one could see it: the thread's dialogs silenced, no window's
// service, the box closed by the program's end.
DialogRequest avisoAoUsuario(const QString& title, const QString& text,
                             DialogKind kind = DialogKind::Information);
// Shows that notice; true only once the user has closed it.
bool contaAoUsuario(const QString& title, const QString& text, DialogKind kind = DialogKind::Information);

// For tests: records every request and answers from a queue (the request's
// default answer when the queue is empty; a notice only the user closes is
// closed, Ok). Installs itself while alive.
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
