// TFrmLicitacao, the window "Gerar Arquivos XML - Licitação": the entity,
// the selection of the records to send (a dialog of its own), the check list
// of the phase IV files and "&Gerar Arquivos", which runs the pre-checks,
// builds the run context and hands it to executaGeradores with this window
// as the generation log (file rows with their state images, progress bars,
// error memo with its printed report).
//
//   PrincipalOpcoes o;
//   o.janelas.licitacao = voxa::procurement::ui::criarTFrmLicitacao;  // "Licitações"
//
// The run (its database checks included) executes on a worker thread with
// its own attachment (db::Execucao); the window shows its log and answers
// its questions, and the run's wait window shows the elapsed time,
// "Cancelar" and the database's silence. While a run goes on no second run
// starts, the selection dialog does not open and the window does not close.
#pragma once

#include "generation/FonteEntidades.h"
#include "procurement/geracao/ContaDoEnvio.h"
#include "procurement/geracao/LogLicitacao.h"

#include <QDate>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db

namespace voxa::generation::ui {
class EntidadesDaJanela;
class RelatorioErros;
} // namespace voxa::generation::ui

namespace voxa::procurement::ui {

using voxa::generation::EntidadeTela;
using voxa::generation::FonteEntidades;

struct OpcoesLicitacao {
    // The database of the run (not owned); null: the main connection.
    db::Connection* conexao = nullptr;
    // The folder of AUDESP.INI; empty: where the program keeps it.
    QString pastaIni;
    // Started from the purchases module (argument 3 "COMPRAS"); none: the
    // program's command line.
    std::optional<bool> modoCompras;
    // The day of the run (creation and sending date); empty: today.
    std::function<QDate()> dia;
    // Opens the selection of the records to send for the entity, modal over
    // `pai`; empty: the command does nothing.
    std::function<void(QWidget* pai, int empresa)> abreSelecao;
    // The entity lookup; empty: TFrmPesquisaEmpresa on the run's database.
    std::function<std::optional<EntidadeTela>(QWidget* dono)> pesquisaEntidade;
    // Where the entities are read (not owned); null: the run's database.
    FonteEntidades* fonte = nullptr;
    // Shows the error report; empty: the print preview.
    std::function<void(voxa::generation::ui::RelatorioErros&)> mostraRelatorio;
};

// The window as the main window's "Licitações" opens it.
QWidget* criarTFrmLicitacao();

class TFrmLicitacao : public QWidget, public geracao::ILogLicitacao {
    Q_OBJECT
public:
    explicit TFrmLicitacao(OpcoesLicitacao opcoes = {}, QWidget* parent = nullptr);
    ~TFrmLicitacao() override;

    // The confirmed entity (TABEMPRESA.EMPRESA); 0 when none is confirmed.
    int ENTIDADE_SELECIONADA() const { return entidade_; }
    bool modoCompras() const { return modoCompras_; }
    bool emExecucao() const { return emExecucao_; }
    // The run of this window (going on or ended).
    db::Execucao* execucao() const { return execucao_; }
    // The worker of the window's reads (the entity, the error report's
    // header).
    db::Execucao* leituras() const { return leituras_; }

    // Handlers, as the controls call them.
    void editempresaExit();
    void btnconsultaPreClick();
    void RzBitBtn3Click();
    void btngerarClick();
    void BitBtn1Click();

    // ---- ILogLicitacao: the generation log on this window ----------------
    void alteraLabel(const QString& texto) override;
    int insereLinha(const geracao::LinhaArquivo& linha) override;
    void alteraStatus(int linha, voxa::generation::EstadoArquivo estado) override;
    void progresso(voxa::generation::Barra barra, int posicao, int total) override;
    void adicionaLinhaMemo(const QString& texto) override;
    bool memoVazio() const override;
    void limpaTela() override;
    void controlaAba(voxa::generation::Aba aba) override;
    void processaEventos() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    QWidget* montaEntidade();
    QWidget* montaLog();
    QWidget* montaStatus();
    db::Connection& conexao() const;
    db::Connection* conexaoSeHouver() const;
    void confirmaEntidade(const std::optional<EntidadeTela>& e);
    // Whether the entity field shows the confirmed entity; when it does
    // not, the refusal told and the field given the focus.
    bool entidadeDoCampoConfirmada();
    void habilitaComandos(bool habilitar);
    bool avisa(const QString& texto);
    void executa();
    void execucaoTerminou();
    // The run's part on its worker: the database checks, the context and
    // the generators, on `con`, telling `log`.
    static void executaNaThread(db::Connection& con, geracao::ILogLicitacao& log, const QString& pastaIni,
                                const std::vector<int>& linhas, const QDate& dia, int entidade,
                                const QString& entidadeTexto, geracao::ContaDoEnvio* conta);
    std::vector<int> linhasMarcadas() const;

    OpcoesLicitacao opcoes_;
    db::Execucao* leituras_ = nullptr;
    std::unique_ptr<voxa::generation::ui::EntidadesDaJanela> entidades_;
    bool modoCompras_ = false;
    bool emExecucao_ = false;
    int entidade_ = 0;
    QString entidadeTexto_; // the code as confirmed
    QElapsedTimer ultimoProcessamento_;
    db::Execucao* execucao_ = nullptr;
    std::unique_ptr<geracao::LogLicitacaoNaThread> logThread_;
    // The last run's account, written by its worker and read once it ended
    // (each run its own: a worker left behind keeps its).
    std::shared_ptr<geracao::ContaDoEnvio> conta_ = std::make_shared<geracao::ContaDoEnvio>();

    QLineEdit* editempresa_ = nullptr;
    QPushButton* btnconsultaPre_ = nullptr;
    QLabel* labelempresa_ = nullptr;
    QPushButton* RzBitBtn3_ = nullptr;
    QListWidget* RzCheckList1_ = nullptr;
    QTabWidget* RzPageControl1_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* Progresso_ = nullptr;
    QProgressBar* Progtotal_ = nullptr;
    QPushButton* btngerar_ = nullptr;
};

} // namespace voxa::procurement::ui
