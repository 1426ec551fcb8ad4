// TFrmCarregaXML, "Carregar XML das Entidades": loads the monthly files of
// the municipality's other entities (cadastros contábeis, contas contábeis,
// contas correntes) or deletes an earlier load. A modal window in three
// modes, set by its opener before showing it: ordinary (the monthly
// window's button), previous exercise (the monthly run's conta-corrente
// step: contas correntes of the previous exercise's final closing) and
// cadastros only (the entity resend window).
//
// The window gathers the choices and shows the messages; preparing the
// file (PreparacaoImportacao.h), the load run and the delete
// (CargaImportacao.h) and the reads (RegrasJanelaCarga.h) live in the
// import library. While a file is read and validated ("Carregando
// Arquivo...", "Validando...") or loaded, every control but Cancelar is
// disabled; Cancelar (or closing the window) then stops the work, and a
// load rolls back.
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "import/CargaImportacao.h"
#include "import/PreparacaoImportacao.h"
#include "import/RegrasJanelaCarga.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace voxa::db {
class Connection;
}

namespace voxa::db {
class Execucao;
}

namespace voxa::importacao::ui {

enum class ModoCarga { Comum, ExercicioAnterior, Cadastros };

struct OpcoesCarregaXml {
    db::Connection* conexao = nullptr; // the main database; null: DM->Conexao
    // Look-ups and record mapping of a run; empty: the entities of the main
    // database with the PCASP chart of DM, and the build's record mapping.
    FabricaConsulta consulta;
    FabricaMapeamento mapeamento;
    // AUDESP.INI (XSD folder and size limit); empty: RETORNA_PASTA_INI's.
    std::function<QString()> caminhoIni;
    // The file dialog (filter "*.xml"); answers "" when cancelled.
    std::function<QString(QWidget* dono)> escolheArquivo;
    // The XSD folder dialog; answers "" when cancelled.
    std::function<QString(QWidget* dono)> escolhePastaXsd;
    // The entity lookup with the list of the mode; nothing when cancelled.
    std::function<std::optional<EntidadeCarga>(QWidget* dono, const QString& sqlLista)> pesquisaEntidade;
};

class TFrmCarregaXML : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCarregaXML(OpcoesCarregaXml opcoes = {}, QWidget* parent = nullptr);
    ~TFrmCarregaXML() override;

    // Set by the opener before showing (Tag 2, XMLANTERIOR, CADASTRO "S").
    void setModo(ModoCarga modo);
    ModoCarga modo() const { return modo_; }
    // "I" load, "E" delete, "" idle.
    const QString& OPERACAO() const { return OPERACAO_; }
    bool emExecucao() const { return executando_; }
    // The worker of the window's reads.
    db::Execucao* leituras() const { return leituras_; }

    // Handlers, as the controls call them.
    void FormShow();
    void btnincluirClick();
    void BtnExcluirClick();
    void LocEmpresaClick();
    void EdtEntidadeExit();
    void ArqRefChange();
    void MesRefChange();
    void StatusXML(const QString& entidade);
    void btnlocalClick();
    void BtnOkClick();
    void BtnCancelClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    // The entity of the field read, as leaving the field reads it: its
    // name, its warning in the previous-exercise mode, the lookup for a
    // code that may not be loaded, and its months. Every read of the field's
    // entity is this one.
    void leEntidadeDoCampo();
    // Nothing of an entity shown: its read was given up.
    void esqueceEntidade();
    void habilitaModo(bool ativo);
    void voltaAoRepouso();
    void bloqueiaDuranteExecucao(bool bloquear);
    // Runs `trabalho` on the window's worker (with its own attachment when
    // `anexa`), the window blocked but Cancelar and the wait window shown;
    // `aoTerminar` on this thread at its end, whatever the end.
    void naExecucao(const QString& texto, bool anexa, std::function<void(db::Connection*)> trabalho,
                    std::function<void()> aoTerminar);
    // The progress of a run on its worker, shown by this window.
    std::shared_ptr<AcompanhamentoCarga> acompanhamentoNaThread();
    void executaExclusao(const EscolhaImportacao& e, const QString& nome);
    void executaCarga(const EscolhaImportacao& e, const QString& nome);
    void carrega(ArquivoPreparado arquivo, const EscolhaImportacao& e);
    void cargaTerminou();
    // Reads and validates the file on the worker; `depois` gets it (nothing
    // when it failed, with its message shown, or was cancelled).
    void validaXml(const QString& caminho, const EscolhaImportacao& e,
                   std::function<void(std::optional<ArquivoPreparado>)> depois);
    QString pastaXsd(const QString& caminhoIni);
    // `f` on the window's database, on the window's worker (the reads of
    // the entity, the months and the settings); nothing when it did not end
    // well (told).
    template <class T> std::optional<T> naBase(std::function<T(DadosJanelaCarga&, db::Connection&)> f);
    db::Connection& conexao() const;
    CargaImportacao novaCarga();

    OpcoesCarregaXml opcoes_;
    ModoCarga modo_ = ModoCarga::Comum;
    QString OPERACAO_;
    bool mostrada_ = false;
    bool executando_ = false;
    std::atomic<bool> cancelamentoPedido_{false};
    bool preparacaoCancelada_ = false;
    bool saindoDaEntidade_ = false;
    // The entity code (as typed, trimmed) whose name the label shows and
    // whose months the panel shows: read by the field's exit, the lookup or
    // the reading of the months; nothing when the field's code was not read.
    std::optional<QString> entidadeLida_;
    // The validation, the load and the deletion run on a worker (the last
    // two with their own attachment); what the run's end does; the load's
    // result.
    db::Execucao* execucao_ = nullptr;
    db::Execucao* leituras_ = nullptr;
    std::function<void()> aoTerminar_;
    std::shared_ptr<std::optional<ResultadoCarga>> resultado_;
    ClienteCarga cliente_;

    QLabel* PnlTitulo_;
    QPushButton* BtnIncluir_;
    QPushButton* BtnExcluir_;
    QComboBox* ArqRef_;
    QComboBox* MesRef_;
    QLineEdit* EdtEntidade_;
    QObject* saidaEntidade_ = nullptr; // the entity box's exit
    QToolButton* LocEmpresa_;
    QLabel* LblEntidade_;
    QLineEdit* EdtLocal_;
    QToolButton* btnlocal_;
    QPlainTextEdit* MemoXml_;
    QFrame* PMeses_;
    QLabel* LBL_;
    QList<QLabel*> meses_;
    QFrame* PnlCarga_;
    QLabel* LblEtapa_;
    QProgressBar* pbCarga_;
    QPushButton* BtnOk_;
    QPushButton* BtnCancel_;
};

// Creates the window in a mode, shows it modally and frees it.
void abreCarregaXml(QWidget* dono, ModoCarga modo, OpcoesCarregaXml opcoes = {});

} // namespace voxa::importacao::ui
