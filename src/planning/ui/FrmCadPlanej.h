// TFrmCadPlanej, the marking window "Acerto do Cadastro de Planejamento":
// the cadastre type, "Adicionar" (one record through the type's picker or
// the legislation editor, or the whole table), "Remover" through the
// three-button box, the list of marked records and the status bar. The
// marks themselves are reenvio::CadPlanej's.
#pragma once

#include "planning/reenvio/Marcacao.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;

namespace voxa::db {
class Execucao;
}

namespace voxa::planning::ui {

struct OpcoesCadPlanej {
    // The picker of a type (empty: the window's own pickers and editor).
    std::function<std::optional<reenvio::ChaveReenvio>(reenvio::TipoMarcacao)> escolhe;
    // The three-button remove box (empty: the box itself).
    std::function<reenvio::Remocao()> remocao;
};

class FrmCadPlanej : public QDialog {
    Q_OBJECT
public:
    explicit FrmCadPlanej(db::Connection& conexao, OpcoesCadPlanej opcoes = {}, QWidget* parent = nullptr);

    reenvio::CadPlanej& cadastro() { return cad_; }

    // Handlers, as the controls call them.
    void COMBOTIPOChange();
    void RzBitBtn3Click(); // "Adicionar"
    void RzBitBtn1Click(); // "Remover"

    // The three-button box "Roruze 2010".
    static reenvio::Remocao perguntaRemocao(QWidget* dono);

private:
    std::optional<reenvio::ChaveReenvio> escolhe(reenvio::TipoMarcacao tipo);
    void mostraLista();

    db::Connection& con_;
    OpcoesCadPlanej opcoes_;
    reenvio::CadPlanej cad_;
    // The worker of the marks' reads and writes.
    db::Execucao* leituras_;
    QComboBox* COMBOTIPO_ = nullptr;
    QComboBox* cbTipo_ = nullptr;
    QCheckBox* CkAdiciona_ = nullptr;
    QPushButton* RzBitBtn3_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    QTableView* grade_ = nullptr;
    QStandardItemModel* modelo_ = nullptr;
    QStatusBar* barra_ = nullptr;
};

} // namespace voxa::planning::ui
