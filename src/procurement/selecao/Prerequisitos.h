// The records a file's selection reads as sent beside the records it
// chooses: the documento fiscal, empenho, ajuste and licitação of a
// pagamento; the empenho, ajuste and licitação of a documento fiscal; the
// ajuste and licitação of an execução, a termo aditivo or a registro de
// obra; the licitação, contract's ajuste and term of an empenho; the
// licitação of an ajuste. One table, by the kind of the chosen record; the
// send register re-checks it in the registration's transaction
// (RegistroEnvio.h), so that a record never stands sent under one that was
// unlocked while its file was generated.
//
//   for (const Prerequisito& p : prerequisitos(TipoRegistro::Pagamento))
//       // p.sql with the pagamento's key values: the key values of each
//       // documento fiscal (p.tipo) it stands on, then its name or NULL
#pragma once

#include "core/db/SqlCatalog.h"
#include "procurement/selecao/Marcadores.h"

#include <QString>

#include <vector>

namespace voxa::procurement::selecao {

struct Prerequisito {
    // The kind of the record that must still be sent (its table, key and
    // marker come from the marker registry).
    TipoRegistro tipo;
    // Parameters: the chosen record's key values. Rows: the key values of
    // each record of kind `tipo` it stands on, in the order of the kind's
    // key columns, then the record's name for messages ("Emp. 11"; NULL:
    // the kind and the key).
    QString sql;
};

// The prerequisites of a chosen record of kind `tipo` (none for a kind that
// stands on nothing).
const std::vector<Prerequisito>& prerequisitos(TipoRegistro tipo);

namespace sql {
// Locks one record of the kind by its key values and reads its marker, so
// that no other transaction changes it before the registration commits.
QString travaMarcador(const DescricaoMarcador& d);
// Every statement of the table, for the test that prepares them all.
db::SqlCatalog catalogoPrerequisitos();
} // namespace sql

} // namespace voxa::procurement::selecao
