// Tfrminicial, the planning window ("Peças do Planejamento", title bar
// "Gerar Arquivos XML - Planejamento"): the package, the quadrimester and the
// documents to generate; "&Gerar Arquivos" runs executaPlanejamento with the
// window as the generation log (file rows with their four states, the
// progress bar, the error memo and "Cancela&r"). It also prints the error
// memo ("Imprimir Erros", the generation windows' report) and opens the viewer
// of planning files and the resend marking window.
//
//   PrincipalOpcoes o;
//   o.janelas.planejamento = voxa::planning::ui::criarTfrminicial;   // "Planejamento"
#pragma once

#include "planning/DmInicial.h"
#include "planning/ExecucaoPlanejamento.h"
#include "planning/LogPlanejamento.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace voxa::db {
class Execucao;
}

namespace voxa::generation::ui {
class RelatorioErros;
}

namespace voxa::planning::ui {

struct OpcoesVisualiza;

struct OpcoesInicial {
    // The database (not owned); null: the main connection.
    db::Connection* conexao = nullptr;
    // A value of AUDESP.INI; empty: the file beside the program.
    std::function<QString(const QString& secao, const QString& chave)> caminho;
    // The PPA/LDO module's executable and the folder it must be in; empty:
    // VOXA.INI [VOXA] Executavel_PPA and the program's folder.
    std::function<QString()> executavelPpa;
    QString pastaPrograma;
    // The run's day; empty: today.
    std::function<QDate()> hoje;
    // The folder of path code "D"; by default CAMINHO_POR_CODIGO("D").
    std::function<QString()> pastaDados;
    // Shows the error report; empty: the print preview.
    std::function<void(generation::ui::RelatorioErros&)> mostraRelatorio;
    // The viewer of planning files and the resend marking window, shown
    // modally; empty: FrmVisualizaPlanejamento and FrmCadPlanej.
    std::function<void(QWidget* dono)> visualizador;
    std::function<void(QWidget* dono)> reenvio;
};

// The window as the main window's "Planejamento" opens it.
QWidget* criarTfrminicial();

class Tfrminicial : public QWidget, public ILogPlanejamento {
    Q_OBJECT
public:
    explicit Tfrminicial(OpcoesInicial opcoes = {}, QWidget* parent = nullptr);
    ~Tfrminicial() override;

    TdmInicial& dmInicial() const { return *_dmInicial; }
    // The run of this window (going on or ended).
    db::Execucao* execucao() const { return execucao_; }
    // The worker of the window's reads (the exercise, the viewer's folder,
    // the error report's header).
    db::Execucao* leituras() const { return leituras_; }
    // The end of the last run (nothing before the first).
    std::optional<FimExecucao> ultimoFim() const { return ultimoFim_; }
    // The box of a run given up while the commit of the indicators' court
    // codes it gives had no answer; and of one given up so once an earlier
    // commit of the run had given codes (its box then says that those
    // stand).
    static const QString kMensagemAbandonadaNosCodigos;
    static const QString kMensagemAbandonadaNosCodigosQueFaltavam;

    // Handlers, as the controls call them.
    void COMBOTIPOChange();
    void RzCheckList1Change(QListWidgetItem* item);
    void btngerarClick();
    void BtnCancelarClick();
    void BitBtn1Click();
    void RzBitBtn1Click();
    void RzBitBtn3Click();

    // ---- ILogPlanejamento: the generation log on this window ----
    void alteraLabel(const QString& texto) override;
    void progresso(int posicao, int total) override;
    int insere(const QString& descricao) override;
    void alteraStatus(int linha, EstadoLinha estado) override;
    void adicionaLinhaMemo(const QString& texto) override;
    bool memoVazio() const override;
    void limpa() override;
    void processaEventos() override;
    bool cancelamentoPedido() const override { return cancelar_; }
    void emExecucao(bool executando) override;
    void mostraAbaErros(bool erros) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void montaTela();
    db::Connection& conexao() const;
    // The exercise (MEXER), read on the window's worker; empty when not
    // read.
    QString anoExercicio();
    void execucaoTerminou();
    // The viewer's output folder and the names it proposes: the
    // exercise's files, of the quadrimester chosen.
    OpcoesVisualiza opcoesVisualizador();

    OpcoesInicial opcoes_;
    std::unique_ptr<TdmInicial> _dmInicial;
    std::optional<FimExecucao> ultimoFim_;
    bool cancelar_ = false;
    bool executando_ = false;
    bool atualizando_ = false;
    int i_ = -1;
    QElapsedTimer ultimoProcessamento_;
    db::Execucao* execucao_ = nullptr;
    db::Execucao* leituras_ = nullptr;
    std::unique_ptr<LogPlanejamentoNaThread> logThread_;
    std::shared_ptr<std::optional<FimExecucao>> fimDaThread_;
    // What the last run recorded.
    std::shared_ptr<ContaDoPlanejamento> conta_;
    EscolhasPlanejamento escolhas_;

    QComboBox* COMBOTIPO_ = nullptr;
    QFrame* panel_mes_ = nullptr;
    QComboBox* RzMes_ = nullptr;
    QListWidget* RzCheckList1_ = nullptr;
    QFrame* PREENVIO_ = nullptr;
    QPushButton* RzBitBtn3_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QTabWidget* RzPageControl1_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QPushButton* btngerar_ = nullptr;
    QPushButton* BtnCancelar_ = nullptr;
};

} // namespace voxa::planning::ui
