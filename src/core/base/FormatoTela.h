// The forms in which windows and printed reports show amounts and dates to
// the municipality's staff: the Brazilian forms ("1.173.484,75",
// "31/03/2024"). Every grid, label and report formats through these
// functions, so the rule lives in one place. The court's files keep their
// own forms (FormatoXml.h).
#pragma once

#include "core/base/Decimal.h"
#include "core/base/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace voxa {

// Rounded half away from zero to `decimais` decimals on the exact value,
// ',' before the decimals, '.' between groups of thousands, '-' before a
// negative amount and never "-0,00". Independent of the process locale.
QString formataValorTela(Money valor, int decimais = 2);
// Reads an amount typed in that form ("1.500,50", "1500,5", "1500"); a
// plain "1500.50" is read too (leNumeroDigitado, two decimals). Blank text
// is zero; nothing for text that is not an amount.
std::optional<Money> leValorTela(const QString& texto);

// "DD/MM/YYYY"; empty for a null or invalid date.
QString formataDataTela(const QDate& data);
// The display format of date fields, for QDateEdit::setDisplayFormat.
QString formatoDataTela();

// What a field's typed text reads as: its value (nothing for a blank
// text), or the message that refuses it. Every window field where a user
// types a date or an amount reads through these two, so a typed text is
// saved as typed or refused, never turned into another value.
template <class T> struct Digitado {
    std::optional<T> valor;
    QString erro; // empty when read
    bool recusado() const { return !erro.isEmpty(); }
};

// A date typed DD/MM/YYYY, with its separators ("15/01/2024", "1/3/2024")
// or without ("15012024"). A date that does not exist ("31/02/2024",
// "00/00/0000") or a year before 1900 is refused.
Digitado<QDate> leDataDigitada(const QString& texto);

// An amount typed the Brazilian way ("1.234,56", "1234,56", "-0,01") or
// with a '.' decimal ("1234.56"), with at most `casas` decimals (trailing
// zeros beyond them are no decimals). With a ',' the points group
// thousands; without one, a single '.' is the decimal point when the
// decimals fit the field, otherwise points must group thousands ("1.234" in
// a two-decimal field is 1234). Anything else ("1.234.56", "12,3,4", "abc")
// is refused.
Digitado<Decimal> leNumeroDigitado(const QString& texto, int casas);

// A value as a numeric field shows and saves it: '.' before exactly
// `casas` decimals, '-' before a negative value ("1234.56"). The value
// holds at most `casas` decimals (leNumeroDigitado).
QString formataNumeroCampo(const Decimal& valor, int casas);

} // namespace voxa
