// TFrmRelacionaReenvio, "Relaciona Registros para Reenvio", and its search
// window TFrmAdpCad: thin windows over MarcacaoPreparadas and
// PesquisaPreparadas, whose database work runs on the window's worker
// (gui/LeituraNoTrabalhador.h).
#pragma once

#include "monthly/reenvio/MarcacaoPreparadas.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace voxa::db {
class Execucao;
}

namespace voxa::pesquisas::ui {
class ModeloLista;
}

namespace voxa::monthly::reenvio::ui {

using pesquisas::ui::ModeloLista;

class TFrmAdpCad : public QDialog {
public:
    TFrmAdpCad(PesquisaPreparadas& pesquisa, QWidget* parent = nullptr);
    QComboBox* RzCampo = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* RzBitBtn3 = nullptr; // "Localizar"
    QPushButton* RzBitBtn1 = nullptr; // "Confirmar"
    QPushButton* BitBtn2 = nullptr;   // "Fechar"
    QTableView* DBGrid1 = nullptr;
    void RzBitBtn3Click();
    // The CODIGO of the current row, or nothing.
    std::optional<std::int64_t> escolhido() const;

private:
    PesquisaPreparadas& pesquisa_;
    ModeloLista* modelo_ = nullptr;
};

class TFrmRelacionaReenvio : public QDialog {
public:
    explicit TFrmRelacionaReenvio(db::Connection& con, QWidget* parent = nullptr);
    QComboBox* RzMes = nullptr;
    QComboBox* COMBOTIPO = nullptr;
    QPushButton* RzBitBtn3 = nullptr; // "Adicionar"
    QPushButton* RzBitBtn1 = nullptr; // "Remover"
    QPushButton* BitBtn2 = nullptr;   // "Fechar"
    QTableView* wwDBGrid1 = nullptr;
    // Shows the search window modally; tests drive it in advance.
    std::function<std::optional<std::int64_t>(TFrmAdpCad&)> mostraPesquisa;

    void COMBOTIPOChange();
    void RzBitBtn3Click();
    void RzBitBtn1Click();
    const MarcacaoPreparadas& marcacao() const { return m_; }
    // The worker of the window's database work.
    db::Execucao* leituras() const { return leituras_; }

private:
    void mostraLista();
    MarcacaoPreparadas m_;
    db::Execucao* leituras_;
    ModeloLista* modelo_ = nullptr;
};

} // namespace voxa::monthly::reenvio::ui
