// TFrmContaConciliacao: the modal window in which the user chooses, for one
// month and entity, the bank accounts whose reconciliation the monthly run
// sends, and unlocks accounts already sent. A thin view over
// ContasConciliadas (monthly/conciliacao), which holds the rules; every read
// and change runs on the window's worker (gui/LeituraNoTrabalhador.h).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "monthly/conciliacao/ContasConciliadas.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db

namespace voxa::monthly::ui {

class TFrmContaConciliacao : public QDialog {
public:
    explicit TFrmContaConciliacao(db::Connection& con, QWidget* parent = nullptr);
    ~TFrmContaConciliacao() override;

    // Set by the opener before showing: local entity code and month "01" .. "12".
    QString ENTIDADE;
    QString MES;
    // Set when shown: "DD.MM.YYYY".
    QString DTFIM;
    QString DTINICIO;

    // Fills both lists (the month's limits and its label too, the first
    // time).
    void abre_cds();
    // The worker of the window's reads and changes.
    db::Execucao* leituras() const { return leituras_; }

    // Controls, named as the users and support know them.
    QLabel* lblref = nullptr;
    QCheckBox* ckmovimento = nullptr;
    QLineEdit* EdConta = nullptr;
    QLineEdit* EdDescricao = nullptr;
    QTableView* gridpesquisa = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QLineEdit* edcontasit = nullptr;
    QLineEdit* eddescricaosit = nullptr;
    QTableView* DBGrid1 = nullptr;
    QAction* DesbloquearConta1 = nullptr;
    QAction* DesbloquearTodos1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    // Both lists read and shown: not read, the window no longer knows them.
    void leLista();
    void adicionaSelecionada();
    void adicionaTodas();
    void retiraSelecionada();
    void retiraTodas();
    void desbloqueiaSelecionada();
    void desbloqueiaTodas();
    void filtraDisponiveis();
    void filtraEscolhidas();
    void mostra(QTableView* grid, QStandardItemModel* modelo,
                const std::vector<conciliacao::ContaListada>& linhas, bool comSituacao);
    // The row under the grid's cursor, if any.
    const conciliacao::ContaListada* atual(QTableView* grid,
                                           const std::vector<conciliacao::ContaListada>& vistas) const;
    void posiciona(QTableView* grid, const std::vector<conciliacao::ContaListada>& vistas,
                   const QString& conta);

    // `operacao` on the rules of the window's entity and month, then both
    // lists read again, on the window's worker; false when that did not end
    // well (told). Once the operation went through, what it committed
    // stands: a cancel that came meanwhile is too late, and the lists show
    // it. The refusals the operation collects are told after it.
    bool naBase(std::function<void(conciliacao::ContasConciliadas&, QStringList& recusas)> operacao);

    db::Connection& con_;
    db::Execucao* leituras_;
    bool aberta_ = false; // the month's limits read
    std::vector<conciliacao::ContaListada> disponiveis_, escolhidas_;
    std::vector<conciliacao::ContaListada> disponiveisVistas_, escolhidasVistas_;
    QStandardItemModel* modeloDisponiveis_ = nullptr;
    QStandardItemModel* modeloEscolhidas_ = nullptr;
    bool mostrada_ = false;
};

} // namespace voxa::monthly::ui
