// Number and date helpers.
#include "core/writer/Numeros.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace voxa {

double ARREDONDA(int decimais, double valor) {
    if (!std::isfinite(valor)) return valor;
    if (decimais < 0) decimais = 0;
    // 18 significant digits of |valor|: d.ddddddddddddddddde±XX
    char buf[64];
    // Gives one digit, a separator and 17 more digits; the copy below skips the separator at
    // buf[1]. For 2.675 the digits are 267499999999999982 with exponent 0, so two decimals keep
    // "267", and the next digit, 4, leaves 2.67.
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(valor));
    QByteArray digits;
    digits.append(buf[0]);
    digits.append(buf + 2, 17);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // Digits that stay in front of the rounding position.
    const int keep = exponent + 1 + decimais;
    if (keep >= digits.size()) return valor; // nothing to round away
    QByteArray kept;
    if (keep > 0) {
        kept = digits.left(keep);
        if (digits[keep] >= '5') { // half or more: away from zero
            // Carries through the nines: 0.9999 to two decimals keeps "99", which turns to "00"
            // and gains a leading 1, so "100e-2" reads back as 1.
            int i = keep - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            if (i < 0)
                kept.prepend('1');
            else
                ++kept[i];
        }
    } else {
        // No digit stays in front of the position: 0.005 to two decimals has keep 0 and a first
        // digit 5, giving 0.01, while 0.004 gives 0.
        kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    }
    // Returns early so that a small negative value such as -0.001 gives 0.0 and not -0.0.
    if (kept.count('0') == kept.size()) return 0.0;
    // kept * 10^-decimais, read back as the nearest double.
    const QByteArray text = kept + "e-" + QByteArray::number(decimais);
    const double result = text.toDouble();
    return valor < 0 ? -result : result;
}

QString FORMATA_VALOR(Money valor) {
    const std::int64_t cents = valor.rounded(2).raw() / (Money::kUnit / 100);
    const bool negative = cents < 0;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    const std::uint64_t absCents = negative ? static_cast<std::uint64_t>(-(cents + 1)) + 1 : cents;
    const QString whole = QString::number(absCents / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A dot goes in wherever a multiple of three digits is left: "1234567" becomes
        // "1.234.567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.append(QLatin1Char('.'));
        grouped.append(whole.at(i));
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char(',') +
           QString::number(absCents % 100).rightJustified(2, QLatin1Char('0'));
}

int ULTIMO_DIA_MES(int mes, int ano) {
    // This check must precede the table, which holds only twelve entries.
    if (mes < 1 || mes > 12) return 31;
    static constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0)) return 29;
    return kDias[mes - 1];
}

} // namespace voxa
