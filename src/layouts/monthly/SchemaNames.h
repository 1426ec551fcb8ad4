// XSD base names that the monthly generators compose themselves from the
// layout year (ANOSCHEMA): the month-13 and month-14 closings have their own
// schemas. The other monthly layouts take their SCHEMA_* names from the
// central data module.
#pragma once

#include <QString>

namespace voxa::layouts {

// "AUDESP_CONTASCORRENTES_" [+ "13_" | "14_"] + year + "_A".
QString contasCorrentesSchemaName(int anoSchema, int mes);
// "AUDESP_CONTASCONTABEIS_" [+ "13_" | "14_"] + year + "_A".
QString balanceteContabilSchemaName(int anoSchema, int mes);
// "AUDESP_CADASTROSCONTABEIS_" + year + "_A".
QString cadastrosContabeisSchemaName(int anoSchema);

// The writer kind of a monthly file: "" for months 1 to 12, "_13", "_14".
QString tipoArquivoMensal(int mes);

} // namespace voxa::layouts
