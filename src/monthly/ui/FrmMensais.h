// Tfrmmensais, the "Movimentos Contábeis" window of the monthly package: the
// month, the package type, the entity and the files to generate; "&Gerar
// Arquivos" hands the choices to the data module TdmMensais, whose
// generation log (file rows, progress bars, error memo, elapsed time) lives
// here. The check-list rules are RegrasMensais; the window only shows them.
//
//   PrincipalOpcoes o;
//   o.janelas.mensais = [] { return voxa::monthly::ui::criarTfrmmensais(importacao); }; // "Mov. Contabeis"
//
// A run executes on a worker thread (db::Execucao) with its own attachment;
// this window only shows its log and answers its questions, and the run's
// wait window shows the elapsed time, "Cancelar" and the database's silence.
// While a run goes on every command but "Cancela&r" is disabled, and so are
// the main window's commands that open windows.
#pragma once

#include "generation/ui/EntidadesDaJanela.h"
#include "monthly/LogMensal.h"
#include "monthly/ui/JanelasMensais.h"
#include "monthly/ui/RegrasTela.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimeEdit;
class QTimer;
class QTreeWidget;

namespace voxa::monthly {
class TdmMensais;
struct PartesMensais;
class LogMensalNaThread;
class RelatoDaExecucao;
} // namespace voxa::monthly
namespace voxa::db {
class Execucao;
}

namespace voxa::generation::ui {
class RelatorioErros;
}
namespace voxa::ui {
class LeiturasDaAtivacao;
}

namespace voxa::monthly::ui {

using generation::ui::RelatorioErros;

struct OpcoesMensais {
    // The windows opened from here.
    JanelasMensais janelas = JanelasMensais::padrao();
    // Plugs the generators into each new data module; empty: the parts this
    // build has (instalaPartesDisponiveis).
    std::function<void(PartesMensais&)> instalaPartes;
    // The main window's module buttons; empty: the notice of the run to the
    // window this one lives in (AvisoExecucao.h).
    std::function<void(bool habilitar)> habilitaModulos;
    // Shows the error report; empty: the print preview.
    std::function<void(RelatorioErros&)> mostraRelatorio;
    // The entity lookup; empty: TFrmPesquisaEmpresa on the main database.
    std::function<std::optional<EntidadeTela>(QWidget* dono)> pesquisaEntidade;
    // Where the entities are read (not owned); null: the main database.
    FonteEntidades* fonte = nullptr;
};

// The parts of the monthly run that this build contains.
void instalaPartesDisponiveis(PartesMensais& partes);

class Tfrmmensais;
// The window as the main window's "Mov. Contabeis" opens it, with the import
// window's openers the program gives.
QWidget* criarTfrmmensais(ImportacaoMensal importacao = {});

class Tfrmmensais : public QWidget, public ILogMensal {
    Q_OBJECT
public:
    explicit Tfrmmensais(OpcoesMensais opcoes = {}, QWidget* parent = nullptr);
    ~Tfrmmensais() override;

    // The data module (null before the first showing and after closing).
    TdmMensais* dmMensais() const { return _dmMensais.get(); }
    const RegrasMensais& regras() const { return regras_; }
    bool emExecucao() const;
    // The run of this window (going on or ended).
    db::Execucao* execucao() const { return execucao_; }
    // The worker of the window's reads (the entities).
    db::Execucao* leituras() const { return leituras_; }

    // Handlers, as the controls call them.
    void FormShow();
    void FormActivate();
    void FormClose();
    void COMBOTIPOChange();
    void RzMesChange();
    void RzCheckList1Change(QListWidgetItem* item);
    void RzCheckList1Click();
    void editempresaExit();
    void btnconsultaPreClick();
    void btngerarClick();
    void BtnCancelarClick();
    void BitBtn1Click();
    void RzBitBtn1Click();
    void BtnPrevClick();
    void RzBitBtn3Click();
    void Timer1Timer();
    void Criarxmlparcialmente1Click();
    // Stops the run's clock, showing its final time.
    void paraRelogio();

    // ---- ILogMensal: the generation log on this window ----------------------
    void alteraLabel(const QString& texto) override;
    int insereLinha(const LinhaArquivo& linha) override;
    void alteraStatus(int linha, EstadoArquivo estado) override;
    void progresso(Barra barra, int posicao, int total) override;
    void adicionaLinhaMemo(const QString& texto) override;
    bool memoVazio() const override;
    void limpaTela() override;
    void controlaAba(Aba aba) override;
    void timerAtivo(bool ativo) override;
    void mostraBotaoGerar(bool mostrar) override;
    void habilitaModulos(bool habilitar) override;
    bool parteMarcada(int parte) const override;
    void processaEventos() override;

