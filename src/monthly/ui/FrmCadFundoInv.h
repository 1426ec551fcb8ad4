// TFrmCadFundoInv, the investment-fund cadastre window: the list of every
// fund, the fund's fields with its six parties on their pages, the checks
// of "Confirmar" with the focus sent to the field a check names, save and
// delete. A thin view over fundos::CadastroFundo, which holds the rules and
// the database work.
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
#include "gui/FormBase.h"
#include "gui/ReleituraDaJanela.h"
#include "monthly/fundos/CadastroFundo.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class QValidator;

namespace voxa::db {
class Execucao;
}
namespace voxa::ui {
class CampoData;
}

namespace voxa::monthly::ui {

class TFrmCadFundoInv : public voxa::ui::TFormBase {
    Q_OBJECT
public:
    explicit TFrmCadFundoInv(db::Connection& con, QWidget* parent = nullptr);
    ~TFrmCadFundoInv() override;

    // The window's commands and field events.
    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnOkClick();
    void BtnCancelClick();
    void btnEntidadeClick();
    void edfundotipoExit();
    void EdCNPJFundoExit();
    void EdDocumentoParteExit(fundos::Pagina pagina);
    void EdTipoDocGestorExit();
    void EdTipoPrazoExit();
    void EdMesEnvioExit();
    void EdEntidadeExit();

    bool emEdicao() const { return editando_; }
    // The control a check of "Confirmar" sends the focus to.
    QWidget* controle(fundos::CampoFundo campo, std::optional<fundos::Pagina> pagina) const;
    // The fund as the fields hold it.
    fundos::FundoEditado formulario() const;

    // One party page.
    struct PaginaParte {
        QLineEdit* nome = nullptr;
        QComboBox* tipoDoc = nullptr; // the manager's only
        QLineEdit* documento = nullptr;
        QLineEdit* tempo = nullptr;
        QLineEdit* patrimonio = nullptr; // custodian, administrator, manager
    };

    QTableView* DBGrid1 = nullptr;
    QLineEdit* EdCodFI = nullptr;
    QComboBox* EdRendaFixa = nullptr;
    QGroupBox* edfundotipo = nullptr;
    QRadioButton* RbCnpj = nullptr;
    QRadioButton* RbSelic = nullptr;
    QRadioButton* RbImovel = nullptr;
    QLineEdit* EdCNPJFundo = nullptr;
    QLabel* LblNomeFundo = nullptr;
    QLineEdit* EdNomeFundo = nullptr;
    QLineEdit* EdPercLimiteCMN = nullptr;
    QLineEdit* EdPercInvestido = nullptr;
    QLineEdit* EdPercAutorizado = nullptr;
    QLineEdit* EdPatrimonio = nullptr;
    QComboBox* EdTipoPrazo = nullptr;
    QLineEdit* EdPrazo = nullptr;
    voxa::ui::CampoData* EdPrazoDt = nullptr;
    voxa::ui::CampoData* EdDtAplic = nullptr;
    QLineEdit* EdVlrAplic = nullptr;
    QLineEdit* EdQtdCotistas = nullptr;
    QLineEdit* EdQtdInicialCotas = nullptr;
    QLineEdit* EdVlrInicialCota = nullptr;
    QLineEdit* EdEntidade = nullptr;
    QToolButton* btnEntidade = nullptr;
    QLabel* LblEntidade = nullptr;
    QLineEdit* EdObservacao = nullptr;
    QLineEdit* EdMesEnvio = nullptr;
    QComboBox* EdTipoEnvio = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<PaginaParte, fundos::kNumPartes> partes;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaCampos();
    void montaPartes();
    void ligaEventos();
    void modoEdicao(bool edicao);
    void recarregaLista(std::optional<std::int64_t> posicionaEm = std::nullopt);
    void carregaAtual();
    void mostra(const fundos::FundoEditado& f);
    void limpa();
    // The CNPJ mask of the fund type, the name label and the locks of type 'I'.
    void aplicaTipo();
    // The term edits by the term type (`zera`: the values the type implies).
    void aplicaPrazo(bool zera);
    QString tipoFundo() const;
    std::optional<std::int64_t> codfiAtual() const;

    // `f` on the funds of the window's database, on the window's worker
    // (its wait window naming a write as such); nothing when it did not end
    // well (told).
    template <class T>
    std::optional<T> naBase(std::function<T(fundos::RepositorioFundos&)> f,
                            db::TipoDeTrabalho tipo = db::TipoDeTrabalho::Leitura);

    db::Connection& con_;
    db::Execucao* leituras_;
    // The list and the record shown read again, out of the edit state,
    // before the next command once a save or a deletion was left uncertain,
    // or a reading of them did not end well.
    voxa::ui::ReleituraDaJanela* releitura_ = new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] {
        modoEdicao(false);
        codfiEdicao_ = 0;
        recarregaLista(codfiAtual());
    });
    std::vector<fundos::RepositorioFundos::ItemLista> lista_;
    QStandardItemModel* modelo_ = nullptr;
    QButtonGroup* tipos_ = nullptr;
    QValidator* codigoSelic_ = nullptr; // type 'S': digits and '-'

    std::int64_t codfiEdicao_ = 0;
    bool editando_ = false;
    bool carregando_ = false;
    bool mostrada_ = false;
};

} // namespace voxa::monthly::ui
