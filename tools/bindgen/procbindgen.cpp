// Build-time generator of the typed bindings of the procurement layouts.
//
// Reads one binding-unit description (*.def) and writes one header and one
// source: a class TXML<type> (alias IXML<type>) per element type, derived
// from procurement::Node (or from its base type), with Get_<E> for every row
// in row order and Set_<E> for every simple row; a list alias TXML<type>List
// per element type; the value-list aliases; and, for a layout unit,
// New<root>(schema name), which starts the document as the layout table
// (layouts/procurement/Leiautes.h) says. The generated source checks the
// unit against the layout table at compile time.
//
// Description format, one statement a line, '#' starts a comment, quotes
// keep blanks:
//   common <c++ namespace>            a unit of shared types, no document
//   unit <c++ namespace> <Leiaute> <A|B>
//                                     a layout unit: its enumerator in the
//                                     layout table and its prefix group
//   use <description>                 the shared unit <description>.def beside
//                                     this file; its types are taken by name
//   root <type>                       the document element's type: a row
//                                     C Descritor... then one L row (records)
//   values <name> text|int|positive   a value-list type (items hold text, a
//                                     32-bit integer, an integer above zero)
//   type <name> [: <base>] [group A|B] [list <item tag> <item type>]
//                                     an element type, then its rows in
//                                     schema order; a derived type lists only
//                                     its own rows; "group" makes the variant
//                                     that units of that group take; "list"
//                                     makes a list that is an element itself
//                                     (its items are its own children)
//     T|I|J|M|D <tag> ...             simple children: text, 32-bit integer,
//                                     64-bit integer, money ("0.00": amounts,
//                                     and quantities, percentages, unit prices
//                                     and index values alike), date
//                                     ("YYYY-MM-DD")
//     C <tag> <type>                  complex child
//     L <item tag> <item type>        list of complex items
//     V <item tag> <values>           value list
//   count <gets>+<sets> <type> ...    the accessor counts the layout's tables
//                                     give for the type's own rows; every type
//                                     needs one and the generator fails when a
//                                     table disagrees
//
// Tags are written exactly as the accessor passes them: prefixed
// ("ns3:CodigoLicitacao") or bare ("ClassificacaoEconomica"); accessor names
// are the local name without hyphens.
//
// Usage: procbindgen <input.def> <output.h> <output.cpp> <include folder>
//   <include folder> is where the generated headers are included from
//   ("layouts/procurement"): the header of unit X is <include folder>/X.h.
#include "DefText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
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
    char kind = 'T'; // T I J M D C L V
    std::string tag;
    std::string type; // C, L, V
};

struct Type {
    std::string name;
    std::string base;
    std::string group;       // "" or "A" / "B"
    std::string listItemTag; // a list that is an element
    std::string listItemType;
    std::vector<Row> rows;
    int line = 0;
    bool isListElement() const { return !listItemTag.empty(); }
    std::string key() const { return group.empty() ? name : name + "@" + group; }
};

struct Values {
    std::string name;
    std::string kind; // text int positive
};

struct Count {
    int gets = 0;
    int sets = 0;
    std::vector<std::string> types;
    int line = 0;
};

struct Unit {
    std::string file;
    std::string stem;
    bool common = false;
    std::string cppNamespace;
    std::string leiaute;
    std::string group;
    std::string root;
    std::vector<std::string> uses;
    std::vector<Values> values;
    std::vector<Type> types;
    std::vector<Count> counts;
};

bool isGroup(const std::string& g) {
    return g == "A" || g == "B";
}

