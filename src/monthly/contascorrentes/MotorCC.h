// The one engine every conta-corrente record type runs: a type is a
// description (its marker, staging table, key columns, required columns,
// messages) plus a few hooks, and the engine runs the six steps for it:
// required-detail check, closing-detail check, staging, row checks, apply,
// items. The month's staging of the run's entity is deleted, re-staged and
// cleaned in one step of the month's delivery (TdmMensais::naEntrega), so
// a failed query, a failed insert or a cancel leaves the previous staging
// as it was, and the new staging stands only with the month's record, or
// with its file where that goes in place without one. Keys are
// compared as tuples; the earlier-month comparison compares signed
// balances. The items are streamed to the file as they are read back.
//
//   ContextoCC cc{ctx, periodo, verificaSaldo, ...};
//   SaidaItens saida([&](QStringView l) { writer.addLine(l); });
//   geraTipo(cc, dm, *descricaoDoTipo(1), saida);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/contascorrentes/RegrasCC.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace voxa::monthly {
class TdmMensais;
}

namespace voxa::monthly::contascorrentes {

class DiarioConjunto;

// A key of diário or staged values as the database tells them apart: a
// NULL and an empty text are two values, as GROUP BY makes them two groups
// (QString's own == and qHash take them for one). Used for every lookup of
// an opening, a movement row or an earlier month by its key.
struct ChaveCC {
    QStringList valores;
};
bool operator==(const ChaveCC& a, const ChaveCC& b) noexcept;
inline bool operator!=(const ChaveCC& a, const ChaveCC& b) noexcept {
    return !(a == b);
}
size_t qHash(const ChaveCC& c, size_t seed = 0) noexcept;
// The order of ORDER BY on two keys: NULL before any text, texts by their
// characters (negative, 0, positive).
int comparaChaves(const QStringList& a, const QStringList& b);

// The staged value of a diário text left empty: NULL for NULL and an empty
// text for a blank one, so that the two groups stay two keys in the staging
// and in the earlier months' lookup.
QString vazioComoNoDiario(const QString& diario);

// The earlier row each group of the month meets: the final balance its
// entity last staged for the group's key, which the group's opening must
// equal. A group looks for it month by month, the most recent first, and
// stops at the first month that holds a hit:
// - in a month the generation staged (and nothing replaced since), a hit is
//   a row of the group's exact key, NULL and empty text apart;
// - in any other month (loaded from a file, which writes NULL and an empty
//   text alike and is staged with NULL for both, or staged before months
//   were recorded), a hit is a row whose key equals the group's with NULL
//   and empty text taken for one. The month's rows go one to a group, never
//   one row to two groups: first to the groups of their exact form, then to
//   the groups whose opening equals the row's final balance, then the rows
//   left to the groups left (those with an opening first). A group that
//   gets none goes on to the next month.
// In a generated month several rows may share the key a type looks up (a
// key without some of its columns): a group meets the row whose final
// equals its opening, else one no other group meets, else, when the groups
// outnumber the rows, a row another group meets too.
//
//   SaldosAnteriores s;
//   s.adiciona(chave, QStringLiteral("202402"), saldoFinal); // most recent month first
//   s.marcaGerado(QStringLiteral("202402"));
//   const std::size_t g = s.grupo(chaveDoGrupo, abertura);    // every group, in the month's order
//   const std::vector<std::optional<Money>> meets = s.resolve(); // by group
class SaldosAnteriores {
public:
    // An earlier staged row: its key, its month ("YYYYMM" or any text that
    // names it) and its signed final balance (debit positive). Months come
    // the most recent first; a month's rows in the order they were staged.
    void adiciona(const QStringList& chave, const QString& mes, Money saldo);
    // `mes` was staged by the generation and is as it left it.
    void marcaGerado(const QString& mes);
    // A group of the month that looks up its earlier row, in the order of
    // the month's rows; answers its number for resolve().
    std::size_t grupo(const QStringList& chave, Money abertura);
    // The earlier final balance each group meets, by its number (nullopt:
    // no earlier month holds a hit).
    std::vector<std::optional<Money>> resolve() const;

private:
    struct Linha {
        ChaveCC chave;
        Money saldo;
        std::size_t mes;
    };
    struct Grupo {
        ChaveCC chave;
        Money abertura;
    };
    using Encontrados = std::vector<std::optional<Money>>;
    void distribuiGerado(const std::vector<std::size_t>& linhas, const std::vector<std::size_t>& grupos,
                         Encontrados& r) const;
    void distribuiCarregado(const std::vector<std::size_t>& linhas, const std::vector<std::size_t>& grupos,
                            Encontrados& r) const;

