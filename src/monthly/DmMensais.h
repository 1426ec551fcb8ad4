// TdmMensais: the data module of one monthly package. The monthly window
// copies its choices into the run fields below and calls GerarXML, which
// checks them and turns them into one immutable run context
// (ContextoExecucao.h); the generators of the package (cadastros contábeis,
// balancete contábil, contas correntes, bank reconciliation, investment
// funds) receive that context and report only through the services
// declared here, which drive the generation log (LogMensal.h). The
// generators plug in through `partes` (PartesMensais.h). Not a widget.
//
//   TdmMensais dm;                 // on DM->Conexao
//   dm.tela = &log;                // the window, or a LogMensalMemoria
//   dm.ENTIDADE = "1"; dm.ComboMesIndex = 2; dm.ComboTipoIndex = 0; ...
//   dm.partes.ContasContabeis = [](const ContextoExecucao& ctx, TdmMensais& m) { ... };
//   dm.GerarXML();
#pragma once

#include "core/session/DataSet.h"
#include "core/session/DmBase.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/LogMensal.h"
#include "monthly/PartesMensais.h"
#include "monthly/RelatoDaExecucao.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace voxa::xml {
class Document;
}
namespace voxa {
struct ChaveTrava;
class AdiaRenomeacoes;
struct TipoGravacao;
} // namespace voxa

namespace voxa::monthly {

// The shared work datasets of the central data module, as the generators
// reach them (filled from DM by TdmMensais::preparaExecucao).
struct TCds {
    DataSet* QRGERAL = nullptr;
    DataSet* cdsAux = nullptr;
    DataSet* cdsAux2 = nullptr;
    DataSet* cdsAux3 = nullptr;
    DataSet* qrAux = nullptr;
    DataSet* qrAux2 = nullptr;
    DataSet* qrAux3 = nullptr;
};

// Two free queries on the main connection, fresh for each run.
struct TQuery {
    DataSet qrAtualiza;
    DataSet qrAtualiza2;
};

// Windows message-box flags that MsgDialog and PerguntaDialog take.
namespace mb {
inline constexpr int OK = 0x0;
inline constexpr int YESNO = 0x4;
inline constexpr int ICONERROR = 0x10;
inline constexpr int ICONQUESTION = 0x20;
inline constexpr int ICONWARNING = 0x30;
inline constexpr int ICONINFORMATION = 0x40;
inline constexpr int DEFBUTTON2 = 0x100;
inline constexpr int PERGUNTA = YESNO | DEFBUTTON2; // 260: Yes/No, No default
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
} // namespace mb

// Compares two dotted versions number by number: -1, 0 or 1.
int comparaVersao(const QString& a, const QString& b);

class TdmMensais : public TdmBase {
public:
    TdmMensais();
    ~TdmMensais() override;

    // ---- Run fields set by the window ------------------------------------
    QString CNPJ_CLI;
    QString ANOSCHEMA;
    QString SCHEMA_CONTACORR, SCHEMA_CONTACONT, SCHEMA_FUNDO_CAD, SCHEMA_FUNDO_MOV, SCHEMA_CONCILIA_MENSAL;
    QString ComboMesText;
    int ComboMesIndex = -1; // 0 .. 13; month = index + 1
    QString ComboTipoText;
    int ComboTipoIndex = -1; // 0 "BALANCETE-ISOLADO", 1 "BALANCETE-CONJUNTO", -1 none
    // Cancel flag: 1 after "Cancela&r" during a run (see Cancelar).
    int BtnGerarTag = 0;
    bool ckCadContabeisChecked = false;
    bool ckContaContabilChecked = false;
    bool ckContaCorrenteChecked = false;
    bool ckConciBancariaChecked = false;
    bool ckFundoInvestChecked = false;
    bool ckcadfundoChecked = false;
    bool ckmovfundoChecked = false;
    // The generation log (not owned). Without one, a LogMensalMemoria of the
    // module is used.
    ILogMensal* tela = nullptr;
    TCds cds;
    TQuery query;

    QString ENTIDADE;      // local entity code of the run
    bool CONJUNTO = false; // joint package
    bool GERA_ISOLADO = false;
    bool gravatabela = false;
    bool CONSOLIDADO = false;

