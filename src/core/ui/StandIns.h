// Provisional windows of the planning, procurement and monthly packages, the
// XML viewer and the developer tool: each opens with its
// caption so that every command of the main window works; the packages'
// own windows take their place as they are built.
#pragma once

#include <QDialog>
#include <QWidget>

namespace voxa::ui {

// A child window of the main window with a caption and a short note.
class ProvisionalChild : public QWidget {
    Q_OBJECT
public:
    ProvisionalChild(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
};

// A modal window with a caption, a short note and a "Fechar" button.
class ProvisionalDialog : public QDialog {
    Q_OBJECT
public:
    ProvisionalDialog(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
};

// Planning ("Peças do Planejamento"), procurement ("Gerar Arquivos XML -
// Licitação") and monthly ("Movimentos Contábeis") windows.
QWidget* criarTfrminicial();
QWidget* criarTFrmLicitacao();
QWidget* criarTfrmmensais();
// The XML viewer ("Editor de Xml") and the developer tool ("Atualizar
// Prefixos (.pas)").
QDialog* criarTFormXmlEdit(QWidget* owner);
QDialog* criarTfrmAtualizarPrefixosComArqAnt(QWidget* owner);

} // namespace voxa::ui
