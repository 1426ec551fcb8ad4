// Namespace URIs of the court's AUDESP layouts and of XML Schema.
#pragma once

#include <QString>

namespace voxa::xml {

// Every AUDESP layout namespace is this base followed by "/audesp/xml/<layout>".
inline QString courtNamespaceBase() {
    return QStringLiteral("http://www.tce.sp.gov.br");
}
inline QString courtNamespace(QStringView path) {
    return courtNamespaceBase().append(path);
}

inline QString xmlSchemaNamespace() {
    return QStringLiteral("http://www.w3.org/2001/XMLSchema");
}
inline QString xmlSchemaInstanceNamespace() {
    return QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
}

} // namespace voxa::xml
