// Money and date texts of the procurement documents.
#include "layouts/procurement/Formatos.h"

namespace voxa::layouts::procurement {

QString textoMoeda(const Money& value) {
    return value.toString(2);
}

QString textoData(const QDate& value) {
    if (!value.isValid()) return {};
    return value.toString(u"yyyy-MM-dd");
}

std::optional<Money> moedaDoTexto(const QString& text) {
    return Money::parse(text);
}

std::optional<QDate> dataDoTexto(const QString& text) {
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd");
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace voxa::layouts::procurement
