// TfrmBalanceteAUDESP, the trial-balance window ("Balancete das Contas"):
// choose a month, a package kind and an entity; view the balancete with its
// totals, recalculate it, filter and search the grid and hand one account's
// line over to the ledger print. No command of the program opens it; it is
// built whole and driven by the tests. Its decisions live in
// trialbalance/TelaBalancete.h; the window only shows them.
//
//   TfrmBalanceteAUDESP w(DM->Conexao);
//   w.show();
#pragma once

#include "trialbalance/TelaBalancete.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace voxa::db {
class Connection;
class Transaction;
} // namespace voxa::db

namespace voxa::db {
class Execucao;
}

namespace voxa::trialbalance::impressao {
class ImpressaoBalancete;
}

namespace voxa::trialbalance::ui {

class ModeloBalancete;
class RelatorioTitulos;

struct Escolha {
    QString codigo;
    QString nome;
};

class TfrmBalanceteAUDESP : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBalanceteAUDESP(db::Connection& con, QWidget* parent = nullptr);
    ~TfrmBalanceteAUDESP() override;

    // ---- hooks (the tests answer them; empty: the program's windows) ----
    // The entity lookup (TFrmPesquisaEmpresa) and the entity-group lookup.
    std::function<std::optional<Escolha>(QWidget*)> pesquisaEntidade;
    std::function<std::optional<Escolha>(QWidget*)> pesquisaGrupo;
    // The "BALANCETE" box: opening, loaded closing or cancel.
    PerguntaAbertura perguntaAbertura;
    // Where the synthetic-account report goes (empty: the preview).
    std::function<void(const RelatorioTitulos&)> mostraTitulos;
    // The consistency checks of a view just shown: the hook starts them
    // (on the window's worker, emSegundoPlano) and calls `fim` with what
    // they found when they ended well; empty: none run, nothing found.
    std::function<void(const PedidoVisao&, std::function<void(const QStringList& achados)> fim)>
        inconsistencias;
    // The ledger print that takes a line's hand-over.
    std::function<void(const PedidoRazao&)> abreRazao;
    // Sets the hooks of the balancete print before it runs (signatures, footer).
    std::function<void(impressao::ImpressaoBalancete&)> preparaImpressao;

    // ---- controls -------------------------------------------------------
    QTabWidget* abas() const { return abas_; }
    QComboBox* RzMes() const { return RzMes_; }
    QComboBox* COMBOTIPO() const { return COMBOTIPO_; }
    QLineEdit* editempresa() const { return editempresa_; }
    QLabel* LABELEMPRESA() const { return LABELEMPRESA_; }
    QWidget* Painelempresa() const { return Painelempresa_; }
    QCheckBox* checkEntidade() const { return checkEntidade_; }
    QWidget* PAINELGRUPO() const { return PAINELGRUPO_; }
    QLineEdit* edgrupo() const { return edgrupo_; }
    QLabel* LBLGRUPO() const { return LBLGRUPO_; }
    QPushButton* btnvisualizar() const { return btnvisualizar_; }
    QPushButton* btnrecalcular() const { return btnrecalcular_; }
    QPushButton* btnerros() const { return btnerros_; }
    QLineEdit* Edit1() const { return Edit1_; }
    QComboBox* combogrupo() const { return combogrupo_; }
    QLineEdit* edfiltraconta() const { return edfiltraconta_; }
    QTableView* DBGrid1() const { return DBGrid1_; }
    ModeloBalancete* modelo() const { return modelo_; }
    QWidget* panelTotal() const { return panelTotal_; }
    QLabel* total(int i) const { return totais_[i]; }
    QPlainTextEdit* Memo1() const { return Memo1_; }
    QPushButton* btncancel() const { return btncancel_; }
    const std::vector<EntidadeLegenda>& cdsLegenda() const { return legenda_; }
    // cds_saldos: the totals of the whole view shown last, whatever the
    // grid's filters leave visible.
    const TotaisBalancete& totaisVisao() const { return totaisVisao_; }
    int MESTRAVA() const { return MESTRAVA_; }
    bool CALCULA_MESMO_CODAUDESP() const { return agrupamento_.mesmoCodigo; }

