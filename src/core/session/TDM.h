// The central data module: one instance for the whole run, the global DM.
// It owns the database connections, the settings row CADCLI, the shared
// datasets and the services that every generator calls (court chart loader,
// recent-files list, diário locks, PCASP_LOG run record, entities under one
// AUDESP code). It shows messages only through the dialog service and never
// ends the program itself: a fatal outcome is a result that main acts on.
//
//   voxa::TDM dm;                            // or TDM({.pastaIni = folder})
//   if (dm.DataModuleCreate() != voxa::TDM::Inicio::Ok) return 1;   // message shown
//   voxa::DM = &dm;
//   if (!voxa::VERIFICA_VERSAO(true)) { dm.Conexao.close(); return 0; }
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/session/AnexacaoAntecipada.h"
#include "core/session/Correlacao.h"
#include "core/session/DataPacket.h"
#include "core/session/DataSet.h"
#include "core/session/EntityLocks.h"
#include "core/session/RelatorioXml.h"
#include "core/session/SaldoContaCorrente.h"
#include "core/writer/RelatorioWeb.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace voxa {

struct DatabaseLogin;

class TDM {
public:
    struct Opcoes {
        // Folder that holds VOXA.INI (ending with '/'); empty: the folder
        // RETORNA_PASTA_INI("VOXA.INI") gives.
        QString pastaIni;
        // Login of the family's databases (the same for the main, previous
        // exercise and PCASP databases) and of TCE.FDB through the embedded
        // engine, which takes any password. A server connection takes the
        // login of VOXA.INI or the environment instead (ServerLogin.h).
        QString usuario = QStringLiteral("TSBFWSI3");
        QString senha;
        QString usuarioTce = QStringLiteral("fmnhex");
        QString senhaTce;
        // Attach the PCASP database during DataModuleCreate (off only in
        // tests that do not have the PCASP database).
        bool criarPcasp = true;
        // Creates the session's PCASP engine once the PCASP database is
        // attached (the engine lives above the core: the program hands this
        // step in). It runs at every start; an error in it raises to the
        // caller and the creation fails.
        std::function<void(TDM&)> criaMotorPcasp;
        // Attachments opened ahead (see AnexacaoAntecipada.h), taken by the
        // creation when their targets are its own; it outlives the module.
        AnexacaoAntecipada* antecipada = nullptr;
    };

    // What the creation attaches, worked out from the INI files as the
    // creation does it: the main database, then the PCASP one (unless
    // criarPcasp is off). The application folder must be set already.
    static std::vector<AnexacaoAntecipada::Alvo> alvosIniciais(const Opcoes& opcoes);

    // Outcome of the creation. Everything but Ok means: the program ends
    // (the message has been shown), no main window is created.
    enum class Inicio { Ok, BaseNaoEncontrada, PlanoNaoEncontrado, Erro };

    TDM();
    explicit TDM(Opcoes opcoes);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Creation: installs the module's exception handler, sets the account
    // figures, opens the settings row (which connects Conexao), attaches the
    // PCASP database and creates the PCASP engine on it (Opcoes::criaMotorPcasp,
    // pcasp::MotorDaSessao::criacao) and installs
    // the recent-files hook of the XML writer and the reconnect routine of
    // the error handler. Errors other than a missing database raise to the
    // caller.
    Inicio DataModuleCreate();
    // Settles this machine's pending files of committed records (run by the
    // creation; ArquivosPendentes.h). Never throws.
    void completaArquivosPendentes();
    // What that settling found of the outcomes it settled, for the user
    // once the main window shows (taken: asked again, nothing). Their notes
    // stay until avisosDoAcertoDitos: a start that ends before the user has
    // closed their box (the window closed, a signal, a kill) leaves them to
    // the next run or start, which tells them again.
    QStringList tomaAvisosDoAcerto();
    // The user has closed the box of the texts taken: their notes go.
    void avisosDoAcertoDitos();
    // True once a fatal outcome was reached (program must end).
    bool finalizar() const { return finalizar_; }
    const QString& pastaIni() const;

    // ---- Connections ---------------------------------------------------
    db::Connection Conexao;       // VOXA<ano>.FDB, path code "B", WIN1252
    db::Connection ConexaoAnt;    // VOXA<ano-1>.FDB, path code "BA"
    db::Connection ConexaoPCASP;  // TCE_PCASP.FDB, path code "TB", WIN1252
    db::Connection plano;         // TCE_PCASP.FDB, path code "TB" (correlacao)
    db::Connection ConexaoTCEFDB; // TCE.FDB, path code "TB", WIN1252
    // Closes every one of them by `prazo`, without waiting past it for a
    // server that does not answer (db::fechaNoPrazo): true when all were
    // closed in time.
    bool fechaConexoes(QDeadlineTimer prazo);

