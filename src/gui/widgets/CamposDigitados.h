// The fields where a user types a date or an amount, shared by every window:
// a date field (typed DD/MM/YYYY with or without its slashes, or chosen in
// a calendar), a numeric field at its column's scale, the date editor of a
// grid cell, and what runs when the user leaves a field. A typed text is
// read as typed (leDataDigitada, leNumeroDigitado) or refused with its
// message, the focus kept in the field; never turned into another value.
#pragma once

#include "core/base/FormatoTela.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QCalendarWidget;

namespace voxa::ui {

// `acao` runs when the user leaves `w` (not when a box, a popup or another
// window takes the focus for a moment). An exit refuses by giving the focus
// back (voltaFoco) and saying why; a click on a command that took the focus
// from `w` then does not act. An exit that accepts lets that click act, even
// when the exit waited on the database while the button was released.
// An exit that opens a lookup instead (a code that names nothing) refuses
// too. The filter returned is the exit's (deleted, the exit no longer runs).
QObject* aoSair(QWidget* w, std::function<void()> acao);
// Gives the focus back to `w` once the current event is over (a check that
// failed on leaving it).
void voltaFoco(QWidget* w);

// A date field that may be empty.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    // `confereAoSair`: the field reads its text when the user leaves it (a
    // grid's editor is read by its delegate instead).
    explicit CampoData(QWidget* parent = nullptr, bool confereAoSair = true);

    // The date typed; null when blank or not a date.
    QDate date() const;
    // Shows `d` ("DD/MM/YYYY"); a null date leaves the field blank.
    void setDate(const QDate& d);
    Digitado<QDate> leitura() const;
    // Reads the text: a date is shown in its form and true; a text that is
    // no date is refused with its message, the focus kept, and false.
    bool confere();

    // The calendar, opened at the date typed or, blank, at the current month.
    void abreCalendario();
    // The open calendar (nothing when closed).
    QCalendarWidget* calendario() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<QCalendarWidget> calendario_;
};

// A number field holding at most `casas` decimals: the Brazilian form
// ("1.234,56") and the '.' decimal ("1234.56") are read, shown and saved as
// "1234.56".
class CampoValor : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoValor(int casas, QWidget* parent = nullptr);

    int casas() const { return casas_; }
    // A value below `minimo` or above `maximo` is refused with `mensagem`,
    // as a text that is no number is: on leaving the field and before a
    // command (camposConferem).
    void intervalo(const Decimal& minimo, const Decimal& maximo, const QString& mensagem);
    // The value typed, or the stored value while the user has not typed
    // over it; refused when it is not a number, has too many decimals or
    // is outside the field's range.
    Digitado<Decimal> leitura() const;
    // The value typed; nothing when blank or refused.
    std::optional<Decimal> valor() const { return leitura().valor; }
    // The text to save: the value in its form ("1234.56"), "" when blank;
    // a refused text as it is (confere refuses it first). A stored value
    // the user has not typed over is saved exactly as it was handed over
    // (mostra), whatever its decimals.
    QString textoGravado() const;
    // A stored value ("1234.5000", "" for null) in the field's form; one
    // with more decimals than the field (an old row) is shown rounded half
    // away from zero, and kept whole while the user does not type over it.
    // A text that reads as no number is shown as it is.
    void mostra(const QString& guardado);
    // As CampoData::confere.
    bool confere();

private:
    // Showing the stored value, not typed over.
    bool intocado() const;

    int casas_;
    struct Intervalo {
        Decimal minimo, maximo;
        QString mensagem;
    };
    std::optional<Intervalo> intervalo_;
    // What mostra was handed and what it shows; `digitado_` once the user
    // types in the field.
    QString guardado_;
    std::optional<Decimal> valorGuardado_;
    QString mostrado_;
    bool digitado_ = false;
};

// Every enabled, visible date and number field under `raiz`, in the order
// they were made: the first one refused says why, keeps the focus and
// answers false. What a command runs before it reads the fields, whatever
// way (a key, a click) it was reached.
bool camposConferem(QWidget* raiz);

// The date editor of a grid's cell: a CampoData; the cell keeps its editor,
// with the message, while its text is not a date.
class DelegadoData : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override;
};

} // namespace voxa::ui
