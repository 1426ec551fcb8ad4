// TFLocalizaEmpGrupo ("Entidades Contábeis Grupo"): the entity groups
// (TABEMPGRUPO) in a grid; "Confirmar" or a double click chooses the row.
#pragma once

#include <QDialog>

class QStandardItemModel;
class QTableView;

namespace voxa::db {
class Connection;
}

namespace voxa::trialbalance::ui {

class TFLocalizaEmpGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFLocalizaEmpGrupo(db::Connection& con, QWidget* parent = nullptr);

    QTableView* gridpesquisa() const { return grid_; }
    // The chosen row's GRUPO and DESCRICAO (empty without a row).
    QString grupo() const;
    QString descricao() const;
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    db::Connection& con_;
    QStandardItemModel* modelo_;
    QTableView* grid_;
};

} // namespace voxa::trialbalance::ui
