// Build-time generator of the typed XML bindings.
//
// Reads a layout description (*.def) and writes one header and one source
// with a class TXML<type> (and alias IXML<type>) per element type, a list
// alias TXML<type>List per repeated item type, and the document-creation
// function New<root>(schemaName) that sets up the root, its namespace
// declarations and xsi:schemaLocation.
//
// Description format, one statement a line, '#' starts a comment:
//   namespace <c++ namespace under voxa::layouts>
//   root <root tag> <root type>
//   ns <prefix or -> <uri>        uri starting with '/' follows the court's
//                                  namespace base; quotes keep blanks
//   folder <schema folder>
//   group <name>                   rows that types take with +<name>
//   include <file.def>             the types and groups of a file of shared
//                                  element types (relative to this file)
//   type <name> [: <base>]         then its rows, in schema order:
//     T|I|U|J <tag> [<tag> ...]    text, int32, uint32, int64 simple children
//     M <tag> [<tag> ...]          amounts: set as voxa::Money, written "0.00"
//     D <tag> [<tag> ...]          dates: set as QDate, written "YYYY-MM-DD";
//                                  a null date leaves the element unwritten
//     Q <tag> [<tag> ...]          quantities: set as voxa::Money, written as
//                                  the exact value's shortest text ("0" for 0)
//     @T|@I <name>                 text or integer attribute
//     C <tag> <type>               complex child
//     L <tag> <type>               repeated child (item tag, item type)
//     +<group>                     the rows of a group
//
// Usage: bindgen <input.def> <output.h> <output.cpp> <header include path>
#include "DefText.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using deftext::cppString;
using deftext::fail;
using deftext::tokenize;
using deftext::writeIfChanged;

struct Row {
    std::string kind; // T I U J M D @T @I C L
    std::string tag;
    std::string type; // C and L
};

struct Type {
    std::string name;
    std::string base;
    std::vector<Row> rows;
};

struct Layout {
    std::string cppNamespace;
    std::string rootTag;
    std::string rootType;
    std::vector<std::pair<std::string, std::string>> namespaces;
    std::string folder;
    std::vector<Type> types;
    std::map<std::string, std::vector<Row>> groups;
};



void parseInto(Layout& layout, const std::string& file, bool shared);

Layout parse(const std::string& file)
{
    Layout layout;
    parseInto(layout, file, false);
    if (layout.cppNamespace.empty() || layout.rootTag.empty() || layout.folder.empty() ||
        layout.namespaces.empty() || !layout.namespaces.front().first.empty())
        fail(file, 0, "namespace, root, folder and the default namespace (first ns) are required");
    return layout;
}

