// Routes every libxml2 error of this thread to one handler while alive, keeps
// libxml2's unstructured messages ("xmlParseChunk: encoder error") off stderr
// (what they report is found by the caller all the same), then puts the
// previous handlers back.
#pragma once

#include <libxml/xmlerror.h>

namespace voxa::xmlload {

class ErrorRoute {
public:
    ErrorRoute(void* context, xmlStructuredErrorFunc handler)
        : oldHandler_(xmlStructuredError)
        , oldContext_(xmlStructuredErrorContext)
        , oldGeneric_(xmlGenericError)
        , oldGenericContext_(xmlGenericErrorContext) {
        xmlSetStructuredErrorFunc(context, handler);
        xmlSetGenericErrorFunc(nullptr, silent);
    }
    ~ErrorRoute() {
        xmlSetGenericErrorFunc(oldGenericContext_, oldGeneric_);
        xmlSetStructuredErrorFunc(oldContext_, oldHandler_);
    }
    ErrorRoute(const ErrorRoute&) = delete;
    ErrorRoute& operator=(const ErrorRoute&) = delete;

private:
    static void silent(void*, const char*, ...) {}

    xmlStructuredErrorFunc oldHandler_;
    void* oldContext_;
    xmlGenericErrorFunc oldGeneric_;
    void* oldGenericContext_;
};

} // namespace voxa::xmlload
