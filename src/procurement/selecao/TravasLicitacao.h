// The procurement files and their run locks. A run of a file takes the lock
// row of its entity and file (month 00 of the exercise in
// VOXA_TRAVA_GERACAO); an unlock of a record takes the rows of the files
// whose runs read that record as sent, so an unlock and such a run never
// overlap: either the run sees the record unlocked, or the unlock sees the
// records the run sent.
//
//   ChaveTrava c = chaveDaTrava(Arquivo::Pagamento, 2024, 1);  // "PAGAMENTO", month 0
#pragma once

#include "core/session/TravaGeracao.h"

#include <QString>

namespace voxa::procurement::selecao {

// The files of the procurement window's check list.
enum class Arquivo {
    RegistroPreco,
    Licitacao,
    DispensaInexigibilidade,
    AjusteContrato,
    AjusteEmpenho,
    Empenho,
    TermoAditivo,
    ExigenciaObras,
    Execucao,
    DocumentoFiscal,
    Pagamento,
};

// The kind of a file in the run locks (at most ten characters).
QString tipoDaTrava(Arquivo arquivo);

// The lock row of a file of an entity; `nome` names the file in the
// message another workstation gets (the kind when empty).
ChaveTrava chaveDaTrava(Arquivo arquivo, int exercicio, int entidade, const QString& nome = {});

} // namespace voxa::procurement::selecao