// Reads the statements of `file` into `layout`; a shared file (one named by
// include) holds only types, groups and further includes.
void parseInto(Layout& layout, const std::string& file, bool shared)
{
    std::ifstream in(file);
    if (!in)
        fail(file, 0, "cannot open");
    std::vector<Row>* rows = nullptr;
    std::string lineText;
    int lineNo = 0;
    while (std::getline(in, lineText)) {
        ++lineNo;
        const auto t = tokenize(lineText, file, lineNo);
        if (t.empty())
            continue;
        const std::string& k = t[0];
        auto need = [&](size_t n) {
            if (t.size() != n)
                fail(file, lineNo, "'" + k + "' takes " + std::to_string(n - 1) + " arguments");
        };
        if (shared && (k == "namespace" || k == "root" || k == "ns" || k == "folder"))
            fail(file, lineNo, "'" + k + "' has no place in a file of shared types");
        if (k == "include") {
            need(2);
            const size_t slash = file.find_last_of('/');
            parseInto(layout, slash == std::string::npos ? t[1] : file.substr(0, slash + 1) + t[1], true);
            rows = nullptr;
        } else if (k == "namespace") {
            need(2);
            layout.cppNamespace = t[1];
        } else if (k == "root") {
            need(3);
            layout.rootTag = t[1];
            layout.rootType = t[2];
        } else if (k == "ns") {
            need(3);
            layout.namespaces.emplace_back(t[1] == "-" ? "" : t[1], t[2]);
        } else if (k == "folder") {
            need(2);
            layout.folder = t[1];
        } else if (k == "group") {
            need(2);
            rows = &layout.groups[t[1]];
        } else if (k == "type") {
            if (t.size() != 2 && !(t.size() == 4 && t[2] == ":"))
                fail(file, lineNo, "type <name> [: <base>]");
            layout.types.push_back(Type{t[1], t.size() == 4 ? t[3] : "", {}});
            rows = &layout.types.back().rows;
        } else if (!rows) {
            fail(file, lineNo, "row outside a type or group");
        } else if (k[0] == '+') {
            need(1);
            auto g = layout.groups.find(k.substr(1));
            if (g == layout.groups.end())
                fail(file, lineNo, "unknown group " + k.substr(1));
            rows->insert(rows->end(), g->second.begin(), g->second.end());
        } else if (k == "T" || k == "I" || k == "U" || k == "J" || k == "M" || k == "D" || k == "Q") {
            if (t.size() < 2)
                fail(file, lineNo, "missing tag");
            for (size_t i = 1; i < t.size(); ++i)
                rows->push_back(Row{k, t[i], ""});
        } else if (k == "@T" || k == "@I") {
            need(2);
            rows->push_back(Row{k, t[1], ""});
        } else if (k == "C" || k == "L") {
            need(3);
            rows->push_back(Row{k, t[1], t[2]});
        } else {
            fail(file, lineNo, "unknown statement " + k);
        }
    }
}

// The accessor suffix of a tag: its local name without hyphens.
std::string localOf(const std::string& tag)
{
    const size_t colon = tag.find(':');
    std::string local = colon == std::string::npos ? tag : tag.substr(colon + 1);
    std::erase(local, '-');
    return local;
}

// The member of the file's name table that holds `tag`.
std::string member(const std::string& tag)
{
    std::string s = "kN_";
    for (char c : tag)
        s += (c == ':' || c == '-') ? '_' : c;
    return s;
}

// The expression a body names `tag` by.
std::string ident(const std::string& tag)
{
    return "nomes()." + member(tag);
}


void check(const Layout& layout, const std::string& file)
{
    std::map<std::string, const Type*> defined;
    for (const Type& type : layout.types) {
        if (defined.count(type.name))
            fail(file, 0, "type defined twice: " + type.name);
        if (!type.base.empty() && !defined.count(type.base))
            fail(file, 0, "base " + type.base + " must be defined before " + type.name);
        defined[type.name] = &type;
    }
    for (const Type& type : layout.types) {
        std::set<std::string> accessors;
        for (const Type* t = &type; t; t = t->base.empty() ? nullptr : defined[t->base]) {
            for (const Row& r : t->rows) {
                if (!accessors.insert(localOf(r.tag)).second)
                    fail(file, 0, type.name + ": two accessors named " + localOf(r.tag));
                if (!r.type.empty() && !defined.count(r.type))
                    fail(file, 0, type.name + ": unknown type " + r.type);
            }
        }
    }
    if (!defined.count(layout.rootType))
        fail(file, 0, "unknown root type " + layout.rootType);
}

std::string valueType(const std::string& kind)
{
    if (kind == "T" || kind == "@T")
        return "QString";
    if (kind == "U")
        return "quint32";
    if (kind == "J")
        return "qint64";
    if (kind == "M" || kind == "Q")
        return "voxa::Money";
    if (kind == "D")
        return "QDate";
    return "qint32";
}

std::string getterBody(const Row& r)
{
    const std::string n = ident(r.tag);
    if (r.kind == "T")
        return "return childText(" + n + ");";
    if (r.kind == "I")
        return "return childInt(" + n + ");";
    if (r.kind == "U")
        return "return childUInt(" + n + ");";
    if (r.kind == "J")
        return "return childInt64(" + n + ");";
    if (r.kind == "M" || r.kind == "Q")
        return "return childMoney(" + n + ");";
    if (r.kind == "D")
        return "return childDate(" + n + ");";
    if (r.kind == "@T")
        return "return attribute(" + n + ");";
    if (r.kind == "@I")
        return "return attributeInt(" + n + ");";
    if (r.kind == "C")
        return "return TXML" + r.type + "(child(" + n + "));";
    return "return TXML" + r.type + "List(*this, " + n + ");";
}

