// Publishing a report's PDF in the transparency-portal table TAB_TRANSP_WEB:
// the row of the same exercise, entity, group, subgroup, report code and
// period (or without period) is updated, otherwise a new row is added.
#pragma once

#include "core/db/ExecutorDeTrabalho.h"

#include <QString>

namespace voxa {

struct RelatorioWeb {
    QString exercicio; // "2024"
    QString entidade;  // entity code (digits); empty: rows without entity
    QString grupo;     // "PRESTACAO"
    QString subgrupo;
    QString codigoRel; // the report's code
    QString titulo;    // RELATORIO
    QString periodo;   // empty: not set on the row
    QString item;      // empty: not set on the row
};

// Stores the PDF file in its own transaction (committed at the end). Throws
// AppError (missing or unreadable file, bad entity code) or db::FbError.
void gravaPdfTransparencia(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf);

// The same, reporting a failure in a plain box "O seguinte erro ocorreu:" +
// the error's text and answering false; true when the row was stored. The
// file is read on the calling thread; the store runs through `executor` (a
// window's worker, as a write), or at once on `con` without one. A store
// whose end the executor told (cancelled, given up, its commit sent without
// an answer) answers false with no box of its own.
bool GRAVA_RELATORIO_WEB(db::Connection& con, const RelatorioWeb& relatorio, const QString& arquivoPdf,
                         const db::ExecutorDeTrabalho& executor = {});

} // namespace voxa