    // ---- Fields the driver sets -------------------------------------------
    QString CAMPO_ENTIDADE_AUDESP = QStringLiteral(" CONDIA_TCE.UG ");
    bool GERA_CODIGO_AUDESP = false; // entities grouped by court code
    QString CODAUDESP;               // court code of ENTIDADE when grouped
    bool CARREGA_XML = false;
    QString Ano;   // exercise year (CADCLI.MEXER)
    QString CAM;   // output folder
    QString SIAFI; // municipality code
    bool ANULAREPNUM = false;
    QString TCE; // court code of ENTIDADE as text
    QString FILTRO_DETALHAMENTO;
    bool VERIFICA_DETALHAMENTO = false;
    int ERROR = 0; // failed DESCRITOR writes
    int i = -1;    // the file-list row added last

    // The month of the run (1 .. 14) and as two digits.
    int mes() const { return ComboMesIndex + 1; }
    QString MM() const;

    // ---- Parts ---------------------------------------------------------------
    // Each runs the registered generator with the run context.
    PartesMensais partes;
    void cadastros(const QString& Reenvio);
    void ContasContabeis();
    void contasCorrentes();
    void Conciliacao(const QDate& DTFIM);
    // The cadastre and the movements of the investment funds of the
    // context's month and exercise.
    void FundoInvestCad();
    void FundoInvestMov();

    // ---- The run context ------------------------------------------------------
    // The context of the run in progress (set once its checks passed);
    // AppError outside a run.
    const ContextoExecucao& contexto() const;
    bool temContexto() const { return contexto_.has_value(); }
    // The context that the run fields, as they stand, and the settings row
    // give. GerarXML calls it once its checks have filled the fields; a
    // caller that runs a part on its own calls it after setting them.
    ContextoExecucao montaContexto();
    // Runs `parte` with `ctx` as the run context (for a part run on its own).
    void executaCom(const ContextoExecucao& ctx, const std::function<void()>& parte);

    // ---- The run ---------------------------------------------------------------
    // The parts of the window's hand-over that are not widgets: refreshes
    // the settings row, copies CNPJ_CLI, the layout year and names, points
    // `cds` at the shared datasets and renews `query`.
    void preparaExecucao();
    // Runs one monthly package (checks, parts, DESCRITOR and the diário lock).
    void GerarXML();
    // True from the start of GerarXML to its return, its checks included.
    bool emExecucao() const { return emExecucao_; }
    // "Cancela&r": sets the cancel flag while a run goes on; ignored otherwise.
    void Cancelar();
    // The account of the run's end (RelatoDaExecucao.h), the same object
    // for every run of this module: a window whose run ends without its
    // worker (an abandon) draws that end from it.
    const std::shared_ptr<RelatoDaExecucao>& relato() const { return relato_; }

    // Steps of GerarXML, one per part of the registry; each reads the run
    // context (its last day is the run date D).
    void geraCadastros();
    void geraContaContabil();
    void geraContaCorrente();
    void geraConciliacao();
    void geraFundoInvestimento();
    void verificaDetalhamentoEncerramento();
    // The entities whose DESCRITOR rows a run removes and records: the run
    // context's group (every entity of the court code when grouping by
    // code, else ENTIDADE).
    std::vector<int> entidadesDoRegistro();

    // ---- Log services ----------------------------------------------------------
    void alteraLabel(const QString& Texto);
    void alteraStatusXML(int Status);
    void alteraStatusXML(EstadoArquivo Status) { alteraStatusXML(static_cast<int>(Status)); }
    void Insere(const QString& Descricao);
    // Opens cds.QRGERAL with S (values bound to its '?') and adds the row
    // NODE for it. A failure is reported (row state 0, "ERRO: " memo line,
    // warning box) and answered false, with QRGERAL left empty.
    bool sql(const QString& NODE, const QString& S, const std::vector<db::Value>& parametros = {});
    void atualizaProgressBar(Barra Bar, int Posicao, int Total, bool Incrementa, bool Completa);
    void incrementaProgressBar(Barra Bar, int Qtd);
    void decrementaProgressBar(Barra Bar, int Qtd);
    void adicionaLinhaMemo(const QString& Texto);
    // While `destino` is set, memo lines go to it instead of the log: a
    // generator that prepares every row before it reports any holds each
    // row's lines back and writes them in the row's place (nullptr: lines
    // go to the log again). Answers the destination it replaces.
    QStringList* retemMemo(QStringList* destino);
    bool MemoVazio() const;
    const QStringList& linhasMemo() const { return memo_; }
    void ControlaAba(int TabIndex);
    void limpaTela();
    // Checked state of the box "Parte N" (1 .. 7).
    bool verificaCheckBox(int parte) const;
    void TimerAtivo(bool Ativa);
    void mostraBotaoGerar(bool Mostrar);
    // Progress of a bar (parts complete, total parts).
    int posicao(Barra Bar) const;
    int total(Barra Bar) const;

