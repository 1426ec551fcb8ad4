// The bank domicile of an account, shared by the monthly files.
#include "monthly/DomicilioBancario.h"

#include "core/writer/Latin1.h"
#include "core/writer/Texto.h"

namespace voxa::monthly {

namespace {
// Builds a domicile's agency and account, each with its check digit, from one of two sources: the
// XML text wins when it is not blank, otherwise the typed text is split. An agency that cannot be
// used comes back as nullopt, whereas an account without digits shows only as an empty numero.
const QString kSemDigito = QStringLiteral("0");

bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool letraOuDigito(QChar c) {
    return digito(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

QString digitoNoArquivo(const QString& digito, Caixa caixa) {
    return cortaNoLimite(digito.trimmed(), 1, caixa);
}

std::optional<Agencia> separaAgencia(const QString& agencia) {
    const QString t = agencia.trimmed();
    qsizetype corte = 0;
    while (corte < t.size() && digito(t.at(corte)))
        ++corte;
    // For "1234-5" corte stops at 4. Text that is all digits, or starts with something else, goes
    // to the count of digits below.
    if (corte > 0 && corte < t.size()) {
        // A separator splits the code from its check digit: "1234-5", "1234 X".
        QString resto;
        for (QChar c : t.mid(corte))
            if (letraOuDigito(c)) resto += c;
        if (corte > 5 || resto.size() > 1) return std::nullopt;
        return Agencia{PREENCHE_ZEROS(5, t.left(corte)), resto.isEmpty() ? kSemDigito : resto.toUpper()};
    }
    const QString d = SO_NUMEROS(t);
    // Empty text also ends here, giving a code of padding alone instead of nullopt.
    if (d.size() <= 4) return Agencia{PREENCHE_ZEROS(5, d), kSemDigito};
    if (d.size() <= 6) return Agencia{PREENCHE_ZEROS(5, d.left(d.size() - 1)), d.right(1)};
    return std::nullopt;
}

std::optional<Agencia> agenciaDoDomicilio(const QString& agencia, const QString& agenciaXml,
                                          const QString& dvAgenciaXml) {
    // The court's texts as the file holds them: the limit counts that.
    const QString xml = cortaNoLimite(agenciaXml.trimmed(), -1);
    if (xml.isEmpty()) return separaAgencia(agencia);
    if (xml.size() > 5) return std::nullopt;
    return Agencia{PREENCHE_ZEROS(5, xml), digitoNoArquivo(dvAgenciaXml, Caixa::Alta)};
}

ContaCorrente contaDoDomicilio(const QString& conta, const QString& contaXml, const QString& dvContaXml) {
    if (!contaXml.trimmed().isEmpty())
        return {contaXml.trimmed(), digitoNoArquivo(dvContaXml, Caixa::Mantida)};
    // Trimmed first, or a trailing space would be taken as the check digit.
    const QString local = conta.trimmed();
    // "12345-6" leaves "12345-", and SO_NUMEROS then drops the hyphen.
    return {SO_NUMEROS(local.left(local.size() - 1)), digitoNoArquivo(ULTIMO_CARACTER(local), Caixa::Alta)};
}

} // namespace voxa::monthly
