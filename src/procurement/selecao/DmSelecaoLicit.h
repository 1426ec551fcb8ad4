// The selection data module TdmSelecaoLicit: the eight lists of one
// entity's procurement records, their searches, the marker toggles and the
// unlocks of sent records. Not a widget: the window shows the lists (each is
// a table model), passes the row the user chose and shows MsgErro when an
// operation answers false.
//
//   TdmSelecaoLicit dm;                      // on DM->Conexao, or setConexao()
//   dm._empresa = QStringLiteral("1");
//   dm.inicializaCds(true, true, true, true, true, true, true, true);
//   dm.atualizaStatusEmpenho(linha, QStringLiteral("ENVIOU_TCE"));
//   if (!dm.desbloqueiaEmpenho(linha)) mostra(dm.MsgErro);
//
// Every write owns its transaction. A toggle is a compare-and-set: it
// changes the record only while its marker is still the one the list shows
// and never a sent one; otherwise it re-reads the marker and says so.
#pragma once

#include "core/base/Money.h"
#include "core/session/DmBase.h"
#include "procurement/selecao/ListaRegistros.h"
#include "procurement/selecao/Marcadores.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace voxa::procurement::selecao {

// The lists, in the order they are opened.
enum class Lista { Licitacao, Ajuste, Empenho, RegistroObra, Aditivo, Execucao, DocumentoFiscal, Pagamento };
inline constexpr int kListas = 8;

// The record kind whose marker a list shows.
TipoRegistro tipoDaLista(Lista lista);

// The licitação search (the filter panel of its tab). Texts as the window
// gives them; a money bound of zero or less is no bound.
struct PesquisaLicitacao {
    bool naoEnviadas = true;
    bool registroPreco = false, chamamento = false, carona = false;
    QString codTce, dtEnvioDe, dtEnvioAte, licitacao, ano, modalidade, nroModalidade, numRp, procAdm, procAno,
        desc, situacao;
    Money valorCotDe, valorCotAte, valorLicDe, valorLicAte;
};

// The modality texts the licitação search knows, in the order of its table
// (the window's drop-down list).
QStringList modalidadesDaPesquisa();

// The answer of a toggle.
enum class ResultadoMarcacao {
    Nada,          // no list, no row, another column or a sent record: nothing done
    Marcado,       // the marker changed
    Desatualizado, // changed elsewhere since the list was read: re-read, MsgErro tells
    Recusado,      // the database refused: nothing changed, MsgErro tells
    Impedido,      // a check of the record failed: nothing changed, MsgErro tells
};

// Asks the user a Yes/No question (true for Yes); the window's dialogs.
using Pergunta = std::function<bool(const QString& texto)>;

class TdmSelecaoLicit : public TdmBase {
public:
    TdmSelecaoLicit();
    ~TdmSelecaoLicit() override;

    // The entity (TABEMPRESA.EMPRESA) whose records are listed.
    QString _empresa;

