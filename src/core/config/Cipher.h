// The family string cipher: a small keyed cipher that turns text into
// upper-case hexadecimal and back. The user table (SENHA) stores user codes
// and permissions with it, and the host handshake carries its fields with it.
// It hides values from a casual look; it is not meant to resist an attack.
#pragma once

#include <QLatin1String>
#include <QString>

namespace voxa::cipher {

// The key under which the family stores user codes and permissions in SENHA.
inline constexpr QLatin1String kPermissionKey{"VX8P"};

// Enciphers `text` (taken as Windows-1252 bytes; a character outside that
// code page counts as '?') under a key of exactly 4 characters. The result
// has two upper-case hexadecimal digits per byte; the same text and key
// always give the same result. Throws std::invalid_argument for a key that
// is not 4 characters long.
QString encipher(const QString& text, const QString& key);

// The inverse of encipher. Text that is not an even number of hexadecimal
// digits (either case) deciphers to an empty text with *ok = false.
QString decipher(const QString& hex, const QString& key, bool* ok = nullptr);

} // namespace voxa::cipher
