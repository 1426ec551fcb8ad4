// TFrmLocFundoInvestMov, the lookup of the investment-fund movements:
// filters by fund name, entity and month (typed text goes to the database
// as bound values), a grid by fund name and month; "Confirmar" or a double
// click closes it with the current movement chosen.
#pragma once

#include "monthly/fundos/MovimentoFundoEdicao.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace voxa::monthly::ui {

class TFrmLocFundoInvestMov : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocFundoInvestMov(db::Connection& con, QWidget* parent = nullptr);

    // The movement of the current row, if any.
    std::optional<std::int64_t> codmov() const;

    void FormShow();
    void BtnProcuraClick();
    void btnEntidadeClick();
    void EdEmpresaExit();

    QLineEdit* EdNomeFundo = nullptr;
    QLineEdit* EdEmpresa = nullptr;
    QToolButton* btnEntidade = nullptr;
    QComboBox* EdMes = nullptr;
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
    fundos::RepositorioMovimentos movimentos_;
    std::vector<fundos::RepositorioMovimentos::ItemLista> linhas_;
    QStandardItemModel* modelo_;
    bool mostrada_ = false;
};

} // namespace voxa::monthly::ui
