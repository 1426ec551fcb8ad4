// ISO-8859-1 text for the generated XML files. A character the code page
// cannot hold is replaced by its plain look-alike where there is one (curly
// quotes, dashes, the ellipsis, letters with accents ISO-8859-1 lacks, the
// euro sign as "EUR"); anything else is reported, never written silently as
// something else.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace voxa {

// The replacement for one character (a code point) outside ISO-8859-1:
// its look-alike in ISO-8859-1 (possibly empty, for invisible characters such
// as the zero-width space), or no value when there is none.
bool latin1LookAlike(char32_t codePoint, QString& replacement);

// `text` with every character outside ISO-8859-1 replaced by its look-alike.
// `ok` (when given) turns false when some character had none; such characters
// become '?' in the result.
QString paraLatin1(const QString& text, bool* ok = nullptr);

// `text` upper-cased within ISO-8859-1: a letter whose capital the code page
// holds becomes that capital; one whose capital it lacks, or whose capital is
// more than one letter ("ß", "µ", "ÿ"), stays as it is. A character outside
// the code page becomes its capital when that is one character (its
// look-alike is then taken from the capital).
QString maiusculasLatin1(const QString& text);

// Whether a text goes into the file as typed or upper-cased.
enum class Caixa { Mantida, Alta };

// `text` as a file holds it, cut to `limit` characters (a negative limit cuts
// nothing). With `Caixa::Alta` it is first upper-cased (maiusculasLatin1).
// The look-alikes then take the place of the characters ISO-8859-1 lacks
// before the cut ("EUR" for the euro sign, "..." for the ellipsis), so the
// limit counts the characters the file holds. A character without a
// look-alike stays as it is, for the file writer to report.
QString cortaNoLimite(const QString& text, qsizetype limit, Caixa caixa = Caixa::Mantida);

// The number of characters the file holds for `text` (its look-alikes
// counted at their own length): what a check against a field's limit counts.
qsizetype tamanhoNoArquivo(const QString& text);

// One line of an XML document as ISO-8859-1 bytes. Look-alikes are applied;
// a double-quote look-alike inside a tag (an attribute value) is written as
// &quot; so the markup stays sound. Every character without a look-alike is
// written '?' and described in `problems` (one entry per character:
// "caractere "X" (U+XXXX)").
QByteArray latin1XmlLine(const QString& line, QStringList* problems);

} // namespace voxa
