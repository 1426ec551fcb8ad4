// The family string cipher: known vectors (computed apart from this code)
// and round trips.
#include "core/config/Cipher.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace voxa::cipher;

TEST(Cipher, KnownVectors)
{
    const QString key = kPermissionKey;
    EXPECT_EQ(encipher(QStringLiteral("000123"), key), QStringLiteral("9C68C929C881"));
    // Four characters give four bytes and eight hex digits; as UTF-8 the accented letters would
    // take two bytes each.
    EXPECT_EQ(encipher(QStringLiteral("Ação"), key), QStringLiteral("4D7019C8")); // Windows-1252 bytes
    EXPECT_EQ(encipher(QStringLiteral("AAAA"), QStringLiteral("ABCD")), QStringLiteral("0A803684"));
    EXPECT_EQ(encipher(QString(), key), QString());
    // Hex digits are accepted in lower case, though encipher writes capitals.
    EXPECT_EQ(decipher(QStringLiteral("9c68c929c881"), key), QStringLiteral("000123"));
}

TEST(Cipher, RoundTripsAndRejectsBadInput)
{
    const QString texts[] = {QStringLiteral("NNNNNNNNNNNNNNNNNNNSNNNN"), QStringLiteral("José € “x” ÿ"),
                             QStringLiteral(" 7 ")};
    for (const QString& t : texts) {
        bool ok = false;
        const QString hex = encipher(t, QStringLiteral("k3Y!"));
        EXPECT_EQ(decipher(hex, QStringLiteral("k3Y!"), &ok), t);
        EXPECT_TRUE(ok);
        EXPECT_NE(decipher(hex, QStringLiteral("k3Y?")), t); // the key matters
    }
    bool ok = true;
    // Three digits leave half a byte over; ZZ has an even length but is not hex. The flag is set
    // to true before each call, so a false can only come from that call.
    EXPECT_EQ(decipher(QStringLiteral("ABC"), kPermissionKey, &ok), QString());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(decipher(QStringLiteral("ZZ"), kPermissionKey, &ok), QString());
    EXPECT_FALSE(ok);
    // A three-character key is refused by exception, not through a flag.
    EXPECT_THROW(encipher(QStringLiteral("x"), QStringLiteral("abc")), std::invalid_argument);
}