    // ---- Work delivered with the month ----------------------------------------------
    // Runs `passo` now, in the transaction of the month's delivery record:
    // during GerarXML that transaction stays open until the record
    // (DESCRITOR, the diário lock, the rows naming the run's files) commits
    // with it, so the step's work, the record and the files stand together
    // or not at all. A step that throws leaves nothing of itself (the run's
    // other steps keep theirs) and the exception goes on. A part run on its
    // own commits the step at once.
    // When the month is not delivered, the work is rolled back, but the work
    // of a step given `copia` stands with its part's files where they go in
    // place without a record (the contas-correntes and reconciliation
    // stagings, which the next months read whether the month was delivered
    // or not), unless the month held a record of the part's kind: that
    // delivery stays as it was, whatever ended the run; a cancel keeps
    // nothing (desfecho). The files of a part whose step has no `copia` go
    // with its work whenever the month is not delivered
    // (encerraSemRegistro).
    // `copia` reads, in the transaction, what the step left there and
    // answers a step that writes it again in another: it is called when
    // other work of the transaction must go while this stays.
    using Refaz = std::function<void(db::Transaction&)>;
    using Copia = std::function<Refaz(db::Transaction&)>;
    void naEntrega(const std::function<void(db::Transaction&)>& passo, Copia copia = {});
    // Runs `le` where it sees the work the run holds for its delivery: in
    // the delivery's transaction, or, when the run holds none, in a
    // transaction of its own with `semEntrega`'s options.
    void leNaEntrega(const std::function<void(db::Transaction&)>& le,
                     db::TransactionOptions semEntrega = {.isolation = db::Isolation::ReadCommittedReadOnly});

    // ---- Dialogs ------------------------------------------------------------------
    // With a title: a box with Tipo's icon; with an empty title: the plain
    // message dialog. Nothing while a run is cancelled and has not begun its
    // delivery record: its one box comes at its end.
    void MsgDialog(const QString& Msg, const QString& Titulo, int Tipo);

    // Saves a generated document at `caminho` through the file writer (an
    // earlier file is replaced only by a complete one). Values the writer
    // refuses are the data's fault: the file row is marked, "ERRO: " with the
    // cause and each refused value go to the error log, and the answer is
    // false (no file). Any other failure shows mensagemColetor() (the court's
    // collector may hold the file) and is rethrown. `escrito`, when given,
    // runs once the complete file is written (to its temporary file, before
    // it is put in place), with the writer kind it was written with, and
    // must not throw; its false answer (it said why, or the run was
    // cancelled) leaves no file and answers false.
    bool salvaDocumentoXml(const xml::Document& doc, const QString& caminho,
                           const QString& tipoArquivo = QString(),
                           const std::function<bool(const TipoGravacao& gravacao)>& escrito = {});
    // "Verifique se o coletor audesp esteja sendo executado! ..."
    static const QString& mensagemColetor();
    // Answers mb::IDYES or mb::IDNO.
    int PerguntaDialog(const QString& Msg, const QString& Titulo, int Tipo = mb::PERGUNTA);

    // ---- INI ------------------------------------------------------------------------
    // Key Chave of section Secao of AUDESP.INI ("" when missing).
    QString CAMINHO(const QString& Secao, const QString& Chave) const;

