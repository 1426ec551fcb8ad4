// libxml2 push parser used as a well-formedness check (see ConfereXml.h).
#include "core/writer/ConfereXml.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>

namespace voxa {

struct ConfereXml::Estado {
    xmlSAXHandler sax{};
    xmlParserCtxtPtr ctxt = nullptr;
    QString primeiroErro;
    bool falhou = false;
};

namespace {

void registraErro(void* userData, xmlErrorPtr error) {
    auto* e = static_cast<ConfereXml::Estado*>(userData);
    // XML 1.0 well-formedness is what counts; prefixes are the layouts'
    // business (a namespace error leaves the parser's wellFormed set).
    if (!e || !error || error->level < XML_ERR_ERROR || error->domain == XML_FROM_NAMESPACE) return;
    e->falhou = true;
    if (e->primeiroErro.isEmpty()) {
        const QString msg = QString::fromUtf8(error->message ? error->message : "").trimmed();
        e->primeiroErro =
            QStringLiteral("linha ") + QString::number(error->line) + QStringLiteral(": ") + msg;
    }
}

} // namespace

ConfereXml::ConfereXml()
    : d(std::make_unique<Estado>()) {
    // Callbacks all empty: the parser only checks. Errors come through the
    // structured handler, never on the terminal.
    d->sax.initialized = XML_SAX2_MAGIC;
    d->sax.serror = registraErro;
    d->ctxt = xmlCreatePushParserCtxt(&d->sax, d.get(), nullptr, 0, nullptr);
    if (d->ctxt) xmlCtxtUseOptions(d->ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

ConfereXml::~ConfereXml() {
    if (d->ctxt) xmlFreeParserCtxt(d->ctxt);
}

void ConfereXml::alimenta(const char* data, qsizetype size) {
    if (!d->ctxt || d->falhou) return;
    // Large pieces go in slices the parser's int length can take.
    while (size > 0) {
        const int n = static_cast<int>(std::min<qsizetype>(size, 1 << 30));
        if (xmlParseChunk(d->ctxt, data, n, 0) != 0 && !d->falhou) {
            d->falhou = true;
            d->primeiroErro = QStringLiteral("documento mal formado");
        }
        data += n;
        size -= n;
    }
}

bool ConfereXml::conclui(QString& erro) {
    if (!d->ctxt) {
        erro = QStringLiteral("sem memória para conferir o documento");
        return false;
    }
    if (!d->falhou && xmlParseChunk(d->ctxt, nullptr, 0, 1) != 0 && !d->falhou) {
        d->falhou = true;
        d->primeiroErro = QStringLiteral("documento mal formado");
    }
    if (!d->falhou && !d->ctxt->wellFormed) {
        d->falhou = true;
        d->primeiroErro = QStringLiteral("documento mal formado");
    }
    erro = d->primeiroErro;
    return !d->falhou;
}

} // namespace voxa
