// The small municipality of the ajuste file tests: the prefeitura (court
// code 123) with two contract ajustes chosen for sending (one contract with
// guarantee, penal clauses, manager, goods and service items, two empenhos,
// publications and signers of both sides; one with the "Nao" alternatives),
// three ajustes by empenho of a GLOBAL and an ITEM licitação, and records
// each selection leaves out. The run context is the one of the other
// generator tests (10 July 2017).
#pragma once

#include "TestDatabase.h"

#include <QString>
#include <vector>

namespace voxa::test {

// The fixture rows (see FixtureAjuste.cpp); `extra` runs after them.
TestDatabase bancoAjuste(const QString& extra = {});

// The markers of one AJUSTE_AUDESP row.
struct MarcadorAjuste {
    qint64 codajuste = 0;
    QString enviou; // ENVIOU, blanks trimmed
    QString data;   // DTENVIO "YYYY-MM-DD", empty when null
    friend bool operator==(const MarcadorAjuste&, const MarcadorAjuste&) = default;
};
std::vector<MarcadorAjuste> marcadoresAjuste(db::Connection& con, const std::vector<qint64>& codigos);
void PrintTo(const MarcadorAjuste& m, std::ostream* os);

// The contract ajustes the file takes, then those it leaves out (sent
// already; licitação not sent; the câmara's).
inline const std::vector<qint64> kAjustesContrato{7100001, 7100002};
inline const std::vector<qint64> kAjustesContratoFora{7100003, 7100004, 7100005};
// The contracts' empenhos sent with them, then those left out (with a term;
// cancelled; extra-budgetary).
inline const std::vector<int> kEmpenhosDosContratos{21, 22, 23};
inline const std::vector<int> kEmpenhosDosContratosFora{24, 25, 26};
// The ajustes by empenho and their empenhos.
inline const std::vector<qint64> kAjustesEmpenho{7200001, 7200002, 7200003};
inline const std::vector<int> kEmpenhosDosAjustes{31, 32, 33};

} // namespace voxa::test
