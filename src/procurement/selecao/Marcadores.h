// The send markers of the procurement records, as one registry: for every
// kind of record that the phase IV files send, the table that holds it, the
// columns that find its row, the marker and date columns, the columns the
// send register writes beside them, what an unlock writes back and the text
// for a record that was never sent. The selection lists, the toggles, the
// unlocks and the generators' send register all read their table and column
// names from here; no other list of them exists.
//
// A marker is one character: NULL or "N" not sent, "X" chosen for the next
// file, "S" sent (with the day in the date column).
//
//   const DescricaoMarcador& d = descricao(TipoRegistro::Empenho);
//   d.tabela;        // "DESPES"
//   d.chave;         // {"PKEMP"}
//   d.marcador;      // "ENVIOU_TCE"
#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace voxa::db {
class Value;
}

namespace voxa::procurement::selecao {

enum class TipoRegistro {
    Licitacao,            // CADLICITACAO, copied into CADLIC
    Ajuste,               // AJUSTE_AUDESP (contrato or empenho instrument)
    Empenho,              // DESPES, empenho com contrato
    TermoAditivo,         // CONTRATOSADITAMENTO
    RegistroObra,         // AJUSTE_AUDESP, the obras marker
    Execucao,             // AJUSTE_AUDESP_EXECUCAO
    LiquidacaoExecucao,   // VIEWLIQ, liquidação sent with its execução
    DocumentoFiscal,      // VIEWLIQ, the fiscal document marker
    NotaFiscal,           // NOTA
    OutroDocumentoFiscal, // VIEWLIQ_DOCFISCAL
    Pagamento,            // DESSUB
};

// Every kind, in the order above.
const std::vector<TipoRegistro>& todosOsTipos();

// A column the send register writes beside the marker and the date, with a
// value each register row gives.
enum class ColunaExtra {
    EnvioTipo, // DESPES.ENVIO_TIPO_TCE: "E", "C" or "A"
    CodigoTce, // CONTRATOSADITAMENTO.CODTCE: the court code given to the term
};
QLatin1String nomeColuna(ColunaExtra coluna);

// What an unlock writes into the marker.
enum class ValorDesbloqueio {
    Nulo,       // NULL (licitação, registro de obra)
    NaoEnviado, // "N"
};

// The purchases-side copy of the licitação marker: CADLIC, found by the
// NUMLIC of the CADLICITACAO row. Whatever changes the licitação marker
// writes the copy in the same transaction, and sets the flag column of the
// CADLICITACAO row to "S".
struct CopiaMarcador {
    QLatin1String tabela;      // CADLIC
    QLatin1String chave;       // NUMLIC (its key)
    QLatin1String chaveOrigem; // NUMLIC of the main table, pointing at it
    QLatin1String marcador;    // ENVIOTCE
    QLatin1String data;        // DTENVIO_TCE
    QLatin1String sinal;       // CADLIC of the main table, set to "S"
};

struct DescricaoMarcador {
    TipoRegistro tipo;
    QLatin1String nome; // for messages: "Licitação", "Empenho" ...
    // The name is feminine ("Licitação", "Nota Fiscal" ...): the words of a
    // message that agree with it end in "a" ("enviada", "desbloqueada").
    bool feminino;
    QLatin1String tabela;
    // The columns that find one record, in the order the key values are
    // given (by the register rows, the lists and the unlocks).
    std::vector<QLatin1String> chave;
    QLatin1String marcador;
    QLatin1String data;
    // Written by the send register beside marker and date.
    std::vector<ColunaExtra> extras;
    // The unlock: the marker's value, and the extra columns it clears (NULL).
    ValorDesbloqueio desbloqueio;
    std::vector<ColunaExtra> limpaNoDesbloqueio;
    // The unlock's answer for a record whose marker is not "S" (empty for
    // the kinds that have no unlock of their own).
    QString textoNaoEnviado;
    std::optional<CopiaMarcador> copia;
    // True for the kinds the selection lists toggle between "N" and "X".
    bool alternavel;
};

const DescricaoMarcador& descricao(TipoRegistro tipo);

// Marker values.
inline constexpr QLatin1String kEnviado{"S"};
inline constexpr QLatin1String kEscolhido{"X"};
inline constexpr QLatin1String kNaoEnviado{"N"};

// Not sent: NULL, "N" or "X" (blanks ignored). What the lists show when
// "only not sent" is ticked.
bool naoEnviado(const db::Value& marcador);
bool enviado(const db::Value& marcador);
// The toggle: "X" becomes "N"; NULL, "N" (or anything else but "S") becomes
// "X". Nothing for "S": a sent record is never toggled.
std::optional<QString> marcadorAlternado(const db::Value& marcador);

} // namespace voxa::procurement::selecao
