#include "gui/QtDialogs.h"

#include "core/base/RotulosDialogo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace voxa::ui {

namespace {
QString g_titulo;
// The window that owns the boxes meanwhile (QtDialogs::Dono); main thread only.
QPointer<QWidget> g_dono;

// A question on screen, which its run's end may close.
struct PerguntaAberta {
    QPointer<QMessageBox> caixa;
    bool fechada = false;
};
std::vector<PerguntaAberta*> g_perguntasAbertas;

struct RegistroPergunta {
    explicit RegistroPergunta(PerguntaAberta* p)
        : p_(p) {
        if (p_) g_perguntasAbertas.push_back(p_);
    }
    ~RegistroPergunta() {
        if (p_) std::erase(g_perguntasAbertas, p_);
    }
    RegistroPergunta(const RegistroPergunta&) = delete;
    RegistroPergunta& operator=(const RegistroPergunta&) = delete;
    PerguntaAberta* p_;
};
} // namespace

void QtDialogs::fechaPerguntas() {
    for (PerguntaAberta* p : std::vector<PerguntaAberta*>(g_perguntasAbertas)) {
        p->fechada = true;
        if (p->caixa) p->caixa->done(QMessageBox::NoButton);
    }
}

void QtDialogs::setTituloAplicacao(const QString& titulo) {
    g_titulo = titulo;
}

QString QtDialogs::displayText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QtDialogs::Dono::Dono(QWidget* janela)
    : anterior_(g_dono) {
    g_dono = janela;
}

QtDialogs::Dono::~Dono() {
    g_dono = anterior_;
}

DialogAnswer QtDialogs::show(const DialogRequest& request) {
    QMessageBox box(g_dono ? g_dono.data() : QApplication::activeWindow());
    box.setWindowTitle(request.title.isEmpty()
                           ? (g_titulo.isEmpty() ? QApplication::applicationName() : g_titulo)
                           : request.title);
    box.setText(displayText(request.text));
    box.setTextFormat(Qt::PlainText);
    switch (request.kind) {
    case DialogKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case DialogKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case DialogKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case DialogKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case DialogKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }

    QMessageBox::StandardButtons buttons;
    switch (request.buttons) {
    case DialogButtons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case DialogButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case DialogButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case DialogButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(buttons);
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
    if (auto* b = box.button(QMessageBox::Cancel))
        b->setText(RotuloCancelar::atual().isEmpty() ? QStringLiteral("&Cancelar") : RotuloCancelar::atual());

    QMessageBox::StandardButton def = QMessageBox::NoButton;
    switch (request.defaultAnswer) {
    case DialogAnswer::Ok:
        def = QMessageBox::Ok;
        break;
    case DialogAnswer::Yes:
        def = QMessageBox::Yes;
        break;
    case DialogAnswer::No:
        def = QMessageBox::No;
        break;
    case DialogAnswer::Cancel:
        def = QMessageBox::Cancel;
        break;
    }
    if (buttons.testFlag(def)) box.setDefaultButton(def);

    PerguntaAberta pergunta{&box};
    const RegistroPergunta registro(request.kind == DialogKind::Question ? &pergunta : nullptr);
    const int resposta = box.exec();
    if (pergunta.fechada) return request.defaultAnswer;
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

} // namespace voxa::ui
