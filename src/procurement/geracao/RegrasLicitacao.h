// The rules the three licitação files share that need no database: how a
// supplier is identified, how the stored texts of the licitação, its lotes,
// publications and answers become the file's codes, how the quotes of a works
// lote are summed per supplier, and the numbers of the resources
// declaration. Pure functions, table-tested.
#pragma once

#include "core/base/Money.h"
#include "procurement/geracao/RegrasAjuste.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao::licitacao {

using ajuste::apara;
using ajuste::emBranco;
using ajuste::TipoDocumento;

// The stored text as the mappings compare it: trimmed and lower-cased.
inline QString chaveDeBusca(const QString& texto) {
    return apara(texto).toLower();
}

// --- suppliers --------------------------------------------------------------

// A supplier of DESFOR as a quote, a bidder or a partner names it.
struct Fornecedor {
    QString codif;        // supplier code, as the messages name it
    QString codtip;       // "01" CNPJ, "02" CPF, anything else neither
    QString audespNumero; // the document for the court's files
    QString estrangeiro;  // 'S' for a foreign supplier
    QString estrangeiroDoc;
    friend bool operator==(const Fornecedor&, const Fornecedor&) = default;
};

// Why a supplier's document could not be chosen (the document is then "0").
enum class FalhaDocumento {
    Nenhuma,
    SemDocumentoEstrangeiro, // foreign, without its foreign document
    TipoInvalido,            // neither CNPJ, CPF nor foreign
    SemDocumento,            // CNPJ or CPF with a blank number
};

struct Identificacao {
    QString documento;
    TipoDocumento elemento = TipoDocumento::OutroDoc; // where the document goes
    FalhaDocumento falha = FalhaDocumento::Nenhuma;
    friend bool operator==(const Identificacao&, const Identificacao&) = default;
};

// The supplier identification rule: CODTIP 1 or 2 (read as a number) gives
// AUDESP_NUMERO; otherwise a foreign supplier gives its foreign document;
// otherwise "0" and a failure. A CODTIP that is not a number is neither 1
// nor 2. The element is CPF for the text "02", CNPJ for "01", OutroDoc for
// any other text.
Identificacao identificaFornecedor(const Fornecedor& f);

// The memo line of a failure (without the process number that follows it).
QString mensagemDocumento(FalhaDocumento falha, const QString& codif);

// The kind of a bidder: "CNPJ" for the trimmed CODTIP "01", "CPF" for "02",
// otherwise a foreign bidder.
enum class TipoLicitante { CNPJ, CPF, Estrangeiro };
TipoLicitante tipoLicitante(const QString& codtip);

// --- bidder lote lines --------------------------------------------------------

// The result code written for a lote line: 3 (disqualified) without a reason
// is written as 5.
int resultadoHabilitacao(int codigo, const QString& motivo);
// The reason is written for codes 1 and 3, the market compatibility for 2 and 6.
bool levaMotivo(int resultado);
bool levaCompatibilidade(int resultado);

// The market compatibility of a line with code 2 or 6: "S" when the status
// row's COMPATIVEL_MERCADO is missing or "S" (the source then defaults to
// the price survey), else "N" with the source as stored.
struct Mercado {
    QString valor, fonte;
    friend bool operator==(const Mercado&, const Mercado&) = default;
};
Mercado compativelMercado(const std::optional<QString>& compativel, const std::optional<QString>& fonte);

// --- the price-registration record --------------------------------------------

// A date stored as text "DD/MM/YYYY" (or with '.'); nothing when it is not
// a date of the calendar.
std::optional<QDate> dataDoTexto(const QString& texto);
// The months from one date to another as the database counts them: by
// calendar month, the days not counted.
int mesesEntre(const QDate& de, const QDate& ate);

// --- the licitação's texts ------------------------------------------------------

// The object type of TIPOOBJETOTCE.
enum class TipoObjeto { Nenhum, ComprasServicos, ComprasServicosTI, Obra };
TipoObjeto tipoObjeto(const QString& texto);

// The LRF kind of LRF_ESPECIE_TCE: "16", "17", "NE", or empty.
QString especieLrf(const QString& texto);

// The state authorisation of AUTORIZACAO_TCE: "NA", "S", "N", or empty.
QString autorizacaoSecretaria(const QString& texto);

// The kind of direct contracting of LICIT.
enum class ContratacaoDireta { Nenhuma, Dispensa, Inexigibilidade };
ContratacaoDireta contratacaoDireta(const QString& licit);