    // Each of these runs its connection's set-up (the before-connect step:
    // re-reads the INI year, tests the file, names the database) and opens
    // it when it is closed. False when the database file is missing: the
    // fatal message was shown and finalizar() is set. Other connection
    // errors raise db::FbError; so does the cancel or abandon of the run
    // whose attach it is (FbError::isCancelled), which shows nothing here
    // and ends nothing but that run.
    bool ConexaoConnect();
    bool ConexaoAntConnect();
    bool ConexaoPCASPConnect();
    bool planoConnect();
    bool ConexaoTCEFDBConnect();

    // Closes the main connection and opens it again (after a connection
    // failure). Every unit of work owns its transaction, so nothing is open
    // across this; the settings row is read again. On the window's thread
    // the connection is only marked to be reopened by the next run.
    void reconectar();
    // Reconnects, without any message, when the database answers again;
    // false (the connection left as it is) when it does not. Never throws.
    bool reconectaSeAlcancavel() noexcept;

    // ---- Settings row and shared datasets -------------------------------
    DataSet QrCliente;  // SELECT * FROM CADCLI
    DataSet CdsCliente; // SELECT * FROM CADCLI, opened by whoever edits the row
    DataSet QrGeral, CdsAux, CdsAux2, CdsAux3, QrAux, QRAUX2, qraux3, qrAtualiza;
    DataSet CdsEntidade;   // entities with budget data, ordered by EMPRESA
    DataSet CDS_UO;        // organs with budget data, ordered by PODER, ORGAO
    DataSet CDS_UE;        // units with budget data, ordered by PODER, ORGAO, UNIDADE
    DataSet CdsConpla_Tce; // SELECT * FROM CONPLA_TCE
    DataSet CdsCatec;      // TABCATEC ordered by its key
    DataSet CdsElemento;   // TABELEMENTO ordered by ELEMENTO
    DataSet CdsTabela, CdsTabAnt, CdsConjunto;
    DataSet CdsLocReceita, CdsLocDespesa, CdsPCasp; // on ConexaoPCASP
    DataSet CdsEnt;                                 // the TABEMPRESA row of entity ? (parameter cod)
    DataSet cdsRecente;                             // the recent-files list (ARQUIVO, DATAHORA)

    // Reads the settings row (QrCliente, and CdsCliente when it is open)
    // again.
    void abrirCliente();
    // A column of the settings row as read last ("" when missing).
    QString cliente(const QString& coluna) const;
    // The folder the exercise's AUDESP files are written to (AUDESP.INI,
    // the client's CNPJ section, DIR + the exercise year); "" when unset.
    QString pastaArquivosXml() const;

    // The body datasets: opening, the CODAUDESP edit and its apply.
    // Insertion is refused (the datasets only edit existing rows). With the
    // dataset's Tag 0 a change is applied at once in a transaction of its
    // own; with Tag 1 the caller collects the changes and applies them with
    // aplicarCorpos in its own transaction.
    void abrirCorpos();
    // The three datasets' statements and update tables, not read: a window
    // reads them on its worker (gui/LeituraNoTrabalhador.h, releCorpos).
    void preparaCorpos();
    // The code typed for a row of CdsEntidade, CDS_UO (`orgao`: also its
    // unit "00") or CDS_UE, already set in `corpos`, written in `tx`: what
    // the SetCodAudesp below do with Tag 0, on a copy of the rows a window
    // writes on its worker.
    static void gravaCodAudesp(db::Transaction& tx, DataSet& corpos, int row, bool orgao);
    void CdsEntidadeSetCodAudesp(int row, const db::Value& codigo);
    void CDS_UESetCodAudesp(int row, const db::Value& codigo);
    void CDS_UOSetCodAudesp(int row, const db::Value& codigo);
    // Applies the pending changes of the three body datasets in `tx`
    // (including the organ's unit "00" follow-up); answers the error count.
    int aplicarCorpos(db::Transaction& tx);
    // Apply-error handlers of the shared datasets, for DataSet::applyUpdates:
    // the general datasets and the body datasets show "Atenção: O seguinte
    // erro ocorreu: " with the error (the row is skipped); the chart,
    // classification, settings and entity datasets show the constraint
    // explanation.
    static void QrGeralReconcileError(int row, const db::FbError& erro);
    static void CdsConpla_TceReconcileError(int row, const db::FbError& erro);
    // Refuses an insertion into a body dataset (AfterInsert cancels it).
    static bool permiteInsercao() { return false; }

