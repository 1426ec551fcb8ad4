// TFLocalizaEmpGrupo ("Entidades Contábeis Grupo"): the entity groups
// (TABEMPGRUPO) in a grid, read as it shows on a worker
// (gui/LeituraNoTrabalhador.h); "Confirmar" or a double click chooses the
// row. A list not read (its end told) closes it, nothing chosen.
#pragma once

#include <QDialog>

class QStandardItemModel;
class QTableView;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db

namespace voxa::trialbalance::ui {

class TFLocalizaEmpGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(db::Connection& con, QWidget* parent = nullptr);

    QTableView* gridpesquisa() const { return grid_; }
    // The chosen row's GRUPO and DESCRICAO (empty without a row).
    QString grupo() const;
    QString descricao() const;
    // The worker of the list's read.
    db::Execucao* execucao() const { return leitura_; }
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::Connection& con_;
    db::Execucao* leitura_;
    QStandardItemModel* modelo_;
    QTableView* grid_;
};

} // namespace voxa::trialbalance::ui
