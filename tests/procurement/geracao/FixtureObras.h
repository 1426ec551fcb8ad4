// The works of the exigências de obras tests, on the municipality of the
// procurement generator tests (GeracaoFixture.h): ajustes of the prefeitura
// chosen for the works file in every state the selection tells apart.
#pragma once

#include "GeracaoFixture.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace voxa::test {

// The fixture with the works rows (see FixtureObras.cpp); `extra` runs after them.
TestDatabase bancoObras(const QString& extra = {});

// The ajustes the file takes: 7100001 (contract 0101/17, work 501 with
// saneamento and three licences) and 7100002 (an empenho naming work 502,
// without saneamento or licences).
inline const std::vector<std::int64_t> kAjustesDoArquivo{7100001, 7100002};
// The other ajustes chosen or waiting: ajuste not sent, licitação not sent,
// not chosen, work of the câmara.
inline const std::vector<std::int64_t> kAjustesFora{7100003, 7100004, 7100005, 7100006};

// The works markers of one AJUSTE_AUDESP row.
struct MarcadorObra {
    std::int64_t codajuste = 0;
    QString enviou; // ENVIOU_TCE_CADOBRA, blanks trimmed
    QString data;   // DTENVIO_TCE_CADOBRA "YYYY-MM-DD", empty when null
    friend bool operator==(const MarcadorObra&, const MarcadorObra&) = default;
};
std::vector<MarcadorObra> marcadoresObra(db::Connection& con, const std::vector<std::int64_t>& ajustes);
void PrintTo(const MarcadorObra& m, std::ostream* os);

} // namespace voxa::test
