// Saving procurement documents in tests and reading their saved lines.
#include "ArquivosSalvos.h"

#include "core/writer/SalvaArquivoXml.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace voxa::test {

namespace proc = voxa::layouts::procurement;

QByteArray salvaDocumento(const QStringList& lines, proc::Leiaute leiaute, const QString& variante) {
    // The directory and the file vanish when the function returns, so the bytes are read before
    // that.
    QTemporaryDir dir;
    const QString path = dir.filePath(proc::nomeArquivo(leiaute, variante));
    SALVA_ARQUIVO_XML(lines, path, proc::tipoGravacao(leiaute));
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList nomesSemPrefixo(const QByteArray& bytes) {
    // Matches start and end tags alike. The XML declaration is passed over because "?" can't begin
    // a name.
    static const QRegularExpression tag(u"</?([A-Za-z_][\\w.:-]*)"_s);
    QStringList out;
    auto it = tag.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!name.contains(u':') && !out.contains(name)) out.append(name);
    }
    return out;
}

QStringList filhos(const QByteArray& bytes, const QString& inicio) {
    static const QRegularExpression startTag(u"^( *)<([A-Za-z_][\\w.:-]*)>"_s);
    // Splits at CRLF, the line ending expected in the saved file.
    const QStringList lines = QString::fromLatin1(bytes).split(u"\r\n"_s);
    QStringList out;
    qsizetype indent = -1;
    for (const QString& line : lines) {
        if (indent < 0) {
            if (line.trimmed() == inicio) indent = line.indexOf(u'<');
            continue;
        }
        const qsizetype at = line.indexOf(u'<');
        // A line no deeper than the parent is its end tag and closes the search; a line without
        // any tag gives -1 and stops it too.
        if (at <= indent) break;
        const auto m = startTag.match(line);
        // Children sit exactly two blanks deeper. Grandchildren fail the test on the column, end
        // tags fail the pattern.
        if (at == indent + 2 && m.hasMatch()) out.append(m.captured(2));
    }
    return out;
}

} // namespace voxa::test