    // ---- Services --------------------------------------------------------
    // Loads the court's chart from PLANO_AUDESP.XML (path code "TD") into
    // CONPLA_TCE, TABCATEC and TABELEMENTO when CONPLA_TCE is empty and the
    // state is SP; see ChartLoader.h.
    void CdsConpla_TceAfterOpen();
    // Moves or adds the file to the end of ARQAUDESPRECENTE.XML (path
    // code "D"). Throws DataPacketError when the list cannot be written.
    void XML_RECENTES(const QString& ARQUIVO);
    QString arquivoRecentes() const;
    // Appends a PCASP_LOG row (the database assigns SEQ). Answers false and
    // reports the failure (message box) when the row could not be written;
    // the caller's generation goes on.
    bool GRAVA_LOG_PCASP(const QString& Ref, const QString& TipoLanc);
    // "(" + entity codes + ")": the entities reported under the settings
    // row's entity's AUDESP code.
    void UG_MESMO_COD_AUDESP(QString& Lista);

    // Lifts the lock, runs `trabalho` and restores every entity's own lock
    // date, all in one transaction owned here (committed when `trabalho`
    // returns, rolled back when it throws). See EntityLocks.h.
    void comTravaLiberada(const QString& Tipo, const QString& Entidade, bool Todas,
                          const std::function<void(db::Transaction&)>& trabalho);

    // Sets the window caption text: VERSAO_EXE("Audesp").
    static QString CaptionForm();
    // Without cria: whether the folder exists; with cria: creates it with
    // its parents when missing and answers whether it exists afterwards
    // (false when it could not be created).
    static bool diretorio(const QString& diret, bool cria);
    QString getVOXA_Empresa() const;
    QString getVOXA_Usuario() const;
    QString getVOXA_Codigo() const;

    // Parameters of a connection to `database` with the module's login.
    db::ConnectionParams parametros(const QString& database, bool tce = false) const;
    // The login for `database`: the options' for the embedded engine, the
    // configured one for a server (raises AppError when it has no password).
    DatabaseLogin login(const QString& database, bool tce) const;

    // ---- Report, signature, publishing and correlation services ----------
    // (TDMRelatorios.cpp, TDMDocumentos.cpp)

    // Whether CADCLI.EST is that state's code (the settings row is read when
    // it is not open).
    bool ESTADO_SP();
    bool ESTADO_BA();
    bool ESTADO_AM();
    bool ESTADO_PA();
    bool ESTADO_MT();
    bool ESTADO_TO();
    bool ESTADO_PI();
    bool ESTADO_PE();
    bool ESTADO_RR();
    bool ESTADO_PB();

    // Report header values: Campo "NOME", "ENDERECO", "CNPJ" or "ENTI" of the
    // consolidated report (Tipo 0), of entity Codigo (Tipo 1) or of entity
    // group Codigo (Tipo 2); Valor is left as it was for another Campo.
    void DADOS_CABECALHO(const QString& Campo, int Codigo, int Tipo, QString& Valor);
    // The entities of group Grupo as "(Campo=1 OR Campo=3)" and the group's
    // description; without entities Filtro is empty and Descricao unchanged.
    void FILTRO_GRUPO_EMPRESAS(const QString& Campo, const QString& Grupo, QString& Descricao,
                               QString& Filtro);
    // The conta-corrente balance statement of a type (see
    // SaldoContaCorrente.h); empty outside São Paulo and up to 2009.
    SqlComParametros SQL_SALDO_CONTA_CORRENTE(const FiltroSaldoContaCorrente& filtro);

    // Account translation of the import, through the correlation rows of the
    // state and year (cached in CdsCorrelacao).
    void CONTA_CORRELACAO(const QString& Conta, const QString& UF, const QString& Ano, QString& Resultado,
                          const QString& SemConversao);
    void INVERTE_ORIGEM_CORRELACAO(const QString& Conta, const QString& UF, const QString& Ano,
                                   QString& Resultado, const QString& SemConversao);
    CorrelacaoContas CdsCorrelacao;