    // ---- Trial balance -----------------------------------------------------------
    // Recomputes CONPLA_TCE_MES for the month. False when the calculation
    // refused (its warning shown): the memo then has a line, and the caller
    // must not write a balancete from the stale rows.
    bool abreFormBalancete(int Mes, int Tipo, const QString& ENTIDADE);
    // Records a saved file in PCASP_LOG (the central data module's
    // GRAVA_LOG_PCASP); false when it could not.
    bool gravaLogPcasp(const QString& Ref, const QString& TipoLanc);

    // ---- Cancel -----------------------------------------------------------------------
    // A run whose connection was lost stops as a cancelled one would, and
    // asks nothing more.
    // A run on a worker thread whose work was cancelled ("Cancelar" of its
    // window or wait window, the program's close) or given up stops the same way.
    bool CANCELA() const {
        return BtnGerarTag == 1 || conexaoPerdida() || db::ControleChamadas::trabalhoCancelado();
    }
    bool CONTINUA();
    // True while a run goes on after its database connection was lost.
    bool conexaoPerdida() const;

    // ---- Code look-ups (0 when nothing is found) -----------------------
    int RETORNA_ENTIDADE(const QString& E);
    int RETORNA_ENTIDADE_VOXA(const QString& E);
    // The court code of the organ whose PODER || ORGAO is E, and of the unit
    // whose CODLO is E (E trimmed; trailing blanks count for nothing, as the
    // engine compares them); a code left NULL is 0. Answered from the
    // organs and units read on the first call of the run (orgaosUnidades),
    // with no statement each. An organ or unit that does not exist shows
    // "UNIDADE ORÇAMENTÁRIA/EXECUTORA E NÃO ENCONTRADA NA CONFIGURAÇÃO
    // INICIAL!" and answers 0.
    int RETORNA_UO(const QString& E);
    int RETORNA_UE(const QString& E);
    // Every organ's and unit's court code by its key, read in one read-only
    // transaction on the run's connection on first use and kept to the end
    // of the run (GerarXML), or until fechaClassificacoes.
    struct OrgaosUnidades {
        QHash<QString, int> orgaos;   // PODER || ORGAO, trailing blanks dropped
        QHash<QString, int> unidades; // CODLO, trailing blanks dropped
    };
    const OrgaosUnidades& orgaosUnidades();

    // ---- Validation --------------------------------------------------------------
    bool VERIFICA_CODIGO_APLICACAO(const QString& X, const QString& ONDE);
    bool VERIFICA_DESDOBRO_CODIGO_APLICACAO(const QString& X, const QString& Y, const QString& ONDE);
    bool DEVOLVE_CODRE(QString& X);
    bool DEVOLVE_CATEC(const QString& X, bool APENAS_ANALITICO);
    // Closes the two classification look-ups and the organs and units
    // (read again on next use).
    void fechaClassificacoes();
    // The expenditure categories DEVOLVE_CATEC answers from (eight-digit
    // code -> TIPO, "S" for a synthetic one), given instead of read from
    // the PCASP database until fechaClassificacoes.
    void defineCategoriasDespesa(QHash<QString, QString> categorias);
    static bool VALIDA_BANCO(QString& E);
    static bool VALIDA_UF(QString& E);
    static bool Valida_CEP(QString& CEP);

    // ---- Suppliers -----------------------------------------------------------------
    // The supplier documents are never rewritten here: the files read them
    // in their classified form (monthly/DocumentoFornecedor.h).
    QString DEVOLVE_NUMERO_EMPENHO(const QString& Tipo, const QString& Numero, const QDate& Data);
    // "MM/AA" style text to "MM/20AA" (see the source for the rules).
    QString FORMATA(const QString& E) const;

