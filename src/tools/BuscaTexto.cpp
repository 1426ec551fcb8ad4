// Search next (see BuscaTexto.h).
#include "tools/BuscaTexto.h"

namespace voxa::tools {

// Searches without regard to case from inicio, clamped into the text, then once more from the
// start: "ab" in "abcab" from 4 gives position 0 with the wrapped flag true.
std::optional<Achado> buscarProximo(const QString& texto, const QString& termo, qsizetype inicio) {
    if (termo.isEmpty() || texto.isEmpty()) return std::nullopt;
    const qsizetype de = std::clamp<qsizetype>(inicio, 0, texto.size());
    const qsizetype p = texto.indexOf(termo, de, Qt::CaseInsensitive);
    if (p >= 0) return Achado{p, false};
    const qsizetype q = texto.indexOf(termo, 0, Qt::CaseInsensitive);
    if (q >= 0) return Achado{q, true};
    return std::nullopt;
}

} // namespace voxa::tools
