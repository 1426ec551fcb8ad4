// Choosing the XSD of a document (see EsquemasXml.h).
#include "viewer/EsquemasXml.h"

#include "core/config/Paths.h"
#include "core/session/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace voxa::tools {

// Turns a document's schema reference into the path of an XSD on disk, in steps the caller chains:
// the reference picks a table entry, the entry gives a candidate path, and a separate lookup finds
// the real file whatever its letter case. The table is built once and keeps the addresses of the
// layout settings, not their text, so a setting changed later still shows in the next candidate
// path. An empty string means "none" at both path steps.
const std::vector<TipoEsquema>& tiposEsquema() {
    static const std::vector<TipoEsquema> t = {
        {"CADASTROSCONTABEIS", "\\cadcontabeis\\", &SCHEMA_CADASTROSCONTABEIS},
        {"CONTASCORRENTES_13", "\\dadoscontabeis\\", &SCHEMA_CONTASCORRENTES_13},
        {"CONTASCORRENTES_14", "\\dadoscontabeis\\", &SCHEMA_CONTASCORRENTES_14},
        {"CONTASCORRENTES", "\\dadoscontabeis\\", &SCHEMA_CONTASCORRENTES},
        {"CONTASCONTABEIS_13", "\\dadoscontabeis\\", &SCHEMA_CONTASCONTABEIS_13},
        {"CONTASCONTABEIS_14", "\\dadoscontabeis\\", &SCHEMA_CONTASCONTABEIS_14},
        {"CONTASCONTABEIS", "\\dadoscontabeis\\", &SCHEMA_CONTASCONTABEIS},
        {"AUDESP_CADASTRO_FUNDO", "\\fundosinvestimento\\", &SCHEMA_CADASTRO_FUNDOS_INVESTIMENTO},
        {"AUDESP_FUNDOS_INV", "\\fundosinvestimento\\", &SCHEMA_FUNDOS_INVESTIMENTO},
        {"LOA_INICIAL", "\\pecasplanejamento\\", &SCHEMA_LOA_INICIAL},
        {"LDO_INICIAL", "\\pecasplanejamento\\", &SCHEMA_LDO_INICIAL},
        {"PPA_INICIAL", "\\pecasplanejamento\\", &SCHEMA_PPA_INICIAL},
        {"CADASTRO_PLANEJAMENTO", "\\pecasplanejamento\\", &SCHEMA_CADASTRO_PLANEJAMENTO},
        {"PPA_ATUALIZADO", "\\pecasplanejamento\\", &SCHEMA_PPA_ATUALIZADO},
        {"LDO_ATUALIZADA", "\\pecasplanejamento\\", &SCHEMA_LDO_ATUALIZADA},
        {"LOA_ATUALIZADA", "\\pecasplanejamento\\", &SCHEMA_LOA_ATUALIZADA},
        {"CONCILIA", "\\conciliacoes\\", &SCHEMA_CONCILIACOESBANCARIASMENSAIS},
        {"BALANCO", "\\xsd\\balancos\\", &SCHEMA_BALANCOS},
        {"CONTRATO", "\\contratosconcessao\\", &SCHEMA_CONTRATOSCONCESSAO},
        {"PRECATORIO", "\\precatorios\\", &SCHEMA_PRECATORIOS},
        {"AUDESP4_LIC_REG_SIM", "\\licitacao0\\", &SCHEMA_LIC_REG_SIM},
        {"AUDESP4_LIC_REG_NAO1", "\\licitacao1\\", &SCHEMA_LIC_REG_NAO1},
        {"AUDESP4_LIC_REG_NAO2", "\\licitacao2\\", &SCHEMA_LIC_REG_NAO2},
        {"AUDESP4_LIC_REG_NAO3", "\\licitacao3\\", &SCHEMA_LIC_REG_NAO3},
        {"AUDESP4_AJUSTE", "\\ajuste\\", &SCHEMA_AJUSTE},
        {"AUDESP4_EMPENHO", "\\empenho\\", &SCHEMA_EMPENHO},
        {"AUDESP4_TERMOADITIVO", "\\termoaditivo\\", &SCHEMA_TERMOADITIVO},
        {"AUDESP4_EXIGENCIASOBRAS", "\\exigenciasobras\\", &SCHEMA_EXIGENCIASOBRAS},
        {"AUDESP4_EXECUCAO", "\\execucao\\", &SCHEMA_EXECUCAO},
        {"AUDESP4_DOCUMENTOFISCAL", "\\documentofiscal\\", &SCHEMA_DOCUMENTOFISCAL},
        {"AUDESP4_PAGAMENTO", "\\pagamento\\", &SCHEMA_PAGAMENTO},
    };
    return t;
}

// The table's order decides, not the place of the word in the reference: one holding both CONTRATO
// and BALANCO gives the BALANCO entry, which is listed earlier. The pointer stays valid because
// the table is static and never changed.
const TipoEsquema* tipoDaReferencia(const QString& referencia) {
    const QString r = referencia.toUpper();
    for (const TipoEsquema& t : tiposEsquema())
        if (r.contains(QLatin1String(t.palavra))) return &t;
    return nullptr;
}

QString caminhoXsdCandidato(const QString& referencia, const QString& pastaXsd) {
    const TipoEsquema* t = tipoDaReferencia(referencia);
    if (!t) return {};
    // The subfolder brings its own separators, so the folder is expected without a trailing one:
    // C:\XSD with layout ABC under PAGAMENTO gives C:\XSD\pagamento\ABC.XSD before the conversion.
    // Nothing here checks that the file exists.
    return toLocalPath(pastaXsd + QLatin1String(t->subpasta) + *t->layout + QStringLiteral(".XSD"));
}

QString arquivoExistente(const QString& caminho) {
    if (caminho.isEmpty()) return {};
    const QFileInfo info(caminho);
    if (info.isFile()) return info.absoluteFilePath();
    // The path from the root, each part matched without regard to case.
    return localizaSemCaixa(QStringLiteral("/"), QDir::cleanPath(info.absoluteFilePath()));
}

} // namespace voxa::tools
