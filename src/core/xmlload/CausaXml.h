// libxml2's messages in the user's words. The XSD errors a wrong file gives
// (an element not expected, a missing child, a value the type refuses, a root
// the schema does not declare) and the reasons a file is not well-formed (an
// empty document, no start tag, a file cut inside an element, content after
// the root, a mismatched end tag) become one Portuguese sentence naming the
// element and the line, with libxml2's own text after it as detail; any
// other message is left as libxml2 wrote it.
//
//   texto += "CAUSA DO ERRO:" + causaEmPortugues(problema);
#pragma once

#include "core/xmlload/XmlProblem.h"

#include <QString>

namespace voxa::xmlload {

// The sentence alone (empty when the message is none of the known ones).
QString fraseDoProblema(const QString& reason, int line);

// The sentence, then "\nDetalhe: " and libxml2's text; the text alone when
// no sentence fits.
QString causaEmPortugues(const XmlProblem& problem);

} // namespace voxa::xmlload
