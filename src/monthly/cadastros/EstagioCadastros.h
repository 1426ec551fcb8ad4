// The staging of an isolated month's cadastros contábeis file: the rows
// the entity staged for the month are replaced by the records of the file
// just written, walked and mapped by the import exactly as loading the file
// would stage them, so that the joint package finds every entity's records
// whether its month was generated here or loaded from its file.
//
//   dm.naEntrega([&](db::Transaction& tx) { cadastros::estagiaCadastros(tx, ctx, caminho); });
#pragma once

#include <QString>

namespace voxa::db {
class Transaction;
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
// cadastros file `caminho`. Commits nothing: the caller's transaction is
// the delivery's (TdmMensais::naEntrega). Throws (importacao::FalhaImportacao,
// a refused record or a database error); `tx` then holds part of the work
// and must be rolled back. The staging columns must be wide enough already
// (importacao::garanteLargurasDoEstagio, outside `tx`).
void estagiaCadastros(db::Transaction& tx, const ContextoExecucao& ctx, const QString& caminho);

} // namespace voxa::monthly::cadastros
