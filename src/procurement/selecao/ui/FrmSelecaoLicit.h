// TFrmSelecaoLicit, the selection dialog: one tab per kind of procurement
// record of one entity, each with its filter fields and a grid of the
// records; a click on a grid's Status column chooses or unchooses the
// record for the next files, the grid's menu "Desbloquear" unlocks a sent
// one. All the data work is the data module's (TdmSelecaoLicit); the dialog
// passes the user's fields and rows and shows the module's messages.
#pragma once

#include "procurement/selecao/DmSelecaoLicit.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db

namespace voxa::procurement::selecao::ui {

class ModeloGrade;

class TFrmSelecaoLicit : public QDialog {
    Q_OBJECT
public:
    // `modoCompras`: only the licitação tab is shown and read.
    TFrmSelecaoLicit(db::Connection& con, int empresa, bool modoCompras, QWidget* parent = nullptr);
    ~TFrmSelecaoLicit() override;

    // The entity code whose records are listed.
    QString _empresa;

    // Creates the data module and reads the lists of the visible tabs on a
    // worker (execucao()), the tabs off and the wait window shown until
    // they are in; runs once, when the dialog is first shown.
    void FormShow();
    db::Execucao* execucao() const { return execucao_; }
    // The worker of the dialog's short reads (the exercise, as the process
    // number is completed).
    db::Execucao* leituras() const { return leituras_; }

    TdmSelecaoLicit* dm() const { return _dmSelecaoLicit.get(); }
    QTableView* grade(Lista l) const { return abas_[static_cast<std::size_t>(l)].grade; }
    QWidget* pagina(Lista l) const { return abas_[static_cast<std::size_t>(l)].pagina; }
    QCheckBox* naoEnviados(Lista l) const { return abas_[static_cast<std::size_t>(l)].naoEnviados; }
    QPushButton* pesquisar(Lista l) const { return abas_[static_cast<std::size_t>(l)].pesquisar; }
    QAction* desbloquear(Lista l) const { return abas_[static_cast<std::size_t>(l)].desbloquear; }

    // Runs a tab's search with its filter fields.
    void pesquisa(Lista l);
    // A click on a grid cell: the toggle when it is the Status column.
    void clicaCelula(Lista l, const QModelIndex& celula);
    // "Desbloquear" on the grid's current row.
    void desbloqueia(Lista l);
    // Leaving "Proc. Licitatório": completes the process number.
    void edtlicitacaoExit();
    // " Registro n de m" for the licitação list.
    void atualizaContadorLicitacao();

    // The licitação filter fields.
    QCheckBox *ckRegPreco = nullptr, *ckChamamento = nullptr, *ckCarona = nullptr;
    QLineEdit *edCodTCE = nullptr, *edDtEnvioDe = nullptr, *edDtEnvioAte = nullptr, *edtlicitacao = nullptr,
              *edAno = nullptr, *edNroModalidade = nullptr, *edObjeto = nullptr, *edNumRP = nullptr,
              *edValorCotDe = nullptr, *edValorCotAte = nullptr, *edProcAdm = nullptr, *edProcAno = nullptr,
              *edValorLicDe = nullptr, *edValorLicAte = nullptr;
    QComboBox *cboModalidade = nullptr, *cboSituacao = nullptr;
    QLabel* contador = nullptr;
    QTabWidget* PageControl = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Fechar"

    // The other tabs' fields: licitação, contract, term, instrument and
    // its number, empenho (null where the tab has no such field).
    struct CamposAba {
        QLineEdit* licitacao = nullptr;
        QLineEdit* contrato = nullptr;
        QLineEdit* termo = nullptr;
        QComboBox* instrumento = nullptr;
        QLineEdit* numInstrumento = nullptr;
        QLineEdit* empenho = nullptr;
    };
    const CamposAba& campos(Lista l) const { return abas_[static_cast<std::size_t>(l)].campos; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Aba {
        QWidget* pagina = nullptr;
        QCheckBox* naoEnviados = nullptr;
        QPushButton* pesquisar = nullptr;
        QTableView* grade = nullptr;
        ModeloGrade* modelo = nullptr;
        QAction* desbloquear = nullptr;
        CamposAba campos;
    };

    void montaTela();
    QWidget* montaFiltroLicitacao();
    QWidget* montaFiltroSimples(Lista l);
    void montaGrade(Lista l, QWidget* pagina, QWidget* filtro);
    // Enter and Down go to the next field, Up to the previous one; a
    // drop-down list moves on Enter only.
    void navegaComTeclas(QWidget* campo, bool soEnter = false);
    void pesquisaLicitacao();
    void mostraResultado(ResultadoMarcacao r);
    // Runs `trabalho` on the dialog's worker with its own attachment, the
    // tabs off and the wait window shown; `depois` here when it ended well.
    void emSegundoPlano(const QString& texto, std::function<void(db::Connection&)> trabalho,
                        std::function<void()> depois);
    void rodaRoda(bool paraBaixo);
    // The open lists read again on the dialog's worker and shown under
    // their filters.
    void releListas();

    db::Connection& con_;
    bool modoCompras_;
    bool mostrada_ = false;
    std::unique_ptr<TdmSelecaoLicit> _dmSelecaoLicit;
    std::array<Aba, kListas> abas_;
    std::vector<QWidget*> soEnter_;
    db::Execucao* execucao_ = nullptr;
    db::Execucao* leituras_ = nullptr;
    bool listasLidas_ = false;
};

} // namespace voxa::procurement::selecao::ui
