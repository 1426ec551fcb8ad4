// TFrmAnual, the yearly balances window ("Gerar Arquivos XML - Contas
// Anuais"): the package and the entity, the list of yearly files (only
// "BALANÇOS" can be ticked; the three others are done on the court's site),
// "&Gerar Arquivos" running GeracaoAnual with the window as its log,
// "Cancela&r", and "&Imprimir Balanços" printing the log once a file was
// saved. The main window's "Contas Anuais" still shows only its warning, so
// nothing opens this window yet; it is built whole and driven by tests.
#pragma once

#include <memory>
#include <optional>

#include "trialbalance/anual/GeracaoAnual.h"
#include "trialbalance/anual/LogAnual.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace voxa::db {
class Connection;
}

namespace voxa::db {
class Execucao;
}

namespace voxa::generation::ui {
class RelatorioErros;
}

namespace voxa::trialbalance::anual::ui {

struct OpcoesAnual {
    db::Connection* conexao = nullptr; // null: the main connection
    // A value of AUDESP.INI; empty: the file of the program's folder.
    std::function<QString(const QString& secao, const QString& chave)> caminho;
    QDate hoje; // gen:DataCriacaoXML; null: today
    // The entity lookup: answers the chosen (code, name); empty when the
    // user gave up. Empty: TFrmPesquisaEmpresa.
    std::function<std::optional<std::pair<QString, QString>>(QWidget* dono)> pesquisaEntidade;
    // Shows the log print; empty: the print preview.
    std::function<void(const std::vector<ImpressaoLog::Linha>&)> mostraRelatorio;
    // Shows the error report ("Imprimir Erros"); empty: the print preview.
    std::function<void(generation::ui::RelatorioErros&)> mostraErros;
};

class TFrmAnual : public QWidget, public ILogAnual {
    Q_OBJECT
public:
    explicit TFrmAnual(OpcoesAnual opcoes = {}, QWidget* parent = nullptr);
    ~TFrmAnual() override;

    // Handlers, as the controls call them.
    void ComboTipoChange();
    void editempresaExit();
    void btnconsultaPreClick();
    void CkAnualChange(QListWidgetItem* item);
    void btngerarClick();
    void RzBitBtn1Click();
    void BtnImpClick();
    void BitBtn1Click();

    const ImpressaoLog& impressao() const { return impressao_; }
    const ResultadoAnual& ultimoResultado() const { return ultimo_; }
    QString ENTIDADE() const { return entidade_; }
    // The run of this window (going on or ended).
    db::Execucao* execucao() const { return execucao_; }
    // The worker of the window's reads (the package's entities, the entity
    // of the code typed, the error report's header).
    db::Execucao* leituras() const { return leituras_; }

    // ---- ILogAnual ----
    void alteraLabel(const QString& texto) override;
    void progresso(int posicao, int total) override;
    void progressoTotal(bool zera) override;
    int insere(const QString& descricao) override;
    void alteraStatus(int linha, EstadoLinha estado) override;
    void adicionaLinhaMemo(const QString& texto) override;
    void limpa() override;
    void processaEventos() override;
    bool cancelamentoPedido() const override { return cancelar_; }
    void limpaCancelamento() override { cancelar_ = false; }
    void emExecucao(bool executando) override;
    void mostraImprimir(bool mostra) override;
    void mostraAbaErros() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    db::Connection& conexao() const;
    void escolheEntidade(const QString& empresa, const QString& nome);
    void limpaEntidade();
    void execucaoTerminou();
    void habilitaComandos(bool habilitar);

    OpcoesAnual opcoes_;
    ImpressaoLog impressao_;
    std::unique_ptr<GeracaoAnual> geracao_;
    ResultadoAnual ultimo_;
    // The run executes on a worker with its own attachment, and so do the
    // window's reads.
    db::Execucao* execucao_ = nullptr;
    db::Execucao* leituras_ = nullptr;
    std::unique_ptr<LogAnualNaThread> logThread_;
    std::shared_ptr<std::optional<ResultadoAnual>> resultado_;
    QString entidade_;
    bool cancelar_ = false;
    bool mudandoLista_ = false;
    int i_ = -1;

    QComboBox* ComboTipo_ = nullptr;
    QFrame* PnEntidade_ = nullptr;
    QLineEdit* editempresa_ = nullptr;
    // The entity field's exit (gone before the window's fields).
    QObject* saidaEmpresa_ = nullptr;
    QPushButton* btnconsultaPre_ = nullptr;
    QLabel* labelempresa_ = nullptr;
    QFrame* pnlNENTIDADE_ = nullptr;
    QLabel* NENTIDADE_ = nullptr;
    QListWidget* CkAnual_ = nullptr;
    QTabWidget* abas_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* Progresso_ = nullptr;
    QProgressBar* Progtotal_ = nullptr;
    QPushButton* btngerar_ = nullptr;
    QPushButton* RzBitbtn1_ = nullptr;
    QPushButton* BtnImp_ = nullptr;
};

} // namespace voxa::trialbalance::anual::ui
