// Explicit number formatting and parsing (see NumberFormat.h).
#include "core/session/NumberFormat.h"

#include "core/session/Globals.h"

#include <QLocale>
#include <QRegularExpression>

namespace voxa {

namespace {

// Inserts the thousands separator into the integer part of a plain number
// text ("-1234567.50" -> "-1,234,567.50").
QString agruparMilhares(const QString& simples) {
    const qsizetype ponto = simples.indexOf(QLatin1Char(DecimalSeparator));
    // Without a decimal point the integer part runs to the end of the text, so "1234" is grouped
    // just like "1234.50".
    const qsizetype fimInteiro = ponto < 0 ? simples.size() : ponto;
    const qsizetype inicio =
        (simples.startsWith(QLatin1Char('-')) || simples.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // The sign is kept out of the digit count. Counted as a digit, it would turn "-123456" into
    // "-,123,456".
    QString resultado = simples.left(inicio);
    const QString inteiro = simples.mid(inicio, fimInteiro - inicio);
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        // A separator goes before a digit when the digits left form whole groups of three:
        // "1234567" gets one at i = 1 (6 left) and i = 4 (3 left). The test i > 0 stops "123456"
        // from starting with a comma.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) resultado += QLatin1Char(ThousandSeparator);
        resultado += inteiro.at(i);
    }
    resultado += simples.mid(fimInteiro);
    return resultado;
}

} // namespace

QString formatarNumero(double valor, int decimais, bool milhares) {
    // QLocale::c() always writes '.' and no groups, whatever the process locale.
    QString texto = QLocale::c().toString(valor, 'f', decimais);
    // A small negative value can round to zero and keep its sign: -0.001 with two decimals gives
    // "-0.00", which becomes "0.00". "-0.50" has a nonzero digit and keeps its sign.
    if (texto == QLatin1String("-0") || texto.startsWith(QLatin1String("-0."))) {
        bool soZeros = true;
        for (QChar c : texto.mid(1))
            if (c != QLatin1Char('0') && c != QLatin1Char('.')) soZeros = false;
        if (soZeros) texto.remove(0, 1);
    }
    return milhares ? agruparMilhares(texto) : texto;
}

QString formatarNumero(Money valor, int decimais, bool milhares) {
    const QString texto = valor.toString(decimais);
    return milhares ? agruparMilhares(texto) : texto;
}

std::optional<double> lerNumero(const QString& texto) {
    static const QRegularExpression formato(
        QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$|^[+-]?\\.\\d+$"));
    const QString t = texto.trimmed();
    // The grouping must be checked before the commas are removed, since afterwards "1,5" would
    // look like 15. ".5" passes; "5." and "1234,567" do not.
    if (!formato.match(t).hasMatch()) return std::nullopt;
    QString simples = t;
    simples.remove(QLatin1Char(ThousandSeparator));
    bool ok = false;
    const double v = QLocale::c().toDouble(simples, &ok);
    // Text of the right form can still fail here when the number is too large for a double.
    if (!ok) return std::nullopt;
    return v;
}

} // namespace voxa