    std::vector<Linha> linhas_;
    std::vector<Grupo> grupos_;
    std::vector<bool> gerado_;          // by month, in the order the months came
    QHash<QString, std::size_t> meses_; // month -> its number
};

// What every type of one run shares.
struct ContextoCC {
    const ContextoExecucao& ctx;
    PeriodoCC periodo;
    bool verificaSaldo = true;    // compare openings with the earlier staged months
    bool conversaoDiario = false; // CADCLI.CONVERSAO_DIARIO 'S'
    OpcoesVinculo vinculo;
    // The entity code the run stages under (one code for staging, deleting,
    // reading back and the earlier months), its court code, the text that
    // names the run's UG in messages (the court code when grouped) and the
    // staged ENTIDADE_VOXA the balance messages name ("ENTIDADE VOXA: ").
    int entidadeEstagio = 0;
    int entidadeAudesp = 0;
    QString entidadeTexto;
    QString entidadeVoxaTexto;
    // Normal nature (D_C) of the accounts whose balance must not be inverted.
    QHash<QString, QString> naturezaNaoInvertida;
    // Normal nature (D_C) of every account: the nature of a zero balance
    // that the account's class does not decide.
    QHash<QString, QString> naturezaConta;
    // The diário rows the run's reading-together types share (none: each
    // such type reads its own rows).
    DiarioConjunto* diarioConjunto = nullptr;
};

// The entity values of a run (see ContextoCC).
void defineEntidade(ContextoCC& cc);

// Lines of the file for the items: one element a line, two blanks a level,
// the items at level 2 (under DetalheMovimentoMensal/ContasCorrentes).
class SaidaItens {
public:
    explicit SaidaItens(std::function<void(QStringView)> linha)
        : linha_(std::move(linha)) {}
    void abre(const QString& tag);
    // An element with attributes (name, value), e.g. gen:CNPJ Tipo="01".
    void abre(const QString& tag, const std::vector<std::pair<QString, QString>>& atributos);
    void fecha();
    void valor(const QString& tag, const QString& texto);
    void valor(const QString& tag, Money v);
    // Items handed over so far.
    qsizetype itens() const { return itens_; }

private:
    std::function<void(QStringView)> linha_;
    QStringList abertos_;
    QString buffer_;
    qsizetype itens_ = 0;
};

// Reports of one type's row checks.
class VerificacaoLinha {
public:
    VerificacaoLinha(TdmMensais& servicos, const ContextoCC& contexto, bool& erroTipo)
        : dm(servicos)
        , cc(contexto)
        , erroTipo_(erroTipo) {}
    // A line of the error log that marks the type failed.
    void erro(const QString& linha);
    void marcaErro() { erroTipo_ = true; }
    // The row at hand is not staged (e.g. a commitment event without its
    // document number); the engine clears the mark before every row.
    void descartaLinha() { descarta_ = true; }
    bool descartada() const { return descarta_; }
    void novaLinha() { descarta_ = false; }
    TdmMensais& dm;
    const ContextoCC& cc;

private:
    bool& erroTipo_;
    bool descarta_ = false;
};

// A staged row as read back for the file.
struct LinhaEstagiada {
    int entidadeAudesp = 0;
    QStringList valores; // the staged key columns, in the description's order
    Money saldoInicial, movimentoCredito, movimentoDebito, saldoFinal;
    QString natInicial, natFinal;
};

// A required column of the diário and its label in the messages. The
// tested value is `expressao` ("COALESCE(D.UO, ORG.CODAUDESP)") or, when
// unset, the diário column D.<coluna>; `coluna` is the name the message
// shows in parentheses. A column outside the NULL condition (`naCondicao`
// false) is only reported for a row the other columns list.
struct ColunaObrigatoria {
    const char* coluna; // "VINGRUPO"
    const char* rotulo; // "Grupo do Código de Aplicação"
    const char* expressao = nullptr;
    bool naCondicao = true;
};

struct DescricaoTipo {
    int numero = 0;
    const char* tagErro;          // "(1)DISPONIBILIDADEFINANCEIRA"
    const char* legenda;          // file-list caption "(1)DisponibilidadeFinanceira"
    const char* prefixoLinha;     // "(1)DISPONIBILIDADEFINANCEIRA - ERRO: "
    const char* prefixoSaldo;     // "DISPONIBILIDADE(1): "
    const char* mensagemGravacao; // the apply's failure line
    // Diário key of the sums (the entity is the run's): a bare name is the
    // diário column D.<name>; anything else ("COALESCE(D.UO, ORG.CODAUDESP)",
    // "SUBSTRING(D.CDCATEC FROM 1 FOR 9)") is used as written.
    std::vector<const char*> chaveDiario;
    // Joins after "CONDIA_TCE D INNER JOIN CONPLA_TCE P" that the key and the
    // required-detail check read (e.g. juncoesEntidadeOrcamentaria()).
    QString juncoes;
    // Staged key columns, in the order of the table; `colunaConta` is the
    // index of CONTACONTABIL among them.
    std::vector<const char*> colunasEstagio;
    int colunaConta = 0;
    // Index of the account (BALCO) among `chaveDiario`: the closing-detail
    // check sums the detail groups of each account by it.
    int contaNaChave = 0;
    // Required-detail check: columns tested for NULL and, in message order,
    // their labels; the launch-type descriptions (empty: the long texts).
    std::vector<ColunaObrigatoria> obrigatorias;
    std::vector<ColunaObrigatoria> ordemMensagens;
    QHash<int, QString> descricoesIE;

