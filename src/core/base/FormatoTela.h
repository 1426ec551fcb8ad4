// The forms in which windows and printed reports show amounts and dates to
// the municipality's staff: the Brazilian forms ("1.173.484,75",
// "31/03/2024"). Every grid, label and report formats through these
// functions, so the rule lives in one place. The court's files keep their
// own forms (FormatoXml.h).
#pragma once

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
// plain "1500.50" is read too. Blank text is zero; nothing for text that is
// not an amount.
std::optional<Money> leValorTela(const QString& texto);

// "DD/MM/YYYY"; empty for a null or invalid date.
QString formataDataTela(const QDate& data);
// The display format of date fields, for QDateEdit::setDisplayFormat.
QString formatoDataTela();

} // namespace voxa
