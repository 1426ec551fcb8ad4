// The creditor of the conta-corrente types (see Credor.h).
#include "monthly/contascorrentes/Credor.h"

#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

// Staging and writing share one code: the document kind is normalised to two digits here, and
// escreveCredor trims it and compares it as text to choose the element. A kind left as "1" would
// not match "01" and would be written as the generic element.
std::optional<QString> tipoCredor(const QString& fornTipo) {
    const QString t = fornTipo.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // toLongLong accepts a sign, hence the separate refusal of negatives; "007" passes and comes
    // out as "07".
    if (t.isEmpty() || !ok || n < 0) return std::nullopt;
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void escreveCredor(SaidaItens& saida, const QString& tipo, const QString& numero) {
    const QString t = tipo.trimmed();
    QString elemento = QStringLiteral("gen:InscricaoGenerica");
    if (t == QLatin1String("01"))
        elemento = QStringLiteral("gen:CNPJ");
    else if (t == QLatin1String("02"))
        elemento = QStringLiteral("gen:CPF");
    else if (t == QLatin1String("03"))
        elemento = QStringLiteral("gen:IdentificacaoEspecial");
    saida.abre(QStringLiteral("Credor"));
    saida.abre(elemento, {{QStringLiteral("Tipo"), t}});
    saida.valor(QStringLiteral("gen:Numero"), numero.trimmed());
    saida.fecha();
    saida.fecha();
}

} // namespace voxa::monthly::contascorrentes
