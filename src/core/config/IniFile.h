// INI files with the rules of the Windows profile functions, as the family's
// programs write them: section and key names compared without regard to case,
// values taken raw (a backslash is a backslash, nothing is quoted or escaped)
// and trimmed of surrounding blanks, sections named freely (a CNPJ such as
// "12.345.678/0001-90" is a valid name). Files are Windows-1252 text; lines end
// in CR LF when written, LF alone is accepted when read. Comments (';') and
// blank lines survive a rewrite. A missing or unreadable file reads as empty,
// so every read gives its default.
//
//   IniFile ini(folder + "VOXA.INI");
//   QString year = ini.readString("VOXA", "Ano");
//   ini.writeString("PATH", "XSDOFICIAL", dir);
//   if (!ini.save()) ...
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace voxa {

// An integer as the family's programs write one: an optional sign, then
// decimal digits or hexadecimal written "$1F" or "0x1F"; nothing for any
// other text (blanks included) or a value beyond int.
std::optional<int> parseInteger(const QString& text);

class IniFile {
public:
    explicit IniFile(const QString& path);

    // The value of `key` in `section`, trimmed of surrounding blanks; `def`
    // when the section or the key is missing. A key written with an empty
    // value reads as empty, not as the default.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // A decimal number (or hexadecimal written "$1F" or "0x1F"); `def` when the
    // key is missing or its value is not a number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // True when the value reads as a non-zero integer; `def` when the key is
    // missing or its value is not a number (as Windows programs read flags).
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Change the value in memory (call save() to write the file). An existing
    // key keeps its place and its first spelling; a new key goes after the
    // last key of the section; a new section goes at the end of the file.
    // Line breaks inside a value become blanks, so a value cannot add lines.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Section names in file order, each once, with their first spelling.
    QStringList sections() const;
    // Key names of the section in file order, each once, first spelling.
    QStringList keys(const QString& section) const;

    // Removes the section with every line in it (all sections of that name).
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    // Writes the file: first to a temporary file in the same folder, then
    // renamed into place. False when the file cannot be written.
    bool save();

    const QString& path() const { return path_; }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        Kind kind = Kind::Other;
        QString text;  // the line as read (or as rewritten)
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed
    };

    // Index range [begin, end) of the lines of the first section named
    // `section` (the header line excluded); begin = -1 when there is none.
    std::pair<int, int> sectionRange(const QString& section) const;
    int findKey(const QString& section, const QString& key) const;

    QString path_;
    std::vector<Line> lines_;
};

} // namespace voxa
