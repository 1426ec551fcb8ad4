// Fuzz target over the import's preparation and walk: whatever the bytes,
// the checks, the streaming reader, the header mended as it is read, the
// validation and the walk (for each kind) must end in an answer or a
// refusal, never a crash, a leak or a hang. Built for libFuzzer with Clang, or with FuzzDriver.cpp.
#include "../ImportacaoFakes.h"
#include "core/xmlload/SchemaCache.h"
#include "import/PercursoImportacao.h"
#include "import/PreparacaoImportacao.h"

#include <cstddef>
#include <cstdint>

using namespace voxa::importacao;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<const voxa::xmlload::CompiledSchema> esquema =
        voxa::xmlload::SchemaCache::shared().schema(QStringLiteral(
            VOXA_TEST_DATA_DIR "/import/xsd/dadoscontabeis/audesp_contascorrentes_2024_a.xsd"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        verificaBytes(bytes, QStringLiteral("fuzz.xml"));
    } catch (const FalhaImportacao&) {
        // refused before parsing; the parser must survive these bytes too
    }
    for (const TipoImportacao tipo :
         {TipoImportacao::ContasCorrentes, TipoImportacao::ContasContabeis, TipoImportacao::Cadastros}) {
        EscolhaImportacao e;
        e.tipo = tipo;
        e.mes = 3;
        e.exercicio = 2024;
        e.entidade = 10;
        // As a load reads it: mended, checked and validated, then walked;
        // also walked without the validation, so the walk meets every shape.
        ArquivoPreparado arquivo = ArquivoPreparado::deBytes(bytes);
        arquivo.caminho = QStringLiteral("fuzz.xml");
        try {
            validaArquivo(arquivo, e, *esquema);
        } catch (const FalhaImportacao&) {
        }
        test::MapeamentoGravador mapeamento;
        test::ConsultaFixa consulta;
        try {
            PercursoImportacao(e, consulta, mapeamento).percorre(arquivo);
        } catch (const FalhaImportacao&) {
        }
    }
    return 0;
}