std::string setterBody(const Row& r)
{
    const std::string n = ident(r.tag);
    if (r.kind == "T")
        return "setChildText(" + n + ", value);";
    if (r.kind == "I")
        return "setChildInt(" + n + ", value);";
    if (r.kind == "U")
        return "setChildUInt(" + n + ", value);";
    if (r.kind == "J")
        return "setChildInt64(" + n + ", value);";
    if (r.kind == "M")
        return "setChildMoney(" + n + ", value);";
    if (r.kind == "Q")
        return "child(" + n + ").setLatin1Text(voxa::decimalXmlLatin1(voxa::Decimal::fromMoney(value)));";
    if (r.kind == "D")
        return "setChildDate(" + n + ", value);";
    if (r.kind == "@T")
        return "setAttribute(" + n + ", value);";
    return "setAttributeInt(" + n + ", value);";
}

std::string getterType(const Row& r)
{
    if (r.kind == "C")
        return "TXML" + r.type;
    if (r.kind == "L")
        return "TXML" + r.type + "List";
    return valueType(r.kind);
}

bool isSimple(const Row& r) { return r.kind != "C" && r.kind != "L"; }

std::string setterParam(const Row& r)
{
    if (r.kind == "T" || r.kind == "@T" || r.kind == "D")
        return "const " + valueType(r.kind) + "& value";
    return valueType(r.kind) + " value";
}

// Attributes first, then the child elements, as the accessors are ordered.
std::vector<Row> accessorOrder(const Type& type)
{
    std::vector<Row> out;
    for (const Row& r : type.rows)
        if (r.kind[0] == '@')
            out.push_back(r);
    for (const Row& r : type.rows)
        if (r.kind[0] != '@')
            out.push_back(r);
    return out;
}


std::string header(const Layout& layout, const std::string& source)
{
    std::ostringstream h;
    h << "// Typed bindings of the " << layout.rootTag << " document, generated from " << source
      << " by bindgen.\n// Do not edit: change the description and rebuild.\n#pragma once\n\n"
      << "#include \"core/base/Money.h\"\n#include \"core/xml/Document.h\"\n\n#include <QDate>\n#include <QString>\n\n"
      << "namespace voxa::layouts::" << layout.cppNamespace << " {\n\n";
    for (const Type& t : layout.types)
        h << "class TXML" << t.name << ";\n";
    h << "\n";
    std::set<std::string> listed;
    for (const Type& t : layout.types)
        for (const Row& r : t.rows)
            if (r.kind == "L" && listed.insert(r.type).second)
                h << "using TXML" << r.type << "List = voxa::xml::TypedList<TXML" << r.type << ">;\nusing IXML"
                  << r.type << "List = TXML" << r.type << "List;\n";
    for (const Type& t : layout.types) {
        const std::string base = t.base.empty() ? "voxa::xml::Element" : "TXML" + t.base;
        h << "\nclass TXML" << t.name << " : public " << base << " {\npublic:\n    TXML" << t.name
          << "() = default;\n    explicit TXML" << t.name << "(const voxa::xml::Element& element)\n        : "
          << base << "(element)\n    {\n    }\n\n";
        const auto rows = accessorOrder(t);
        for (const Row& r : rows)
            h << "    " << getterType(r) << " Get_" << localOf(r.tag) << "() const;\n";
        for (const Row& r : rows)
            if (isSimple(r))
                h << "    void Set_" << localOf(r.tag) << "(" << setterParam(r) << ") const;\n";
        h << "};\nusing IXML" << t.name << " = TXML" << t.name << ";\n";
    }
    // A prefixed root (bal:Balancos) names its functions by its local name.
    const std::string rootName = localOf(layout.rootTag);
    h << "\nusing Documento" << rootName << " = voxa::xml::TypedDocument<TXML" << layout.rootType
      << ">;\n\n// A new document: root " << layout.rootTag
      << ", version 1.0, encoding ISO-8859-1, the namespace\n// declarations and xsi:schemaLocation with "
         "the XSD base name `schemaName`.\nDocumento"
      << rootName << " New" << rootName << "(const QString& schemaName);\n\n"
      << "} // namespace voxa::layouts::" << layout.cppNamespace << "\n";
    return h.str();
}

