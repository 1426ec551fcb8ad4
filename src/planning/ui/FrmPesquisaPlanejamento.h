// The three pickers of the marking window: TFrmPesqPrograma ("Programas"),
// TFrmPesqProjativ ("Ações") and TFrmPesMetas ("Indicadores"). Each lists
// its records when shown, searches by code (for indicators by program) or
// by description, lists everything again for a blank search, and returns
// OK through "&Confirmar", a double click or Enter in the grid.
#pragma once

#include "planning/reenvio/Pesquisa.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace voxa::db {
class Execucao;
}

namespace voxa::planning::ui {

class FrmPesquisaPlanejamento : public QDialog {
    Q_OBJECT
public:
    FrmPesquisaPlanejamento(db::Connection& conexao, reenvio::TipoPesquisa tipo, QWidget* parent = nullptr);

    // The key of the grid's current record (nothing on an empty grid).
    std::optional<reenvio::ChaveReenvio> escolhido() const;
    // "&Localizar".
    void localizar();
    void confirmar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void mostra();

    reenvio::Pesquisa pesquisa_;
    // The worker of the searches.
    db::Execucao* leituras_;
    QLineEdit* EdtCampo_ = nullptr;
    QRadioButton* codigo_ = nullptr;
    QRadioButton* descricao_ = nullptr;
    QTableView* grade_ = nullptr;
    QStandardItemModel* modelo_ = nullptr;
    bool aberto_ = false;
};

} // namespace voxa::planning::ui
