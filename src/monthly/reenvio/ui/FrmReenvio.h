// TfrmReenvio, "..:: Acerta Cadastros para Reenvio ::..": a thin window over
// MarcacaoReenvio, whose database work runs on the window's worker
// (gui/LeituraNoTrabalhador.h). The record to add comes from the type's
// lookup, which the caller hands over as `escolhe` (type index, owner → key
// or nothing).
#pragma once

#include "monthly/reenvio/MarcacaoReenvio.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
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

// The box captioned "Roruze 2010" of "Remover".
EscolhaRemocao caixaRemocao(QWidget* dono);

class TfrmReenvio : public QDialog {
public:
    using Escolhe = std::function<std::optional<ChaveReenvio>(int tipo, QWidget* dono)>;
    TfrmReenvio(db::Connection& con, Escolhe escolhe, QWidget* parent = nullptr);

    QComboBox* RzMes = nullptr;
    QComboBox* COMBOTIPO = nullptr;
    QComboBox* cbTipo = nullptr;
    QCheckBox* CkAdiciona = nullptr;
    QPushButton* RzBitBtn3 = nullptr; // "Adicionar"
    QPushButton* RzBitBtn1 = nullptr; // "Remover"
    QPushButton* BitBtn2 = nullptr;   // "Fechar"
    QTableView* wwDBGrid1 = nullptr;
    QLabel* StatusBar1 = nullptr;
    // The remove box; tests answer it in advance.
    std::function<EscolhaRemocao(QWidget*)> perguntaRemocao = caixaRemocao;

    void COMBOTIPOChange();
    void RzBitBtn3Click();
    void RzBitBtn1Click();
    const MarcacaoReenvio& marcacao() const { return m_; }
    // The worker of the window's database work.
    db::Execucao* leituras() const { return leituras_; }

private:
    void leControles();
    void foca(MarcacaoReenvio::Foco f);
    void mostraLista();

    MarcacaoReenvio m_;
    Escolhe escolhe_;
    db::Execucao* leituras_;
    ModeloLista* modelo_ = nullptr;
};

} // namespace voxa::monthly::reenvio::ui
