// Preparing a file the user chose for import, before its document is walked:
//   - its bytes are read by us within a size limit (AUDESP.INI [IMPORTACAO]
//     LIMITEMB, 1024 MB by default) and never written back: the user's file
//     stays byte for byte as it was;
//   - an empty, compressed or binary file is refused;
//   - the bytes must be in the encoding the declaration (or a byte-order
//     mark) names: UTF-8 bytes declared ISO-8859-1, or the reverse, are
//     refused instead of being stored garbled;
//   - read as a stream, safely (core/xmlload: no network, no entities, no
//     DTD, DOCTYPE refused, bounded depth, attributes and text); references
//     such as "&amp;" and "&#233;" are decoded by the parser;
//   - the header is mended as it is read, as the court's header declares it
//     (files made by other software often lack it): the kind's default
//     namespace on the root, unqualified elements (xmlns="" or none) in it,
//     undeclared prefixes of the court's namespaces resolved;
//   - the root must fit the chosen kind;
//   - validated while it is read against the XSD the module chooses from
//     kind, month and exercise (EsquemaImportacao.h); a missing XSD means no
//     load, naming the file looked for; a validation error shows the
//     parser's line and cause;
//   - its records are counted for the load's progress.
// No tree of the file is kept: memory holds its bytes and one record at a
// time. The walk then reads the same bytes, mended the same way.
//
//   ConfiguracaoImportacao cfg = ConfiguracaoImportacao::deAudespIni(iniPath);
//   ArquivoPreparado a = preparaArquivo(path, escolha, cfg);   // throws FalhaImportacao
//   PercursoImportacao(escolha, consulta, mapeamento).percorre(a);
#pragma once

#include "import/ArquivoImportacao.h"

#include <QString>

namespace voxa::importacao {

struct ConfiguracaoImportacao {
    static constexpr qint64 kLimitePadraoMb = 1024;
    QString pastaXsd; // AUDESP.INI [PATH] XSDOFICIAL
    qint64 limiteBytes = kLimitePadraoMb * 1024 * 1024;

    // Reads the XSD folder and the size limit from the AUDESP.INI at that
    // path (a missing file or key gives the defaults: no folder, 1024 MB).
    static ConfiguracaoImportacao deAudespIni(const QString& caminhoIni);
};

// The window shows at most this many characters of a file.
constexpr int kTamanhoPrevia = 64 * 1024;

ArquivoPreparado preparaArquivo(const QString& caminho, const EscolhaImportacao& escolha,
                                const ConfiguracaoImportacao& configuracao);

// The steps, each usable on its own (the fuzzer drives them from memory).
// Refuses empty, compressed and binary bytes and a mismatched encoding.
void verificaBytes(const QByteArray& bytes, const QString& nome);
// Whether the file was written by this product family (the maker word on the
// fourth line of its banner).
bool arquivoDaFamilia(const QByteArray& bytes);
// Reads the bytes with the header mended for the kind, checks the root and
// validates them against the schema, counting the records; the file then
// reads the same way for the walk.
void validaArquivo(ArquivoPreparado& arquivo, TipoImportacao tipo, const xmlload::CompiledSchema& esquema);

} // namespace voxa::importacao
