// Search next (see BuscaTexto.h).
#include "viewer/BuscaTexto.h"

namespace voxa::tools {

namespace {

// The first match in line `l` at or after column `de`.
std::optional<qsizetype> naLinha(const TextoXml& t, int l, const QString& termo, qsizetype de) {
    // A long line is read in windows of 1,048,576 columns, each longer by the term's length less
    // one. A three-letter match starting at column 1048575 thus ends inside the first window
    // instead of being cut by the next one.
    constexpr qsizetype kParte = 1 << 20;
    for (qsizetype c = de;; c += kParte) {
        const QString parte = t.trecho(l, c, kParte + termo.size() - 1);
        const qsizetype p = parte.indexOf(termo, 0, Qt::CaseInsensitive);
        if (p >= 0) return c + p;
        // A window that comes back short has reached the line's end.
        if (parte.size() < kParte + termo.size() - 1) return std::nullopt;
    }
}

std::optional<PosicaoTexto> entre(const TextoXml& t, const QString& termo, PosicaoTexto de, int ateLinha) {
    for (int l = std::max(de.linha, 0); l < ateLinha; ++l)
        if (const auto c = naLinha(t, l, termo, l == de.linha ? std::max<qsizetype>(de.coluna, 0) : 0))
            return PosicaoTexto{l, *c};
    return std::nullopt;
}

} // namespace

std::optional<Achado> buscarProximo(const TextoXml& texto, const QString& termo, PosicaoTexto inicio) {
    if (termo.isEmpty() || texto.linhas() == 0) return std::nullopt;
    if (const auto p = entre(texto, termo, inicio, texto.linhas())) return Achado{*p, false};
    // The starting line is searched again from column 0, as its match may lie before the caret:
    // from column 10, one at column 2 is found only here.
    if (const auto p = entre(texto, termo, {}, std::min(inicio.linha + 1, texto.linhas())))
        return Achado{*p, true};
    return std::nullopt;
}

} // namespace voxa::tools
