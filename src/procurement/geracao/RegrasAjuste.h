// The rules of the ajuste file that need no database: how a contract's items
// give its quantity and unit, which numbers a nota de empenho lists for its
// licitação's kind, and how the stored texts become the file's codes and
// numbers. Pure functions, table-tested.
#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao::ajuste {

// The quantity and unit of measure of a contract from the number of its
// items of goods and of services: "ITEM", "SERVICO", "ITEM/SERVICO", or
// "CONTRATO" for a contract without items, whose quantity is then 1.
struct QuantidadeUnidade {
    int quantidade = 0;
    QString unidade;
    friend bool operator==(const QuantidadeUnidade&, const QuantidadeUnidade&) = default;
};
QuantidadeUnidade quantidadeUnidade(int bens, int servicos);

// How a licitação was judged, as its ajustes by empenho name the lotes: by
// item, by lote (global judgement, every item in a lote) or globally (global
// judgement with an item outside any lote).
enum class TipoLicitacao { Item, Lote, Global };
TipoLicitacao tipoLicitacao(bool julgamentoGlobal, bool itemSemLote);
QString textoTipoLicitacao(TipoLicitacao tipo);

// The numbers a nota de empenho lists in NumeroDosLotes: a single 1 for a
// global licitação, otherwise the item numbers of the empenho's items.
std::vector<int> numerosDosLotes(TipoLicitacao tipo, const std::vector<int>& itens);

// The text without the characters of code 32 or less at its ends.
QString apara(const QString& texto);
// True when the text holds nothing but characters of code 32 or less.
bool emBranco(const QString& texto);

// A stored text read as a whole number: blanks at the ends ignored, then
// decimal digits only, within `maximo`.
struct Inteiro {
    enum class Estado { Ok, Vazio, Invalido };
    Estado estado = Estado::Vazio;
    std::int64_t valor = 0; // 0 unless Ok
    bool ok() const { return estado == Estado::Ok; }
};
Inteiro inteiroDoTexto(const QString& texto, std::int64_t maximo = std::numeric_limits<std::int64_t>::max());
inline constexpr std::int64_t kMaximoInt32 = std::numeric_limits<std::int32_t>::max();

// The contract's object as the file carries it: the typographic double
// quotes taken out.
QString objetoSemAspas(const QString& objeto);

// The element that carries a supplier's document.
enum class TipoDocumento { CNPJ, CPF, OutroDoc };
// The contract walk: the supplier kind of DESFOR.CODTIP, '01' a CNPJ, '02' a CPF.
TipoDocumento tipoDocumentoContratado(const QString& codtip);
// The empenho walk: DESFOR.AUDESP_TIPO read as a number, 1 a CNPJ, 2 a CPF.
TipoDocumento tipoDocumentoFornecedor(const QString& audespTipo);

} // namespace voxa::procurement::geracao::ajuste
