// The amendments of the termo aditivo tests, added to the municipality of the
// generator tests (GeracaoFixture.h): two amendments the file takes (a type
// 99 one without code, with justification, authorisation, empenhos and
// publications; a plain one already coded, with the "Nao" alternatives) and
// amendments it leaves (sent, of another year, of an ajuste not sent, of the
// câmara).
#pragma once

#include "GeracaoFixture.h"

#include <QString>
#include <vector>

namespace voxa::test {

// The fixture database with the amendments; `extra` runs after them.
TestDatabase bancoTermoAditivo(const QString& extra = {});

// The markers and code of one amendment.
struct MarcadorTermo {
    QString contrato;
    QString termo;
    QString enviou; // ENVIOU_TCE, blanks trimmed
    QString data;   // DTENVIO_TCE "YYYY-MM-DD", empty when null
    QString codigo; // CODTCE, blanks trimmed
    friend bool operator==(const MarcadorTermo&, const MarcadorTermo&) = default;
};
// Every amendment of the fixture with a date, by contract and term.
std::vector<MarcadorTermo> marcadoresTermos(db::Connection& con);

void PrintTo(const MarcadorTermo& m, std::ostream* os);

// The empenhos of the fixture's amendments: 30 and 31 carried by the type 99
// amendment, 32 already sent with it, 33 of the câmara.
inline const std::vector<int> kEmpenhosDosTermos{30, 31, 32, 33};

} // namespace voxa::test
