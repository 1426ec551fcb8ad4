// Checks that a document is well-formed XML while its bytes are written, so
// that a file that is not is never renamed into place. The bytes are fed to
// libxml2's push parser with no callbacks: no tree is built, nothing is
// fetched, no entity is expanded.
//
//   ConfereXml c;
//   c.alimenta(bytes);              // as many times as needed
//   QString erro;
//   if (!c.conclui(erro)) ...       // erro: line and libxml2's reason
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace voxa {

class ConfereXml {
public:
    ConfereXml();
    ~ConfereXml();
    ConfereXml(const ConfereXml&) = delete;
    ConfereXml& operator=(const ConfereXml&) = delete;

    void alimenta(const char* data, qsizetype size);
    void alimenta(const QByteArray& bytes) { alimenta(bytes.constData(), bytes.size()); }
    // True when the whole document was well-formed; otherwise `erro` says
    // where and why.
    bool conclui(QString& erro);

    struct Estado; // the parser and what it reported (ConfereXml.cpp)

private:
    std::unique_ptr<Estado> d;
};

} // namespace voxa
