// Tfrmlocalizabalco ("Pesquisar Conta do Plano"): finds an account of the
// court's chart by code, by words of its title, by system, by conta-corrente
// kind or among the accounts the user inserted, with each account's diário
// balance of one entity or of all. The searches are LocalizaConta's, run on
// the window's worker with attachments of its own behind the wait window (a
// server that does not answer holds the wait window, with its message and
// "Abandonar", never this window); the opener reads balco() after an
// accepted exec().
#pragma once

#include "trialbalance/LocalizaConta.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

namespace voxa::db {
class Execucao;
}

namespace voxa::trialbalance::ui {

struct Escolha;

class Tfrmlocalizabalco : public QDialog {
    Q_OBJECT
public:
    Tfrmlocalizabalco(db::Connection& principal, db::Connection* pcasp, QWidget* parent = nullptr);
    ~Tfrmlocalizabalco() override;

    // The entity lookup (empty: TFrmPesquisaEmpresa).
    std::function<std::optional<Escolha>(QWidget*)> pesquisaEntidade;
    LocalizaConta& busca() { return busca_; }
    // The reads of this window (going on or ended).
    db::Execucao* execucao() const { return execucao_; }

    QLineEdit* editcodigo() const { return editcodigo_; }
    QLineEdit* Editnome() const { return Editnome_; }
    QComboBox* cbsistema() const { return cbsistema_; }
    QCheckBox* chusuario() const { return chusuario_; }
    QLineEdit* editempresa() const { return editempresa_; }
    QComboBox* dbcorrente() const { return dbcorrente_; }
    QTableView* gridpesquisa() const { return grid_; }
    // The accounts listed (after the user-inserted filter).
    const std::vector<ContaPlano>& contas() const { return mostradas_; }
    // The chosen account's code (empty without a row).
    QString balco() const;

    void FormActivate();
    void editcodigoKeyUp();
    void EditnomeKeyUp();
    void dbcorrenteChange();
    // Fills the conta-corrente kinds once; false when they could not be read.
    bool dbcorrenteEnter();
    void cbsistemaChange();
    void chusuarioClick();
    void editempresaExit();
    void CALCULA_SALDOS(const QString& entidade);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra(std::vector<ContaPlano> contas);
    void preenche();
    // Runs `ler` on the window's worker with its own attachments (to the
    // PCASP database too when `comPcasp`), the commands off and the wait
    // window shown, waited for with this window's events going on. Nothing
    // when it did not end well (how it ended has been told) or a read goes on.
    template <class T>
    std::optional<T> leNoTrabalhador(std::function<T(LocalizaConta&)> ler, bool comPcasp = false);
    // The accounts of `ler`, shown when read.
    void mostraLidas(std::function<std::vector<ContaPlano>(LocalizaConta&)> ler);

    LocalizaConta busca_;
    db::Connection& con_;
    db::Connection* pcasp_;
    db::Execucao* execucao_;
    std::vector<ContaPlano> todas_, mostradas_;
    QLineEdit* editcodigo_;
    QLineEdit* Editnome_;
    QComboBox* cbsistema_;
    QCheckBox* chusuario_;
    QLineEdit* editempresa_;
    QObject* saidaEmpresa_ = nullptr; // the entity box's exit
    QLabel* LABELEMPRESA_;
    QComboBox* dbcorrente_;
    QStandardItemModel* modelo_;
    QTableView* grid_;
    QPlainTextEdit* funcao_;
};

} // namespace voxa::trialbalance::ui
