// The two records of the host handshake, byte for byte as the family's host
// program exchanges them. Every field is a length-prefixed text: one length
// byte followed by the characters, one byte each (the enciphered text is
// hexadecimal, so plain ASCII); bytes past the length have no meaning.
//
//   request (303 bytes, module -> host): handle, handshake value, module number
//   answer  (890 bytes, host -> module): user, second user, login, code, short
//           code, reserved, echo, login state, unread field, permission
//
// The values travel enciphered with the family string cipher under the
// handshake key; the functions here encipher on writing and decipher on
// reading, so callers see plain texts.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

namespace voxa::handshake {

// The name the host listens under: its main window's class.
inline constexpr QLatin1String kHostServerName{"TFrmPrincipalVOXA8"};
// The key of four punctuation characters shared with the host.
inline constexpr QLatin1String kHandshakeKey{"*#@!"};
// The fixed 18-character text that opens the handshake value.
inline constexpr QLatin1String kHandshakeText{"VOXA8-MODULO-AUDSP"};

inline constexpr int kRequestSize = 303;
inline constexpr int kAnswerSize = 890;

struct FieldLayout {
    int offset;
    int size; // bytes, the length byte included
    int kept; // characters kept after deciphering (0: not read)
};

namespace request {
inline constexpr FieldLayout Handle{0, 101, 100};
inline constexpr FieldLayout Value{101, 101, 100};
inline constexpr FieldLayout Module{202, 101, 100};
} // namespace request

namespace answer {
inline constexpr FieldLayout Usuario{0, 121, 120};
inline constexpr FieldLayout Usuario2{121, 101, 100};
inline constexpr FieldLayout Login{222, 121, 120};
inline constexpr FieldLayout Codigo{343, 101, 100};
inline constexpr FieldLayout CodigoCurto{444, 101, 3};
inline constexpr FieldLayout Reservado{545, 101, 100};
inline constexpr FieldLayout Eco{646, 101, 100};
inline constexpr FieldLayout Situacao{747, 11, 10};
inline constexpr FieldLayout NaoLido{758, 101, 0};
inline constexpr FieldLayout Permissao{859, 31, 30};
} // namespace answer

// Raw field access. writeField stores at most size-1 bytes (longer text is
// cut); readField never reads past the field, whatever its length byte says.
void writeField(QByteArray& record, const FieldLayout& field, const QByteArray& bytes);
QByteArray readField(const QByteArray& record, const FieldLayout& field);

struct Request {
    QString handle;         // decimal text
    QString handshakeValue; // kHandshakeText + handle
    QString moduleNumber;   // decimal text, "0" when unknown
};

struct Answer {
    QString usuario;
    QString usuario2;
    QString login;
    QString codigo;
    QString codigoCurto;
    QString reservado;
    QString eco;       // the handshake value of the request, echoed
    QString situacao;  // login state: "T" logged in, "F" not
    QString permissao; // "T": the user may open this module
};

// The handshake value of a module window handle.
QString handshakeValueFor(const QString& handle);

QByteArray encodeRequest(const Request& r);
// Deciphers the three fields (a field that does not decipher reads empty).
Request decodeRequest(const QByteArray& record);

QByteArray encodeAnswer(const Answer& a);
// Deciphers the read fields and cuts each to its kept size. A record shorter
// than kAnswerSize reads as if padded with zero bytes.
Answer decodeAnswer(const QByteArray& record);

} // namespace voxa::handshake
