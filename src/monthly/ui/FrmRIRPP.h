// TFrmRIRPP, the investment-fund movements window: the list of every
// movement, one movement's fields, the checks of "Confirmar" with the focus
// sent to the field a check names (one movement per fund and month), save
// and delete, and the fund cadastre window. A thin view over
// fundos::MovimentoFundoEdicao, which holds the rules and the database work.
#pragma once

#include "core/db/ExecutorDeTrabalho.h"
#include "gui/FormBase.h"
#include "gui/ReleituraDaJanela.h"
#include "monthly/fundos/MovimentoFundoEdicao.h"

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace voxa::db {
class Execucao;
}

namespace voxa::monthly::ui {

class TFrmRIRPP : public voxa::ui::TFormBase {
    Q_OBJECT
public:
    explicit TFrmRIRPP(db::Connection& con, QWidget* parent = nullptr);
    ~TFrmRIRPP() override;

    void FormShow();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnLocalizarClick();
    void BtnOkClick();
    void BtnCancelClick();
    // "Cadastro de Fundos": the fund cadastre window, modal.
    void BtnFundoClick();
    // The fund lookup of the search button.
    void btncadfundoClick();
    void EdCodFIExit();
    void EdMesExit();

    bool emEdicao() const { return editando_; }
    QWidget* controle(fundos::CampoMovimento campo) const;
    fundos::MovimentoEditado formulario() const;

    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnFundo = nullptr;
    QLineEdit* EdCodFI = nullptr;
    QToolButton* btncadfundo = nullptr;
    QLabel* LblNomeFundo = nullptr;
    QLineEdit* EdpercInv = nullptr;
    QLineEdit* EdResgate = nullptr;
    QLineEdit* EdReinvestimento = nullptr;
    QLineEdit* EdRendPeriodo = nullptr;
    QLineEdit* EdTotalRend = nullptr;
    QLineEdit* EdSaldo = nullptr;
    QLineEdit* EdNumApr = nullptr;
    QLineEdit* EdVlrRisco = nullptr;
    QLineEdit* EdVolatilidade = nullptr;
    QLineEdit* EdProvisionamento = nullptr;
    QLineEdit* EdQtdCotas = nullptr;
    QLineEdit* EdVlrUnitCota = nullptr;
    QLineEdit* EdQtdCotistas = nullptr;
    QLineEdit* EdPatrimonio = nullptr;
    QLineEdit* EdFatoRelevante = nullptr;
    QLineEdit* EdObservacao = nullptr;
    QComboBox* EdMes = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaCampos();
    void modoEdicao(bool edicao);
    void recarregaLista(std::optional<std::int64_t> posicionaEm = std::nullopt);
    void carregaAtual();
    void mostra(const fundos::MovimentoEditado& m);
    // Value at risk and volatility by the fund's category.
    void aplicaCategoria(int categoria);
    std::optional<std::int64_t> codmovAtual() const;

    // `f` on the movements of the window's database, on the window's
    // worker (its wait window naming a write as such); nothing when it did
    // not end well (told).
    template <class T>
    std::optional<T> naBase(std::function<T(fundos::RepositorioMovimentos&)> f,
                            db::TipoDeTrabalho tipo = db::TipoDeTrabalho::Leitura);
    // The fund of the code typed, read on the window's worker; nothing
    // outside when not read (told), nothing inside when there is none.
    std::optional<std::optional<fundos::RepositorioMovimentos::Fundo>> fundoDigitado();

    db::Connection& con_;
    db::Execucao* leituras_;
    // The list and the record shown read again, out of the edit state,
    // before the next command once a save or a deletion was left uncertain,
    // or a reading of them did not end well.
    voxa::ui::ReleituraDaJanela* releitura_ = new voxa::ui::ReleituraDaJanela(this, {leituras_}, [this] {
        modoEdicao(false);
        codmovEdicao_ = 0;
        recarregaLista(codmovAtual());
    });
    std::vector<fundos::RepositorioMovimentos::ItemLista> lista_;
    QStandardItemModel* modelo_ = nullptr;
    std::int64_t codmovEdicao_ = 0;
    bool editando_ = false;
    bool mostrada_ = false;
};

} // namespace voxa::monthly::ui
