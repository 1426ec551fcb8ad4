// The staging of an isolated month's cadastros contábeis file: the rows
// the entity staged for the month are replaced by the records of the
// document the file is written from, walked and mapped by the import with
// the values the written file holds, exactly as loading the file would
// stage them, so that the joint package finds every entity's records
// whether its month was generated here or loaded from its file.
//
//   dm.naEntrega([&](db::Transaction& tx) { cadastros::estagiaCadastros(tx, ctx, doc, gravacao); });
#pragma once

#include <QString>

namespace voxa {
struct TipoGravacao;
}

namespace voxa::db {
class Transaction;
}

namespace voxa::xml {
class Document;
}

namespace voxa::monthly {
struct ContextoExecucao;
}

namespace voxa::monthly::cadastros {

// The entity the run's rows are staged under: the run's entity, or the
// group's recording entity when entities are grouped by court code.
int entidadeDoEstagio(const ContextoExecucao& ctx);

// Deletes, in `tx`, what the run's entity staged for the run's month and
// exercise in the cadastros staging tables and stages the records of the
// cadastros document `documento` as the file the writer of kind `gravacao`
// writes from it holds them. Commits nothing: the caller's transaction is
// the delivery's (TdmMensais::naEntrega). Throws (importacao::FalhaImportacao,
// a refused record or a database error); `tx` then holds part of the work
// and must be rolled back. The staging columns must be wide enough already
// (importacao::garanteLargurasDoEstagio, outside `tx`).
void estagiaCadastros(db::Transaction& tx, const ContextoExecucao& ctx, const xml::Document& documento,
                      const TipoGravacao& gravacao);

} // namespace voxa::monthly::cadastros