Unit parse(const std::string& file) {
    std::ifstream in(file);
    if (!in) fail(file, 0, "cannot open");
    Unit unit;
    unit.file = file;
    unit.stem = std::filesystem::path(file).stem().string();
    std::vector<Row>* rows = nullptr;
    std::string lineText;
    int lineNo = 0;
    while (std::getline(in, lineText)) {
        ++lineNo;
        const auto t = tokenize(lineText, file, lineNo);
        if (t.empty()) continue;
        const std::string& k = t[0];
        auto need = [&](size_t n) {
            if (t.size() != n)
                fail(file, lineNo, "'" + k + "' takes " + std::to_string(n - 1) + " arguments");
        };
        if (k == "common") {
            need(2);
            unit.common = true;
            unit.cppNamespace = t[1];
            rows = nullptr;
        } else if (k == "unit") {
            need(4);
            if (!isGroup(t[3])) fail(file, lineNo, "the group of a unit is A or B");
            unit.cppNamespace = t[1];
            unit.leiaute = t[2];
            unit.group = t[3];
            rows = nullptr;
        } else if (k == "use") {
            need(2);
            unit.uses.push_back(t[1]);
            rows = nullptr;
        } else if (k == "root") {
            need(2);
            unit.root = t[1];
            rows = nullptr;
        } else if (k == "values") {
            need(3);
            if (t[2] != "text" && t[2] != "int" && t[2] != "positive")
                fail(file, lineNo, "values <name> text|int|positive");
            unit.values.push_back(Values{t[1], t[2]});
            rows = nullptr;
        } else if (k == "count") {
            if (t.size() < 3) fail(file, lineNo, "count <gets>+<sets> <type> ...");
            Count c;
            c.line = lineNo;
            if (std::sscanf(t[1].c_str(), "%d+%d", &c.gets, &c.sets) != 2)
                fail(file, lineNo, "count <gets>+<sets> <type> ...");
            c.types.assign(t.begin() + 2, t.end());
            unit.counts.push_back(c);
            rows = nullptr;
        } else if (k == "type") {
            if (t.size() < 2)
                fail(file, lineNo, "type <name> [: <base>] [group A|B] [list <item tag> <item type>]");
            Type type;
            type.name = t[1];
            type.line = lineNo;
            for (size_t i = 2; i < t.size();) {
                if (t[i] == ":" && i + 1 < t.size()) {
                    type.base = t[i + 1];
                    i += 2;
                } else if (t[i] == "group" && i + 1 < t.size() && isGroup(t[i + 1])) {
                    type.group = t[i + 1];
                    i += 2;
                } else if (t[i] == "list" && i + 2 < t.size()) {
                    type.listItemTag = t[i + 1];
                    type.listItemType = t[i + 2];
                    i += 3;
                } else {
                    fail(file, lineNo, "type <name> [: <base>] [group A|B] [list <item tag> <item type>]");
                }
            }
            unit.types.push_back(type);
            rows = unit.types.back().isListElement() ? nullptr : &unit.types.back().rows;
        } else if (!rows) {
            fail(file, lineNo, "row outside a type (or in a list element, which has none)");
        } else if (k == "T" || k == "I" || k == "J" || k == "M" || k == "D") {
            if (t.size() < 2) fail(file, lineNo, "missing tag");
            for (size_t i = 1; i < t.size(); ++i)
                rows->push_back(Row{k[0], t[i], ""});
        } else if (k == "C" || k == "L" || k == "V") {
            need(3);
            rows->push_back(Row{k[0], t[1], t[2]});
        } else {
            fail(file, lineNo, "unknown statement " + k);
        }
    }
    if (unit.cppNamespace.empty()) fail(file, lineNo, "a description starts with 'common' or 'unit'");
    if (unit.common && !unit.root.empty()) fail(file, lineNo, "a shared unit has no root");
    if (!unit.common && unit.root.empty()) fail(file, lineNo, "a layout unit needs its root type");
    return unit;
}

// The accessor name of a tag: its local name without hyphens.
std::string accessorOf(const std::string& tag) {
    const size_t colon = tag.find(':');
    std::string local = colon == std::string::npos ? tag : tag.substr(colon + 1);
    std::erase(local, '-');
    return local;
}

std::string mangle(const std::string& s) {
    std::string out;
    for (char c : s)
        out += (c == ':' || c == '-' || c == '@') ? '_' : c;
    return out;
}

bool isSimple(const Row& r) {
    return r.kind != 'C' && r.kind != 'L' && r.kind != 'V';
}

std::string groupNamespace(const std::string& group) {
    return group == "A" ? "grupo_a" : "grupo_b";
}

