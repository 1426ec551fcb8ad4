// Small helpers of the report side: the switch of the optional court rules
// and the account-code completion.
#pragma once

#include <QString>

namespace voxa {

// The optional court validations of the trial balance never run: false.
bool VALIDACAO_OPCIONAL();

// Appends "0" until the account code has DIGITOS_CONTA (9) characters; a
// longer code comes back unchanged.
void COMPLETA_CONTA(const QString& Conta, QString& Resultado);
QString COMPLETA_CONTA(const QString& Conta);

} // namespace voxa