    // ---- hooks -----------------------------------------------------------------
    // The staged key values of a movement row (diário key values in), with
    // its row checks; may report through `v`.
    std::function<QStringList(const QStringList& chave, VerificacaoLinha& v)> preparaLinha;
    // The key as the balance messages show it, with the staged ENTIDADE_VOXA
    // (ContextoCC::entidadeVoxaTexto): "..., ENTIDADE VOXA: 1".
    std::function<QString(const QString& entidade, const QStringList& valores)> textoChave;
    // The closing-detail line of one detail group (diário key values);
    // unset: the type has no closing-detail check.
    std::function<QString(const QString& entidade, const QStringList& chave, const QString& saldo)>
        linhaDetalhe;
    // A check after the row is staged (diário key values in).
    std::function<void(const QStringList& chave, VerificacaoLinha& v)> ultimaVerificacao;
    // Writes the children of one item (the engine opens and closes it and
    // writes MovimentoContabil after the hook unless `movimentoNoItem`).
    std::function<void(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v)> escreveItem;
    // The advice after an inverted nature (closing months or not). A null
    // QString: no advice line, only the line of asterisks and the two empty
    // lines that close the type's report.
    std::function<QString(bool encerramento)> conselhoInversao;

    // The balance messages of the row loop (`chave`: textoChave's text,
    // amounts "0.00"). Unset: "<prefixoSaldo>AGRUPAMENTO <chave> COM ...".
    std::function<QString(const QString& chave, const QString& saldoFinal)> mensagemInvertida;
    std::function<QString(const QString& anterior, const QString& atual, const QString& chave)>
        mensagemDiferente;
    std::function<QString(const QString& chave, const QString& saldoInicial)> mensagemNaoEncontrado;
    // The key a staged row is looked up by in the earlier months, from its
    // staged values (unset: all of them). Applied to the earlier rows too.
    std::function<QStringList(const QStringList& valores)> chaveAnterior;
    // Runs after the month is staged (a cross-check against the budget).
    std::function<void(const ContextoCC& cc, TdmMensais& dm, VerificacaoLinha& v)> aposGravar;
    // The key a movement row's opening balance is looked up by, from a
    // diário key (unset: the whole key). With it the movement rows come in
    // the order of this key, and every opening row goes to exactly one
    // movement row: the row of its own whole key when there is one, else
    // the first row that shares its lookup key.
    std::function<QStringList(const QStringList& chave)> chaveAbertura;
    // The description for one run, when its key or checks depend on the
    // run's options (VINC_AUDESP, CONVERSAO_DIARIO ...): adjusts a copy.
    std::function<void(const ContextoCC& cc, DescricaoTipo& d)> ajustaAoContexto;