// Where a type name leads: one of the unit's own types, or a type of a used
// shared unit (a group variant when the unit's group has one).
struct Resolved {
    const Type* type = nullptr;
    const Unit* owner = nullptr;
};

class Model {
public:
    Model(const Unit& unit, std::vector<std::unique_ptr<Unit>> used)
        : m_unit(unit)
        , m_used(std::move(used)) {}

    const Unit& unit() const { return m_unit; }
    const std::vector<std::unique_ptr<Unit>>& used() const { return m_used; }

    // Resolves `name` as seen from a type of group `group` in `from`.
    Resolved resolve(const std::string& name, const Unit& from, const std::string& group) const {
        for (const Type& t : from.types)
            if (t.name == name && (t.group.empty() || t.group == group)) return {&t, &from};
        if (&from != &m_unit) return {};
        for (const auto& u : m_used)
            for (const Type& t : u->types)
                if (t.name == name && (t.group.empty() || t.group == m_unit.group)) return {&t, u.get()};
        return {};
    }

    const Values* values(const std::string& name, const Unit& from) const {
        for (const Values& v : from.values)
            if (v.name == name) return &v;
        if (&from == &m_unit)
            for (const auto& u : m_used)
                for (const Values& v : u->values)
                    if (v.name == name) return &v;
        return nullptr;
    }

    // The rows of a type with those of its bases first.
    std::vector<Row> allRows(const Type& type, const Unit& from) const {
        std::vector<Row> rows;
        if (!type.base.empty()) {
            const Resolved base = resolve(type.base, from, type.group);
            rows = allRows(*base.type, *base.owner);
        }
        rows.insert(rows.end(), type.rows.begin(), type.rows.end());
        return rows;
    }

private:
    const Unit& m_unit;
    std::vector<std::unique_ptr<Unit>> m_used;
};

void checkUnit(const Model& model, const Unit& unit) {
    const std::string& file = unit.file;
    std::set<std::string> keys;
    std::set<std::string> names;
    std::set<std::string> seen;
    for (const Type& type : unit.types) {
        if (!keys.insert(type.key()).second) fail(file, type.line, "type defined twice: " + type.key());
        names.insert(type.name);
        if (!type.group.empty() && !unit.common)
            fail(file, type.line, "group variants belong to a shared unit: " + type.name);
        if (!type.base.empty()) {
            if (type.isListElement()) fail(file, type.line, "a list element has no base: " + type.name);
            const Resolved base = model.resolve(type.base, unit, type.group);
            if (!base.type || (base.owner == &unit && !seen.count(base.type->key())))
                fail(file, type.line, "base " + type.base + " must be defined before " + type.name);
            if (base.type->isListElement())
                fail(file, type.line, "a list element cannot be a base: " + type.base);
        }
        seen.insert(type.key());
    }
    for (const Values& v : unit.values)
        if (names.count(v.name)) fail(file, 0, "a value list and a type share the name " + v.name);
    if (&unit == &model.unit())
        for (const auto& u : model.used())
            for (const Type& t : u->types)
                if (names.count(t.name))
                    fail(file, 0, "type " + t.name + " is already a shared type of " + u->stem);

    for (const Type& type : unit.types) {
        const std::string where = type.key() + ": ";
        auto requireElementType = [&](const std::string& name) {
            const Resolved r = model.resolve(name, unit, type.group);
            if (r.type) return;
            // A shared type outside any group cannot reach a group variant.
            for (const Type& t : unit.types)
                if (t.name == name && !t.group.empty())
                    fail(file, type.line,
                         where + "the group variant " + name + " is reached from a type of no group");
            fail(file, type.line, where + "unknown type " + name);
        };
        if (type.isListElement()) requireElementType(type.listItemType);
        std::set<std::string> accessors;
        for (const Row& r : model.allRows(type, unit)) {
            if (!accessors.insert(accessorOf(r.tag)).second)
                fail(file, type.line, where + "two accessors named " + accessorOf(r.tag));
            if (r.kind == 'C' || r.kind == 'L') requireElementType(r.type);
            if (r.kind == 'L' && model.resolve(r.type, unit, type.group).type->isListElement())
                fail(file, type.line, where + "list items cannot be list elements: " + r.type);
            if (r.kind == 'V' && !model.values(r.type, unit))
                fail(file, type.line, where + "unknown value list " + r.type);
        }
    }

    // The accessor counts of the layout's tables.
    std::map<std::string, int> counted;
    for (const Count& c : unit.counts) {
        for (const std::string& name : c.types) {
            if (!names.count(name)) fail(file, c.line, "count of an unknown type " + name);
            if (counted[name]++) fail(file, c.line, "type counted twice: " + name);
            for (const Type& type : unit.types) {
                if (type.name != name) continue;
                const int gets = int(type.rows.size());
                const int sets = int(std::count_if(type.rows.begin(), type.rows.end(), isSimple));
                if (gets != c.gets || sets != c.sets)
                    fail(file, c.line,
                         type.key() + " has " + std::to_string(gets) + "+" + std::to_string(sets) +
                             " accessors, the layout's tables give " + std::to_string(c.gets) + "+" +
                             std::to_string(c.sets));
            }
        }
    }
    for (const Type& type : unit.types)
        if (!type.isListElement() && !counted.count(type.name))
            fail(file, type.line, "no accessor count for " + type.name);

    if (!unit.common) {
        const Resolved root = model.resolve(unit.root, unit, unit.group);
        if (!root.type || root.owner != &unit) fail(file, 0, "unknown root type " + unit.root);
        const auto& rows = root.type->rows;
        if (rows.size() != 2 || rows[0].kind != 'C' || accessorOf(rows[0].tag) != "Descritor" ||
            rows[0].type != "Descritor_t_gen" || rows[1].kind != 'L' || !root.type->base.empty())
            fail(file, root.type->line,
                 "the root holds the row C Descritor Descritor_t_gen, then the record list");
    }
}

