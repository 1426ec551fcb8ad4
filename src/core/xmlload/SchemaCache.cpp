// Compiled XSD cache and validation (see SchemaCache.h).
#include "core/xmlload/SchemaCache.h"

#include "core/xmlload/ErrorRoute.h"

#include "core/xmlload/EntityLoader.h"
#include "core/xmlload/LoadErrors.h"

#include <QFileInfo>

#include <libxml/schemasInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

namespace voxa::xmlload {

namespace {

// Errors past this count are dropped from the list only; validate() takes its verdict from
// libxml2's return code, so a document with 150 errors is still invalid and lists the first 100.
constexpr std::size_t kMaxProblems = 100;

struct Problems {
    std::vector<XmlProblem> list;
};

// libxml2 calls this through a C callback, with the Problems address given at registration as
// data. Warnings are filtered out by level, so a schema or document that only raises warnings
// leaves the list empty.
void coletaErroEsquema(void* data, xmlErrorPtr e) {
    auto* p = static_cast<Problems*>(data);
    if (!p || !e || e->level < XML_ERR_ERROR || p->list.size() >= kMaxProblems) return;
    p->list.push_back(problemFrom(e));
}

// Resolving symbolic links lets two spellings of one path share a cache entry. canonicalFilePath()
// is empty when the file no longer exists, hence the absolute path as fallback.
QString chave(const QFileInfo& info) {
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

// The body runs before the members are destroyed, so the schema goes while source_, whose nodes it
// may still point into, is alive.
CompiledSchema::~CompiledSchema() {
    if (schema_) xmlSchemaFree(schema_);
}

QString CompiledSchema::targetNamespace() const {
    return schema_ && schema_->targetNamespace
               ? QString::fromUtf8(reinterpret_cast<const char*>(schema_->targetNamespace))
               : QString();
}

SchemaCache& SchemaCache::shared() {
    static SchemaCache cache;
    return cache;
}

std::shared_ptr<const CompiledSchema> SchemaCache::schema(const QString& xsdPath) {
    // Has to come before xmlSchemaParse, which fetches the XSD's includes and imports.
    installSafeEntityLoader();
    const QFileInfo info(xsdPath);
    if (xsdPath.isEmpty() || !info.exists() || info.isDir())
        throw XmlLoadError(
            LoadFailure::NotFound,
            QStringLiteral("O arquivo XSD \"%1\" não existe ou não foi encontrado.").arg(xsdPath));
    const QString key = chave(info);
    {
        // The lock covers the lookup only, so a slow compilation does not block other threads. Two
        // threads missing on the same key may both compile it; the later insert wins and each
        // caller keeps a usable schema.
        std::lock_guard lock(mutex_);
        auto it = entries_.constFind(key);
        if (it != entries_.constEnd() && it->modified == info.lastModified() && it->size == info.size())
            return it->schema;
    }

    // The absolute path is the base of the XSD's relative includes.
    std::shared_ptr<CompiledSchema> compiled(new CompiledSchema);
    compiled->path_ = key;
    compiled->source_ = XmlDocument::load(key);

    // Declared outside the block because the route and the parser context both hold its address.
    Problems problems;
    xmlSchemaPtr schema = nullptr;
    {
        ErrorRoute route(&problems, coletaErroEsquema);
        xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewDocParserCtxt(compiled->source_.get());
        if (pctxt) {
            xmlSchemaSetParserStructuredErrors(pctxt, coletaErroEsquema, &problems);
            schema = xmlSchemaParse(pctxt);
            xmlSchemaFreeParserCtxt(pctxt);
        }
    }
    // Throwing here leaves the cache untouched, so the next call for this file tries again.
    if (!schema) {
        XmlProblem p = problems.list.empty() ? XmlProblem{} : problems.list.front();
        if (p.file.isEmpty()) p.file = key;
        throw XmlLoadError(LoadFailure::Schema,
                           QStringLiteral("O arquivo XSD %1 não pôde ser compilado. %2 linha %3: %4")
                               .arg(key, p.file)
                               .arg(p.line)
                               .arg(p.reason.isEmpty() ? QStringLiteral("esquema inválido") : p.reason),
                           p);
    }
    compiled->schema_ = schema;

    std::lock_guard lock(mutex_);
    ++compilations_;
    // Replaces a stale entry; callers still holding the old schema keep it alive through their
    // shared_ptr.
    entries_.insert(key, Entry{info.lastModified(), info.size(), compiled});
    return compiled;
}

void SchemaCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

int SchemaCache::size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

int SchemaCache::compilations() const {
    std::lock_guard lock(mutex_);
    return compilations_;
}

ValidationResult validate(const XmlDocument& document, const CompiledSchema& schema) {
    ValidationResult result;
    if (document.isNull() || !schema.get()) return result;
    Problems problems;
    {
        ErrorRoute route(&problems, coletaErroEsquema);
        xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema.get());
        if (!vctxt) return result;
        xmlSchemaSetValidStructuredErrors(vctxt, coletaErroEsquema, &problems);
        // Zero means valid, a positive value is an error code and -1 an internal failure, so the
        // last two both count as invalid.
        const int rc = xmlSchemaValidateDoc(vctxt, document.get());
        xmlSchemaFreeValidCtxt(vctxt);
        result.valid = rc == 0;
    }
    result.problems = std::move(problems.list);
    if (!result.valid && result.problems.empty())
        result.problems.push_back(
            XmlProblem{0, 0, QStringLiteral("documento inválido para o esquema"), document.url()});
    return result;
}

} // namespace voxa::xmlload