    // A data packet kept in XMLFORFILES under ARQUIVO's file name (see
    // XmlForFiles.h): a disk file of that path is imported first. Failures
    // raise to the caller.
    bool XML_DB_EXISTE(const QString& ARQUIVO);
    void SAVE_XML_DB(const DataPacket& CDS, const QString& ARQUIVO);
    // Loads the stored packet into CDS; false (CDS unchanged) without a row.
    bool LOAD_XML_DB(DataPacket& CDS, const QString& ARQUIVO);
    // False when the row could not be deleted.
    bool XML_DB_DELETE(const QString& ARQUIVO);

    // Report signatures of every entity ("ASSINATURA_RELATORIO.XML"), and
    // the entity code VerificaAssinatura filtered them on.
    DataPacket CdsAssinatura;
    QString CdsAssinaturaFiltro;
    static DataPacket assinaturasVazias();
    // The rows of CdsAssinatura that pass its filter.
    std::vector<std::size_t> assinaturasFiltradas() const;
    // Whether the entity has signatures; without, asks whether to define them
    // now (Yes answers false).
    bool VerificaAssinatura(const QString& CodEMP);
    // The question VerificaAssinatura asks for an entity (its filter code)
    // without a record: Yes defines the signatures now.
    static DialogRequest perguntaDefinirAssinaturas(const QString& filtro);

    // Optional publication of a report in the transparency portal: when
    // allowed and the user says Yes, `publicar` stores it (printing it to a
    // PDF on the way) through the executor it is handed. Answers whether it
    // was published. Whether it is allowed and the settings row are read,
    // and the report is stored, through `executor` (a window's worker,
    // core/db/ExecutorDeTrabalho.h), or at once on Conexao without one; a
    // unit that did not end well (its end told by the executor) publishes
    // nothing more.
    using PublicaRelatorio =
        std::function<bool(db::Connection&, const RelatorioWeb&, const db::ExecutorDeTrabalho&)>;
    bool SALVA_WEB(const QString& ENTIDADE, const QString& SIGLA, const QString& SUBGRUPO,
                   const QString& TITULO, const QString& PERIODO, const PublicaRelatorio& publicar,
                   const db::ExecutorDeTrabalho& executor = {});
    bool SALVA_WEB_TCE(const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO,
                       const QString& PERIODO, const QString& ARQUIVO,
                       const db::ExecutorDeTrabalho& executor = {});

    // The rows of the XML report view, filled by CARREGA_XML_RELATORIO.
    DadosRelatorioXml Qrb;
    void CARREGA_XML_RELATORIO(const xmlNode* No) { voxa::CARREGA_XML_RELATORIO(Qrb, No); }

private:
    // Opens a chart connection unless it is open: re-reads the INI year
    // (default `anoPadrao`) and attaches the file once (fatal message, false,
    // when it cannot be opened; a run's cancel raises).
    bool conectarPlano(db::Connection& con, const QString& anoPadrao, const QString& arquivo);
    // The targets of the main database (VOXA<ano>.FDB of the INI year) and
    // of a chart file, for `opcoes` and the folder of VOXA.INI.
    static AnexacaoAntecipada::Alvo alvoPrincipal(const Opcoes& opcoes, const QString& pastaIni);
    static AnexacaoAntecipada::Alvo alvoPlano(const Opcoes& opcoes, const QString& pastaIni,
                                              const QString& arquivo);
    // Takes the attachment opened ahead for `alvo`, or attaches it now.
    TesteBanco anexar(db::Connection& con, const AnexacaoAntecipada::Alvo& alvo);
    // The publication's question `pergunta`, asked when publishing is
    // allowed: on Yes the report's row in the portal (exercise, entity and
    // group of the settings row, read again), nothing otherwise.
    std::optional<RelatorioWeb> publicacaoPedida(const QString& pergunta,
                                                 const db::ExecutorDeTrabalho& executor);
    void fatal(const QString& texto);

    Opcoes opcoes_;
    bool finalizar_ = false;
    QStringList avisosDoAcerto_;
    QStringList notasDoAcerto_; // the notes that keep avisosDoAcerto_
    // The recent-files list could not be written: told once until it can.
    bool avisouListaRecentes_ = false;
    mutable QString pastaIniResolvida_;
};

// The central data module of the run (set by main after creation).
extern TDM* DM;

// True when the main database script (>= 10334) and the PCASP database
// version (>= 230) are recent enough; otherwise shows why (with Mostra, and
// always for a failure reading the PCASP version) and answers false.
bool VERIFICA_VERSAO(bool Mostra);
bool VERIFICA_VERSAO(TDM& dm, bool Mostra);

} // namespace voxa
