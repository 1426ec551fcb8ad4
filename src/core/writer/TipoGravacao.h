// The kind of file the XML file writer writes, which decides the rules it
// applies to the document's lines:
//   ""                 months 1 to 12 and every layout without rules of its own;
//   "_13", "_14"       the closing months: the balancete's element names get
//                      the suffix; in "_14" also "ContasCorrentes" and the
//                      record elements the caller names in `sufixados`;
//   "LIC_REG_SIM", "LIC_REG_NAO", "LIC_DISP_INEX"
//                      the licitação files: their renamed tags.
// The writer knows no layout: whoever writes a closing month's file names
// the record elements its layouts suffix.
//
//   XmlFileWriter w(path, TipoGravacao(QStringLiteral("_14"), marcadores));
#pragma once

#include <QString>
#include <QStringList>

#include <utility>

namespace voxa {

struct TipoGravacao {
    TipoGravacao() = default;
    // A kind without record elements of its own (every kind but "_14").
    TipoGravacao(QString tipo_)
        : tipo(std::move(tipo_)) {}
    TipoGravacao(QString tipo_, QStringList sufixados_)
        : tipo(std::move(tipo_))
        , sufixados(std::move(sufixados_)) {}

    QString tipo;          // "", "_13", "_14" or "LIC_…"
    QStringList sufixados; // in "_14": the record elements that get the suffix
};

} // namespace voxa
