// The termo aditivo file "AUDESP4_TERMOADITIVO.XML": the contract amendments
// of the entity marked for sending, of the exercise, whose contract's
// licitação and ajuste were sent, each with its court code. It follows the
// common frame (Moldura.h): an error line anywhere and nothing is registered
// nor written.
//
// An amendment without a court code gets a new one (the exercise year and a
// nine-digit sequence, continued within the run, RegrasTermoAditivo.h); the
// code written is the code stored with the send marker. Since another
// workstation may give codes to the same entity's amendments at the same
// time, the registration locks the entity's row and checks that every code
// given in the run is still free for the entity; a clash rolls everything
// back, writes no file and asks for the file to be generated again.
#pragma once

#include "core/db/Firebird.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/DocumentoTermoAditivo.h"

#include <cstdint>
#include <vector>

namespace voxa::procurement::geracao {

struct DescricaoGerador;

// The amendments of the run's entity and exercise marked for sending, with
// their empenhos, the contract's amendment publications and their signers
// (see sql::kTermosAditivos).
std::vector<aditivo::TermoAditivo> leTermosAditivos(db::Transaction& tx, int entidade, int exercicio);

// A court code the entity's amendments already hold, as stored.
struct CodigoGravado {
    QString contrato;
    QString termo;
    QString codigo;
};
std::vector<CodigoGravado> leCodigosDaEntidade(db::Transaction& tx, int entidade);

// Writes the file for the run's entity into the run's folder, marks its
// amendments as sent with their codes (ENVIOU_TCE "S", DTENVIO_TCE the run's
// day, CODTCE) and the empenhos they carry (ENVIO_TIPO_TCE "A").
void GeraXMLTermoAditivo(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                         const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
