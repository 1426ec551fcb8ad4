// How the import's long work (reading and validating a file, loading it)
// tells its progress and learns of a cancel; the import window implements it
// (processing its events there, at most every 50 ms).
#pragma once

#include <QString>

namespace voxa::importacao {

class AcompanhamentoCarga {
public:
    virtual ~AcompanhamentoCarga() = default;
    // `feitos` of `total` done: the records handed to the mapping in a load,
    // the kilobytes read in a validation.
    virtual void registro(int feitos, int total) = 0;
    // A step ("Validando...", "Verificando Mês...").
    virtual void etapa(const QString& texto) = 0;
    // True once the user asked to stop.
    virtual bool cancelar() = 0;
};

} // namespace voxa::importacao
