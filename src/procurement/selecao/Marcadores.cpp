// The registry of send markers: one description per record kind.
#include "procurement/selecao/Marcadores.h"

#include "core/db/Firebird.h"

#include <QStringLiteral>

#include <algorithm>
#include <stdexcept>

namespace voxa::procurement::selecao {

namespace {

using L = QLatin1String;

// Each entry is filled by position in the field order of DescricaoMarcador. Table, marker and date
// column share one type, so two swapped names still compile and only show up in the SQL built from
// them. The two extras lists differ: the one before the unlock value is written on sending, the
// one after it is cleared on unlocking. Empenho has ENVIO_TIPO_TCE in both, while TermoAditivo has
// CODTCE only in the first, so an unlock leaves that code in place.
std::vector<DescricaoMarcador> montaRegistro() {
    // CADLIC stands here twice with different meanings: first the table that holds the copy, last
    // a flag column of CADLICITACAO.
    const CopiaMarcador cadlic{L("CADLIC"),   L("NUMLIC"),      L("NUMLIC"),
                               L("ENVIOTCE"), L("DTENVIO_TCE"), L("CADLIC")};
    // The order is a contract: key values are bound by position, and registraEnvio compares only
    // how many there are. A record with PKEMP 11 and NUMSUB 2 must arrive as {11, 2}; {2, 11}
    // would pass that check and address another row.
    const std::vector<L> pkempNumsub{L("PKEMP"), L("NUMSUB")};
    return {
        {TipoRegistro::Licitacao,
         L("Licitação"),
         true,
         L("CADLICITACAO"),
         {L("NLICITACAO")},
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {},
         ValorDesbloqueio::Nulo,
         {},
         QStringLiteral("Licitação não Enviada ao TCE!!!"),
         cadlic,
         true},
        {TipoRegistro::Ajuste,
         L("Ajuste"),
         false,
         L("AJUSTE_AUDESP"),
         {L("CODAJUSTE")},
         L("ENVIOU"),
         L("DTENVIO"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QStringLiteral("Ajuste não Enviado ao TCE!!!"),
         std::nullopt,
         true},
        {TipoRegistro::Empenho,
         L("Empenho"),
         false,
         L("DESPES"),
         {L("PKEMP")},
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {ColunaExtra::EnvioTipo},
         ValorDesbloqueio::NaoEnviado,
         {ColunaExtra::EnvioTipo},
         QStringLiteral("Empenho não Enviado ao TCE!!!"),
         std::nullopt,
         true},
        {TipoRegistro::TermoAditivo,
         L("Termo Aditivo"),
         false,
         L("CONTRATOSADITAMENTO"),
         {L("CONTRATO"), L("TERMO")},
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {ColunaExtra::CodigoTce},
         ValorDesbloqueio::NaoEnviado,
         {},
         QStringLiteral("Termo Aditivo não Enviado ao TCE!!!"),
         std::nullopt,
         true},
        {TipoRegistro::RegistroObra,
         L("Registro de Obra"),
         false,
         L("AJUSTE_AUDESP"),
         {L("CODAJUSTE")},
         L("ENVIOU_TCE_CADOBRA"),
         L("DTENVIO_TCE_CADOBRA"),
         {},
         ValorDesbloqueio::Nulo,
         {},
         QStringLiteral("Registro de Obra não Enviado ao TCE!!!"),
         std::nullopt,
         true},
        {TipoRegistro::Execucao,
         L("Execução do Ajuste"),
         true,
         L("AJUSTE_AUDESP_EXECUCAO"),
         {L("ID")},
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QStringLiteral("Execução do Ajuste não Enviado ao TCE!!!"),
         std::nullopt,
         true},
        {TipoRegistro::LiquidacaoExecucao,
         L("Liquidação"),
         true,
         L("VIEWLIQ"),
         pkempNumsub,
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QString(),
         std::nullopt,
         false},
        {TipoRegistro::DocumentoFiscal,
         L("Documento Fiscal"),
         false,
         L("VIEWLIQ"),
         pkempNumsub,
         L("ENVIOU_DOC_TCE"),
         L("DTENVIO_DOC_TCE"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QStringLiteral("Liquidação não Enviada ao TCE!!!"),
         std::nullopt,
         true},
        {TipoRegistro::NotaFiscal,
         L("Nota Fiscal"),
         true,
         L("NOTA"),
         pkempNumsub,
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QString(),
         std::nullopt,
         false},
        {TipoRegistro::OutroDocumentoFiscal,
         L("Documento Fiscal"),
         false,
         L("VIEWLIQ_DOCFISCAL"),
         pkempNumsub,
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QString(),
         std::nullopt,
         false},
        {TipoRegistro::Pagamento,
         L("Pagamento"),
         false,
         L("DESSUB"),
         pkempNumsub,
         L("ENVIOU_TCE"),
         L("DTENVIO_TCE"),
         {},
         ValorDesbloqueio::NaoEnviado,
         {},
         QStringLiteral("Pagamento não Enviado ao TCE!!!"),
         std::nullopt,
         true},
    };
}

// Built on the first call and never changed afterwards, so the references that descricao() hands
// out stay valid until the program ends.
const std::vector<DescricaoMarcador>& registro() {
    static const std::vector<DescricaoMarcador> r = montaRegistro();
    return r;
}

// NULL and an all-blank value both come out as an empty string, and padding is dropped, so "S "
// compares equal to "S".
QString marcadorTexto(const db::Value& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

// Derived from the registry, so the order is that of the entries in montaRegistro, and a kind
// without an entry would be absent here too, and with it from catalogoPrerequisitos.
const std::vector<TipoRegistro>& todosOsTipos() {
    static const std::vector<TipoRegistro> tipos = [] {
        std::vector<TipoRegistro> t;
        for (const DescricaoMarcador& d : registro())
            t.push_back(d.tipo);
        return t;
    }();
    return tipos;
}

QLatin1String nomeColuna(ColunaExtra coluna) {
    switch (coluna) {
    case ColunaExtra::EnvioTipo:
        return L("ENVIO_TIPO_TCE");
    case ColunaExtra::CodigoTce:
        return L("CODTCE");
    }
    // Reached only by a value outside the enumerators handled above; the caller then gets an empty
    // column name.
    return {};
}

const DescricaoMarcador& descricao(TipoRegistro tipo) {
    const auto& r = registro();
    const auto it =
        std::find_if(r.begin(), r.end(), [tipo](const DescricaoMarcador& d) { return d.tipo == tipo; });
    // A kind missing from the registry is a programming error, not a data error. The handler
    // around the updates in registraEnvio catches only db::FbError, so this exception passes
    // through it to the caller.
    if (it == r.end()) throw std::logic_error("record kind without a marker description");
    return *it;
}

// The comparison is exact: NULL, blank and a lowercase "s" all count as not sent, which makes
// conferePrerequisitos refuse the registration.
bool enviado(const db::Value& marcador) {
    return marcadorTexto(marcador) == kEnviado;
}

// Not the plain opposite of enviado(): an unexpected marker such as "Q" is false in both, so code
// must not derive one answer from the other.
bool naoEnviado(const db::Value& marcador) {
    const QString m = marcadorTexto(marcador);
    return m.isEmpty() || m == kNaoEnviado || m == kEscolhido;
}

std::optional<QString> marcadorAlternado(const db::Value& marcador) {
    const QString m = marcadorTexto(marcador);
    // Has to come before the fallback below, which would otherwise turn a sent record's "S" into
    // "X".
    if (m == kEnviado) return std::nullopt;
    // Toggling a NULL marker twice gives "X" and then "N", so the original NULL does not come
    // back; naoEnviado() treats both alike.
    return m == kEscolhido ? QString(kNaoEnviado) : QString(kEscolhido);
}

} // namespace voxa::procurement::selecao
