// Byte-for-byte comparison of a written file with its golden copy under
// tests/data/golden/. The banner's version line is masked on both sides
// ("VERSAO(*)") so a new program version does not touch every golden file.
//
// A missing or different golden file makes the check fail and leaves the
// candidate beside it as <name>.new; running the test with
// VOXA_UPDATE_GOLDEN=1 writes the candidate as the golden file instead.
#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace voxa::test {

::testing::AssertionResult matchesGolden(const QByteArray& written, const QString& goldenName);

// The bytes of a written file (empty when it cannot be read).
QByteArray conteudo(const QString& caminho);

// True when libxml2 parses `bytes` (no network, no entity expansion).
::testing::AssertionResult parsesAsXml(const QByteArray& bytes);

} // namespace voxa::test
