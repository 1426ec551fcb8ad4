// Small files for the viewer's tests: a test XSD of the court's kind, valid
// and invalid documents, and the generated golden files.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace voxa::test {

inline QString escreverArquivo(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(bytes);
    return caminho;
}

inline QString goldenMensal(const char* nome) {
    return QStringLiteral(VOXA_VIEWER_TEST_DATA "/golden/monthly/") + QLatin1String(nome);
}

// A schema for documents of namespace urn:teste with accounts of nine digits.
inline const QByteArray kXsdTeste =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\"\n"
    "           xmlns=\"urn:teste\" elementFormDefault=\"qualified\">\n"
    "  <xs:element name=\"Doc\">\n"
    "    <xs:complexType><xs:sequence>\n"
    "      <xs:element name=\"Conta\" maxOccurs=\"unbounded\">\n"
    "        <xs:simpleType><xs:restriction base=\"xs:string\"><xs:pattern "
    "value=\"[0-9]{9}\"/></xs:restriction>"
    "</xs:simpleType>\n"
    "      </xs:element>\n"
    "    </xs:sequence></xs:complexType>\n"
    "  </xs:element>\n"
    "</xs:schema>\n";

// A document of that namespace naming `local` as its schema.
inline QByteArray documentoTeste(const QByteArray& local, const QByteArray& contas) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
           "<Doc xmlns:gen=\"urn:generico\" xmlns=\"urn:teste\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "     xsi:schemaLocation=\"urn:teste " +
           local + "\">\n" + contas + "</Doc>\n";
}

} // namespace voxa::test
