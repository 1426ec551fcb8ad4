// The conta-corrente record types (see TiposContaCorrente.h).
#include "layouts/monthly/TiposContaCorrente.h"

#include <array>

namespace voxa {

namespace {

// The closing files of month 14 suffix every record element; those of month
// 13 keep them as they are.
constexpr bool k13 = false;
// Each entry takes its two flags from these constants, so changing one switches the renaming for
// all the types at once. A type that differs needs a literal in its own entry.
constexpr bool k14 = true;

// The size must grow with each new entry: too many initialisers do not compile, but too few do,
// leaving a trailing entry with number 0 and null names. Numbers 1 to 35 without 13 make the 34.
// Because of that gap the position does not follow from the number: type 12 is at index 11 and
// type 14 at index 12.
constexpr std::array<TipoContaCorrente, 34> kTipos{{
    {1, "DisponibilidadeFinanceira", "ADP_CCR_DISPONIBILIDADE", "CC_DisponibilidadeFinanceira_t", k13, k14},
    {2, "DomicilioBancario", "ADP_CCR_BANCARIO", "CC_DomicilioBancario_t", k13, k14},
    {3, "CredorFornecedor", "ADP_CCR_FORNECEDOR", "CC_CredorFornecedor_t", k13, k14},
    {4, "IdentificadorReceitas", "ADP_CCR_IDENTRECEITA", "CC_IdentificadorReceitas_t", k13, k14},
    {5, "ReceitaArrecadar", "ADP_CCR_ARRECRECEITA", "CC_ReceitaArrecadar_t", k13, k14},
    {6, "PrevisaoReceitaOrcamentaria", "ADP_CCR_PREVRECORC", "CC_PrevisaoReceitaOrcamentaria_t", k13, k14},
    {7, "DotacaoOrcamentaria", "ADP_CCR_DOTACAOORC", "CC_DotacaoOrcamentaria_t", k13, k14},
    {8, "AlteracaoDotacaoOrcamentaria", "ADP_CCR_ALTERACAODOTACAO", "CC_AlteracaoDotacaoOrcamentaria_t", k13,
     k14},
    {9, "EmissaoEmpenho", "ADP_CCR_EMISSAOEMPENHO", "CC_EmissaoEmpenho_t", k13, k14},
    {10, "ReforcoEmpenho", "ADP_CCR_REFORCOEMPENHO", "CC_ReforcoEmpenho_t", k13, k14},
    {11, "AnulacaoEmpenho", "ADP_CCR_ANULACAOEMPENHO", "CC_AnulacaoEmpenho_t", k13, k14},
    {12, "CronogramaDesembolsoMensal", "ADP_CCR_CRODES", "CC_CronogramaDesembolsoMensal_t", k13, k14},
    {14, "VencimentoEmpenho", "ADP_CCR_VENCIMENTOEMPENHO", "CC_VencimentoEmpenho_t", k13, k14},
    {15, "InscricaoRPNaoProcessado", "ADP_CCR_RPNPROCESSADO", "CC_InscricaoRPNaoProcessado_t", k13, k14},
    {16, "PagamentoEmpenho", "ADP_CCR_PAGEMPENHO", "CC_PagamentoEmpenho_t", k13, k14},
    {17, "CancelamentoRP", "ADP_CCR_CANCELRP", "CC_CancelamentoRP_t", k13, k14},
    {18, "ArrecadacaoDiaria", "ADP_CCR_ARRECADACAODIARIA", "CC_ArrecadacaoDiaria_t", k13, k14},
    {19, "ConcessaoAdiantamentos", "ADP_CCR_CONCADIANTAMENTO", "CC_ConcessaoAdiantamentos_t", k13, k14},
    {20, "UtilizadoAdiantamentos", "ADP_CCR_UTILADIANTAMENTO", "CC_UtilizadoAdiantamentos_t", k13, k14},
    {21, "DevolucaoAdiantamentos", "ADP_CCR_DEVOLADIANTAMENTO", "CC_DevolucaoAdiantamentos_t", k13, k14},
    {22, "ConcessaoConvenios", "ADP_CCR_CONCESSAOCONVENIO", "CC_ConcessaoConvenios_t", k13, k14},
    {23, "RecebimentoConvenios", "ADP_CCR_RECEBCONVENIO", "CC_RecebimentoConvenios_t", k13, k14},
    {24, "QuitacaoConvenios", "ADP_CCR_QUITACAOCONVENIO", "CC_QuitacaoConvenios_t", k13, k14},
    {25, "Contratos", "ADP_CCR_CONTRATOS", "CC_Contratos_t", k13, k14},
    {26, "PreEmpenho", "ADP_CCR_PREEMPENHO", "CC_PreEmpenho_t", k13, k14},
    {27, "DotacaoUtilizada", "ADP_CCR_DOTACAOUTILIZADA", "CC_DotacaoUtilizada_t", k13, k14},
    {28, "EmpenhoEmitido", "ADP_CCR_EMPENHOEMITIDO", "CC_EmpenhoEmitido_t", k13, k14},
    {29, "LiquidacaoEmpenho", "ADP_CCR_LIQUIDACAOEMPENHO", "CC_LiquidacaoEmpenho_t", k13, k14},
    {30, "OrgaoRecebedor", "ADP_CCR_ORGAORECEBEDOR", "CC_OrgaoRecebedor_t", k13, k14},
    {31, "TransferenciaPrevidenciaria", "ADP_CCR_TRANSFPREVIDENC", "CC_TransferenciaPrevidenciaria_t", k13,
     k14},
    {32, "OrgaoConcessor", "ADP_CCR_ORGAOCONCESSOR", "CC_OrgaoConcessor_t", k13, k14},
    {33, "CronogramaTransferenciasFinanceiras", "ADP_CCR_CROTRANFIN",
     "CC_CronogramaTransferenciasFinanceiras_t", k13, k14},
    {34, "CronogramaTransferenciasPrevidenciarias", "ADP_CCR_CROTRANPREV",
     "CC_CronogramaTransferenciasPrevidenciarias_t", k13, k14},
    {35, "AntecipacaoReceitaOrcamentaria", "ADP_CCR_ANTECRECEITA", "CC_AntecipacaoReceitaOrcamentaria_t", k13,
     k14},
}};

} // namespace

// The match is exact, so "13" without the underscore, the empty kind of an ordinary month and any
// unknown kind all answer false.
bool TipoContaCorrente::renomeiaEm(const QString& tipoArquivo) const {
    if (tipoArquivo == QLatin1String("_13")) return renomeia13;
    if (tipoArquivo == QLatin1String("_14")) return renomeia14;
    return false;
}

// The span views the constant table itself, so it and pointers to its entries stay valid for the
// whole run.
std::span<const TipoContaCorrente> tiposContaCorrente() {
    return kTipos;
}

// Searches by number instead of indexing, because the numbering has a gap; 13, 0 or 36 give
// nullptr, which the caller must check before use.
const TipoContaCorrente* tipoContaCorrente(int numero) {
    for (const TipoContaCorrente& t : kTipos)
        if (t.numero == numero) return &t;
    return nullptr;
}

// Returns a reference to a list that lives until the program ends, so callers may keep it without
// copying. With the present flags "_13" gives an empty list and "_14" gives all 34 names.
const QStringList& marcadoresRenomeados(const QString& tipoArquivo) {
    // Asks renomeiaEm for each entry, so the lists and the single check cannot disagree; the names
    // keep the table's order.
    static const auto monta = [](const QString& tipo) {
        QStringList r;
        for (const TipoContaCorrente& t : kTipos)
            if (t.renomeiaEm(tipo)) r << t.marcadorTexto();
        return r;
    };
    // Both lists are built on the first call, whatever kind it asks for, and then reused;
    // initialisation of local statics is thread-safe.
    static const QStringList r13 = monta(QStringLiteral("_13"));
    static const QStringList r14 = monta(QStringLiteral("_14"));
    // Gives the other kinds something lasting to refer to; returning a temporary list would leave
    // a dangling reference.
    static const QStringList nenhum;
    if (tipoArquivo == QLatin1String("_13")) return r13;
    if (tipoArquivo == QLatin1String("_14")) return r14;
    return nenhum;
}

// An unknown kind is passed on unchanged with no elements to suffix; it is not rejected here.
TipoGravacao tipoGravacaoMensal(const QString& tipoArquivo) {
    return TipoGravacao(tipoArquivo, marcadoresRenomeados(tipoArquivo));
}

} // namespace voxa
