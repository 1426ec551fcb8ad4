// The empenho file "AUDESP4_EMPENHO.XML": the empenhos issued under a
// contract whose ajuste was already sent, each with the code of its ajuste.
// It follows the common frame (Moldura.h); its one check is the empenho's
// date, which the file requires: an empenho without it is an error line
// naming the empenho, and the file is then neither registered nor written.
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "procurement/geracao/ContextoLicitacao.h"

#include <QDate>
#include <cstdint>
#include <vector>

namespace voxa::procurement::geracao {

struct DescricaoGerador;

// One selected empenho.
struct LinhaEmpenho {
    int pkemp = 0;
    std::int64_t codigoAjuste = 0;
    int numero = 0; // NEMPG
    QDate data;     // DATAE
    Money valor;    // VADEM less ANULA, two decimals
};

// The empenhos of `entidade` marked for sending (see sql::kEmpenhos).
std::vector<LinhaEmpenho> leEmpenhos(db::Transaction& tx, int entidade);

// Writes the file for the run's entity into the run's folder and marks its
// empenhos as sent (ENVIOU_TCE "S", the run's day, ENVIO_TIPO_TCE "E").
void GeraXMLEmpenho(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                    const DescricaoGerador& descricao);

} // namespace voxa::procurement::geracao
