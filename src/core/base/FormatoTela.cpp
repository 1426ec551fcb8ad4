// The Brazilian display forms of amounts and dates.
#include "core/base/FormatoTela.h"

#include <QRegularExpression>

namespace voxa {

// Works on the text Money has already rounded, so grouping and sign handling never touch the
// number itself.
QString formataValorTela(Money valor, int decimais) {
    // Money::toString rounds the exact value and writes "-1234.50".
    QString texto = valor.toString(decimais);
    // The sign is taken off first, or it would count as a digit in the grouping below.
    bool negativo = texto.startsWith(u'-');
    if (negativo) texto.remove(0, 1);
    const qsizetype ponto = texto.indexOf(u'.');
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    // Goes from the right, so an insertion leaves the smaller positions still to come unshifted:
    // "1173484" gets points at 4 and 1, giving "1.173.484". Stopping at 0 keeps "123" from
    // starting with a point.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    QString r = fracao.isEmpty() ? inteiro : inteiro + u',' + fracao;
    // The minus returns only when some digit is not zero, so "0,00" never carries one.
    if (negativo && r.contains(QRegularExpression(QStringLiteral("[1-9]")))) r.prepend(u'-');
    return r;
}

std::optional<Money> leValorTela(const QString& texto) {
    // Blank must be settled here: leNumeroDigitado gives it neither value nor error, which the
    // test below would take for a refusal.
    if (texto.trimmed().isEmpty()) return Money();
    const Digitado<Decimal> lido = leNumeroDigitado(texto, 2);
    if (!lido.valor) return std::nullopt;
    return Money::fromScaled(lido.valor->mantissa(), lido.valor->scale());
}

QString formataDataTela(const QDate& data) {
    return data.isValid() ? data.toString(formatoDataTela()) : QString();
}

QString formatoDataTela() {
    return QStringLiteral("dd/MM/yyyy");
}

// Blank gives neither value nor message. A text that fits a pattern but names no real date, such
// as 31/02/2024, falls through to the same refusal as one that fits neither.
Digitado<QDate> leDataDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression comBarras(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    // Without separators all eight digits are needed, since "132024" could be split in more than
    // one way.
    static const QRegularExpression semBarras(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = comBarras.match(t);
    if (!m.hasMatch()) m = semBarras.match(t);
    if (m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid() && d.year() >= 1900) return {d, {}};
    }
    return {
        std::nullopt,
        QStringLiteral("Data inválida: \"%1\". Informe uma data existente no formato DD/MM/AAAA.").arg(t)};
}

// Splits the text into sign, whole part and decimals, decides what the points mean, then hands
// Decimal::parse a form with '.' as its only separator.
Digitado<Decimal> leNumeroDigitado(const QString& texto, int casas) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    const auto invalido = [&t] {
        return Digitado<Decimal>{
            std::nullopt,
            QStringLiteral("Valor inválido: \"%1\". Informe um número, como 1.234,56 ou 1234.56.").arg(t)};
    };
    // The second group takes points freely; their positions are judged below.
    static const QRegularExpression forma(QStringLiteral("^([-+]?)([0-9.]*)(?:,([0-9]*))?$"));
    static const QRegularExpression milhares(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch()) return invalido();
    QString inteiro = m.captured(2);
    QString decimais = m.captured(3);
    const bool comVirgula = t.contains(u',');
    if (inteiro.contains(u'.')) {
        const qsizetype ponto = inteiro.indexOf(u'.');
        const bool umPonto = inteiro.lastIndexOf(u'.') == ponto;
        // Without a comma, one point whose decimals fit the field is the
        // decimal point.
        if (!comVirgula && umPonto && inteiro.size() - ponto - 1 <= casas) {
            decimais = inteiro.mid(ponto + 1);
            inteiro.truncate(ponto);
        } else if (milhares.match(inteiro).hasMatch()) {
            // With two decimals allowed, "1.234" has three digits after its point, so it lands
            // here and reads as 1234; with three allowed, the branch above reads 1.234.
            inteiro.remove(u'.');
        } else if (!comVirgula && umPonto) {
            // Reached by a text like "1234.5600" in a two-decimal field: too long for the first
            // case and no thousands group. The trimming below then leaves 1234.56.
            decimais = inteiro.mid(ponto + 1);
            inteiro.truncate(ponto);
        } else {
            return invalido();
        }
    }
    // Stops a lone sign, point or comma, which the pattern lets through and the "0" filled in
    // below would turn into zero.
    if (inteiro.isEmpty() && decimais.isEmpty()) return invalido();
    // Only surplus zeros go: "10,500" becomes 10.50 for two decimals, while "1,239" is refused
    // rather than rounded.
    while (decimais.size() > casas && decimais.endsWith(u'0'))
        decimais.chop(1);
    if (decimais.size() > casas)
        return {std::nullopt,
                casas == 0 ? QStringLiteral("Valor inválido: \"%1\". Informe um número inteiro.").arg(t)
                           : QStringLiteral("Valor inválido: \"%1\". Informe no máximo %2 casas decimais.")
                                 .arg(t)
                                 .arg(casas)};
    QString normal = m.captured(1) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro);
    if (!decimais.isEmpty()) normal += u'.' + decimais;
    const std::optional<Decimal> d = Decimal::parse(normal);
    if (!d) return invalido();
    return {d, {}};
}

QString formataNumeroCampo(const Decimal& valor, int casas) {
    const Decimal v = valor.normalized();
    // The magnitude is taken as unsigned, because the lowest 64-bit value has no positive
    // counterpart.
    std::int64_t mantissa = v.mantissa();
    int escala = v.scale();
    // At most `casas` decimals: the form only adds zeros.
    QString digitos =
        QString::number(mantissa < 0 ? -static_cast<quint64>(mantissa) : static_cast<quint64>(mantissa));
    while (escala < casas) {
        digitos += u'0';
        ++escala;
    }
    // Leaves at least one digit before the point: mantissa 5 with scale 2 becomes "005", then
    // "0.05".
    while (digitos.size() <= escala)
        digitos.prepend(u'0');
    QString r = escala > 0 ? digitos.left(digitos.size() - escala) + u'.' + digitos.right(escala) : digitos;
    if (mantissa < 0) r.prepend(u'-');
    return r;
}

} // namespace voxa
