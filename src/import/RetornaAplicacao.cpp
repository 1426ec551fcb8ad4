// Normalising the código de aplicação (see RetornaAplicacao.h).
#include "import/RetornaAplicacao.h"

namespace voxa::importacao {

namespace {

// The three-digit number of a numeric part ("" counts as 0).
std::optional<QString> tresDigitos(const QString& parte) {
    const QString p = parte.trimmed();
    int valor = 0;
    for (const QChar c : p) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return QStringLiteral("%1").arg(valor, 3, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> RETORNA_APLICACAO(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return QString();
    const qsizetype n = codigo.size();
    if (n == 6 || n > 7) return codigo;
    // Below six the number is made of characters 4 to 6 (as far as they
    // exist); with seven, character 4 is the separator and 5 to 7 count.
    const std::optional<QString> numero = tresDigitos(n < 6 ? codigo.mid(3, 3) : codigo.mid(4, 3));
    if (!numero) return std::nullopt;
    return codigo.left(3) + *numero;
}

} // namespace voxa::importacao
