// The trial-balance grid's model: the view's rows under the grid's filter,
// one line per account, entity and ISF, with the grid's colours as roles
// (stripes, the debit and credit columns, balances against the account's
// nature in red, synthetic accounts bold and analytic ones blue).
#pragma once

#include "trialbalance/TelaBalancete.h"

#include <QAbstractTableModel>

namespace voxa::trialbalance::ui {

class ModeloBalancete : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna {
        Balco,
        Ug,
        Tipo,
        Titco,
        Isf,
        Grupo,
        SaldoInicial,
        Debito,
        Credito,
        SaldoFinal,
        DC,
        CC,
        Colunas
    };

    explicit ModeloBalancete(QObject* parent = nullptr);

    // The rows of a view (the filter is dropped).
    void setLinhas(std::vector<LinhaBalancete> linhas);
    void limpa();
    // Applies a filter to the rows held.
    void setFiltro(const FiltroGrade& filtro);
    const FiltroGrade& filtro() const { return filtro_; }
    bool aberto() const { return aberto_; }

    // The line shown at `row`.
    const LinhaBalancete& linha(int row) const { return todas_[visiveis_[static_cast<size_t>(row)]]; }
    // The first row whose code begins with `texto` (case ignored); -1 when none.
    int localiza(const QString& texto) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void refiltra();

    std::vector<LinhaBalancete> todas_;
    std::vector<size_t> visiveis_;
    FiltroGrade filtro_;
    bool aberto_ = false;
};

} // namespace voxa::trialbalance::ui
