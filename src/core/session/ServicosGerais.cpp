// Optional-rules switch and account completion (see ServicosGerais.h).
#include "core/session/ServicosGerais.h"

#include "core/session/Globals.h"

namespace voxa {

// Keeps the optional court rules switched off and pads account codes with trailing zeros.
bool VALIDACAO_OPCIONAL() {
    return false;
}

QString COMPLETA_CONTA(const QString& Conta) {
    // A zero or negative setting falls back to 9, so "1111" becomes "111100000".
    const int digitos = DIGITOS_CONTA > 0 ? DIGITOS_CONTA : 9;
    return Conta.size() >= digitos ? Conta : Conta + QString(digitos - Conta.size(), QLatin1Char('0'));
}

void COMPLETA_CONTA(const QString& Conta, QString& Resultado) {
    Resultado = COMPLETA_CONTA(Conta);
}

} // namespace voxa
