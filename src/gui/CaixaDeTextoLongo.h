// The message box of a text too tall for the screen (a start's many
// outcomes, a long list of errors): the box's icon, its whole text in a
// scrolling area and its buttons below, the box within the screen's free
// area at any length of text. A text that fits keeps the plain QMessageBox.
#pragma once

#include <QDialog>
#include <QMessageBox>

class QDialogButtonBox;
class QLabel;

namespace voxa::ui {

// Whether a plain QMessageBox with `texto` (plain text) stands whole, its
// buttons included, in the room of a window shown over `dono` (nullptr: on
// the primary screen). Measured with room to spare: a text near the limit
// scrolls rather than pass the screen's edge.
bool cabeNumaCaixaSimples(const QString& texto, const QWidget* dono);

// Shows what a QMessageBox shows and answers as one does: exec() gives the
// standard button clicked, Escape and the title bar give 0.
class CaixaDeTextoLongo : public QDialog {
public:
    CaixaDeTextoLongo(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                      QMessageBox::StandardButtons botoes, QWidget* dono);

    QString text() const;
    QAbstractButton* button(QMessageBox::StandardButton qual) const;
    // The button Enter presses, which has the focus as the box opens.
    void setDefaultButton(QMessageBox::StandardButton qual);

private:
    QLabel* texto_ = nullptr;
    QDialogButtonBox* botoes_ = nullptr;
};

} // namespace voxa::ui
