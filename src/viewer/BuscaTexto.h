// Search next in the viewer's text: case-insensitive, from the caret on,
// every match on a line, wrapping to the start once the end is reached. A
// match lies within one line; long lines are searched by parts.
#pragma once

#include "viewer/TextoXml.h"

#include <QString>
#include <optional>

namespace voxa::tools {

struct Achado {
    PosicaoTexto posicao;  // of the match's first character
    bool deuVolta = false; // found only after wrapping to the start
};

// The next match of `termo` at or after `inicio` (normally the position
// after the current selection's start), otherwise the first match from
// the start of the text; nothing when the text has no match or the term is
// empty.
std::optional<Achado> buscarProximo(const TextoXml& texto, const QString& termo, PosicaoTexto inicio);

} // namespace voxa::tools
