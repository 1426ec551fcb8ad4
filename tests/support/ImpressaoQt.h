// How a failed expectation prints Qt's text: as the text itself (UTF-8)
// rather than the bytes of each character, so a list of QStrings reads as
// its words. Part of every test file's precompiled header, so every test
// prints them alike.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}