// --- output --------------------------------------------------------------------------

std::string className(const std::string& type) {
    return "TXML" + type;
}

std::string valueListClass(const Values& v) {
    if (v.kind == "text") return "procurement::TextValueList";
    if (v.kind == "int") return "procurement::IntValueList";
    return "procurement::PositiveIntValueList";
}

std::string getterType(const Row& r) {
    switch (r.kind) {
    case 'T':
        return "QString";
    case 'I':
        return "qint32";
    case 'J':
        return "qint64";
    case 'M':
        return "voxa::Money";
    case 'D':
        return "QDate";
    case 'C':
        return className(r.type);
    case 'L':
        return className(r.type) + "List";
    default:
        return className(r.type);
    }
}

std::string setterParam(const Row& r) {
    switch (r.kind) {
    case 'T':
        return "const QString& value";
    case 'I':
        return "qint32 value";
    case 'J':
        return "qint64 value";
    case 'M':
        return "const voxa::Money& value";
    default:
        return "const QDate& value";
    }
}

// The members of the unit's name table: a tag, and the tags that follow a
// repeated child.
std::string tagMember(const std::string& tag) {
    return "kN_" + mangle(tag);
}

std::string followingMember(const Type& type, const std::string& accessor) {
    return "kF_" + mangle(type.key()) + "_" + accessor;
}

// The expressions the bodies name them by.
std::string tagIdent(const std::string& tag) {
    return "nomes()." + tagMember(tag);
}

std::string followingIdent(const Type& type, const std::string& accessor) {
    return "nomes()." + followingMember(type, accessor);
}

std::string qualifiedClass(const Type& type) {
    return type.group.empty() ? className(type.name)
                              : groupNamespace(type.group) + "::" + className(type.name);
}

// The accessor declarations of a type: its own rows, then getters that the
// type re-declares for the lists of its bases (their following rows include
// the type's own rows).
struct Accessors {
    std::vector<Row> own;
    std::vector<Row> inheritedLists;
};

