// The Brazilian display forms of amounts and dates.
#include "core/base/FormatoTela.h"

#include <QRegularExpression>

namespace voxa {

QString formataValorTela(Money valor, int decimais) {
    // Money::toString rounds the exact value and writes "-1234.50".
    QString texto = valor.toString(decimais);
    bool negativo = texto.startsWith(u'-');
    if (negativo) texto.remove(0, 1);
    const qsizetype ponto = texto.indexOf(u'.');
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    QString r = fracao.isEmpty() ? inteiro : inteiro + u',' + fracao;
    if (negativo && r.contains(QRegularExpression(QStringLiteral("[1-9]")))) r.prepend(u'-');
    return r;
}

std::optional<Money> leValorTela(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return Money();
    // With a comma the points group thousands; without one, points only in
    // groups of three digits do ("1.500").
    static const QRegularExpression grupos(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
    if (t.contains(u',') || grupos.match(t).hasMatch()) t.remove(u'.');
    return Money::parse(t);
}

QString formataDataTela(const QDate& data) {
    return data.isValid() ? data.toString(formatoDataTela()) : QString();
}

QString formatoDataTela() {
    return QStringLiteral("dd/MM/yyyy");
}

} // namespace voxa
