// Which XSD validates an imported file: chosen by the module from the kind,
// month and exercise the user picked (never from the file's own schema
// location), under the court's XSD folder (AUDESP.INI [PATH] XSDOFICIAL),
// with the file names matched without regard to case (the court's folder
// comes from Windows: "AUDESP_CONTASCORRENTES_2024_A.XSD" or ".xsd").
#pragma once

#include "import/TipoImportacao.h"

#include <QString>

namespace voxa::importacao {

// The XSD's path below the XSD folder, with '/': e.g.
// "dadoscontabeis/AUDESP_CONTASCORRENTES_14_2023_A.XSD". The layout year is
// that of the database's exercise; in the previous-exercise mode the
// contas-correntes forms and the closing forms of contas contábeis take the
// previous exercise's year itself.
QString esquemaRelativo(const EscolhaImportacao& escolha);

} // namespace voxa::importacao
