// Golden-file comparison and the libxml2 well-formedness check.
#include "GoldenFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>

namespace voxa::test {

namespace {

// Latin-1 maps each byte to one character and back, so bytes outside the match survive whatever
// the file's encoding. "VERSAO(1.2.3)  -->" becomes "VERSAO(*)-->": the spaces before the arrow go
// too, so padding cannot cause a difference.
QByteArray maskVersion(QByteArray bytes) {
    static const QRegularExpression version(QStringLiteral("VERSAO\\([0-9.]+\\) *-->"));
    QString text = QString::fromLatin1(bytes);
    text.replace(version, QStringLiteral("VERSAO(*)-->"));
    return text.toLatin1();
}

// Makes missing folders first, and counts a short write as a failure as well as a failed open.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

::testing::AssertionResult matchesGolden(const QByteArray& written, const QString& goldenName) {
    // ctest sets VOXA_TEST_DATA; a direct run falls back to the source tree.
    const QString dataDir = testDataDir().isEmpty() ? QStringLiteral(VOXA_SOURCE_TEST_DATA) : testDataDir();
    const QString path = dataDir + QStringLiteral("/golden/") + goldenName;
    const QByteArray candidate = maskVersion(written);
    if (qEnvironmentVariableIntValue("VOXA_UPDATE_GOLDEN") == 1) {
        if (!writeFile(path, candidate))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        // Drops a candidate left by an earlier failure, which would otherwise look like a pending
        // change.
        QFile::remove(path + QStringLiteral(".new"));
        return ::testing::AssertionSuccess();
    }
    QFile golden(path);
    const bool exists = golden.open(QIODevice::ReadOnly);
    // The golden bytes are compared as stored, so the file must already hold the masked version
    // line. An unreadable file also gives empty bytes; `exists` tells the two cases apart.
    const QByteArray expected = exists ? golden.readAll() : QByteArray();
    if (exists && expected == candidate) {
        QFile::remove(path + QStringLiteral(".new"));
        return ::testing::AssertionSuccess();
    }
    writeFile(path + QStringLiteral(".new"), candidate);
    auto failure = ::testing::AssertionFailure();
    if (!exists) {
        failure << "golden file missing: " << path.toStdString();
    } else {
        // Length of the common prefix. When one side is just a longer copy of the other, this
        // stops at the shorter length.
        qsizetype at = 0;
        while (at < expected.size() && at < candidate.size() && expected[at] == candidate[at])
            ++at;
        const qsizetype lineStart = candidate.lastIndexOf('\n', at - 1) + 1;
        failure << "differs from " << path.toStdString() << " at byte " << at << ", line:\n  "
                << candidate.mid(lineStart, candidate.indexOf('\r', lineStart) - lineStart).toStdString();
    }
    return failure << "\ncandidate written to " << path.toStdString()
                   << ".new\ncheck it, then accept with: VOXA_UPDATE_GOLDEN=1 ctest -R "
                   << ::testing::UnitTest::GetInstance()->current_test_info()->name()
                   << "  (or mv the .new file over the golden file)";
}

::testing::AssertionResult parsesAsXml(const QByteArray& bytes) {
    // Checks well-formedness only: no validation option is passed, so a break of the schema is not
    // noticed here. "golden.xml" is just the name libxml2 uses in its messages.
    xmlDocPtr doc =
        xmlReadMemory(bytes.constData(), int(bytes.size()), "golden.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        const xmlError* err = xmlGetLastError();
        return ::testing::AssertionFailure()
               << "libxml2: " << (err && err->message ? err->message : "parse error");
    }
    // The parsed tree belongs to the caller and is not needed beyond the null check.
    xmlFreeDoc(doc);
    return ::testing::AssertionSuccess();
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace voxa::test
