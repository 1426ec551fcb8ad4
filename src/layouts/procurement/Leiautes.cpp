// Names, schema locations and the document start of the procurement layouts.
#include "layouts/procurement/Leiautes.h"

#include "core/xml/CourtNamespaces.h"

namespace voxa::layouts::procurement {

namespace {

// The length is passed explicitly because a view, such as the substring cut in pastaEsquema, need
// not end in a null character.
QString fromView(std::u16string_view view) {
    return QString::fromUtf16(view.data(), qsizetype(view.size()));
}

QString tagcomum() {
    return xml::courtNamespace(u"/audesp/xml/tagcomum");
}
QString generico() {
    return xml::courtNamespace(u"/audesp/xml/generico");
}

} // namespace

QString espacoDeNomes(Leiaute leiaute) {
    return xml::courtNamespace(fromView(leiauteInfo(leiaute).caminho));
}

QString pastaEsquema(Leiaute leiaute) {
    const std::u16string_view path = leiauteInfo(leiaute).caminho;
    // For "/audesp/xml/licitacao0" the last slash is at 11, so the text from 12 on, "licitacao0",
    // is the folder.
    return fromView(path.substr(path.rfind(u'/') + 1));
}

QString localizacaoEsquema(Leiaute leiaute, const QString& nomeEsquema) {
    // The blank before "file:" separates the namespace from its location, the pair form
    // xsi:schemaLocation requires.
    return espacoDeNomes(leiaute) + QStringLiteral(" file:../") + pastaEsquema(leiaute) + QLatin1Char('/') +
           nomeEsquema + QStringLiteral(".XSD");
}

QString nomeArquivo(Leiaute leiaute, const QString& variante) {
    QString name = fromView(leiauteInfo(leiaute).arquivo);
    // Names without "%1" come back unchanged whatever the variant is; the ajuste name with
    // "CONTRATO" gives "AUDESP4_0_AJUSTE_CONTRATO.XML".
    name.replace(QStringLiteral("%1"), variante);
    return name;
}

QString tipoGravacao(Leiaute leiaute) {
    return fromView(leiauteInfo(leiaute).tipoGravacao);
}
QString tipoDocumento(Leiaute leiaute) {
    return fromView(leiauteInfo(leiaute).tipoDocumento);
}

std::unique_ptr<xml::Document> iniciaDocumento(Leiaute leiaute, const QString& nomeEsquema) {
    const LeiauteInfo& info = leiauteInfo(leiaute);
    auto document = std::make_unique<xml::Document>();
    document->setVersion(QStringLiteral("1.0"));
    document->setEncoding(QStringLiteral("ISO-8859-1"));
    document->setEmptyElementsAsPairs(true);
    document->createRoot(fromView(info.elemento));

    // The blank keeps the default declaration apart from the layout's
    // prefixed one, so all four are written.
    const QString own = espacoDeNomes(leiaute);
    document->declareNamespace(u"", own + QLatin1Char(' '));
    // The group must agree with the prefix written in the table's tags: group A roots start with
    // "ns3:" and group B roots with "ns1:", and in both cases that prefix has to be the one bound
    // to the layout's own namespace here.
    if (info.grupo == Grupo::A) {
        document->declareNamespace(u"ns1", tagcomum());
        document->declareNamespace(u"ns2", generico());
        document->declareNamespace(u"ns3", own);
    } else {
        document->declareNamespace(u"ns1", own);
        document->declareNamespace(u"ns2", tagcomum());
        document->declareNamespace(u"ns3", generico());
    }
    document->setSchemaLocation(localizacaoEsquema(leiaute, nomeEsquema));
    return document;
}

} // namespace voxa::layouts::procurement
