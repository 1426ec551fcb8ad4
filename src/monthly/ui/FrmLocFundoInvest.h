// TFrmLocFundoInvest, the investment-fund lookup: filters by CNPJ/SELIC/
// property code, fund name and entity (typed text goes to the database as
// bound values), a grid of the funds by name; "Confirmar" or a double click
// closes it with the current fund chosen.
//
//   TFrmLocFundoInvest f(con, this);
//   if (f.exec() == QDialog::Accepted && f.codfi()) use(*f.codfi());
#pragma once

#include "monthly/fundos/CadastroFundo.h"
#include "monthly/ui/FrmLocFundoBase.h"

namespace voxa::monthly::ui {

class TFrmLocFundoInvest : public TFrmLocFundoBase {
    Q_OBJECT
public:
    explicit TFrmLocFundoInvest(db::Connection& con, QWidget* parent = nullptr);

    // The code of the current row, if any.
    std::optional<std::int64_t> codfi() const;

    QLineEdit* EdCNPJ = nullptr;

protected:
    void pesquisaInicial() override;
    void pesquisa(std::optional<int> empresa) override;

private:
    void pesquisa(std::optional<int> empresa, const QString& cnpj, const QString& nome);
    void mostraFundos(std::vector<fundos::RepositorioFundos::ItemLista> linhas);

    std::vector<fundos::RepositorioFundos::ItemLista> linhas_;
};

} // namespace voxa::monthly::ui