    // ---- handlers -------------------------------------------------------
    void FormShow();
    void COMBOTIPOChange();
    void RzMesChange();
    // Reads the diário lock for the month list's colours; false when the
    // read did not end well (the list then stays closed).
    bool RzMesDropDown();
    void editempresaExit2();
    void btnconsultaPreClick2();
    void EdgrupoExit();
    void SpGrupoClick();
    void btnvisualizarClick();
    void btnrecalcularClick();
    void btncancelClick();
    void edfiltracontaChange();
    void combogrupoChange();
    void checkEntidadeClick();
    void btnloccontaClick();
    void DBGrid1DblClick();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    // The run of this window: the grid's reading, the calculation and the
    // checks go on a worker with their own attachment (going on or ended).
    db::Execucao* execucao() const { return execucao_; }
    // Runs `trabalho` on the window's worker with its own attachment, the
    // commands off and the wait window shown; `depois` on this thread when
    // it ended well. False (nothing started) while a run goes on.
    bool emSegundoPlano(const QString& texto, std::function<void(db::Connection&)> trabalho,
                        std::function<void()> depois);

private:
    // Fills the grid with a reading that ended, then runs the view's checks.
    void mostraVisao(Visao v, const PedidoVisao& pedido, int tipo);
    // What follows a view once its checks ended.
    void concluiVisao(int tipo);
    void montaTela();
    // A short read (the settings row, an entity's name) on the window's
    // worker, waited for with this window's events going on: a server that
    // does not answer holds the wait window with its message and
    // "Abandonar", never this window. Nothing when the read did not end well
    // (how it ended has been told) or a run goes on.
    template <class T> std::optional<T> leNoTrabalhador(std::function<T(db::Transaction&)> ler);
    // The settings row (CADCLI), read on the worker.
    std::optional<ConfiguracaoBalancete> configuracao();
    std::optional<int> entidadeEscolhida() const;
    // The entities of the group chosen in a consolidated view (none: no
    // group, or a group without entities, told when `avisa`), read on the
    // worker when `releia` or when the box names another group than the
    // one kept. False when the reading did not end well.
    bool entidadesDoGrupoEscolhido(bool avisa, bool releia, std::optional<std::vector<int>>& entidades);
    // False when the reading did not end well.
    bool decideAgrupamento(bool mostraMensagem);
    bool verificaEscolhas(bool sempreFoco);
    void mostraTotais(const TotaisBalancete& t);
    void abreEntidades();
    EscolhaAbertura perguntaPadrao();

    db::Connection& con_;
    db::Execucao* execucao_ = nullptr;
    // "Visualizar" itself.
    void visualiza();
    // What the recalculation does once its grid is shown.
    std::function<void()> aposVisao_;
    Agrupamento agrupamento_;
    bool PULA_MSG_ = false;
    int MESTRAVA_ = -1;
    bool mostrada_ = false;
    bool filtrando_ = false;
    std::vector<EntidadeLegenda> legenda_;
    std::vector<int> escopoRazao_;
    TotaisBalancete totaisVisao_;
    std::optional<std::vector<int>> grupoVisao_;
    // The group read last (its code and entities), read once per choice.
    std::optional<std::pair<int, std::vector<int>>> grupoLido_;

    QTabWidget* abas_;
    QComboBox* RzMes_;
    QComboBox* COMBOTIPO_;
    QWidget* Painelempresa_;
    QLineEdit* editempresa_;
    QToolButton* btnconsultapre_;
    QLabel* LABELEMPRESA_;
    QCheckBox* checkEntidade_;
    QWidget* PAINELGRUPO_;
    QLineEdit* edgrupo_;
    QToolButton* spgrupo_;
    QLabel* LBLGRUPO_;
    QPushButton* btnvisualizar_;
    QPushButton* btnrecalcular_;
    QPushButton* btnerros_;
    QLineEdit* Edit1_;
    QToolButton* btnlocconta_;
    QComboBox* combogrupo_;
    QLineEdit* edfiltraconta_;
    QTableView* DBGrid1_;
    ModeloBalancete* modelo_;
    QWidget* panelTotal_;
    QLabel* totais_[4];
    QPushButton* BitBtn3_;
    QPushButton* btncancel_;
    QPlainTextEdit* Memo1_;
};

} // namespace voxa::trialbalance::ui
