// The checks on a chosen file's bytes (see VerificacaoBytes.h).
#include "import/VerificacaoBytes.h"

#include "core/xmlload/XmlText.h"

#include <algorithm>
#include <cstring>

namespace voxa::importacao {

namespace {

// Bytes enough for the magic numbers and the declaration.
constexpr qsizetype kCabeca = 256;

// The length is passed in rather than measured because a magic number may hold a zero byte, as
// xz's does. The size test keeps memcmp inside a short file.
bool comeca(const QByteArray& bytes, const char* magica, int tamanho) {
    return bytes.size() >= tamanho &&
           std::memcmp(bytes.constData(), magica, static_cast<std::size_t>(tamanho)) == 0;
}

QString compactacao(const QByteArray& b) {
    if (comeca(b, "\x1F\x8B", 2)) return QStringLiteral("gzip");
    // The literal is split after \xFD because a hex escape takes every hex digit that follows and
    // would swallow the "7".
    if (comeca(b,
               "\xFD"
               "7zXZ\x00",
               6))
        return QStringLiteral("xz");
    if (comeca(b, "BZh", 3)) return QStringLiteral("bzip2");
    if (comeca(b, "PK\x03\x04", 4)) return QStringLiteral("zip");
    if (comeca(b, "\x28\xB5\x2F\xFD", 4)) return QStringLiteral("zstd");
    if (comeca(b, "7z\xBC\xAF\x27\x1C", 6)) return QStringLiteral("7z");
    return {};
}

bool declaracaoLatina(const QString& encoding) {
    static const QStringList nomes = {
        QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO8859-1"), QStringLiteral("ISO_8859-1"),
        QStringLiteral("LATIN1"),       QStringLiteral("LATIN-1"),   QStringLiteral("ISO-8859-15"),
        QStringLiteral("WINDOWS-1252"), QStringLiteral("CP1252"),
    };
    return nomes.contains(encoding.trimmed().toUpper());
}

// An empty name counts as UTF-8, which is XML's default.
bool declaracaoUtf8(const QString& encoding) {
    const QString e = encoding.trimmed().toUpper();
    return e.isEmpty() || e == QLatin1String("UTF-8") || e == QLatin1String("UTF8");
}

bool branco(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The bytes after a UTF-8 lead byte; -1 for a byte no character starts with.
int seguintes(unsigned char c) {
    // Continuation bytes (80 to BF), C0, C1 and anything above F4 fall through to -1.
    if (c >= 0xC2 && c <= 0xDF) return 1;
    if (c >= 0xE0 && c <= 0xEF) return 2;
    if (c >= 0xF0 && c <= 0xF4) return 3;
    return -1;
}

} // namespace

VerificacaoBytes::VerificacaoBytes(QString nome, std::function<int(qint64)> linhaDoByte)
    : nome_(std::move(nome))
    , linhaDoByte_(std::move(linhaDoByte)) {}

// Callers fill the other placeholders first and leave the highest-numbered one for the line, which
// is worked out only now, when a refusal needs it.
void VerificacaoBytes::recusa(const QString& mensagem, qint64 byte) const {
    const int linha = linhaDoByte_(byte);
    throw FalhaImportacao(mensagem.arg(linha), linha);
}

// Takes the file in blocks of any size, in order; fim() must follow the last. Blocks are gathered
// until kCabeca bytes are there to decide the encoding, then the gathered bytes and each later
// block go through examina.
void VerificacaoBytes::alimenta(const char* dados, qint64 tamanho) {
    if (tamanho <= 0) return;
    if (!decidido_) {
        cabeca_.append(dados, static_cast<qsizetype>(tamanho));
        if (cabeca_.size() >= kCabeca) decideCabeca();
        return;
    }
    examina(reinterpret_cast<const unsigned char*>(dados), tamanho);
}

void VerificacaoBytes::decideCabeca() {
    decidido_ = true;
    const QByteArray cabeca = std::exchange(cabeca_, {});
    // Tested before the bytes are examined: compressed data often holds null bytes and would
    // otherwise be refused as not being text.
    if (const QString tipo = compactacao(cabeca); !tipo.isEmpty())
        throw FalhaImportacao(
            QStringLiteral("O arquivo %1 está compactado (%2). Descompacte-o e escolha o arquivo XML.")
                .arg(nome_, tipo));
    // The parser decodes UTF-16 by its byte-order mark.
    utf16_ = comeca(cabeca, "\xFF\xFE", 2) || comeca(cabeca, "\xFE\xFF", 2);
    bomUtf8_ = comeca(cabeca, "\xEF\xBB\xBF", 3);
    declarada_ = xmlload::declaredEncodingOf(cabeca);
    // A UTF-8 mark outranks the declaration: with it, a file declaring ISO-8859-1 is still held to
    // UTF-8. An encoding in neither group skips the UTF-8 test.
    declaradaLatina_ = !bomUtf8_ && declaracaoLatina(declarada_);
    declaradaUtf8_ = bomUtf8_ || declaracaoUtf8(declarada_);
    examina(reinterpret_cast<const unsigned char*>(cabeca.constData()), cabeca.size());
}

void VerificacaoBytes::examina(const unsigned char* p, qint64 n) {
    // The block's offset in the whole file, kept so that refusals can name a line of the file and
    // not of the block.
    const qint64 inicio = posicao_;
    posicao_ += n;
    if (soBrancos_) {
        const unsigned char* q = p;
        while (q < p + n && branco(*q))
            ++q;
        soBrancos_ = q == p + n;
    }
    // UTF-16 text is full of null bytes, so the tests below cannot apply to it.
    if (utf16_) return;
    if (const void* nulo = std::memchr(p, 0, static_cast<std::size_t>(n)))
        recusa(
            QStringLiteral("O arquivo %1 não é um arquivo de texto XML (byte nulo na linha %2).").arg(nome_),
            inicio + (static_cast<const unsigned char*>(nulo) - p));
    // UTF-8 matters while the bytes may still all be UTF-8: a file declared
    // UTF-8 must be, and one declared Latin-1 must not be.
    if (utf8Valido_ && (declaradaUtf8_ || declaradaLatina_)) utf8(p, n, inicio);
}

// The state lives in members, so a character may straddle two blocks: with C3 ending one and A9
// opening the next, faltam_ carries the 1 byte still due. Scanning stops at the first invalid
// sequence.
void VerificacaoBytes::utf8(const unsigned char* p, qint64 n, qint64 base) {
    qint64 i = 0;
    while (i < n) {
        if (faltam_ > 0) {
            if ((p[i] & 0xC0) != 0x80) {
                utf8Valido_ = false;
                return;
            }
            ++i;
            if (--faltam_ == 0 && primeiroMultibyte_ < 0) primeiroMultibyte_ = inicioDoCaractere_;
            continue;
        }
        // Eight bytes at a time while they are ASCII.
        while (i + 8 <= n) {
            quint64 oito;
            std::memcpy(&oito, p + i, 8);
            if (oito & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Set before the lead byte is judged, so that after a failure it still points at the
        // offending character for the message in fim().
        inicioDoCaractere_ = base + i;
        faltam_ = seguintes(c);
        if (faltam_ < 0) {
            faltam_ = 0;
            utf8Valido_ = false;
            return;
        }
        ++i;
    }
}

// Gives the verdicts that need the whole file. A file shorter than kCabeca is decided and examined
// only here.
void VerificacaoBytes::fim() {
    if (!decidido_) decideCabeca();
    if (soBrancos_) throw FalhaImportacao(QStringLiteral("O arquivo %1 está vazio.").arg(nome_));
    if (utf16_) return;
    if (faltam_ > 0) utf8Valido_ = false; // a character cut by the end of the file
    // Pure ASCII passes, as it reads the same in both encodings; a multibyte character is
    // required. "é" stored as C3 A9 is refused, while a lone E9 followed by a letter has already
    // made utf8Valido_ false.
    if (declaradaLatina_ && utf8Valido_ && primeiroMultibyte_ >= 0)
        recusa(QStringLiteral(
                   "O arquivo %1 declara a codificação %2, mas seus caracteres estão gravados em UTF-8 "
                   "(linha %3). Grave-o na codificação que ele declara.")
                   .arg(nome_, declarada_),
               primeiroMultibyte_);
    if (declaradaUtf8_ && !utf8Valido_)
        recusa(QStringLiteral(
                   "O arquivo %1 declara a codificação UTF-8, mas tem caracteres em outra codificação "
                   "(linha %2), por exemplo ISO-8859-1. Grave-o na codificação que ele declara.")
                   .arg(nome_),
               inicioDoCaractere_);
}

void verificaBytes(const QByteArray& bytes, const QString& nome) {
    VerificacaoBytes v(nome, [&bytes](qint64 byte) {
        return 1 + static_cast<int>(std::count(bytes.constBegin(), bytes.constBegin() + byte, '\n'));
    });
    v.alimenta(bytes.constData(), bytes.size());
    v.fim();
}

} // namespace voxa::importacao
