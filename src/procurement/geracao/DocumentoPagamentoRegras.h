// The rows and the checks of the documento fiscal and pagamento files: what
// one selected fiscal document or payment holds, and the pure rules that
// tell whether it can be written. No database, no document.
//
// A date the file requires that is empty, an ajuste code that is not an
// integer and (for a payment) a liquidação with more than one fiscal
// document are problems: each gives its error line, naming the record, with
// the remedy and an empty line after it; the record keeps a placeholder
// (0, "0001-01-01") so the document stays whole, and the file is neither
// registered nor written.
//
//   const DocumentoVerificado v = verificaDocumento(linha);
//   for (const Problema& p : v.problemas) reporta(p);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao {

// Where a fiscal document is kept.
enum class FonteDocumento {
    Nota,  // NOTA: a nota fiscal
    Outro, // VIEWLIQ_DOCFISCAL: rent receipt, utility bill ...
};

// How the empenho reaches its ajuste.
enum class CaminhoAjuste {
    Contrato, // the ajuste of its contract
    Proprio,  // its own ajuste (an ajuste by empenho)
};

// The branch of the selection a row came from (column RAMO, 1 to 4).
FonteDocumento fonteDoRamo(int ramo);
CaminhoAjuste caminhoDoRamo(int ramo);

// One fiscal document of a marked liquidação.
struct LinhaDocumentoFiscal {
    FonteDocumento fonte = FonteDocumento::Nota;
    CaminhoAjuste caminho = CaminhoAjuste::Contrato;
    int pkemp = 0;
    int numsub = 0;          // the liquidação
    db::Value codigoAjuste;  // AJUSTE_AUDESP.CODAJUSTE as read
    QString codigoLicitacao; // CADLICITACAO.CODTCE
    int empenho = 0;         // NEMPG
    QDate dataEmpenho;
    int medicao = 0; // 0 without an execução row
    QString documento;
    QDate dataDocumento;
    Money valor;
    QString uf;
};

// One marked payment, with the fiscal document of the liquidação it pays
// (one row per document when the liquidação has several).
struct LinhaPagamento {
    FonteDocumento fonte = FonteDocumento::Nota;
    CaminhoAjuste caminho = CaminhoAjuste::Contrato;
    int pkemp = 0;
    int numsub = 0;     // the payment (DESSUB)
    int liquidacao = 0; // its NUMLIQ
    db::Value codigoAjuste;
    int empenho = 0;
    QDate dataEmpenho;
    int medicao = 0;
    QString documento;
    QDate dataDocumento;
    QString uf;
    Money valorPago;
    QDate dataPagamento;
    bool retencaoPrevidenciaria = false; // a discount booked to the court's withholding account
    int documentosDaLiquidacao = 1;      // notas and other documents of the liquidação
};

// A failed check: the error line and its remedy ("Solução: ...").
struct Problema {
    QString linha;
    QString solucao;
};

// The placeholder of a missing date (never written to a file: the file of a
// record with a problem is not written).
inline const QDate kDataSubstituta{1, 1, 1};

// The ajuste code as the court's 64-bit integer: an integer column, a
// decimal without fraction, or a text of at most 18 digits (a sign allowed,
// blanks around ignored). Nothing for anything else.
std::optional<std::int64_t> codigoAjuste(const db::Value& valor);

// What one record writes, placeholders in place, and its problems.
struct DocumentoVerificado {
    std::int64_t codigoAjuste = 0;
    QDate dataEmpenho;
    QDate dataDocumento;
    std::vector<Problema> problemas;
};
DocumentoVerificado verificaDocumento(const LinhaDocumentoFiscal& linha);

struct PagamentoVerificado {
    // False when the payment gives no record (its liquidação has more than
    // one fiscal document): only that problem is told.
    bool escreve = true;
    std::int64_t codigoAjuste = 0;
    QDate dataEmpenho;
    QDate dataDocumento;
    QDate dataPagamento;
    std::vector<Problema> problemas;
};
PagamentoVerificado verificaPagamento(const LinhaPagamento& linha);

// The record as the messages name it: "Empenho: 1532, Liquidação: 2, Nota
// Fiscal: 5001" and "Empenho: 1532, Liquidação: 2, Pagamento: 3".
QString identificacao(const LinhaDocumentoFiscal& linha);
QString identificacao(const LinhaPagamento& linha);

// "S" or "N" for RecolhidoEncargosPrevidenciario.
QString textoRetencao(bool retencao);

} // namespace voxa::procurement::geracao
