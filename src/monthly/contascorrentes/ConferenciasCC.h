// The two cross-checks of the diário against the accounting module's own
// totals, for the run's entities: the budget revenue collected up to the
// end of the period (type 18) and the expenditure committed in the period
// (type 9). A difference is a block of lines in the error log.
#pragma once

#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

// True when the revenue totals agree (rounded to two decimals).
bool confereReceitaOrcamentaria(const ContextoCC& cc, TdmMensais& dm);

// True when the committed-expenditure totals of the period agree. The
// closing months have no period of commitments to compare: they are not
// checked (true), rather than compared over an empty window.
bool confereDespesaEmpenhada(const ContextoCC& cc, TdmMensais& dm);

// "#,##0.00" in the Brazilian form: "1.234,56".
QString formataTotal(Money valor);

} // namespace voxa::monthly::contascorrentes
