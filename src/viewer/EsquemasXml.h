// Which XSD validates a document the viewer opened: the court's XSD of the
// kind the document's schema reference names, looked for in the XSD folder
// (AUDESP.INI [PATH] XSDOFICIAL) by the keyword table below. The reference
// only tells the kind: the file it names is never opened.
#pragma once

#include <QString>
#include <vector>

namespace voxa::tools {

struct TipoEsquema {
    const char* palavra;   // keyword looked for in the upper-cased reference
    const char* subpasta;  // subfolder of the XSD folder, between separators
    const QString* layout; // the layout-name setting (SCHEMA_...)
};

// The table in the order it is tested: the closing-month forms "_13" and
// "_14" before their plain kinds, the cadastros before the monthly kinds.
const std::vector<TipoEsquema>& tiposEsquema();

// The entry whose keyword the reference contains first, or null.
const TipoEsquema* tipoDaReferencia(const QString& referencia);

// XSD folder + subfolder + layout name + ".XSD" (in this platform's form);
// "" when no keyword matches.
QString caminhoXsdCandidato(const QString& referencia, const QString& pastaXsd);

// The path of an existing file whose name matches `caminho` without regard
// to case (the court's files come from Windows), or "" when there is none.
QString arquivoExistente(const QString& caminho);

} // namespace voxa::tools
