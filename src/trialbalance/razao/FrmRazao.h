// TFrmRazao ("Impressão da Razão Patrimonial"): the ledger print's filters
// (account, vínculo, first page number, period, launch types, entity or
// entity group, bank account, ISF) and its print command. The trial-balance
// window creates it for one double click, fills it from the line, prints
// and frees it; the report data module lives as long as this window.
//
//   TFrmRazao w(con);
//   w.preenche(pedido);   // from the trial-balance window's line
//   w.btnokClick();
#pragma once

#include "gui/widgets/CamposDigitados.h"
#include "trialbalance/TelaBalancete.h"
#include "trialbalance/assinaturas/Assinaturas.h"
#include "trialbalance/razao/RelatorioRazao.h"
#include "trialbalance/relatorios/Layouts.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace voxa::trialbalance::ui {
class TfrmBalanceteAUDESP;
}

namespace voxa::db {
class Execucao;
}

namespace voxa::trialbalance::razao {

// A lookup's choice: code and name.
struct EscolhaRazao {
    QString codigo, nome, extra1, extra2;
};

class TFrmRazao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRazao(db::Connection& con, QWidget* parent = nullptr);
    ~TFrmRazao() override;

    // ---- hooks (empty: the program's windows and services) -------------------
    std::function<std::optional<QString>(QWidget*)> pesquisaConta;         // account code
    std::function<std::optional<EscolhaRazao>(QWidget*)> pesquisaVinculo;  // group, code, names
    std::function<std::optional<EscolhaRazao>(QWidget*)> pesquisaEntidade; // code, name
    std::function<std::optional<EscolhaRazao>(QWidget*)> pesquisaGrupo;    // group, description
    std::function<std::optional<QString>(QWidget*)> pesquisaContaBancaria; // conta
    // The signature choice for the entity box's text (empty: consolidated).
    std::function<assinaturas::AssinaturasImpressao(const QString&)> assinaturas;
    // The header of the report for (code, kind 0 consolidated / 1 entity).
    std::function<CabecalhoRazao(int, int)> cabecalho;
    // Whether the client is in Mato Grosso or Pará.
    std::function<bool()> estadoMtOuPa;
    // Where the report goes (empty: the preview).
    std::function<void(const RelatorioRazao&)> mostra;
    // The chooser among several stored layouts.
    relatorios::EscolheLayout escolheLayout;
    // The data module the defaults ask (header, signatures, the chart of the
    // account lookup); none: they are left out.
    TDM* dm = nullptr;
    // The login for the footer stamp and the clock (defaults: the host's, now).
    QString login;
    std::function<QDateTime()> agora;

    int Tag = 0; // 13 or 14 for the closing months, 15 for the year, 0 otherwise

    // ---- controls -----------------------------------------------------------
    QLineEdit* dbbalco() const { return dbbalco_; }
    QLabel* Titco() const { return Titco_; }
    QLineEdit* edVingrupo() const { return edVingrupo_; }
    QLineEdit* edVinCodigo() const { return edVinCodigo_; }
    QLabel* LGRUPO() const { return LGRUPO_; }
    QLabel* LCODIGO() const { return LCODIGO_; }
    QLineEdit* EdPag() const { return EdPag_; }
    voxa::ui::CampoData* de() const { return de_; }
    voxa::ui::CampoData* ate() const { return ate_; }
    QListWidget* CheckListBox1() const { return CheckListBox1_; }
    QButtonGroup* REntidade() const { return REntidade_; }
    QWidget* PAINELEMPRESA() const { return PAINELEMPRESA_; }
    QLineEdit* editempresa() const { return editempresa_; }
    QLabel* labelEmpresa() const { return labelEmpresa_; }
    QWidget* PAINELGRUPO() const { return PAINELGRUPO_; }
    QLineEdit* edgrupo() const { return edgrupo_; }
    QLabel* LBLGRUPO() const { return LBLGRUPO_; }
    QLineEdit* EDCONTA() const { return EDCONTA_; }
    QComboBox* COMBOISF() const { return COMBOISF_; }
    QPushButton* btnok() const { return btnok_; }
    QPushButton* btncancel() const { return btncancel_; }
    relatorios::TdmRelatorios& dmRelatorios() { return *dmRelatorios_; }
    // The worker of the window's reads (the names of the boxes, the print's
    // data).
    db::Execucao* leituras() const { return leituras_; }

    // The entity choice: 0 "Consolidado", 1 "Entidade", 2 "Grupo".
    void setEntidade(int escolha);
    // Fills the filters from a trial-balance line's hand-over.
    void preenche(const PedidoRazao& p);
    // The filters as the boxes hold them; nothing (after a message) for a
    // date that is not one.
    std::optional<FiltroRazao> filtro() const;

    // The launch kinds were read as the window was made: without them no
    // report is printed (imprimeRazao), its choice of kinds unknown.
    bool tiposLidos() const { return tiposLidos_; }

    // ---- handlers -----------------------------------------------------------
    void FormCreate();
    // The print command; answers the report printed (nothing when it stopped).
    std::optional<RelatorioRazao> btnokClick();
    void dbbalcoExit();
    void btnconsultaClick();
    void edVingrupoExit();
    void edVinCodigoExit();
    void btnconsultaPreClick();
    void REntidadeClick();
    void editempresaExit();
    void SPCONSULTAENTClick();
    void edgrupoExit();
    void spGrupoClick();
    void BTNCONTAClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The account's title shown; false when the code is a title's (the
    // lookup opened instead).
    bool leConta(const QString& balco);
    // The first column of the first row of `sqlTexto`, read on the
    // window's worker: nothing outside when not read (told), nothing inside
    // without a row.
    std::optional<std::optional<QString>> primeiroNoTrabalhador(const QString& sqlTexto,
                                                                const std::vector<db::Value>& valores);

    db::Connection& con_;
    std::unique_ptr<relatorios::TdmRelatorios> dmRelatorios_;
    db::Execucao* leituras_;
    bool tiposLidos_ = false;
    QLineEdit* dbbalco_;
    QLabel* Titco_;
    QToolButton* btnconsulta_;
    QLineEdit* edVingrupo_;
    QLineEdit* edVinCodigo_;
    QLabel* LGRUPO_;
    QLabel* LCODIGO_;
    QToolButton* btnconsultaPre_;
    QLineEdit* EdPag_;
    voxa::ui::CampoData* de_;
    voxa::ui::CampoData* ate_;
    QListWidget* CheckListBox1_;
    QButtonGroup* REntidade_;
    QWidget* PAINELEMPRESA_;
    QLineEdit* editempresa_;
    QLabel* labelEmpresa_;
    QToolButton* SPCONSULTAENT_;
    QWidget* PAINELGRUPO_;
    QLineEdit* edgrupo_;
    QLabel* LBLGRUPO_;
    QToolButton* spGrupo_;
    QLineEdit* EDCONTA_;
    QToolButton* BTNCONTA_;
    QComboBox* COMBOISF_;
    QPushButton* btnok_;
    QPushButton* btncancel_;
};

// The ledger print for a trial-balance line: the window created, filled,
// printed and freed (the trial-balance window's `abreRazao`).
void imprimeRazao(db::Connection& con, const PedidoRazao& p,
                  const std::function<void(TFrmRazao&)>& ajusta = {});

// Makes the trial-balance window's double click print the ledger of the
// line (its hook `abreRazao`); `ajusta` sets the ledger window's hooks.
void ligaRazao(ui::TfrmBalanceteAUDESP& janela, db::Connection& con,
               std::function<void(TFrmRazao&)> ajusta = {});

} // namespace voxa::trialbalance::razao
