// What the settling found of a pending file, and how each outcome is kept
// while its note waits to be told.
#pragma once

#include <QLatin1String>

namespace voxa::acerto {

// What the settling found of a pending file, once for all.
enum class Desfecho {
    Gravado,     // its record committed and its file is in place
    NaoGravado,  // its record never committed: its temporary file removed
    SemArquivo,  // its record committed, and its file is gone from the folder it was written in
    Substituido, // its record committed, and a later delivery of its file took its target
    // its record committed and its file is in place; the file that stood at
    // its target, not known to be the one it replaces, kept beside it
    GravadoComAnterior,
};

// How each outcome is kept while its note waits to be told: the ending of
// the note's name once marked with the outcome, and the DESTINO of a row of
// an outcome whose note could be read and not marked (the notes' folder
// read-only), so that every settling tells the note again until it is gone
// (a path travels percent-encoded, so it never holds a '#').
struct MarcaDoDesfecho {
    Desfecho desfecho;
    QLatin1String fimDaNota;
    QLatin1String dito;
};

inline constexpr MarcaDoDesfecho kMarcasDosDesfechos[] = {
    {Desfecho::Gravado, QLatin1String(".gravado"), QLatin1String("#gravado")},
    {Desfecho::NaoGravado, QLatin1String(".naogravado"), QLatin1String("#naogravado")},
    {Desfecho::SemArquivo, QLatin1String(".semarquivo"), QLatin1String("#semarquivo")},
    {Desfecho::Substituido, QLatin1String(".substituido"), QLatin1String("#substituido")},
    {Desfecho::GravadoComAnterior, QLatin1String(".comanterior"), QLatin1String("#comanterior")},
};

inline const MarcaDoDesfecho& marcaDe(Desfecho d) {
    for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
        if (m.desfecho == d) return m;
    return kMarcasDosDesfechos[0];
}

} // namespace voxa::acerto
