// Masked filter fields and the process-number completion.
#include "procurement/selecao/ui/CamposSelecao.h"

#include "core/writer/Texto.h"

#include <QLineEdit>

namespace voxa::procurement::selecao::ui {

// Positions matter to completaProcesso. For "12" and "24" typed in the process mask, text() drops
// the blanks and gives "12/24", while this gives "12    /24", with the year still at index 7.
QString textoDoCampo(const QLineEdit* campo) {
    if (campo->inputMask().isEmpty()) return campo->text();
    // The display shows the mask's blank character where nothing was typed.
    QString t = campo->displayText();
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t;
}

ProcessoCompletado completaProcesso(const QString& digitado, const QString& exercicio) {
    using Estado = ProcessoCompletado::Estado;
    const QString t = digitado.trimmed();
    if (t.isEmpty() || t == QLatin1String("/")) return {Estado::NadaDigitado, {}};
    // Six characters at most, so toLongLong below cannot overflow.
    const QString numero = SO_NUMEROS(digitado.left(6));
    if (numero.isEmpty())
        return {Estado::Invalido,
                QStringLiteral("Informe o número do Processo Licitatório antes do ano (NNNNNN/AA).")};
    QString ano = digitado.mid(7, 2).trimmed();
    if (!ano.isEmpty()) {
        const QString digitos = SO_NUMEROS(ano);
        // A size difference means something other than a digit was typed in the year.
        if (digitos.size() != ano.size())
            return {
                Estado::Invalido,
                QStringLiteral("Ano do Processo Licitatório inválido: %1. Informe o ano com dois dígitos.")
                    .arg(ano)};
        // A single digit is padded: "5" becomes "05".
        ano = QStringLiteral("%1").arg(digitos.toInt(), 2, 10, QLatin1Char('0'));
    } else {
        // Counts on a four-digit exercise: "2024" gives "24", so "12    /  " ends as "000012/24".
        ano = exercicio.trimmed().mid(2, 2);
    }
    return {Estado::Completo,
            QStringLiteral("%1/%2").arg(numero.toLongLong(), 6, 10, QLatin1Char('0')).arg(ano)};
}

} // namespace voxa::procurement::selecao::ui
