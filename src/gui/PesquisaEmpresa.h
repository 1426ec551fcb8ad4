// TFrmPesquisaEmpresa, the entity lookup: a read-only grid of the entities
// (by default every TABEMPRESA row by name), read as it shows on a worker
// (LeituraNoTrabalhador.h); a double click or "Confirmar" closes it with the
// current row chosen. A list not read (its end told) closes it, nothing
// chosen.
//
//   TFrmPesquisaEmpresa f(DM->Conexao);
//   f.setCommandText(...);        // optional: another list of EMPRESA, NOME
//   if (f.exec() == QDialog::Accepted) use(f.empresa(), f.nome());
#pragma once

#include <QDialog>

class QStandardItemModel;
class QTableView;
class QPushButton;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db

namespace voxa::ui {

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(db::Connection& con, QWidget* parent = nullptr);

    // The query of cdsLocEmpresa (columns EMPRESA and NOME).
    const QString& commandText() const { return sql_; }
    void setCommandText(const QString& sql) { sql_ = sql; }

    QTableView* DBGrid2() const { return grid_; }
    QPushButton* BtnOk() const { return BtnOk_; }
    QString empresa() const;
    QString nome() const;
    // The worker of the list's read.
    db::Execucao* execucao() const { return leitura_; }

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Connection& con_;
    db::Execucao* leitura_;
    QString sql_;
    bool mostrada_ = false;
    QStandardItemModel* model_;
    QTableView* grid_;
    QPushButton* BtnOk_;
};

} // namespace voxa::ui
