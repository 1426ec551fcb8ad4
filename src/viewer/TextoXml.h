// The text of a file as the viewer shows it, without holding it twice: the
// file's bytes (shared, not copied), where each line starts, and the
// encoding its declaration names (ISO-8859-1 for the court's files), by a
// byte-order mark, or UTF-8 (Windows-1252 when the bytes are no UTF-8).
// Characters are decoded only for the lines or the part of a line asked
// for, so a file of hundreds of megabytes, or of one long line, costs
// little more than its bytes. Line breaks are LF, CR LF or CR.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace voxa::tools {

// A place in the text: line and column (UTF-16 code units), both from 0.
struct PosicaoTexto {
    int linha = 0;
    qsizetype coluna = 0;
    friend bool operator==(const PosicaoTexto&, const PosicaoTexto&) = default;
    friend auto operator<=>(const PosicaoTexto&, const PosicaoTexto&) = default;
};

class TextoXml {
public:
    TextoXml() = default;
    // Files of 4 GiB or more are not taken (the viewer's limit is far below).
    explicit TextoXml(const QByteArray& bytes);

    int linhas() const { return static_cast<int>(inicios_.size()); }
    // The whole line, without its line break.
    QString linha(int i) const;
    // Up to `n` characters of line `i` from column `inicio`.
    QString trecho(int i, qsizetype inicio, qsizetype n) const;
    // The line's length in characters.
    qsizetype tamanhoLinha(int i) const;
    // The characters of the longest line, or more (its bytes): the view's width.
    qsizetype larguraMaxima() const { return maiorLinha_; }
    // The text from `de` up to `ate` (lines joined with '\n').
    QString entre(PosicaoTexto de, PosicaoTexto ate) const;
    // Bytes held beyond the shared file bytes (the line index).
    qint64 memoriaPropria() const;

private:
    enum class Codificacao { Latin1, Cp1252, Utf8, Outra };
    qsizetype inicioBytes(int i) const { return inicios_[std::size_t(i)]; }
    qsizetype fimBytes(int i) const;
    QString decodifica(const char* p, qsizetype n) const;
    bool umByPorCaractere() const { return cod_ == Codificacao::Latin1 || cod_ == Codificacao::Cp1252; }
    // Byte offset of column `coluna` of a UTF-8 line.
    qsizetype byteDaColuna(int i, qsizetype coluna) const;

    QByteArray bytes_;
    std::vector<std::uint32_t> inicios_;
    Codificacao cod_ = Codificacao::Utf8;
    QByteArray nomeCodificacao_;
    qsizetype maiorLinha_ = 0;
};

} // namespace voxa::tools
