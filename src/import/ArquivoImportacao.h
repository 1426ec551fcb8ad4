// A file chosen for import as the load reads it: its bytes, kept in memory
// as they were read (the file on disk is never read again, nor written), and
// read as a stream each time (core/xmlload/XmlStream.h), so that a file of
// hundreds of megabytes never stands in memory as a tree.
//
//   ArquivoPreparado a = preparaArquivo(path, escolha, cfg);  // validated once
//   leArquivo(a, handler);                                  // each later reading
#pragma once

#include "core/xmlload/XmlStream.h"
#include "import/TipoImportacao.h"

#include <QByteArray>
#include <QString>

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
    QByteArray bytes; // the file as read
    QString caminho;  // for the parser's messages
    // The kind whose header is mended as the file is read (files made by
    // other software often lack the court's declarations); none: read as
    // written.
    std::optional<TipoImportacao> cabecalhoDe;
    QString esquema;          // the XSD it was validated against ("" when not validated)
    bool estrangeiro = false; // made by other software
    QString previa;           // the first part of the text, for the window
    int registros = -1;       // records the walk hands over; -1 when not counted

    // Bytes taken as they are, neither mended nor validated (the walk's own
    // tests and the fuzzer feed documents this way).
    static ArquivoPreparado deBytes(QByteArray bytes);
};

// The court's header, as files of that kind are mended.
xmlload::NamespaceFix correcaoDoCabecalho(TipoImportacao tipo);

// Reads the file through the handler, its header mended as `arquivo` says,
// validated against `esquema` when given. Throws FalhaImportacao for a file
// that is not well-formed, passes the bounds or is invalid (with the parser's
// line and cause), and whatever the handler throws.
void leArquivo(const ArquivoPreparado& arquivo, xmlload::XmlStreamHandler& handler,
               const xmlload::CompiledSchema* esquema = nullptr);

// Whether the node is an element of that local name, compared without regard
// to case (the court's and other programs' files differ).
bool nomeIgual(const xmlNode* no, const char* nome);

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