    // Reads the list of every visible tab, showing the entity's records not
    // sent; the others stay closed.
    void inicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible,
                       bool TabObraVisible, bool TabAditivoVisible, bool TabExecVisible, bool TabLiqVisible,
                       bool TabPagVisible);
    // The same in two steps, for a window that reads off its thread: the
    // lists of the visible tabs (by Lista) read on `con`, touching nothing
    // of the module (any thread, on its own attachment) ...
    using Leituras = std::array<std::optional<ListaRegistros::Leitura>, kListas>;
    Leituras leListas(db::Connection& con, const std::array<bool, kListas>& visiveis) const;
    // ... then shown, each with the entity's records not sent; a list not
    // read stays closed (the module's thread).
    void mostraListas(Leituras leituras);

    // The exercise year of the settings row (CADCLI.MEXER), trimmed; empty
    // when there is none.
    QString exercicio();

    ListaRegistros& lista(Lista l) { return *listas_[static_cast<std::size_t>(l)]; }

    // ---- Searches: never read the database again -------------------------
    // False, with MsgErro, when a date bound cannot be read (the filter
    // stays as it was).
    bool pesquisa_licitacao(const PesquisaLicitacao& p);
    void pesquisa_ajuste(bool naoEnviados, const QString& Instrumento, const QString& ProcLic,
                         const QString& Instrum);
    void pesquisa_empenho(bool naoEnviados, const QString& ContratoEmp, const QString& LicitEmp);
    void pesquisa_aditivo(bool naoEnviados, const QString& ContratoAdt, const QString& ProcLicAdt,
                          const QString& TermoAdt);
    void pesquisa_obra(bool naoEnviados, const QString& NomeInstr, const QString& Proclic,
                       const QString& NumInstrumento);
    void pesquisa_exec(bool naoEnviados, const QString& InstrExec, const QString& ProcLicExec,
                       const QString& NumInstrExec);
    void pesquisa_doc(bool naoEnviados, const QString& LicDoc, const QString& EmpDoc,
                      const QString& ContratoDoc);
    void pesquisa_pag(bool naoEnviados, const QString& ProcPag, const QString& EmpPag,
                      const QString& ContratoPag);

    // ---- Toggles of a shown row, when Campo is the list's marker column ----
    ResultadoMarcacao atualizaStatusLicitacao(int linha, const QString& Campo);
    ResultadoMarcacao atualizaStatusAjuste(int linha, const QString& Campo);
    ResultadoMarcacao atualizaStatusEmpenho(int linha, const QString& Campo);
    ResultadoMarcacao atualizaStatusAditivo(int linha, const QString& Campo);
    ResultadoMarcacao atualizaStatusRegObra(int linha, const QString& Campo);
    ResultadoMarcacao atualizaStatusPag(int linha, const QString& Campo);
    // The same toggle on any list (the execução and documento fiscal
    // windows call it after their own checks).
    ResultadoMarcacao alternaStatus(Lista l, int linha);
    // The clicks on the execução and documento fiscal markers, with the
    // checks of the record before it is chosen: a failed check is Impedido
    // with its text in MsgErro; an execução without liquidações asks first.
    ResultadoMarcacao clicaExecucao(int linha, const QString& Campo, const Pergunta& pergunta);
    ResultadoMarcacao clicaDocumentoFiscal(int linha, const QString& Campo);
    // Writes `novo` ("X" or "N") into a shown row's marker, compare-and-set.
    ResultadoMarcacao marca(Lista l, int linha, const QString& novo);

    // ---- Unlocks of a shown row (each in a transaction of its own) --------
    // False with MsgErro when the record was not sent, a record depending on
    // it was sent, or the database refused (then nothing changed).
    bool desbloqueiaLicitacao(int linha);
    bool desbloqueiaAjuste(int linha);
    bool desbloqueiaEmpenho(int linha);
    bool desbloqueiaAditivo(int linha);
    bool desbloqueiaRegObra(int linha);
    bool desbloqueiaExec(int linha);
    bool desbloqueiaDocFiscal(int linha);
    bool desbloqueiaPagamento(int linha);
    bool desbloqueia(Lista l, int linha);
    // The same in two steps, for a window that works off its thread: the
    // unlock on `con` (any thread, on its own attachment; the list is only
    // read), the list read again into `releitura` when it must show the
    // database again ...
    bool desbloqueiaEm(db::Connection& con, Lista l, int linha,
                       std::optional<ListaRegistros::Leitura>& releitura);
    // ... and that reading shown under the list's filter (the module's thread).
    void mostraReleitura(Lista l, ListaRegistros::Leitura releitura);

    // ---- The clicks off the module's thread ------------------------------
    // A window that toggles on its worker: until called again with nullptr,
    // the module's database work goes to `con` (the worker's attachment) and
    // the changes of its lists wait in `mudancas`, to be made on the
    // module's thread once the work is done (each is a function to call).
    using Mudancas = std::vector<std::function<void()>>;
    void trabalhaEm(db::Connection* con, Mudancas* mudancas);

private:
    db::Connection& con();
    // A change of a list: made at once, or queued (trabalhaEm).
    void muda(std::function<void()> mudanca);
    int empresa() const;
    void abre(Lista l);
    // The parameters of a list's query.
    std::vector<db::Value> parametrosDaLista(Lista l) const;
    // The first condition of every filter: the entity, and when asked the
    // records not sent.
    FiltroLinha filtroBase(Lista l, bool naoEnviados) const;
    std::vector<db::Value> chaveDaLinha(Lista l, int linha) const;
    void releMarcador(Lista l, const std::vector<db::Value>& chave);

    std::array<std::unique_ptr<ListaRegistros>, kListas> listas_;
    std::array<QString, kListas> sql_;
    db::Connection* conexaoDoTrabalho_ = nullptr;
    Mudancas* mudancas_ = nullptr;
};

} // namespace voxa::procurement::selecao
