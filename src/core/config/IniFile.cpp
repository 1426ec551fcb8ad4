// INI reader/writer with Windows profile semantics (see IniFile.h).
#include "core/config/IniFile.h"

#include "core/base/Cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <tuple>

namespace voxa {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Blanks the profile functions strip around names and values.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s.at(b) == u' ' || s.at(b) == u'\t'))
        ++b;
    while (e > b && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t'))
        --e;
    return s.mid(b, e - b);
}

// Keeps a value from spilling into further lines of the file. Each character is replaced by
// itself, so a CR LF pair becomes two blanks.
QString oneLine(QString value) {
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

// Accepts one optional sign, then decimal digits or hexadecimal after "$" or "0x": "-$10" gives
// -16. Empty text, trailing characters such as "12a" and values too large for int give nullopt.
std::optional<int> parseInteger(const QString& text) {
    QStringView v = text;
    bool negative = false;
    if (v.startsWith(u'-') || v.startsWith(u'+')) {
        negative = v.startsWith(u'-');
        v = v.mid(1);
    }
    bool ok = false;
    int n = 0;
    if (v.startsWith(u'$'))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else if (!v.isEmpty() && v.front().unicode() >= u'0' && v.front().unicode() <= u'9')
        n = v.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return negative ? -n : n;
}

// Splits the file into lines_, keeping the raw text of each line beside its parsed name and value,
// so that save() can write back untouched lines, comments and blank lines included.
IniFile::IniFile(const QString& path)
    : path_(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return; // missing or unreadable: every read gives its default
    const QString text = fromCp1252(file.readAll());
    const QStringList rawLines = text.split(u'\n');
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        QString raw = rawLines.at(i);
        if (raw.endsWith(u'\r')) raw.chop(1);
        // "a\r\n" splits into "a\r" and an empty piece; storing that piece would add an empty line
        // at each load and save.
        if (i == rawLines.size() - 1 && raw.isEmpty()) break; // the file's last line end, not an empty line
        Line line;
        line.text = raw;
        const QString t = trimBlanks(raw);
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            line.kind = Kind::Section;
            // A header without its closing bracket still opens a section, named by the rest of the
            // line.
            line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        } else if (!t.isEmpty() && !t.startsWith(u';')) {
            const qsizetype eq = t.indexOf(u'=');
            // The first "=" divides, so "a=b=c" is key "a" with value "b=c". A line starting with
            // "=" has no name and is kept as plain text.
            if (eq > 0) {
                line.kind = Kind::Key;
                line.name = trimBlanks(t.left(eq));
                line.value = trimBlanks(t.mid(eq + 1));
            }
        }
        lines_.push_back(std::move(line));
    }
}

// Gives the half-open range of lines after the header up to the next header, or {-1, -1} when
// there is no such section. With duplicate sections the first one counts.
std::pair<int, int> IniFile::sectionRange(const QString& section) const {
    const int n = static_cast<int>(lines_.size());
    for (int i = 0; i < n; ++i) {
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) {
            int end = i + 1;
            while (end < n && lines_[end].kind != Kind::Section)
                ++end;
            return {i + 1, end};
        }
    }
    return {-1, -1};
}

int IniFile::findKey(const QString& section, const QString& key) const {
    const auto [begin, end] = sectionRange(section);
    // The i >= 0 test covers the missing section, whose range starts at -1.
    for (int i = begin; i >= 0 && i < end; ++i)
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key)) return i;
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const int i = findKey(section, key);
    return i < 0 ? def : lines_[i].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const int i = findKey(section, key);
    // A value that is present but not an integer gives def, just as a missing key does.
    return i < 0 ? def : parseInteger(lines_[i].value).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString v = oneLine(value);
    if (const int i = findKey(section, key); i >= 0) {
        Line& line = lines_[i];
        line.value = trimBlanks(v);
        // The name keeps the spelling found in the file, while blanks around "=" go. The text
        // holds v untrimmed; its outer blanks are stripped when the file is read again.
        line.text = line.name + u'=' + v;
        return;
    }
    Line keyLine;
    keyLine.kind = Kind::Key;
    keyLine.name = trimBlanks(key);
    keyLine.value = trimBlanks(v);
    keyLine.text = keyLine.name + u'=' + v;

    // The key is new here. A missing section is appended at the end of the file, header first; an
    // existing one gets the key inside its range.
    const auto [begin, end] = sectionRange(section);
    if (begin < 0) {
        if (!lines_.empty() && !trimBlanks(lines_.back().text).isEmpty())
            lines_.push_back(Line{}); // a blank line between sections
        Line header;
        header.kind = Kind::Section;
        header.name = trimBlanks(section);
        header.text = u'[' + header.name + u']';
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(keyLine));
        return;
    }
    // After the section's last key (or right after its header), so the blank
    // line and comments that precede the next section stay where they are.
    int at = begin;
    for (int i = begin; i < end; ++i)
        if (lines_[i].kind == Kind::Key) at = i + 1;
    lines_.insert(lines_.begin() + at, std::move(keyLine));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

bool IniFile::sectionExists(const QString& section) const {
    return sectionRange(section).first >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Line& line : lines_)
        if (line.kind == Kind::Section && !out.contains(line.name, Qt::CaseInsensitive)) out << line.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const auto [begin, end] = sectionRange(section);
    for (int i = begin; i >= 0 && i < end; ++i)
        if (lines_[i].kind == Kind::Key && !out.contains(lines_[i].name, Qt::CaseInsensitive))
            out << lines_[i].name;
    return out;
}

void IniFile::eraseSection(const QString& section) {
    // The range starts after the header, so begin - 1 removes the header too. Erasing shifts the
    // indexes, so the range is sought afresh, until no section of that name is left.
    for (auto [begin, end] = sectionRange(section); begin >= 0; std::tie(begin, end) = sectionRange(section))
        lines_.erase(lines_.begin() + (begin - 1), lines_.begin() + end);
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    // Repeats so that duplicates of the key go too; otherwise the next one would become the value
    // read.
    for (int i = findKey(section, key); i >= 0; i = findKey(section, key))
        lines_.erase(lines_.begin() + i);
}

// Every line ends in CR LF, even where the file read had a bare LF.
bool IniFile::save() {
    QString text;
    for (const Line& line : lines_) {
        text += line.text;
        text += QLatin1String("\r\n");
    }
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // leaves the previous file as it was.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = toCp1252(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace voxa
