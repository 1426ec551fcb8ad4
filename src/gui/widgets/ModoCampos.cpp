// Browse and edit mode of the record windows' controls.
#include "gui/widgets/ModoCampos.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace voxa {

namespace {

enum class Modo { Consulta, Edicao };

// A control without the property reads as 0, which is the untagged case in the rules below.
int tagDe(const QWidget* w) {
    return w->property("Tag").toInt();
}

bool ligadoADados(const QWidget* w) {
    return !w->property("DataField").toString().isEmpty();
}

// Asks the application's palette for the widget's class, not the widget's own palette: fundo has
// overwritten that one, and reading it back would return the grey instead of the normal colour.
QColor corJanela(const QWidget* w) {
    return QApplication::palette(w).color(QPalette::Base);
}
QColor corFace(const QWidget* w) {
    return QApplication::palette(w).color(QPalette::Button);
}

void fundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

void campo(QWidget* w, Modo m) {
    w->setEnabled(m == Modo::Edicao);
    fundo(w, m == Modo::Edicao ? corJanela(w) : corCinza());
}

// Only direct radio button children count. A group box that holds them deeper is treated as a
// plain container and its children are visited one by one.
bool ehGrupoDeOpcoes(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) != nullptr &&
           !w->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

// Confirmation buttons, known by name in any letter case, work opposite to the others. Untagged,
// BTNOK is off in browse and on in edit, while an ordinary button is on in browse and off in edit.
// Tag 2 swaps both cases, and tag 3 keeps the button on in edit whatever its name.
void botao(QPushButton* b, Modo m) {
    const int tag = tagDe(b);
    const QString nome = b->objectName().toUpper();
    const bool confirma = nome == QStringLiteral("BTNOK") || nome == QStringLiteral("BTAUX") ||
                          nome == QStringLiteral("BTNCANCEL");
    if (m == Modo::Consulta)
        b->setEnabled(confirma ? tag == 2 : tag != 2);
    else
        b->setEnabled(tag == 3 || (confirma ? tag != 2 : tag == 2));
    // Comes last because it overrides the result above, which for an ordinary button with this tag
    // would be the reverse.
    if (tag == 66) b->setEnabled(m == Modo::Edicao);
}

// Applies the row of the control's class; false when no row matches (the
// widget is then a container whose children are visited).
bool aplica(QWidget* w, Modo m) {
    // The order of the tests matters: QDateTimeEdit is also a QAbstractSpinBox, so it has to be
    // tested first or it would be cleared like a spin box. Answering true also keeps percorre out
    // of the control, so the line edit inside a spin box or an editable combo box is not handled
    // as a field of its own.
    const int tag = tagDe(w);
    const bool edicao = m == Modo::Edicao;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        campo(e, m);
        // Unbound text is emptied on entering either mode, so values meant to survive must be set
        // after the switch.
        if (!ligadoADados(e)) e->clear();
        return true;
    }
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        if (tag != 99) campo(d, m);
        return true;
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        campo(s, m);
        if (!ligadoADados(s)) s->clear();
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        campo(c, m);
        // Unlike the line edits, an unbound combo box loses its selection only on entering browse
        // mode; an index of -1 means nothing selected.
        if (!edicao && !ligadoADados(c) && tag != 99) c->setCurrentIndex(-1);
        return true;
    }
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        auto* rich = qobject_cast<QTextEdit*>(w);
        // Bound text is made read-only instead of disabled, so a long text can still be scrolled
        // and selected in browse mode. Tag 99 exempts only unbound text.
        if (ligadoADados(w)) {
            if (plain)
                plain->setReadOnly(!edicao);
            else
                rich->setReadOnly(!edicao);
            fundo(w, edicao ? corJanela(w) : corCinza());
        } else if (tag != 99) {
            campo(w, m);
            if (plain)
                plain->clear();
            else
                rich->clear();
        }
        return true;
    }
    if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        if (tag != 99) cb->setEnabled(edicao);
        return true;
    }
    if (auto* tb = qobject_cast<QToolButton*>(w)) {
        if (tb->objectName() != QStringLiteral("spHelpForm")) tb->setEnabled(edicao || tag == 99);
        return true;
    }
    // Enabling the box carries over to its radio buttons. Tag 98 counts only for an unbound group.
    // Tag 99 leaves a bound group alone in both modes, but an unbound one is still enabled in edit
    // and just left as it is in browse.
    if (ehGrupoDeOpcoes(w)) {
        if (ligadoADados(w)) {
            if (tag != 99) w->setEnabled(edicao);
        } else if (edicao) {
            w->setEnabled(tag != 98);
        } else if (tag == 98) {
            w->setEnabled(true);
        } else if (tag != 99) {
            w->setEnabled(false);
        }
        return true;
    }
    if (w->property("Navegador").toBool()) {
        w->setEnabled(edicao ? tag == 2 : tag != 2);
        return true;
    }
    if (auto* grade = qobject_cast<QAbstractItemView*>(w)) {
        const QColor branco(Qt::white);
        if (tag == 2) {
            grade->setEnabled(edicao);
            fundo(grade, edicao ? branco : corFace(grade));
        } else {
            // Tag 55 changes the colours only: such a grid is still disabled in edit mode, yet
            // white there, and has the face colour in browse mode.
            grade->setEnabled(!edicao);
            if (edicao)
                fundo(grade, tag == 55 ? branco : corFace(grade));
            else
                fundo(grade, tag == 55 ? corFace(grade) : branco);
        }
        return true;
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        botao(b, m);
        return true;
    }
    return false;
}

void percorre(QWidget* pai, Modo m) {
    const QObjectList filhos = pai->children(); // creation order
    for (QObject* o : filhos) {
        auto* w = qobject_cast<QWidget*>(o);
        // Layouts, actions and other non-widgets are skipped, and so are dialogs owned by this
        // window, which keep their own mode.
        if (!w || w->isWindow()) continue;
        if (!aplica(w, m)) percorre(w, m);
    }
}

} // namespace

// Only the descendants are switched; the window passed in is never disabled or recoloured itself.
void BLOQUEIA_CAMPOS(QWidget* janela) {
    if (janela) percorre(janela, Modo::Consulta);
}

void LIBERA_CAMPOS(QWidget* janela) {
    if (janela) percorre(janela, Modo::Edicao);
}

} // namespace voxa
