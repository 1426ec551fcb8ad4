// TFrmLocFundoInvest, the investment-fund lookup: filters by CNPJ/SELIC/
// property code, fund name and entity (typed text goes to the database as
// bound values), a grid of the funds by name; "Confirmar" or a double click
// closes it with the current fund chosen.
//
//   TFrmLocFundoInvest f(con, this);
//   if (f.exec() == QDialog::Accepted && f.codfi()) use(*f.codfi());
#pragma once

#include "monthly/fundos/CadastroFundo.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace voxa::monthly::ui {

class TFrmLocFundoInvest : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocFundoInvest(db::Connection& con, QWidget* parent = nullptr);

    // The code of the current row, if any.
    std::optional<std::int64_t> codfi() const;

    void FormShow();
    void BtnProcuraClick();
    void btnEntidadeClick();
    void EdEmpresaExit();

    QLineEdit* EdCNPJ = nullptr;
    QLineEdit* EdNomeFundo = nullptr;
    QLineEdit* EdEmpresa = nullptr;
    QToolButton* btnEntidade = nullptr;
    QPushButton* BtnProcura = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra();

    db::Connection& con_;
    fundos::RepositorioFundos fundos_;
    std::vector<fundos::RepositorioFundos::ItemLista> linhas_;
    QStandardItemModel* modelo_;
    bool mostrada_ = false;
};

} // namespace voxa::monthly::ui
