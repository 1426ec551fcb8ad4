/*
 * Turns Request and Answer values into fixed-size records and back. On the way out each text is
 * enciphered and then stored behind its length byte; on the way in the field is cut out by its
 * length, deciphered and trimmed. The FieldLayout constants are all that ties the two directions
 * together, so a change to one moves both. No state is kept between calls.
 */
#include "app/handshake/HandshakeRecords.h"

#include "core/config/Cipher.h"

#include <algorithm>

namespace voxa::handshake {

void writeField(QByteArray& record, const FieldLayout& field, const QByteArray& bytes) {
    // Grows the record only as far as this field's end, zero-filled, so a field skipped on the way
    // reads as length 0.
    if (record.size() < field.offset + field.size) record.resize(field.offset + field.size, '\0');
    // The length byte takes one of the field's bytes: a 101-byte field holds at most 100. The cut
    // falls on the enciphered text, not on the plain one.
    const int n = std::min<qsizetype>(bytes.size(), field.size - 1);
    record[field.offset] = static_cast<char>(static_cast<unsigned char>(n));
    for (int i = 0; i < n; ++i)
        record[field.offset + 1 + i] = bytes[i];
}

QByteArray readField(const QByteArray& record, const FieldLayout& field) {
    if (record.size() <= field.offset) return {};
    // Where char is signed, a length byte of 200 would come out as -56 without the unsigned step.
    const int declared = static_cast<unsigned char>(record[field.offset]);
    const int available =
        static_cast<int>(std::min<qsizetype>(record.size(), field.offset + field.size)) - field.offset - 1;
    // The smallest of three limits wins. For Situacao (offset 747, size 11) a length byte of 200
    // gives 10 in a full record; in a 750-byte record available is 750 - 747 - 1 = 2, so 2 bytes
    // are returned.
    const int n = std::max(0, std::min({declared, field.size - 1, available}));
    return record.mid(field.offset + 1, n);
}

namespace {

QByteArray encipherField(const QString& plain) {
    return cipher::encipher(plain, kHandshakeKey).toLatin1();
}

QString decipherField(const QByteArray& record, const FieldLayout& field) {
    const QString hex = QString::fromLatin1(readField(record, field));
    if (hex.isEmpty()) return {};
    QString plain = cipher::decipher(hex, kHandshakeKey);
    // The trim counts plain characters, after deciphering: with a kept of 3, "0012" becomes "001".
    // A kept of 0 cuts nothing here.
    if (field.kept > 0 && plain.size() > field.kept) plain.truncate(field.kept);
    return plain;
}

} // namespace

QString handshakeValueFor(const QString& handle) {
    return QString(kHandshakeText) + handle;
}

QByteArray encodeRequest(const Request& r) {
    QByteArray rec(kRequestSize, '\0');
    writeField(rec, request::Handle, encipherField(r.handle));
    writeField(rec, request::Module, encipherField(r.moduleNumber));
    writeField(rec, request::Value, encipherField(r.handshakeValue));
    return rec;
}

Request decodeRequest(const QByteArray& record) {
    Request r;
    r.handle = decipherField(record, request::Handle);
    r.handshakeValue = decipherField(record, request::Value);
    r.moduleNumber = decipherField(record, request::Module);
    return r;
}

QByteArray encodeAnswer(const Answer& a) {
    // NaoLido is never written, so its bytes 758 to 858 stay zero.
    QByteArray rec(kAnswerSize, '\0');
    writeField(rec, answer::Usuario, encipherField(a.usuario));
    writeField(rec, answer::Usuario2, encipherField(a.usuario2));
    writeField(rec, answer::Login, encipherField(a.login));
    writeField(rec, answer::Codigo, encipherField(a.codigo));
    writeField(rec, answer::CodigoCurto, encipherField(a.codigoCurto));
    writeField(rec, answer::Reservado, encipherField(a.reservado));
    writeField(rec, answer::Eco, encipherField(a.eco));
    writeField(rec, answer::Situacao, encipherField(a.situacao));
    writeField(rec, answer::Permissao, encipherField(a.permissao));
    return rec;
}

Answer decodeAnswer(const QByteArray& record) {
    QByteArray rec = record;
    if (rec.size() < kAnswerSize) rec.resize(kAnswerSize, '\0');
    Answer a;
    a.usuario = decipherField(rec, answer::Usuario);
    a.usuario2 = decipherField(rec, answer::Usuario2);
    a.login = decipherField(rec, answer::Login);
    a.codigo = decipherField(rec, answer::Codigo);
    a.codigoCurto = decipherField(rec, answer::CodigoCurto);
    a.reservado = decipherField(rec, answer::Reservado);
    a.eco = decipherField(rec, answer::Eco);
    a.situacao = decipherField(rec, answer::Situacao);
    a.permissao = decipherField(rec, answer::Permissao);
    return a;
}

} // namespace voxa::handshake
