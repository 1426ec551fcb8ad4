// Money and date texts of the procurement documents.
#include "layouts/procurement/Formatos.h"

#include "core/base/FormatoXml.h"

namespace voxa::layouts::procurement {

QString textoMoeda(const Money& value) {
    return formataValorXml(value);
}

QString textoData(const QDate& value) {
    return formataDataXml(value);
}

std::string textoMoedaLatin1(const Money& value) {
    // The bytes go straight into setLatin1Text, with no QString in between.
    return valorXmlLatin1(value);
}

std::string textoDataLatin1(const QDate& value) {
    return dataXmlLatin1(value);
}

std::optional<Money> moedaDoTexto(const QString& text) {
    return Money::parse(text);
}

std::optional<QDate> dataDoTexto(const QString& text) {
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd");
    // A well-formed but impossible date such as "2024-02-30" ends here too, and Node::date then
    // reports it as an ErroLigacao naming the element.
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace voxa::layouts::procurement
