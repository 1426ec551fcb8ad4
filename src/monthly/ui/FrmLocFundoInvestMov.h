// TFrmLocFundoInvestMov, the lookup of the investment-fund movements:
// filters by fund name, entity and month (typed text goes to the database
// as bound values), a grid by fund name and month; "Confirmar" or a double
// click closes it with the current movement chosen.
#pragma once

#include "monthly/fundos/MovimentoFundoEdicao.h"
#include "monthly/ui/FrmLocFundoBase.h"

class QComboBox;

namespace voxa::monthly::ui {

class TFrmLocFundoInvestMov : public TFrmLocFundoBase {
    Q_OBJECT
public:
    explicit TFrmLocFundoInvestMov(db::Connection& con, QWidget* parent = nullptr);

    // The movement of the current row, if any.
    std::optional<std::int64_t> codmov() const;

    QComboBox* EdMes = nullptr;

protected:
    void pesquisaInicial() override;
    void pesquisa(std::optional<int> empresa) override;

private:
    void mostraMovimentos(std::vector<fundos::RepositorioMovimentos::ItemLista> linhas);

    void pesquisa(std::optional<int> empresa, const QString& nome, const QString& mes);

    std::vector<fundos::RepositorioMovimentos::ItemLista> linhas_;
};

} // namespace voxa::monthly::ui
