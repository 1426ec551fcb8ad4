// Reading and writing helpers shared by the two binding generators: the
// error exit, the tokenizer of a description line, C++ string literals and
// writing a generated file only when its text changed (so builds that do not
// change a description do not recompile its users).
#pragma once

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace deftext {

[[noreturn]] inline void fail(const std::string& file, int line, const std::string& message)
{
    std::cerr << file << ":" << line << ": error: " << message << "\n";
    std::exit(1);
}

// Words separated by blanks; "quoted text" is one word; '#' starts a comment.
inline std::vector<std::string> tokenize(const std::string& text, const std::string& file, int lineNo)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        if (blank(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '#')
            break;
        if (text[i] == '"') {
            const size_t end = text.find('"', i + 1);
            if (end == std::string::npos)
                fail(file, lineNo, "unterminated quote");
            out.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !blank(text[end]))
            ++end;
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// A u"..." literal of `s`.
inline std::string cppString(const std::string& s)
{
    std::string out = "u\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

inline void writeIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        fail(path, 0, "cannot write");
}

} // namespace deftext