    // The reference text of the error report ("Março/2024"), set by each run.
    const QString& referencia() const { return referencia_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    QWidget* montaEscolhas();
    QWidget* montaLog();
    QWidget* montaStatus();
    void mostraEstado();
    void aplicaCamposRun();
    QString mesDoisDigitos() const;
    void execucaoTerminou();
    // The file rows' final states, drawn from the run's account for the
    // way the run ended.
    void fechaLinhas();

    // Reads the entities an event's rules need on the window's worker into
    // lidas_; false when they were not read (the user has been told).
    bool leEntidades(const std::optional<QString>& codigo);
    // The entity field once a read of the window ended otherwise than well.
    void campoEntidadeAposLeituraSemFim();
    // True when the entity field does not show the window's entity: the
    // refusal told (generation::ui::recusaCampoEntidade).
    bool entidadeDoCampoRecusada();

    OpcoesMensais opcoes_;
    // The entities as last read: the rules' source.
    generation::ui::EntidadesLidas lidas_;
    RegrasMensais regras_;
    db::Execucao* leituras_ = nullptr;
    std::unique_ptr<generation::ui::EntidadesDaJanela> entidades_;
    std::unique_ptr<TdmMensais> _dmMensais;
    // A new data module for the window's runs, its parts installed.
    void criaModulo();
    db::Execucao* execucao_ = nullptr;
    // Whether the activation reads the settings row again.
    voxa::ui::LeiturasDaAtivacao* ativacao_ = nullptr;
    std::unique_ptr<LogMensalNaThread> logThread_;
    // The account of the run in progress, shared with its data module: the
    // window draws from it the ends it tells itself (an abandon, a cancel
    // whose run could not tell it, a failure), also when the worker was
    // left behind with its data module.
    std::shared_ptr<RelatoDaExecucao> relato_;
    bool mostrada_ = false;
    bool atualizando_ = false;
    bool comandosHabilitados_ = true;
    QString referencia_;
    // Package, month and entity the status label's file name belongs to.
    std::tuple<int, int, QString> escolhaDoStatus_;
    QDateTime inicio_;
    QElapsedTimer ultimoProcessamento_;

    QComboBox* RzMes_ = nullptr;
    QComboBox* COMBOTIPO_ = nullptr;
    QFrame* pnEscolhas_ = nullptr;
    QFrame* PnEntidade_ = nullptr;
    QLineEdit* editempresa_ = nullptr;
    QPushButton* btnconsultaPre_ = nullptr;
    QLabel* labelempresa_ = nullptr;
    QFrame* pnlNENTIDADE_ = nullptr;
    QLabel* NENTIDADE_ = nullptr;
    QFrame* pbtnConcilia_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    QFrame* PbtnFund_ = nullptr;
    QPushButton* BtnPrev_ = nullptr;
    QFrame* pbtnreenvio_ = nullptr;
    QPushButton* RzBitBtn3_ = nullptr;
    QFrame* pbtnxml_ = nullptr;
    QPushButton* RzBitBtn2_ = nullptr;
    QListWidget* RzCheckList1_ = nullptr;
    QCheckBox* ckcadfundo_ = nullptr;
    QCheckBox* ckmovfundo_ = nullptr;
    QTabWidget* RzPageControl1_ = nullptr;
    QTreeWidget* lstArqs_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QPushButton* BitBtn1_ = nullptr;
    QLabel* lblarqatu_ = nullptr;
    QProgressBar* Progtotal_ = nullptr;
    QProgressBar* Progresso_ = nullptr;
    QFrame* panelParte_ = nullptr;
    QCheckBox* check_[7] = {};
    QTimeEdit* EditTempoDecorrido_ = nullptr;
    QTimeEdit* EditTempo_ = nullptr;
    QTimeEdit* EditHora_ = nullptr;
    QMenu* menuTempo_ = nullptr;
    QPushButton* BtnCancelar_ = nullptr;
    QPushButton* btngerar_ = nullptr;
    QStatusBar* DIR_ = nullptr;
    QLabel* lblDir_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

} // namespace voxa::monthly::ui