Accessors accessorsOf(const Model& model, const Type& type, const Unit& unit) {
    Accessors a;
    a.own = type.rows;
    if (!type.base.empty()) {
        const Resolved base = model.resolve(type.base, unit, type.group);
        for (const Row& r : model.allRows(*base.type, *base.owner))
            if (r.kind == 'L' || r.kind == 'V') a.inheritedLists.push_back(r);
    }
    return a;
}

void declareClass(std::ostringstream& h, const Model& model, const Type& type, const Unit& unit,
                  const std::string& indent) {
    const std::string cls = className(type.name);
    if (type.isListElement()) {
        h << indent << "class " << cls << " : public procurement::ListElement<"
          << className(type.listItemType) << "> {\n"
          << indent << "public:\n"
          << indent << "    " << cls << "() = default;\n"
          << indent << "    explicit " << cls << "(const xml::Element& element);\n"
          << indent << "};\n"
          << indent << "using IXML" << type.name << " = " << cls << ";\n";
        return;
    }
    std::string base = "procurement::Node";
    if (!type.base.empty()) base = className(type.base);
    h << indent << "class " << cls << " : public " << base << " {\n"
      << indent << "public:\n"
      << indent << "    " << cls << "() = default;\n"
      << indent << "    explicit " << cls << "(const xml::Element& element)\n"
      << indent << "        : " << base << "(element)\n"
      << indent << "    {\n"
      << indent << "    }\n\n";
    const Accessors a = accessorsOf(model, type, unit);
    for (const Row& r : a.inheritedLists)
        h << indent << "    " << getterType(r) << " Get_" << accessorOf(r.tag) << "() const;\n";
    for (const Row& r : a.own)
        h << indent << "    " << getterType(r) << " Get_" << accessorOf(r.tag) << "() const;\n";
    for (const Row& r : a.own)
        if (isSimple(r))
            h << indent << "    void Set_" << accessorOf(r.tag) << "(" << setterParam(r) << ") const;\n";
    h << indent << "};\n" << indent << "using IXML" << type.name << " = " << cls << ";\n";
}

std::string header(const Model& model, const std::string& source, const std::string& includeFolder) {
    const Unit& unit = model.unit();
    std::ostringstream h;
    h << "// Typed bindings of the procurement unit " << unit.cppNamespace << ", generated from " << source
      << " by procbindgen.\n// Do not edit: change the description and rebuild.\n#pragma once\n\n"
      << "#include \"layouts/procurement/Binding.h\"\n#include \"layouts/procurement/Leiautes.h\"\n";
    for (const auto& u : model.used())
        h << "#include \"" << includeFolder << "/" << u->stem << ".h\"\n";
    h << "\n#include <QDate>\n#include <QString>\n\n"
      << "namespace voxa::layouts::procurement::" << unit.cppNamespace << " {\n\n";

    // The shared types this unit takes.
    for (const auto& u : model.used()) {
        h << "// Shared types of " << u->stem << ".\n";
        for (const Values& v : u->values)
            h << "using " << u->cppNamespace << "::TXML" << v.name << ";\nusing " << u->cppNamespace
              << "::IXML" << v.name << ";\n";
        for (const Type& t : u->types) {
            if (!t.group.empty() && t.group != unit.group) continue;
            const std::string ns = u->cppNamespace + (t.group.empty() ? "" : "::" + groupNamespace(t.group));
            for (const char* prefix : {"TXML", "IXML"})
                h << "using " << ns << "::" << prefix << t.name << ";\nusing " << ns << "::" << prefix
                  << t.name << "List;\n";
        }
        h << "\n";
    }

    for (const Values& v : unit.values)
        h << "using TXML" << v.name << " = " << valueListClass(v) << ";\nusing IXML" << v.name << " = TXML"
          << v.name << ";\n";
    if (!unit.values.empty()) h << "\n";

    // Types of no group at namespace level, group variants in their own
    // namespaces (grupo_a, grupo_b) under the same names.
    std::vector<std::string> groups = {""};
    for (const Type& t : unit.types)
        if (!t.group.empty() && std::find(groups.begin(), groups.end(), t.group) == groups.end())
            groups.push_back(t.group);
    for (const std::string& group : groups) {
        std::string indent;
        if (!group.empty()) {
            h << "namespace " << groupNamespace(group) << " {\n\n";
        }
        for (const Type& t : unit.types)
            if (t.group == group) h << "class " << className(t.name) << ";\n";
        for (const Type& t : unit.types)
            if (t.group == group)
                h << "using " << className(t.name) << "List = procurement::List<" << className(t.name)
                  << ">;\nusing IXML" << t.name << "List = " << className(t.name) << "List;\n";
        for (const Type& t : unit.types) {
            if (t.group != group) continue;
            h << "\n";
            declareClass(h, model, t, unit, indent);
        }
        if (!group.empty()) h << "\n} // namespace " << groupNamespace(group) << "\n";
        h << "\n";
    }

    if (!unit.common) {
        h << "using Documento" << unit.root << " = xml::TypedDocument<TXML" << unit.root << ">;\n\n"
          << "// A new document of the layout: the document element with its namespace\n"
          << "// declarations and xsi:schemaLocation for the XSD base name `nomeEsquema`.\n"
          << "Documento" << unit.root << " New" << unit.root << "(const QString& nomeEsquema);\n\n";
    }
    h << "} // namespace voxa::layouts::procurement::" << unit.cppNamespace << "\n";
    return h.str();
}

