// The registry of the phase IV generators (see Geradores.h).
#include "procurement/geracao/Geradores.h"

#include "procurement/geracao/Ajuste.h"
#include "procurement/geracao/ArquivoExecucao.h"
#include "procurement/geracao/DispensaInexigibilidade.h"
#include "procurement/geracao/DocumentoPagamento.h"
#include "procurement/geracao/Empenho.h"
#include "procurement/geracao/ExigenciasObras.h"
#include "procurement/geracao/LicitacaoRegular.h"
#include "procurement/geracao/RegistroPreco.h"
#include "procurement/geracao/TermoAditivo.h"

namespace voxa::procurement::geracao {

namespace proc = layouts::procurement;
using L = proc::Leiaute;

// The variant is passed along with the layout because the two ajuste rows share L::Ajuste and
// differ in "CONTRATO" and "EMPENHO".
QString DescricaoGerador::nomeArquivo() const {
    return proc::nomeArquivo(leiaute, varianteTexto());
}

// Depends on the layout alone, so both ajuste rows give the same value; the same holds for
// tipoDocumento and raiz.
QString DescricaoGerador::tipoGravacao() const {
    return proc::tipoGravacao(leiaute);
}

QString DescricaoGerador::tipoDocumento() const {
    return proc::tipoDocumento(leiaute);
}

QString DescricaoGerador::raiz() const {
    // A string view need not end in a null character, so its size is passed on to the conversion,
    // which makes a copy of the characters.
    const std::u16string_view e = proc::leiauteInfo(leiaute).elemento;
    return QString::fromUtf16(e.data(), qsizetype(e.size()));
}

// The row holds only a key such as "SCHEMA_AJUSTE"; the run's context turns it into the schema
// name, so the result can differ from one context to another.
QString DescricaoGerador::nomeEsquema(const ContextoLicitacao& ctx) const {
    return ctx.esquema(QString::fromLatin1(esquema));
}

namespace {

// A heading row has no file: arquivo is empty and the fields not given keep their defaults. Code
// that walks the registry must test cabecalho() before using such a row as a generator.
DescricaoGerador grupo(int linha, const char* texto) {
    return DescricaoGerador{.linha = linha, .texto = texto, .arquivo = std::nullopt};
}

} // namespace

// Built on the first call and kept until the program ends, so the pointers and references handed
// out by the functions below stay valid. A row's position must equal its linha, because
// descricaoLinha indexes the array directly: OBRAS has linha 10 and is the eleventh entry. Adding
// a row in the middle means renumbering those after it and raising kLinhasCheckList. Rows 5 and 6
// share GeraXMLAjuste and are told apart by their arquivo and variante.
const std::array<DescricaoGerador, kLinhasCheckList>& registroGeradores() {
    static const std::array<DescricaoGerador, kLinhasCheckList> r{{
        grupo(0, "//LICITAÇÃO"),
        {.linha = 1,
         .texto = "REGISTRO DE PREÇO (APENAS CARONA / ADESÃO)",
         .arquivo = Arquivo::RegistroPreco,
         .modoCompras = true,
         .leiaute = L::Licitacao0,
         .esquema = "SCHEMA_LIC_REG_SIM",
         .descricaoLog = "Registro de Preço",
         .desvios = AvisaDesfecho | ImagemPorRegistro,
         .gerador = GeraXMLLicRegSim},
        {.linha = 2,
         .texto = "LICITAÇÕES - TODAS AS MODALIDADES (MAIS REGISTRO DE PREÇO E NÃO CARONA / ADESÃO)",
         .arquivo = Arquivo::Licitacao,
         .modoCompras = true,
         .leiaute = L::Licitacao1,
         .esquema = "SCHEMA_LIC_REG_NAO1",
         .descricaoLog = "Licitação todas Modalidades",
         .desvios = AvisaDesfecho | ImagemPorRegistro,
         .gerador = GeraXMLLicRegNao},
        {.linha = 3,
         .texto = "DISPENSA/INEXIGIBILIDADE",
         .arquivo = Arquivo::DispensaInexigibilidade,
         .modoCompras = true,
         .leiaute = L::Licitacao3,
         .esquema = "SCHEMA_LIC_REG_NAO3",
         .descricaoLog = "Dispensa/Inexigibilidade",
         .desvios = AvisaDesfecho | ImagemPorRegistro,
         .gerador = GeraXMLLicDispInex},
        grupo(4, "//AJUSTE"),
        {.linha = 5,
         .texto = "AJUSTE - CONTRATO",
         .arquivo = Arquivo::AjusteContrato,
         .leiaute = L::Ajuste,
         .variante = "CONTRATO",
         .esquema = "SCHEMA_AJUSTE",
         .descricaoLog = "Ajuste - Contratos",
         .desvios = ImagemPorRegistro,
         .gerador = GeraXMLAjuste},
        {.linha = 6,
         .texto = "AJUSTE - EMPENHO SEM CONTRATO",
         .arquivo = Arquivo::AjusteEmpenho,
         .leiaute = L::Ajuste,
         .variante = "EMPENHO",
         .esquema = "SCHEMA_AJUSTE",
         .descricaoLog = "Ajuste - Empenho",
         .desvios = ImagemPorRegistro,
         .gerador = GeraXMLAjuste},
        {.linha = 7,
         .texto = "EMPENHOS COM CONTRATO",
         .arquivo = Arquivo::Empenho,
         .leiaute = L::Empenho,
         .esquema = "SCHEMA_EMPENHO",
         .descricaoLog = "Empenho",
         .gerador = GeraXMLEmpenho},
        {.linha = 8,
         .texto = "TERMOS ADITIVO DO CONTRATO",
         .arquivo = Arquivo::TermoAditivo,
         .leiaute = L::TermoAditivo,
         .esquema = "SCHEMA_TERMOADITIVO",
         .descricaoLog = "Termo Aditivo",
         .gerador = GeraXMLTermoAditivo},
        grupo(9, "//EXECUÇÃO"),
        {.linha = 10,
         .texto = "OBRAS",
         .arquivo = Arquivo::ExigenciaObras,
         .leiaute = L::ExigenciasObras,
         .esquema = "SCHEMA_EXIGENCIASOBRAS",
         .descricaoLog = "Exigência Obras",
         .desvios = AvisaDesfecho | ImagemPorRegistro,
         .gerador = GeraXMLExigenciaObras},
        {.linha = 11,
         .texto = "EXECUÇÃO DA LICITAÇÃO",
         .arquivo = Arquivo::Execucao,
         .leiaute = L::Execucao,
         .esquema = "SCHEMA_EXECUCAO",
         .descricaoLog = "Execução",
         .gerador = GeraXMLExecucao},
        {.linha = 12,
         .texto = "DOCUMENTO FISCAL",
         .arquivo = Arquivo::DocumentoFiscal,
         .leiaute = L::DocumentoFiscal,
         .esquema = "SCHEMA_DOCUMENTOFISCAL",
         .descricaoLog = "Documento Fiscal",
         .gerador = GeraXMLDocumentoFiscal},
        {.linha = 13,
         .texto = "PAGAMENTOS",
         .arquivo = Arquivo::Pagamento,
         .leiaute = L::Pagamento,
         .esquema = "SCHEMA_PAGAMENTO",
         .descricaoLog = "Pagamento",
         .gerador = GeraXMLPagamento},
    }};
    return r;
}

// Compares an optional with a value, so heading rows, whose arquivo is empty, never match. The
// first match wins, which requires each Arquivo to appear in one row only. The fallback is row 0,
// a heading, returned just so that there is a reference to give.
const DescricaoGerador& descricaoGerador(Arquivo arquivo) {
    for (const DescricaoGerador& d : registroGeradores())
        if (d.arquivo == arquivo) return d;
    // Every file has its row (checked by the registry's test).
    return registroGeradores().front();
}

// Null means the index is outside the list, as with -1. A heading is still a valid row:
// descricaoLinha(4) returns "//AJUSTE", so a caller that wants a file must also test cabecalho().
const DescricaoGerador* descricaoLinha(int linha) {
    if (linha < 0 || linha >= kLinhasCheckList) return nullptr;
    return &registroGeradores()[static_cast<std::size_t>(linha)];
}

// Gives the rows in list order without the headings 0, 4 and 9. The pointers refer to the static
// registry; the caller does not own them and must not delete them.
std::vector<const DescricaoGerador*> arquivosDaLista() {
    std::vector<const DescricaoGerador*> r;
    for (const DescricaoGerador& d : registroGeradores())
        if (!d.cabecalho()) r.push_back(&d);
    return r;
}

// The parameter is the mode in use, the member says whether the row belongs to it. With
// modoCompras true only rows 1, 2 and 3 are enabled; with false every row that is not a heading
// is, those three included.
bool linhaHabilitada(const DescricaoGerador& d, bool modoCompras) {
    return !d.cabecalho() && (!modoCompras || d.modoCompras);
}

} // namespace voxa::procurement::geracao