std::string namespaceExpr(const std::string& uri)
{
    if (!uri.empty() && uri[0] == '/')
        return "voxa::xml::courtNamespace(" + cppString(uri) + ")";
    return "QString::fromUtf16(" + cppString(uri) + ")";
}

std::string sourceFile(const Layout& layout, const std::string& source, const std::string& include)
{
    std::ostringstream c;
    c << "// Typed bindings of the " << layout.rootTag << " document, generated from " << source
      << " by bindgen.\n#include \"" << include << "\"\n\n#include \"core/base/FormatoXml.h\"\n#include \"core/xml/CourtNamespaces.h\"\n\n"
      << "namespace voxa::layouts::" << layout.cppNamespace << " {\n\nnamespace {\n\n"
      << "using voxa::xml::Name;\n\n";
    std::set<std::string> tags;
    for (const Type& t : layout.types)
        for (const Row& r : t.rows)
            tags.insert(r.tag);
    // Interned at the first use of the layout, not while the program loads.
    c << "struct Nomes {\n";
    for (const std::string& tag : tags)
        c << "    const Name* const " << member(tag) << " = Name::intern(" << cppString(tag) << ");\n";
    c << "};\n\nconst Nomes& nomes()\n{\n    static const Nomes n;\n    return n;\n}\n";
    c << "\n} // namespace\n";
    for (const Type& t : layout.types) {
        const auto rows = accessorOrder(t);
        c << "\n";
        for (const Row& r : rows)
            c << getterType(r) << " TXML" << t.name << "::Get_" << localOf(r.tag) << "() const { "
              << getterBody(r) << " }\n";
        for (const Row& r : rows)
            if (isSimple(r))
                c << "void TXML" << t.name << "::Set_" << localOf(r.tag) << "(" << setterParam(r)
                  << ") const { " << setterBody(r) << " }\n";
    }
    const std::string& defaultNs = layout.namespaces.front().second;
    const std::string rootName = localOf(layout.rootTag);
    c << "\nDocumento" << rootName << " New" << rootName << "(const QString& schemaName)\n{\n"
      << "    auto document = std::make_unique<voxa::xml::Document>();\n"
      << "    document->setVersion(QStringLiteral(\"1.0\"));\n"
      << "    document->setEncoding(QStringLiteral(\"ISO-8859-1\"));\n"
      << "    const TXML" << layout.rootType << " root(document->createRoot(" << cppString(layout.rootTag)
      << "));\n";
    for (const auto& [prefix, uri] : layout.namespaces)
        c << "    document->declareNamespace(" << cppString(prefix) << ", " << namespaceExpr(uri) << ");\n";
    c << "    // The schema location names the default namespace without any trailing blank.\n"
      << "    QString location = " << namespaceExpr(defaultNs) << ";\n"
      << "    while (location.endsWith(QLatin1Char(' ')))\n        location.chop(1);\n"
      << "    location += QStringLiteral(\" " << layout.folder << "\") + schemaName + QStringLiteral(\".XSD\");\n"
      << "    document->setSchemaLocation(location);\n"
      << "    return Documento" << rootName << "(std::move(document), root);\n}\n\n"
      << "} // namespace voxa::layouts::" << layout.cppNamespace << "\n";
    return c.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: bindgen <input.def> <output.h> <output.cpp> <header include path>\n";
        return 2;
    }
    const std::string input = argv[1];
    const Layout layout = parse(input);
    check(layout, input);
    const std::string source = input.substr(input.find_last_of('/') + 1);
    writeIfChanged(argv[2], header(layout, source));
    writeIfChanged(argv[3], sourceFile(layout, source, argv[4]));
    return 0;
}
