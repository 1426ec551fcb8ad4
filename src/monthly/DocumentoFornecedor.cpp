// The classification of a supplier's stored document by its digits.
#include "monthly/DocumentoFornecedor.h"

#include "core/writer/Texto.h"

namespace voxa::monthly {

// Sorts a supplier's document by digit count alone and renders it from that result. The mask needs
// valido, because it cuts at fixed positions, while numeroXml looks only at classe and so still
// returns a number for an invalid document.
Documento classificaDocumento(const QString& texto) {
    Documento d;
    d.digitos = SO_NUMEROS(texto);
    const auto n = d.digitos.size();
    // The longer range is tested first, so the next branch means 10 to 13; 15 digits give Cnpj
    // with valido false.
    if (n >= 14) {
        d.classe = ClasseDocumento::Cnpj;
        d.valido = n == 14;
    } else if (n >= 10) {
        d.classe = ClasseDocumento::Cpf;
        d.valido = n == 11;
    }
    return d;
}

QString Documento::mascarado() const {
    if (!valido) return {};
    const QString& s = digitos;
    if (classe == ClasseDocumento::Cpf)
        return s.mid(0, 3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
    return s.mid(0, 2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
}

QString documentoClassificado(const QString& texto) {
    const QString mascarado = classificaDocumento(texto).mascarado();
    return mascarado.isEmpty() ? texto : mascarado;
}

QString Documento::numeroXml() const {
    switch (classe) {
    case ClasseDocumento::Cpf:
        // Ten digits, classed Cpf but not valid, are padded here though mascarado returns nothing.
        return PREENCHE_ZEROS(11, digitos);
    case ClasseDocumento::Cnpj:
        return PREENCHE_ZEROS(14, digitos);
    case ClasseDocumento::SemDocumento:
        break;
    }
    return digitos;
}

} // namespace voxa::monthly
