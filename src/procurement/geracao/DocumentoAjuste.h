// The ajuste document filled from the records read: one Contrato or one
// NotaEmpenhoDocSimilar at a time, in the layout's order, with the checks of
// each element. A failed check is a Falha; the element still gets its
// placeholder (an empty text, 0, "0001-01-01"), so the document is complete,
// and the frame keeps a document with failures from being registered or
// written.
#pragma once

#include "layouts/procurement/Ajuste.h"
#include "procurement/geracao/Ajuste.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace voxa::procurement::geracao::ajuste {

// A failed check: its memo line and the remedy that follows it ("Solução:
// ..."), then an empty line; a check without remedy has neither.
struct Falha {
    QString linha;
    QString solucao;
    friend bool operator==(const Falha&, const Falha&) = default;
};
using Falhas = std::vector<Falha>;

// Which walk a message belongs to: its record kind opens the line.
enum class Instrumento { Contrato, Empenho };

// CodigoLicitacao of a record: the court's licitação code (CODTCE), which
// must be a whole number; 0 with a failure otherwise. `proclic` names the
// licitação.
std::int64_t codigoLicitacao(Instrumento instrumento, const QString& codtce, const QString& proclic,
                             Falhas& falhas);

namespace ajs = layouts::procurement::ajuste;

// Fills a Contrato of the ajuste `codajuste`.
void preencheContrato(const ajs::IXMLContrato_t& elemento, std::int64_t codajuste, const Contrato& contrato,
                      Falhas& falhas);

// Fills a NotaEmpenhoDocSimilar.
void preencheNotaEmpenho(const ajs::IXMLNotaEmpenhoDocSimilar_t& elemento, const NotaEmpenho& nota,
                         Falhas& falhas);

} // namespace voxa::procurement::geracao::ajuste
