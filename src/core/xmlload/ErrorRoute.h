// Routes every libxml2 error of this thread to one handler while alive (and
// keeps them off stderr), then puts the previous handler back.
#pragma once

#include <libxml/xmlerror.h>

namespace voxa::xmlload {

class ErrorRoute {
public:
    ErrorRoute(void* context, xmlStructuredErrorFunc handler)
        : oldHandler_(xmlStructuredError)
        , oldContext_(xmlStructuredErrorContext) {
        xmlSetStructuredErrorFunc(context, handler);
    }
    ~ErrorRoute() { xmlSetStructuredErrorFunc(oldContext_, oldHandler_); }
    ErrorRoute(const ErrorRoute&) = delete;
    ErrorRoute& operator=(const ErrorRoute&) = delete;

private:
    xmlStructuredErrorFunc oldHandler_;
    void* oldContext_;
};

} // namespace voxa::xmlload
