// A file chosen for import as the load reads it: read from the disk a block
// at a time at each reading (core/xmlload/ByteSource.h), never written, and
// read as a stream each time (core/xmlload/XmlStream.h), so that a file of
// hundreds of megabytes is never held in memory, neither as bytes nor as a
// tree. A later reading refuses a file that is no longer the one validated
// (written, replaced or truncated meanwhile), and a file that has gone says
// "Arquivo não encontrado ...".
//
//   ArquivoPreparado a = preparaArquivo(path, escolha, cfg);  // validated once
//   leArquivo(a, handler);                                  // each later reading
#pragma once

#include "core/xmlload/XmlStream.h"
#include "import/TipoImportacao.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace voxa::xmlload {
class CompiledSchema;
}

namespace voxa::importacao {

// Why a file cannot be imported: a Portuguese message for the user, and the
// line of the file it is about (0 when none).
class FalhaImportacao : public std::runtime_error {
public:
    explicit FalhaImportacao(QString mensagem, int linha = 0);
    const QString& mensagem() const { return mensagem_; }
    int linha() const { return linha_; }

private:
    QString mensagem_;
    int linha_;
};

struct ArquivoPreparado {
    QString caminho; // the file; also the name in the parser's messages
    // The file as it was validated: each later reading must find it so.
    xmlload::FileIdentity identidade;
    // Bytes given in memory, read instead of the file (the walk's own tests
    // and the fuzzer).
    QByteArray bytes;
    bool emMemoria = false;
    qint64 limiteBytes = qint64(1024) * 1024 * 1024; // the size limit of every reading
    // The kind whose header is mended as the file is read; none: read as
    // written. A file of this family only loses its empty default
    // namespace declarations; one made by other software (which often lacks
    // the court's declarations) gets the court's header.
    std::optional<TipoImportacao> cabecalhoDe;
    QString esquema;          // the XSD it was validated against ("" when not validated)
    bool estrangeiro = false; // made by other software (known before it is read)
    QString previa;           // the first part of the text, for the window
    int registros = -1;       // records the walk hands over; -1 when not counted

    // Bytes taken as they are, neither mended nor validated (the walk's own
    // tests and the fuzzer feed documents this way).
    static ArquivoPreparado deBytes(QByteArray bytes);
};

// The court's header, as files of that kind are mended: the root's
// namespace for elements without one, and for a file made by other software
// (`estrangeiro`) the prefixes the court's header declares. A file of this
// family keeps its own prefixes: one it never declares is refused.
xmlload::NamespaceFix correcaoDoCabecalho(TipoImportacao tipo, bool estrangeiro);

// Sees every block of a reading before the parser does, and an empty one at
// the end; it may throw FalhaImportacao to stop the reading.
using ObservaBlocos = std::function<void(const char* bytes, qint64 tamanho)>;

// Reads the file through the handler, its header mended as `arquivo` says,
// validated against `esquema` when given, and answers the identity of the
// file read (none for bytes in memory). Throws FalhaImportacao for a file
// that is gone, has changed since it was validated, is not well-formed,
// passes the bounds or is invalid (with the parser's line and cause), and
// whatever the handler or `observa` throws.
xmlload::FileIdentity leArquivo(const ArquivoPreparado& arquivo, xmlload::XmlStreamHandler& handler,
                                const xmlload::CompiledSchema* esquema = nullptr,
                                const ObservaBlocos& observa = {});

// Whether two names are equal without regard to the case of the letters a
// to z (the court's and other programs' files differ); other characters
// must be the same. `nome` is pre-encoded UTF-8 (the import's names are ASCII).
inline bool mesmoNome(const xmlChar* escrito, const char* nome) {
    // Called for every element of a file: no decoding, no call.
    constexpr auto minuscula = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
    };
    if (!escrito || !nome) return false;
    for (const auto* n = reinterpret_cast<const unsigned char*>(nome);; ++escrito, ++n) {
        if (*escrito != *n && minuscula(*escrito) != minuscula(*n)) return false;
        if (!*n) return true;
    }
}
// Whether the node is an element of that local name, compared as mesmoNome does.
inline bool nomeIgual(const xmlNode* no, const char* nome) {
    return no && no->type == XML_ELEMENT_NODE && mesmoNome(no->name, nome);
}

// A whole number as the schema's integer types write it: blanks around it,
// a sign and leading zeros allowed ("+3", " 0012 "); nothing when the text is
// not one or does not fit an int.
std::optional<int> inteiroDoXml(const QString& texto);

// Whether an element is one of the records the walk hands over one by one
// (a child of ListaCadastros or ContasCorrentes, a part of a
// MovimentoMensal): the count the progress runs over.
bool registroContado(const xmlNode* elemento, bool temFilhos);

// Counts the records while a file is read (frees every element it has seen).
class ContadorRegistros : public xmlload::XmlStreamHandler {
public:
    void elementStarted(const xmlNode* elemento, int profundidade) override;
    bool elementEnded(const xmlNode* elemento, int profundidade) override;
    int registros() const { return registros_; }

private:
    std::vector<char> temFilhos_;
    int registros_ = 0;
};

// The records of a file, read once more when preparation did not count them.
int contaRegistros(const ArquivoPreparado& arquivo);

} // namespace voxa::importacao
