// The staging of an isolated month's cadastros contábeis file: the rows
// the entity staged for the month are replaced by the records of the file
// just written, walked and mapped by the import exactly as loading the file
// would stage them, so that the joint package finds every entity's records
// whether its month was generated here or loaded from its file.
//
//   cadastros::estagiaCadastros(dm.conexao(), ctx, caminho);
#pragma once

#include <QString>

namespace voxa::db {
class Connection;
}

namespace voxa::monthly {
struct ContextoExecucao;
}

namespace voxa::monthly::cadastros {

// The entity the run's rows are staged under: the run's entity, or the
// group's recording entity when entities are grouped by court code.
int entidadeDoEstagio(const ContextoExecucao& ctx);

// Deletes, in one transaction of its own, what the run's entity staged for
// the run's month and exercise in the cadastros staging tables and stages
// the records of the cadastros file `caminho`; commits only when every
// record was staged. Throws (importacao::FalhaImportacao, a refused record
// or a database error) after the rollback, the earlier staging kept.
void estagiaCadastros(db::Connection& conexao, const ContextoExecucao& ctx, const QString& caminho);

} // namespace voxa::monthly::cadastros