    // ---- departures of later types --------------------------------------------
    bool comparaSoComSaldo = false; // compare only a non-zero opening
    bool mantemZeradas = false;     // keep all-zero rows
    // Where the type asks once whether to go on (CONTINUA): before anything
    // (a cancel leaves no file-list row), right after the required-detail
    // check (a cancel also skips the closing-detail check), or before the
    // month is staged.
    enum class Pergunta { NoInicio, AntesDoDetalhamento, AntesDoEstagio };
    Pergunta pergunta = Pergunta::AntesDoEstagio;
    bool perguntaPorLinha = false; // the cancel question before every row
    // The required-detail block's head line ends with a blank ("ERRO TAG:
    // (1)DISPONIBILIDADEFINANCEIRA "); false: without it.
    bool brancoNaTagObrigatorias = true;
    // The advice of the closing-detail block; null: the common text.
    const char* solucaoDetalhamento = nullptr;
    // The type's diário rows come from one reading shared with the run's
    // other such types, and its sums are made in code (DiarioConjuntoCC.h);
    // only for a type without joins.
    bool leituraConjunta = false;

    QString marcador() const { return QStringLiteral("%(") + QString::number(numero) + QStringLiteral(")%"); }
};

// The three balance messages as most types word them: a head, the key text
// of textoChave and fixed tails.
//   <invertida><chave> COM SALDO FINAL DE <v> INVERTIDO EM RELAÇÃO A SUA NATUREZA!
//   <diferente><anterior>) DIFERENTE DO SALDO DO DIÁRIO (<atual>) <conectivo><chave>!
//   <naoEncontrado><chave> COM SALDO DE <v> E NÃO ENCONTRANDO NO XML ANTERIOR!
//
//   MensagensSaldo{"PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: ", ...}.instala(d);
void instalaMensagensSaldo(DescricaoTipo& d, const QString& invertida, const QString& naoEncontrado,
                           const QString& diferente, const QString& conectivo);
// The same heads as data of a type's description.
struct MensagensSaldo {
    const char* invertida;     // head of the inverted-nature report
    const char* naoEncontrado; // head of the report of an opening missing earlier
    const char* diferente;     // "...: SALDO DO XML ANTERIOR ("
    const char* conectivo;     // before the identification in the mismatch report

    void instala(DescricaoTipo& d) const {
        instalaMensagensSaldo(d, QString::fromUtf8(invertida), QString::fromUtf8(naoEncontrado),
                              QString::fromUtf8(diferente), QString::fromUtf8(conectivo));
    }
};

// What a type did.
struct ResultadoTipo {
    bool erro = false;      // the type's error flag
    bool cancelado = false; // the user cancelled: nothing staged
    bool estagiado = false; // the month's staging was replaced
    int linhas = 0;         // rows staged
    int grupos = 0;         // key groups with a movement read from the diário
    qsizetype itens = 0;    // items written
};

// The head line of the required-detail block: "ERRO TAG: " + the type's tag,
// with the trailing blank where the type has one.
QString cabecaObrigatorias(const DescricaoTipo& tipo);

// Runs the six steps of `tipo` for the run and streams its items to `saida`.
ResultadoTipo geraTipo(const ContextoCC& cc, TdmMensais& dm, const DescricaoTipo& tipo, SaidaItens& saida);

// The statements of a description, for the SQL catalogue (one entity).
QStringList sqlDoTipo(const DescricaoTipo& tipo);

// ---- the registry of descriptions -------------------------------------------------

// The description of type `numero` (every type of the record-type registry
// has one), or nullptr for a number that is no type.
const DescricaoTipo* descricaoDoTipo(int numero);

} // namespace voxa::monthly::contascorrentes