// FundamentoLei8666 of ARTIGO_INCISO: the inciso of art. 24 (1 to 33 with
// the gaps of the law), 34 to 37 for art. 25, 38 for the chamada pública,
// 904 for an inexigibilidade without article, 903 for anything else.
int fundamentoLei8666(const QString& artigoInciso, const QString& licit);

// The execution code of CADPROLIC.TIPOEXECUCAO ("1" to "8"), empty when unknown.
QString codigoTipoExecucao(const QString& texto);

// The publication medium of PUBLICLIC.TIPOPUBL (1 to 7; 3 "outros" for a
// missing or unknown medium).
int veiculoPublicacao(const QString& texto);

// A yes/no answer: "S" when the trimmed text is "S", "N" otherwise; `vazio`
// when the text is blank (a failed check).
struct Resposta {
    QString valor;
    bool vazio = false;
    friend bool operator==(const Resposta&, const Resposta&) = default;
};
Resposta respostaSimNao(const QString& texto);

// --- works ----------------------------------------------------------------

// The list of TipoObraServicoEng an INFOBRAS row adds to.
enum class ListaTipoObra {
    AssessoriasConsultoriasTecnicas,
    AuditoriaObrasServicosEngenharia,
    ConsertoInstalacaoManutencaoEm,
    ConservacaoReparacaoManutencaoDe,
    ConstrucaoReformaAmpliacaoDe,
    ElaboracaoProjetoBasicoProjetoExecutivo,
    EnsaiosTecnologicos,
    EstudosImpactoAmbiental,
    EstudosViabilidadeTecnicaEconomica,
    LevantamentoAerofotogrametrico,
    LevantamentosTopograficosBatimetricosGeodesicos,
    Outros,
    PericiasAvaliacoes,
    SondagensOutrosProcedimentosInvestigacaoGeotecnica,
};
struct TipoObra {
    ListaTipoObra lista;
    int valor = 0;
    friend bool operator==(const TipoObra&, const TipoObra&) = default;
};
// The item of a type-of-work row (topic DESCTOPICO_INFOBRAS_TP, code
// COD_INFOBRAS_TP_TCE); nothing for a row outside the rules. Topics compare
// trimmed with only the letters A to Z lower-cased.
std::optional<TipoObra> tipoObra(const QString& topico, const QString& codigo);

// A coordinate as the file carries it: the sign dropped (every point of the
// state is south and west), ',' read as '.', ten characters. Nothing when
// the stored text is not a number.
std::optional<QString> coordenada(const QString& texto);

// --- works quotes in lote mode ---------------------------------------------------

// One row of a lote's items with the quote of one supplier.
struct CotacaoItem {
    Fornecedor fornecedor; // codif empty: an item without a quote
    std::optional<Money> valorUnitario;
    std::optional<Money> quantidade;
    QString unidade;
    QDate data; // CADORC.DTORC
};

// One supplier's quote for the whole lote: the sum of its items' unit value
// times quantity (each rounded to five decimals, as the amounts are stored
// with four), dated by its own latest quote.
struct CotacaoLote {
    Fornecedor fornecedor;
    Money total;
    QDate data;
    friend bool operator==(const CotacaoLote&, const CotacaoLote&) = default;
};
// The quotes grouped by supplier code, in ascending code; rows without a
// supplier are left out.
std::vector<CotacaoLote> cotacoesPorFornecedor(const std::vector<CotacaoItem>& linhas);

// unit value × quantity, rounded half away from zero to four decimals.
Money produto(Money valor, Money quantidade);

// --- resources ----------------------------------------------------------------

// A source flag counts only when it is exactly "S".
bool recursoConta(const QString& flag);

// The Numero of a convênio: its digits, with a "0" in front where the file
// wants it (every file for federal convênios; the price-registration file
// writes the state convênios' digits alone).
enum class ArquivoLicitacao { RegistroPreco, Licitacao, Dispensa };
QString numeroConvenio(const QString& numero, ArquivoLicitacao arquivo, bool estadual);

// The digits of a stored text as a number within `maximo`; nothing when it
// has no digits or too many.
std::optional<std::int64_t> numeroDosDigitos(const QString& texto,
                                             std::int64_t maximo = ajuste::kMaximoInt32);

} // namespace voxa::procurement::geracao::licitacao