    // ---- Errors and locks -----------------------------------------------------
    void VER_ERRO(const QString& E);
    void TRAVA_DIARIO_ENTIDADE(const QString& ENT);
    // The settings row's locks: TIRA_* answer the lock in force in X ("" when
    // none, else "DD/MM/YYYY") and clear it; POE_* write a non-empty X back.
    void TIRA_TRAVA(QString& X);
    void TIRA_TRAVADIARIO(QString& X);
    void POE_TRAVA(QString& X);
    void POE_TRAVADIARIO(QString& X);
    // TRAVA_DIARIO_ENTIDADE for the settings row's own lock CADCLI.TRAVADIARIO.
    void TRAVA_DIARIO();
    // Replaces supplier codif_elimina by codif_mantem wherever a supplier
    // code is kept, then deletes codif_elimina from DESFOR, all in one
    // transaction with the entities' TRAVA lifted meanwhile and restored
    // whatever happens. False (with the reason in the memo) when nothing
    // was changed.
    bool Troca_fornecedor(const QString& codif_elimina, const QString& codif_mantem);
    void LIBERA_TRAVA() {}
    void SALVA(const QString&, double, double, double, double) {}

    // The module's connection (DM->Conexao); AppError when there is none.
    db::Connection& conexao();

private:
    ILogMensal& log();
    void parteIndisponivel(const QString& nome);
    // The lock rows of the run (TravaGeracao.h).
    std::vector<ChaveTrava> chavesDaTrava() const;
    // The end of GerarXML; after the checks passed, also the end of the
    // parts' phase (clock, commands, queries).
    void fimDaExecucao(bool partesIniciadas);
    bool preChecagens();
    // Asks before the run replaces a file of the output folder whose
    // Descritor names another entity (No by default); false after a No,
    // when the run stops before anything is written or recorded.
    bool confirmaSubstituicoes(const ContextoExecucao& ctx);
    bool pare(const QString& msg, const QString& titulo = QStringLiteral("Atenção"));
    void removeEncerramentosForaDe31(const EscopoEntidades& escopo);
    void publicaAvisos();
    bool verificaPcaspLog();
    // The ticked parts in their order; the files each part holds in
    // `arquivos` are noted with its DESCRITOR kind.
    void executaPartes(AdiaRenomeacoes& arquivos);
    // The end of a run: the held files put in place, with the delivery
    // record when the month is delivered.
    void desfecho(AdiaRenomeacoes& arquivos);
    // The end of a run whose connection was lost: one message, no file, no record.
    void falhaPorConexao();
    // Every ending of a run that has begun: `fim` is told to the account
    // and drawn from it (the file rows' final states, the "AVISO" lines,
    // the last boxes). An ending that met the connection lost is told as
    // that loss, unless its record committed or may have.
    void encerra(RelatoDaExecucao::Fim fim, QDate trava = {});
    // What the run's settling settled and is still untold, told in one box
    // (RelatoDaExecucao::contaAcertos), even after a cancel or a lost
    // connection.
    void contaAcertos();
    // A box, as MsgDialog shows it, without the cancel's filter.
    void caixa(const QString& Msg, const QString& Titulo, int Tipo);
    // The same, shown even after the connection was lost (a box that tells
    // that loss's outcome).
    void mostraCaixa(const QString& Msg, const QString& Titulo, int Tipo);
    // Notes, as the part of kind `tipo` begins, whether the month holds an
    // earlier delivery record of that kind for the entities the run records.
    // The record stands until the new one replaces it, in the transaction
    // that commits the new one (insereDescritores); a run that fails or is
    // cancelled leaves it, and the part's earlier files and staging, as they
    // were.
    void notaEntregaAnterior(const QString& tipo);
    // Whether the part running belongs to a kind whose month held a delivery
    // record when it began (notaEntregaAnterior).
    bool parteComRegistro() const;
    // The end of a run whose month is not recorded, whatever stopped it
    // (error lines, a partial contas-correntes file, a refused record, a
    // cancel at any moment): the kinds whose files and held work go (the
    // kinds whose month holds a record; every kind whose held work stands
    // only with the record, or can no longer be committed: lost with its
    // transaction, rolled back with a refused record, or held when the run
    // was cancelled), the held work of the others committed, and the files
    // of the kinds that go discarded from `arquivos`, except a partial
    // contas-correntes file, which is written whatever the month holds. A
    // kind that held no work for the record (the balancete, whose
    // calculation its part committed, the funds) keeps its files. Each
    // written file that goes is withheld in the run's account, with its
    // reason.
    void encerraSemRegistro(AdiaRenomeacoes& arquivos);
    // Commits the held work of the steps whose kind is not in `saem` and
    // rolls back the rest; AppError or db::FbError when it could not.
    void mantemRetidos(const QSet<QString>& saem);
    // The month-13 closing-detail check, reading in `tx`.
    void verificaDetalhamentoEncerramento(db::Transaction& tx);
    // The delivery record: the DESCRITOR rows of the run and the diário lock
    // in the transaction of the work held for it, tried once more after a
    // conflict with another workstation, and the run's held files put in
    // place after its commit. False (memo line written) when nothing was
    // recorded; `trava` is the lock date to tell the user about (null when
    // none).
    bool gravaDescritor(QDate& trava, AdiaRenomeacoes& arquivos);
    // The record's work of one attempt in `tx` (DESCRITOR rows, the diário
    // lock, the pending files' rows); the pending rows' ids go to `pendentes`.
    void registraEntrega(db::Transaction& tx, QDate& trava, AdiaRenomeacoes& arquivos,
                         QStringList& pendentes);
    // The work held for the record, rolled back (a month not delivered, a
    // run that lost its connection).
    void descartaEntrega();
    // The transaction of the held work went (a step could not be undone
    // alone): the kinds that held work there lose it.
    void perdeEntrega();
    // The DESCRITOR rows of the run in `tx`: the month's earlier rows of each
    // ticked kind go and the new ones take their place.
    void insereDescritores(db::Transaction& tx);
    // Moves the diário lock inside `tx`; true when the user is to be told
    // about the new date T.
    bool moveTravaDiario(db::Transaction& tx, const QString& ENT, QDate& T);
    void verificaConjunto(const QString& tipo);
    bool contasCorrentesParcial() const;
    void carregaClassificacao(bool receita);
    void tiraTrava(bool diario, QString& X);
    void poeTrava(bool diario, QString& X);

