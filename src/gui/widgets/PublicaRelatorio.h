// Publishing a report in the transparency portal straight from the report:
// printed to a PDF in the temporary folder, stored, and the PDF removed.
#pragma once

#include "core/writer/RelatorioWeb.h"
#include "gui/widgets/ImprimePdf.h"

namespace voxa {

// With an empty `arquivoPdf` the report is printed into report code +
// ".PDF" in a folder of its own under PASTA_TEMP() (made for this
// publication alone), stored, and that folder deleted afterwards; otherwise
// the given file is stored. Failures are shown as "O seguinte erro ocorreu:"
// + the error's text and answer false. The printing is the calling thread's;
// the store runs through `executor` (a window's worker), as the core's
// GRAVA_RELATORIO_WEB says.
bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf,
                         const DesenhaRelatorio& desenho, const db::ExecutorDeTrabalho& executor = {});

} // namespace voxa
