// XSD validation with a cache of compiled schemas.
//
// A schema is compiled once per file path and kept while the file's
// modification time and size stay the same; a changed file is compiled
// again. The XSD is read like any other file (SafeXml.h); its includes and
// imports are resolved against the XSD's own folder and fetched only from
// the local disk (EntityLoader.h). Errors carry the parser's line and column.
//
//   auto& cache = voxa::xmlload::SchemaCache::shared();
//   auto schema = cache.schema(xsdPath);                // throws XmlLoadError
//   ValidationResult r = validate(doc, *schema);
//   if (!r.valid) show(r.problems.front());
#pragma once

#include "core/xmlload/SafeXml.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <libxml/xmlschemas.h>

#include <memory>
#include <mutex>
#include <vector>

namespace voxa::xmlload {

// A compiled XSD (with the parsed document it was compiled from).
class CompiledSchema {
public:
    ~CompiledSchema();
    CompiledSchema(const CompiledSchema&) = delete;
    CompiledSchema& operator=(const CompiledSchema&) = delete;

    const QString& path() const { return path_; }
    // The schema's targetNamespace ("" for none).
    QString targetNamespace() const;
    xmlSchemaPtr get() const { return schema_; }

private:
    friend class SchemaCache;
    CompiledSchema() = default;
    QString path_;
    XmlDocument source_;
    xmlSchemaPtr schema_ = nullptr;
};

class SchemaCache {
public:
    SchemaCache() = default;
    SchemaCache(const SchemaCache&) = delete;
    SchemaCache& operator=(const SchemaCache&) = delete;

    // The cache shared by the whole program.
    static SchemaCache& shared();

    // The compiled schema of the XSD file. Throws XmlLoadError: NotFound,
    // Unreadable, TooLarge, Doctype, Malformed (the XSD is not well-formed)
    // or Schema (not a valid XSD, or an include that cannot be read).
    std::shared_ptr<const CompiledSchema> schema(const QString& xsdPath);

    void clear();
    int size() const;
    // How many schemas were compiled so far (each miss compiles one).
    int compilations() const;

private:
    struct Entry {
        QDateTime modified;
        qint64 size = 0;
        std::shared_ptr<const CompiledSchema> schema;
    };
    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
    int compilations_ = 0;
};

struct ValidationResult {
    bool valid = false;
    // In document order, at most 100; the first is the one to show.
    std::vector<XmlProblem> problems;
};

// Validates the parsed document against the schema.
ValidationResult validate(const XmlDocument& document, const CompiledSchema& schema);

} // namespace voxa::xmlload
