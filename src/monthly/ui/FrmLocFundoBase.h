// What the two investment-fund lookups share: the title, the filters by fund
// name and entity (with the entity chooser), a filter of each window's own
// before or after them, "Pesquisar", the grid, "Confirmar" and "Cancelar",
// Enter and the arrows moving between the filters, and the first search when
// the window is first shown. A lookup says what its search finds and how its
// rows show (FrmLocFundoInvest.h, FrmLocFundoInvestMov.h); its reads run on
// the window's worker (gui/LeituraNoTrabalhador.h).
#pragma once

#include "core/db/Firebird.h"
#include "gui/LeituraNoTrabalhador.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace voxa::monthly::ui {

class TFrmLocFundoBase : public QDialog {
    Q_OBJECT
public:
    void FormShow();
    void BtnProcuraClick();
    void btnEntidadeClick();
    void EdEmpresaExit();

    QLineEdit* EdNomeFundo = nullptr;
    QLineEdit* EdEmpresa = nullptr;
    QToolButton* btnEntidade = nullptr;
    QPushButton* BtnProcura = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    // The worker of the window's reads.
    db::Execucao* leituras() const { return leituras_; }

protected:
    // A filter of the window's own: its caption and the function that makes
    // its field (called where the field stands in the keyboard's order).
    struct Filtro {
        QString rotulo;
        std::function<QWidget*()> cria;
    };

    TFrmLocFundoBase(db::Connection& con, QWidget* parent);
    // Builds the window; `antes` stands before the fund name, `depois` after
    // the entity.
    void monta(const QString& nome, const QString& titulo, const Filtro& antes, const Filtro& depois);

    // The rows shown when the window first shows, and those of "Pesquisar"
    // with the filters as typed (no entity: every entity); each lookup then
    // shows them through mostra(). A window whose first rows were not read
    // closes.
    virtual void pesquisaInicial() = 0;
    virtual void pesquisa(std::optional<int> empresa) = 0;
    void mostra(const QStringList& colunas, const std::vector<QStringList>& linhas);
    // The row of the grid's current line, if any.
    std::optional<std::size_t> linhaAtual(std::size_t total) const;

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    // `ler` on the window's database, on the window's worker; nothing when
    // it did not end well (told).
    template <class T> std::optional<T> le(std::function<T(db::Connection&)> ler) {
        return voxa::ui::leNoTrabalhador<T>(*leituras_, this, con_.params(), std::move(ler));
    }

    db::Connection& con_;
    db::Execucao* leituras_;

private:
    QStandardItemModel* modelo_;
    bool mostrada_ = false;
    bool lida_ = false; // rows read and shown
};

} // namespace voxa::monthly::ui
