// The viewer's text over the file's bytes (see TextoXml.h).
#include "viewer/TextoXml.h"

#include "core/base/Cp1252.h"
#include "core/xmlload/XmlText.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace voxa::tools {

namespace {

// Lines up to this many bytes are decoded whole; longer ones by the part.
constexpr qsizetype kLinhaCurta = 64 * 1024;

bool utf8Valido(const QByteArray& bytes) {
    constexpr qsizetype kBloco = 1 << 20;
    QStringDecoder d(QStringDecoder::Utf8);
    // Stops at the first part with an error, so a file in another encoding is usually rejected
    // early.
    for (qsizetype i = 0; i < bytes.size() && !d.hasError(); i += kBloco) {
        // Decoded a part at a time (the decoder keeps a sequence cut at the
        // part's end for the next part); the characters are dropped.
        const QString parte = d.decode(QByteArrayView(bytes).sliced(i, std::min(kBloco, bytes.size() - i)));
        Q_UNUSED(parte);
    }
    return !d.hasError();
}

bool continuacaoUtf8(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-16 code units of the UTF-8 sequence that begins with `c`.
int unidades(char c) {
    // Lead bytes from 0xF0 on begin four-byte sequences, whose characters take a surrogate pair in
    // a QString; shorter sequences take one unit.
    return static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
}

} // namespace

TextoXml::TextoXml(const QByteArray& bytes)
    : bytes_(bytes) {
    qsizetype inicio = 0;
    if (bytes_.startsWith("\xFF\xFE") || bytes_.startsWith("\xFE\xFF")) {
        // Shown from a UTF-8 copy: its lines are found by their bytes.
        QStringDecoder d(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        // The encoding stays at its UTF-8 default, which is now true of the converted bytes.
        bytes_ = QString(d.decode(bytes_)).toUtf8();
    } else if (bytes_.startsWith("\xEF\xBB\xBF")) {
        inicio = 3;
    } else {
        // A declared name that is missing or that Qt does not know also leaves UTF-8 in place, to
        // be tested against the bytes below.
        const QString enc = xmlload::declaredEncodingOf(bytes_).toUpper();
        if (enc == QLatin1String("ISO-8859-1") || enc == QLatin1String("LATIN1") ||
            enc == QLatin1String("ISO8859-1") || enc == QLatin1String("US-ASCII"))
            cod_ = Codificacao::Latin1;
        else if (enc == QLatin1String("WINDOWS-1252") || enc == QLatin1String("CP1252"))
            cod_ = Codificacao::Cp1252;
        else if (!enc.isEmpty() && enc != QLatin1String("UTF-8") && enc != QLatin1String("UTF8") &&
                 QStringDecoder(enc.toLatin1().constData()).isValid()) {
            cod_ = Codificacao::Outra;
            nomeCodificacao_ = enc.toLatin1();
        }
    }
    // Applies even to a file that declares UTF-8 or carries its byte-order mark.
    if (cod_ == Codificacao::Utf8 && !utf8Valido(bytes_)) cod_ = Codificacao::Cp1252;

    const char* p = bytes_.constData();
    const qsizetype n = bytes_.size();
    // Line starts are stored in 32 bits, so larger offsets would not fit. Such a file becomes a
    // text of one empty line.
    if (n >= qsizetype(UINT32_MAX)) {
        bytes_.clear();
        inicios_.push_back(0);
        return;
    }
    inicios_.push_back(static_cast<std::uint32_t>(inicio));
    // The next LF and CR at or after i (n when none), each searched again
    // only once passed, so a file without CR is not searched to its end
    // at every line.
    const auto proximo = [p, n](char c, qsizetype de) {
        const void* q = de < n ? std::memchr(p + de, c, std::size_t(n - de)) : nullptr;
        return q ? static_cast<const char*>(q) - p : n;
    };
    // For "a\r\nb\n" the starts are 0, 3 and 5: CR LF counts as one break, and the final break
    // opens an empty third line.
    qsizetype lf = proximo('\n', inicio), cr = proximo('\r', inicio);
    for (qsizetype i = inicio; i < n;) {
        if (lf < i) lf = proximo('\n', i);
        if (cr < i) cr = proximo('\r', i);
        const qsizetype fim = std::min(lf, cr);
        if (fim >= n) break;
        maiorLinha_ = std::max(maiorLinha_, fim - qsizetype(inicios_.back()));
        i = fim + 1;
        if (p[fim] == '\r' && i < n && p[i] == '\n') ++i;
        inicios_.push_back(static_cast<std::uint32_t>(i));
    }
    maiorLinha_ = std::max(maiorLinha_, n - qsizetype(inicios_.back()));
}

qsizetype TextoXml::fimBytes(int i) const {
    if (i + 1 >= linhas()) return bytes_.size();
    qsizetype fim = inicioBytes(i + 1);
    // Steps back over LF first and then CR, so CR LF loses both: a line "b\r\n" starting at 3 has
    // its next start at 6 and ends at 4. The comparison with the line's own start keeps an empty
    // line from ending before it begins.
    if (fim > inicioBytes(i) && bytes_[fim - 1] == '\n') --fim;
    if (fim > inicioBytes(i) && bytes_[fim - 1] == '\r') --fim;
    return fim;
}

QString TextoXml::decodifica(const char* p, qsizetype n) const {
    switch (cod_) {
    case Codificacao::Latin1:
        return QString::fromLatin1(p, n);
    case Codificacao::Cp1252:
        return fromCp1252(p, n);
    case Codificacao::Utf8:
        return QString::fromUtf8(p, n);
    case Codificacao::Outra:
        break;
    }
    // A new decoder for each call, so no state passes from one piece of text to the next.
    QStringDecoder d(nomeCodificacao_.constData());
    return d.decode(QByteArrayView(p, n));
}

QString TextoXml::linha(int i) const {
    if (i < 0 || i >= linhas()) return {};
    return decodifica(bytes_.constData() + inicioBytes(i), fimBytes(i) - inicioBytes(i));
}

// Walks the line from its start, so the cost grows with the column. In "aé😀b" column 4 is byte 7,
// after 1, 2 and 4 bytes; column 3, inside the surrogate pair, also moves on to byte 7.
qsizetype TextoXml::byteDaColuna(int i, qsizetype coluna) const {
    const char* p = bytes_.constData();
    qsizetype b = inicioBytes(i);
    const qsizetype fim = fimBytes(i);
    for (qsizetype c = 0; b < fim && c < coluna;) {
        c += unidades(p[b]);
        ++b;
        while (b < fim && continuacaoUtf8(p[b]))
            ++b;
    }
    return b;
}

QString TextoXml::trecho(int i, qsizetype inicio, qsizetype n) const {
    if (i < 0 || i >= linhas() || n <= 0 || inicio < 0) return {};
    const qsizetype tamanho = fimBytes(i) - inicioBytes(i);
    if (umByPorCaractere()) {
        if (inicio >= tamanho) return {};
        return decodifica(bytes_.constData() + inicioBytes(i) + inicio, std::min(n, tamanho - inicio));
    }
    // Encodings other than UTF-8 offer no known way here to find a column from the bytes, so their
    // lines are decoded whole, whatever the length.
    if (tamanho <= kLinhaCurta || cod_ != Codificacao::Utf8) return linha(i).mid(inicio, n);
    const qsizetype de = byteDaColuna(i, inicio);
    qsizetype ate = de;
    const char* p = bytes_.constData();
    for (qsizetype c = 0; ate < fimBytes(i) && c < n;) {
        c += unidades(p[ate]);
        ++ate;
        while (ate < fimBytes(i) && continuacaoUtf8(p[ate]))
            ++ate;
    }
    return decodifica(p + de, ate - de);
}

qsizetype TextoXml::tamanhoLinha(int i) const {
    if (i < 0 || i >= linhas()) return 0;
    const qsizetype tamanho = fimBytes(i) - inicioBytes(i);
    if (umByPorCaractere()) return tamanho;
    if (tamanho <= kLinhaCurta || cod_ != Codificacao::Utf8) return linha(i).size();
    qsizetype c = 0;
    const char* p = bytes_.constData();
    // Counts lead bytes only, which gives the length of a very long line without building its
    // text.
    for (qsizetype b = inicioBytes(i); b < fimBytes(i); ++b)
        if (!continuacaoUtf8(p[b])) c += unidades(p[b]);
    return c;
}

QString TextoXml::entre(PosicaoTexto de, PosicaoTexto ate) const {
    // The two ends may come in either order, as with a selection made backwards.
    if (ate < de) std::swap(de, ate);
    if (de.linha == ate.linha) return trecho(de.linha, de.coluna, ate.coluna - de.coluna);
    // The line's full length is more than remains after the column; trecho cuts it at the line's
    // end.
    QString s = trecho(de.linha, de.coluna, tamanhoLinha(de.linha));
    for (int l = de.linha + 1; l < ate.linha && l < linhas(); ++l)
        s += QLatin1Char('\n') + linha(l);
    return s + QLatin1Char('\n') + trecho(ate.linha, 0, ate.coluna);
}

qint64 TextoXml::memoriaPropria() const {
    // Capacity, not size, since the vector holds memory for entries not yet used.
    return qint64(inicios_.capacity() * sizeof(std::uint32_t));
}

} // namespace voxa::tools