std::string getterBody(const Type& type, const Row& r, const std::vector<Row>& all) {
    const std::string n = tagIdent(r.tag);
    switch (r.kind) {
    case 'T':
        return "return text(" + n + ");";
    case 'I':
        return "return int32(" + n + ");";
    case 'J':
        return "return int64(" + n + ");";
    case 'M':
        return "return money(" + n + ");";
    case 'D':
        return "return date(" + n + ");";
    case 'C':
        return "return " + className(r.type) + "(child(" + n + "));";
    default:
        break;
    }
    // Lists: the tags of the rows after this one, for the schema's order.
    auto at = std::find_if(all.begin(), all.end(), [&](const Row& x) { return x.tag == r.tag; });
    const bool last = at + 1 == all.end();
    const std::string following =
        last ? "{}" : "procurement::TagsSeguintes(" + followingIdent(type, accessorOf(r.tag)) + ")";
    return "return " + getterType(r) + "(*this, " + n + ", " + following + ");";
}

std::string sourceFile(const Model& model, const std::string& source, const std::string& include) {
    const Unit& unit = model.unit();
    std::ostringstream c;
    c << "// Typed bindings of the procurement unit " << unit.cppNamespace << ", generated from " << source
      << " by procbindgen.\n#include \"" << include << "\"\n\n"
      << "namespace voxa::layouts::procurement::" << unit.cppNamespace << " {\n\nnamespace {\n\n"
      << "using xml::Name;\n\n";
    std::map<std::string, std::string> idents; // ident -> tag
    for (const Type& t : unit.types) {
        std::vector<std::string> tags;
        if (t.isListElement()) tags.push_back(t.listItemTag);
        for (const Row& r : model.allRows(t, unit))
            tags.push_back(r.tag);
        for (const std::string& tag : tags) {
            auto [it, fresh] = idents.emplace(tagMember(tag), tag);
            if (!fresh && it->second != tag)
                fail(unit.file, t.line, "tags " + tag + " and " + it->second + " make the same identifier");
        }
    }
    // Interned at the first use of the unit, not while the program loads.
    c << "struct Nomes {\n";
    for (const auto& [member, tag] : idents)
        c << "    const Name* const " << member << " = Name::intern(" << cppString(tag) << ");\n";

    // For each repeated child, the tags of the rows that follow it.
    c << "\n    // The rows after each repeated child, where its first item stops.\n";
    for (const Type& t : unit.types) {
        if (t.isListElement()) continue;
        const std::vector<Row> all = model.allRows(t, unit);
        for (size_t i = 0; i < all.size(); ++i) {
            if ((all[i].kind != 'L' && all[i].kind != 'V') || i + 1 == all.size()) continue;
            c << "    const Name* const " << followingMember(t, accessorOf(all[i].tag)) << "["
              << all.size() - i - 1 << "] = {";
            for (size_t j = i + 1; j < all.size(); ++j)
                c << (j > i + 1 ? ", " : "") << tagMember(all[j].tag);
            c << "};\n";
        }
    }
    c << "};\n\nconst Nomes& nomes() {\n    static const Nomes n;\n    return n;\n}\n";
    c << "\n} // namespace\n";

    for (const Type& t : unit.types) {
        const std::string cls = qualifiedClass(t);
        c << "\n";
        if (t.isListElement()) {
            c << cls << "::" << className(t.name)
              << "(const xml::Element& element)\n    : procurement::ListElement<" << className(t.listItemType)
              << ">(element, " << tagIdent(t.listItemTag) << ")\n{\n}\n";
            continue;
        }
        const std::vector<Row> all = model.allRows(t, unit);
        const Accessors a = accessorsOf(model, t, unit);
        for (const Row& r : a.inheritedLists)
            c << getterType(r) << " " << cls << "::Get_" << accessorOf(r.tag) << "() const { "
              << getterBody(t, r, all) << " }\n";
        for (const Row& r : a.own) {
            c << getterType(r) << " " << cls << "::Get_" << accessorOf(r.tag) << "() const { "
              << getterBody(t, r, all) << " }\n";
        }
        for (const Row& r : a.own) {
            if (!isSimple(r)) continue;
            static const std::map<char, std::string> setters = {{'T', "setText"},  {'I', "setInt32"},
                                                                {'J', "setInt64"}, {'M', "setMoney"},
                                                                {'D', "setDate"}};
            c << "void " << cls << "::Set_" << accessorOf(r.tag) << "(" << setterParam(r) << ") const { "
              << setters.at(r.kind) << "(" << tagIdent(r.tag) << ", value); }\n";
        }
    }

    if (!unit.common) {
        const Resolved root = model.resolve(unit.root, unit, unit.group);
        const Row& records = root.type->rows[1];
        const std::string info = "procurement::leiauteInfo(procurement::Leiaute::" + unit.leiaute + ")";
        c << "\n// The description agrees with the layout table.\n"
          << "static_assert(" << info << ".grupo == procurement::Grupo::" << unit.group << ");\n"
          << "static_assert(" << info << ".elemento.ends_with(" << cppString(":" + unit.root) << "));\n"
          << "static_assert(" << info << ".itemRegistro == " << cppString(records.tag) << ");\n"
          << "static_assert(" << info << ".tipoRegistro == " << cppString(records.type) << ");\n\n"
          << "Documento" << unit.root << " New" << unit.root << "(const QString& nomeEsquema)\n{\n"
          << "    auto document = procurement::iniciaDocumento(procurement::Leiaute::" << unit.leiaute
          << ", nomeEsquema);\n"
          << "    const TXML" << unit.root << " root(document->root());\n"
          << "    return Documento" << unit.root << "(std::move(document), root);\n}\n";
    }
    c << "\n} // namespace voxa::layouts::procurement::" << unit.cppNamespace << "\n";
    return c.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: procbindgen <input.def> <output.h> <output.cpp> <include folder>\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string includeFolder = argv[4];
    const Unit unit = parse(input);
    std::vector<std::unique_ptr<Unit>> used;
    for (const std::string& name : unit.uses) {
        const auto path = std::filesystem::path(input).parent_path() / (name + ".def");
        auto u = std::make_unique<Unit>(parse(path.string()));
        if (!u->common) fail(input, 0, name + " is not a shared unit");
        used.push_back(std::move(u));
    }
    const Model model(unit, std::move(used));
    for (const auto& u : model.used()) {
        const Model own(*u, {});
        checkUnit(own, *u);
    }
    checkUnit(model, unit);
    const std::string source = std::filesystem::path(input).filename().string();
    const std::string stem = std::filesystem::path(input).stem().string();
    writeIfChanged(argv[2], header(model, source, includeFolder));
    writeIfChanged(argv[3], sourceFile(model, source, includeFolder + "/" + stem + ".h"));
    return 0;
}
