// TfrmAtualizarPrefixosComArqAnt, "Atualizar Prefixos (.pas)": a thin window
// over the binding prefix tool.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace voxa::tools::ui {

class TfrmAtualizarPrefixosComArqAnt : public QDialog {
public:
    explicit TfrmAtualizarPrefixosComArqAnt(QWidget* parent = nullptr);
    QLineEdit* edArqNovo = nullptr;
    QLineEdit* edArqAnt = nullptr;
    QToolButton* sbArqNovo = nullptr;
    QToolButton* sbArqAnt = nullptr;
    QPushButton* btnIniciar = nullptr;
    QLabel* lbLinhas = nullptr;
    // The file chooser (initial folder → the path chosen, empty when none).
    std::function<QString(QWidget*, const QString&)> escolheArquivo;

    void btnIniciarClick();
    void sbArqNovoClick();
    void sbArqAntClick();

private:
    void escolhe(QLineEdit* campo);
    void habilita(bool sim);
};

QDialog* criarTfrmAtualizarPrefixosComArqAnt(QWidget* owner);

} // namespace voxa::tools::ui
