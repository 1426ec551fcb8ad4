// TFrmExportaEntidade: exports the names of the entities, budget units and
// executing units into a workbook in the court's registration layout.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace voxa::db {
class Connection;
}

namespace voxa::db {
class Execucao;
}

namespace voxa::ui {

class TFrmExportaEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExportaEntidade(db::Connection& con, QWidget* parent = nullptr);

    QLineEdit* edfile() const { return edfile_; }
    // The workbook written last (empty when none).
    const QString& gravado() const { return gravado_; }
    // Opening the written workbook (tests replace it).
    std::function<void(const QString&)> abrirArquivo;

    void BitBtn2Click();

private:
    db::Connection& con_;
    // The worker of the names' read.
    db::Execucao* leituras_;
    QLineEdit* edfile_;
    QString gravado_;
};

} // namespace voxa::ui
