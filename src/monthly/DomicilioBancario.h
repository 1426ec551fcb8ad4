// The bank domicile of an account as the monthly files write it: the agency
// and the account with their check digits. The cadastros contábeis file
// registers the domicile and the bank-reconciliation file refers to it, so
// both take it from here and the court sees the same domicile in both.
#pragma once

#include "core/writer/Latin1.h"

#include <QString>
#include <optional>

namespace voxa::monthly {

// A check digit as every file holds it: one character, taken after the text
// is upper-cased within ISO-8859-1 (Caixa::Alta) and its characters the code
// page lacks are replaced by their look-alikes ("€" is written "E", the
// first letter of its "EUR"). Empty for a blank digit.
QString digitoNoArquivo(const QString& digito, Caixa caixa);

// An agency code padded to five digits and its check digit.
struct Agencia {
    QString codigo;
    QString digito;
};

// An agency as typed ("1234-5", "1234 X", "12345", "123456", "1234") split
// into its code and check digit: the digits before a separator and the one
// character after it; without a separator, a five-digit text is four digits
// and their check digit, a six-digit text five and their check digit. An
// agency without a check digit gets "0". Nothing when the text cannot be
// split without losing a digit (more than five digits before the check
// digit, more than one character after the separator).
std::optional<Agencia> separaAgencia(const QString& agencia);

// The agency of a domicile: AGENCIA_XML padded to five with DVAGENCIA_XML
// upper-cased (digitoNoArquivo; no digit when blank) when AGENCIA_XML is
// filled, else AGENCIA split as above. Nothing when the agency is invalid (an AGENCIA_XML longer than
// five characters, or an AGENCIA that cannot be split).
std::optional<Agencia> agenciaDoDomicilio(const QString& agencia, const QString& agenciaXml,
                                          const QString& dvAgenciaXml);

// An account number and its check digit.
struct ContaCorrente {
    QString numero;
    QString digito;
};

// The account of a domicile: CONTA_XML with DV_CONTA_XML (digitoNoArquivo,
// as typed) when CONTA_XML is filled, else the digits of CONTA without its
// last character and that character in upper case ("12345-6": 12345 and 6). The number is empty when
// CONTA has a single character or only letters.
ContaCorrente contaDoDomicilio(const QString& conta, const QString& contaXml, const QString& dvContaXml);

} // namespace voxa::monthly
