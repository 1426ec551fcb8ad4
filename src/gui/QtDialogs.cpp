/*
 * Shows the program's message boxes and turns the button pressed into a DialogAnswer.
 * QtDialogs::show settles the owner, the title and the kind of box, then mostra captions the
 * buttons, runs the box modally and maps its result. The owner, the default title and the list of
 * open questions are unsynchronised globals, so all of this belongs to the main thread. While a
 * question waits in exec(), fechaPerguntas can end it from inside that event loop, and mostra then
 * returns the request's default answer.
 */
#include "gui/QtDialogs.h"

#include "core/base/RotulosDialogo.h"
#include "gui/CaixaDeTextoLongo.h"
#include "gui/FechoPeloUsuario.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <optional>
#include <vector>

namespace voxa::ui {

namespace {
QString g_titulo;
// The window that owns the boxes meanwhile (QtDialogs::Dono); main thread only.
QPointer<QWidget> g_dono;

// A question on screen, which its run's end may close.
struct PerguntaAberta {
    QPointer<QDialog> caixa;
    // Tells a close by the program from one by the user, which the result code alone cannot. With
    // Yes/No buttons and Yes as default, fechaPerguntas yields Yes, while Escape yields No.
    bool fechada = false;
};
// Points at objects on the stack of running mostra calls; several are present when questions are
// nested.
std::vector<PerguntaAberta*> g_perguntasAbertas;

// Keeps a question listed exactly as long as its mostra call runs, whichever return it takes. A
// null pointer registers nothing, which is how boxes of other kinds stay out of the list.
struct RegistroPergunta {
    explicit RegistroPergunta(PerguntaAberta* p)
        : p_(p) {
        if (p_) g_perguntasAbertas.push_back(p_);
    }
    ~RegistroPergunta() {
        if (p_) std::erase(g_perguntasAbertas, p_);
    }
    // A copy's destructor would take the question off the list while it is still open.
    RegistroPergunta(const RegistroPergunta&) = delete;
    RegistroPergunta& operator=(const RegistroPergunta&) = delete;
    PerguntaAberta* p_;
};
} // namespace

void QtDialogs::fechaPerguntas() {
    // Walks a copy, because done() can run slots that open or end other questions and so change
    // the list during the loop.
    for (PerguntaAberta* p : std::vector<PerguntaAberta*>(g_perguntasAbertas)) {
        // Marked before done(), so that mostra finds the flag set when its exec() returns.
        p->fechada = true;
        if (p->caixa) p->caixa->done(QMessageBox::NoButton);
    }
}

void QtDialogs::setTituloAplicacao(const QString& titulo) {
    g_titulo = titulo;
}

QString QtDialogs::displayText(const QString& text) {
    QString out = text;
    // The pairs go first: "a\r\nb" becomes "a\nb", whereas replacing the lone "\r" first would
    // leave two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// Owners nest: each one remembers its predecessor and puts it back, so they must be destroyed in
// the reverse order of their creation.
QtDialogs::Dono::Dono(QWidget* janela)
    : anterior_(g_dono) {
    g_dono = janela;
}

QtDialogs::Dono::~Dono() {
    g_dono = anterior_;
}

namespace {
QMessageBox::Icon iconeDe(DialogKind tipo) {
    switch (tipo) {
    case DialogKind::Information:
        return QMessageBox::Information;
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Question:
        return QMessageBox::Question;
    case DialogKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons botoesDe(DialogButtons botoes) {
    switch (botoes) {
    case DialogButtons::Ok:
        break;
    case DialogButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case DialogButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton botaoDe(DialogAnswer resposta) {
    switch (resposta) {
    case DialogAnswer::Ok:
        break;
    case DialogAnswer::Yes:
        return QMessageBox::Yes;
    case DialogAnswer::No:
        return QMessageBox::No;
    case DialogAnswer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The buttons' captions and the default one; the box shown until it is
// answered (a plain QMessageBox or the box of a long text, which answer
// alike).
template <class Caixa> DialogAnswer mostra(Caixa& box, const DialogRequest& request) {
    // button() returns null for a button the box does not have, so only those present are renamed.
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
    if (auto* b = box.button(QMessageBox::Cancel))
        b->setText(RotuloCancelar::atual().isEmpty() ? QStringLiteral("&Cancelar") : RotuloCancelar::atual());
    const QMessageBox::StandardButton def = botaoDe(request.defaultAnswer);
    // A default answer with no button of its own cannot be preset. An Ok box whose default is
    // Cancel, for instance, focuses OK when only the user may close it, yet still returns Cancel
    // if the program ends it.
    if (botoesDe(request.buttons).testFlag(def))
        box.setDefaultButton(def);
    else if (request.soOUsuarioFecha)
        // Its default is what it answers unseen; Enter presses its OK.
        box.setDefaultButton(QMessageBox::Ok);

    // Declared before its registration so that it is destroyed after it, and the list never holds
    // a dead pointer.
    PerguntaAberta pergunta{&box};
    const RegistroPergunta registro(request.kind == DialogKind::Question ? &pergunta : nullptr);
    std::optional<FechoPeloUsuario> fecho;
    if (request.soOUsuarioFecha) fecho.emplace(box);
    const int resposta = box.exec();
    // Checked before the result code, which would otherwise be read as an Escape.
    if (pergunta.fechada) return request.defaultAnswer;
    // Closed by the program (the end of a signal), or left open by a loop
    // that ended: the user did not close it.
    if (fecho && !fecho->fechadaPeloUsuario()) return request.defaultAnswer;
    switch (resposta) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Cancel:
        return DialogAnswer::Cancel;
    case QMessageBox::Ok:
        return DialogAnswer::Ok;
    default:
        // Closed with Escape or the title bar: the safe answer.
        return request.buttons == DialogButtons::Ok      ? DialogAnswer::Ok
               : request.buttons == DialogButtons::YesNo ? DialogAnswer::No
                                                         : DialogAnswer::Cancel;
    }
}
} // namespace

DialogAnswer QtDialogs::show(const DialogRequest& request) {
    // The owner is held by a QPointer, so one destroyed in the meantime counts as none and the
    // active window takes its place.
    QWidget* dono = g_dono ? g_dono.data() : QApplication::activeWindow();
    const QString titulo = request.title.isEmpty()
                               ? (g_titulo.isEmpty() ? QApplication::applicationName() : g_titulo)
                               : request.title;
    const QString texto = displayText(request.text);
    if (!cabeNumaCaixaSimples(texto, dono)) {
        CaixaDeTextoLongo box(iconeDe(request.kind), titulo, texto, botoesDe(request.buttons), dono);
        return mostra(box, request);
    }
    QMessageBox box(dono);
    box.setWindowTitle(titulo);
    box.setText(texto);
    // Qt's default detects rich text by itself and would render a message containing tags such as
    // "<b>" instead of showing them.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconeDe(request.kind));
    // Needed before mostra, which looks the buttons up to caption them.
    box.setStandardButtons(botoesDe(request.buttons));
    return mostra(box, request);
}

} // namespace voxa::ui
