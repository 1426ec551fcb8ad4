// TFrmParametrosAudesp: the AUDESP options of the settings row, in a browse
// state and an edit state. "Cancelar" drops what was typed.
#pragma once

#include "app/logic/ParametrosAudesp.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace voxa {
class TDM;
}

namespace voxa::db {
class Execucao;
}

namespace voxa::ui {

class ReleituraDaJanela;

class TFrmParametrosAudesp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParametrosAudesp(TDM& dm, QWidget* parent = nullptr);

    bool editando() const { return editando_; }
    QPushButton* BtnAlterar() const { return BtnAlterar_; }
    QPushButton* BtnConfirmar() const { return BtnConfirmar_; }
    QPushButton* BtnCancelar() const { return BtnCancelar_; }
    QLineEdit* edPrefeitura() const { return edPref_; }
    // The radio group of a column (VINC_AUDESP ...).
    QButtonGroup* grupo(const QString& coluna) const;

    void FormShow();
    void BtnAlterarClick();
    void BtnConfirmarClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    struct Opcao {
        QString coluna;
        QGroupBox* caixa;
        QButtonGroup* grupo;
        QStringList valores;
    };
    void estadoNavegacao();
    void mostrarValores();
    mainwin::ValoresParametros lerControles() const;

    TDM& dm_;
    mainwin::ParametrosAudesp parametros_;
    // The worker of the window's reads and its save.
    db::Execucao* leituras_;
    // The values read again before the next change once a save was left
    // uncertain.
    ReleituraDaJanela* releitura_;
    bool salvos_ = false; // values saved: the data module reads them again
    bool editando_ = false;
    bool mostrada_ = false;
    QLineEdit* edPref_;
    QList<Opcao> opcoes_;
    QPushButton* BtnAlterar_;
    QPushButton* BtnConfirmar_;
    QPushButton* BtnCancelar_;
};

} // namespace voxa::ui