    // While GerarXML runs: the work held for the delivery record, the
    // transaction it runs in and what the run's end decides by.
    struct Retido {
        QString tipo; // the DESCRITOR kind of the part whose step it is
        Copia copia;  // empty: the work stands only with the record
    };
    struct Entrega {
        std::unique_ptr<db::Transaction> transacao;
        // The steps whose work the transaction holds, in order.
        std::vector<Retido> retidos;
        // The kinds whose parts held work, or tried to: whether that work
        // may stand without the record.
        QHash<QString, bool> tiposRetidos;
        // The kinds whose held work was lost with its transaction.
        QSet<QString> perdidos;
        // The DESCRITOR kind of the part running.
        QString tipoEmExecucao;
        // The kind of the part that wrote each held file, by its target.
        QHash<QString, QString> tipoDoArquivo;
    };
    std::optional<Entrega> entrega_;
    std::optional<ContextoExecucao> contexto_;
    LogMensalMemoria logPadrao_;
    QString label_;
    QStringList memo_;
    QStringList* memoRetido_ = nullptr; // see retemMemo
    int progressoPos_ = 0, progressoTot_ = 0;
    int progtotalPos_ = 0, progtotalTot_ = 0;
    bool emExecucao_ = false;
    // The record's commit went out and never answered (gravaDescritor).
    bool entregaIncerta_ = false;
    // The run has begun its delivery record: from here its boxes tell what
    // the database holds, a cancel's among them (MsgDialog).
    bool registroIniciado_ = false;
    // The process's count of lost connections when the run began.
    std::uint64_t perdasNoInicio_ = 0;
    // Closing entries removed by this run, shown in the memo at its end.
    QStringList avisosEncerramento_;
    // What the run did, withheld and left, for its end.
    std::shared_ptr<RelatoDaExecucao> relato_ = std::make_shared<RelatoDaExecucao>();
    bool receitaCarregada_ = false, despesaCarregada_ = false;
    QHash<QString, QString> receita_, despesa_; // code -> tipo
    std::optional<OrgaosUnidades> orgaosUnidades_;
};

// For a `copia` of naEntrega: the rows `consulta` answers in `tx` with
// `parametros`, read into memory, and a step that inserts them again
// through `insere` (one '?' for each column of the query, in its order).
TdmMensais::Refaz copiaLinhas(db::Transaction& tx, const QString& consulta,
                              const std::vector<db::Value>& parametros, const QString& insere);

} // namespace voxa::monthly
