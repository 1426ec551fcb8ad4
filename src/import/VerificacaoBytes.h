// The checks on a chosen file's bytes before they count as an XML text of
// the court, made a block at a time as the file is read:
//   - an empty (only blanks), compressed or binary (a null byte) file is
//     refused;
//   - the bytes must be in the encoding the declaration (or a byte-order
//     mark) names: UTF-8 bytes declared ISO-8859-1, or the reverse, are
//     refused instead of being stored garbled (UTF-16 is left to the parser).
// A refusal names the line it is about; lines are counted only then, by
// `linhaDoByte`, so the blocks themselves are passed over at memory speed.
// A null byte or a compressed file is refused as soon as it is seen; what
// needs the whole file (blanks only, the encoding) at the end.
//
//   VerificacaoBytes v(nome, linhaDoByte);
//   for (each block) v.alimenta(bloco, n);   // throws FalhaImportacao
//   v.fim();                                 // throws FalhaImportacao
#pragma once

#include "import/ArquivoImportacao.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace voxa::importacao {

class VerificacaoBytes {
public:
    // `linhaDoByte` answers the line (from 1) the byte at that offset is on.
    VerificacaoBytes(QString nome, std::function<int(qint64)> linhaDoByte);

    void alimenta(const char* dados, qint64 tamanho);
    void fim();

private:
    void decideCabeca();
    void examina(const unsigned char* p, qint64 n);
    void utf8(const unsigned char* p, qint64 n, qint64 base);
    [[noreturn]] void recusa(const QString& mensagem, qint64 byte) const;

    QString nome_;
    std::function<int(qint64)> linhaDoByte_;
    QByteArray cabeca_; // the first bytes, until the encoding is known
    bool decidido_ = false;
    bool utf16_ = false;
    bool bomUtf8_ = false;
    QString declarada_;
    bool declaradaLatina_ = false;
    bool declaradaUtf8_ = false;
    qint64 posicao_ = 0; // offset of the next byte
    bool soBrancos_ = true;
    // UTF-8: valid so far, the first multibyte character, and the bytes of
    // a character that a block boundary cut.
    bool utf8Valido_ = true;
    qint64 primeiroMultibyte_ = -1;
    int faltam_ = 0;
    qint64 inicioDoCaractere_ = 0;
};

// The checks over bytes held whole (the fuzzer, the tests).
void verificaBytes(const QByteArray& bytes, const QString& nome);

} // namespace voxa::importacao
