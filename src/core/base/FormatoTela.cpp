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

QString formataDataTela(const QDate& data) {
    return data.isValid() ? data.toString(formatoDataTela()) : QString();
}

QString formatoDataTela() {
    return QStringLiteral("dd/MM/yyyy");
}

} // namespace voxa
