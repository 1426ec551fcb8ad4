// Preparing a file the user chose for import, before its document is walked:
//   - only a regular file is read (a folder, a pipe or a device is refused
//     before any read), by us, in blocks, within a size limit (AUDESP.INI
//     [IMPORTACAO] LIMITEMB, 1024 MB by default), and never written back:
//     the user's file stays byte for byte as it was;
//   - an empty, compressed or binary file is refused, and so are bytes not
//     in the encoding the declaration (or a byte-order mark) names
//     (VerificacaoBytes.h);
//   - read as a stream, safely (core/xmlload: no network, no entities, no
//     DTD, DOCTYPE refused, bounded depth, attributes and text); references
//     such as "&amp;" and "&#233;" are decoded by the parser;
//   - the header is mended as it is read, as the court's header declares it
//     (files made by other software often lack it): the kind's default
//     namespace on the root, unqualified elements (xmlns="" or none) in it,
//     undeclared prefixes of the court's namespaces resolved; a root in
//     another declared namespace is refused;
//   - the root must fit the chosen kind, and the header's exercise and month
//     the chosen ones (the walk's own words, before any other fault);
//   - validated while it is read against the XSD the module chooses from
//     kind, month and exercise (EsquemaImportacao.h); a missing XSD means no
//     load, naming the file looked for; a validation error shows the
//     parser's line and cause;
//   - its records are counted for the load's progress.
// Nothing of the file is kept but its first part for the window: memory
// holds one block and one record at a time. The walk then reads the file
// again, mended the same way, and refuses it if it changed meanwhile.
//
//   ConfiguracaoImportacao cfg = ConfiguracaoImportacao::deAudespIni(iniPath);
//   ArquivoPreparado a = preparaArquivo(path, escolha, cfg);   // throws FalhaImportacao
//   PercursoImportacao(escolha, consulta, mapeamento).percorre(a);
#pragma once

#include "import/AcompanhamentoCarga.h"
#include "import/ArquivoImportacao.h"
#include "import/VerificacaoBytes.h"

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

// Thrown when the user stops the preparation (AcompanhamentoCarga::cancelar).
struct PreparacaoCancelada {};

// `acompanhamento`, when given, hears "Carregando Arquivo..." and then
// "Validando..." with the kilobytes read, and may stop the preparation.
ArquivoPreparado preparaArquivo(const QString& caminho, const EscolhaImportacao& escolha,
                                const ConfiguracaoImportacao& configuracao,
                                AcompanhamentoCarga* acompanhamento = nullptr);

// The steps, each usable on its own (the fuzzer drives them from memory).
// Whether the file was written by this product family (the maker word on the
// fourth line of its banner).
bool arquivoDaFamilia(const QByteArray& inicio);
// Reads the file with the header mended for the kind, checks its bytes, the
// root and the header, and validates it against the schema, counting the
// records; the file then reads the same way for the walk.
void validaArquivo(ArquivoPreparado& arquivo, const EscolhaImportacao& escolha,
                   const xmlload::CompiledSchema& esquema, AcompanhamentoCarga* acompanhamento = nullptr);

} // namespace voxa::importacao
