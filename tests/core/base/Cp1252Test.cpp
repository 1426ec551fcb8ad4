/*
 * Converts text to Windows-1252 bytes and back, checks the flag that reports characters with no
 * byte there, and tries the reader that falls back from UTF-8.
 */
#include "core/base/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsPortugueseAndTheHighBlock)
{
    const QString text = QStringLiteral("São João, ação nº 5º — “citação” € ‰ Œ");
    bool ok = false;
    const QByteArray bytes = voxa::toCp1252(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(1)), 0xE3); // ã
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(bytes.indexOf('\x80'))), 0x80); // €
    EXPECT_EQ(voxa::fromCp1252(bytes), text);
}

TEST(Cp1252, MarksWhatItCannotHold)
{
    bool ok = true;
    // The emoji is two UTF-16 units in the QString but must give one question mark, not two.
    const QByteArray bytes = voxa::toCp1252(QStringLiteral("a\u4E2Db\U0001F600c"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(bytes, QByteArray("a?b?c"));
    EXPECT_FALSE(voxa::fitsCp1252(QStringLiteral("\u0100")));
    EXPECT_TRUE(voxa::fitsCp1252(QStringLiteral("ç€")));
}

TEST(Cp1252, ReadsUtf8WhenValidAndWindows1252Otherwise)
{
    const QString text = QStringLiteral("Ação “x” €");
    EXPECT_EQ(voxa::fromUtf8OrCp1252(text.toUtf8()), text);
    // Byte E7 (ç) opens a UTF-8 sequence that E3 (ã) cannot continue, so these bytes are read as
    // Windows-1252.
    EXPECT_EQ(voxa::fromUtf8OrCp1252(voxa::toCp1252(text)), text);
    EXPECT_EQ(voxa::fromUtf8OrCp1252(QByteArray()), QString());
}
