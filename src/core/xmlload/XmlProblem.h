// A problem found while reading or validating an XML file: where the parser
// says it is (its own line and column, both from 1; 0 when it does not know)
// and why, in the parser's words, plus a Portuguese message for the user.
#pragma once

#include <QString>
#include <stdexcept>

namespace voxa::xmlload {

struct XmlProblem {
    int line = 0;
    int column = 0;
    QString reason; // the parser's own text, one line
    QString file;   // the file the parser was reading (an XSD for schema errors)
    int code = 0;   // libxml2's number of the error (0 when it gave none)

    // "12.40" (line.column); "12" when the column is unknown; "" without a line.
    QString position() const;
};

// Why a file could not be loaded.
enum class LoadFailure {
    NotFound,   // no such file
    NotRegular, // a folder, a named pipe, a device: not a file to read
    Unreadable, // exists but cannot be read
    TooLarge,   // beyond the size limit
    Doctype,    // the document has a DOCTYPE (refused: entities, external DTDs)
    Malformed,  // not well-formed XML (problem() says where)
    Schema,     // an XSD could not be compiled (problem() says where)
    Bounds      // too deep, too many attributes or too long a text (problem() says where)
};

class XmlLoadError : public std::runtime_error {
public:
    XmlLoadError(LoadFailure failure, QString message, XmlProblem problem = {});
    LoadFailure failure() const { return failure_; }
    // Portuguese, ready for a message box.
    const QString& message() const { return message_; }
    const XmlProblem& problem() const { return problem_; }

private:
    LoadFailure failure_;
    QString message_;
    XmlProblem problem_;
};

} // namespace voxa::xmlload
