// TFormBase, the base of the record windows: a title panel, the tool bar of
// record buttons (Inserir, Alterar, Excluir, Localizar, Imprimir) and the
// bottom bar with Confirmar and Cancelar (and the hidden Sair). Enter or Down
// moves to the next control, Up to the previous one. The derived windows
// give the buttons their work and enable them.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace voxa::ui {

class TFormBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* parent = nullptr);

    QLabel* PnTitulo() const { return PnTitulo_; }
    QFrame* PnInc() const { return PnInc_; }
    QFrame* PnConf() const { return PnConf_; }
    QToolButton* BtnIncluir() const { return BtnIncluir_; }
    QToolButton* BtnAlterar() const { return BtnAlterar_; }
    QToolButton* BtnExcluir() const { return BtnExcluir_; }
    QToolButton* BtnLocalizar() const { return BtnLocalizar_; }
    QToolButton* BtnImprimir() const { return BtnImprimir_; }
    QPushButton* BtnOk() const { return BtnOk_; }
    QPushButton* BtnCancel() const { return BtnCancel_; }
    QPushButton* BtnSair() const { return BtnSair_; }
    // Where the derived window puts its fields.
    QWidget* corpo() const { return corpo_; }

    void BtnSairClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* PnTitulo_;
    QFrame* PnInc_;
    QFrame* PnConf_;
    QWidget* corpo_;
    QToolButton* BtnIncluir_;
    QToolButton* BtnAlterar_;
    QToolButton* BtnExcluir_;
    QToolButton* BtnLocalizar_;
    QToolButton* BtnImprimir_;
    QPushButton* BtnOk_;
    QPushButton* BtnCancel_;
    QPushButton* BtnSair_;
};

} // namespace voxa::ui
