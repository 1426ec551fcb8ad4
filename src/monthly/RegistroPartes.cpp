// The registry of the monthly parts (see PartesMensais.h).
#include "monthly/DmMensais.h"
#include "monthly/PartesMensais.h"

#include "core/config/AppError.h"
#include "layouts/monthly/TiposContaCorrente.h"

namespace voxa::monthly {

namespace {
// The Descritor row of a file and its sections.
constexpr int kLinhasCadastros = 1 + 8;
constexpr int kLinhasContabil = 1 + 1;
constexpr int kLinhasConciliacao = 1 + 1;
constexpr int kLinhasArquivoFundos = 1 + 1;
} // namespace

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Its entries must keep the order of the Parte values, because descricaoParte uses the
// value as an index.
const std::array<DescricaoParte, kNumPartes>& registroPartes() {
    static const std::array<DescricaoParte, kNumPartes> r{{
        {Parte::Cadastros, "CADASTROS-CONTABEIS", "CADASTRO",
         [](const TdmMensais&) { return kLinhasCadastros; }, &TdmMensais::geraCadastros},
        {Parte::ContaContabil, "CONTA-CONTABIL", "CONTABIL",
         [](const TdmMensais&) { return kLinhasContabil; }, &TdmMensais::geraContaContabil},
        {Parte::ContaCorrente, "CONTA-CORRENTE (Detalhamento das Contas Contabeis)", "CORRENTE",
         [](const TdmMensais&) { return 1 + static_cast<int>(tiposContaCorrente().size()); },
         &TdmMensais::geraContaCorrente},
        {Parte::Conciliacao, "CONCILIAÇÃO BANCÁRIA", "CONCILIA",
         [](const TdmMensais&) { return kLinhasConciliacao; }, &TdmMensais::geraConciliacao},
        {Parte::FundoInvestimento, "FUNDO DE INVESTIMENTO", "FUNDOINV",
         [](const TdmMensais& dm) {
             // Each ticked fund file counts its own two rows: none ticked gives 0, one gives 2,
             // both give 4.
             return kLinhasArquivoFundos * ((dm.ckcadfundoChecked ? 1 : 0) + (dm.ckmovfundoChecked ? 1 : 0));
         },
         &TdmMensais::geraFundoInvestimento},
    }};
    return r;
}

// The index is not checked, so p must be one of the registered parts.
const DescricaoParte& descricaoParte(Parte p) {
    return registroPartes()[static_cast<std::size_t>(p)];
}

// Both orders hold the same five parts; month 14 only swaps the second and third. A new part has
// to be added to both lists.
std::array<Parte, kNumPartes> ordemDasPartes(int mes) {
    if (mes == 14)
        return {Parte::Cadastros, Parte::ContaCorrente, Parte::ContaContabil, Parte::Conciliacao,
                Parte::FundoInvestimento};
    return {Parte::Cadastros, Parte::ContaContabil, Parte::ContaCorrente, Parte::Conciliacao,
            Parte::FundoInvestimento};
}

// ---- The run context ----------------------------------------------------------------

const ContextoExecucao& TdmMensais::contexto() const {
    // A context exists only while executaCom is running, so asking for it at another time raises
    // an error instead of reading an empty optional.
    if (!contexto_) throw AppError(QStringLiteral("Nenhuma geração em andamento."));
    return *contexto_;
}

// Makes ctx the current context while parte runs, then puts back the one that was there before.
// Calls can therefore nest: the inner one ends with the outer context in place, and the outermost
// with none.
void TdmMensais::executaCom(const ContextoExecucao& ctx, const std::function<void()>& parte) {
    std::optional<ContextoExecucao> anterior = std::exchange(contexto_, ctx);
    // The restoring sits in a destructor so that it also happens when parte throws. The guard is
    // declared after anterior and so destroyed before it, which keeps its reference valid.
    struct Restaura {
        std::optional<ContextoExecucao>& alvo;
        std::optional<ContextoExecucao>& valor;
        ~Restaura() { alvo = std::move(valor); }
    } restaura{contexto_, anterior};
    parte();
}

// ---- Parts ---------------------------------------------------------------

void TdmMensais::cadastros(const QString& Reenvio) {
    // The context is asked for only when a generator is registered; without a run in progress that
    // call throws before the generator starts. The stub branch needs no context, and Reenvio only
    // chooses the name it reports.
    if (partes.cadastros)
        partes.cadastros(contexto(), *this, Reenvio);
    else
        parteIndisponivel(Reenvio == QLatin1String("S") ? QStringLiteral("CADASTROS CONTÁBEIS (REENVIO)")
                                                        : QStringLiteral("CADASTROS CONTÁBEIS"));
}

void TdmMensais::ContasContabeis() {
    if (partes.ContasContabeis)
        partes.ContasContabeis(contexto(), *this);
    else
        parteIndisponivel(QStringLiteral("CONTA-CONTÁBIL"));
}

void TdmMensais::contasCorrentes() {
    if (partes.contasCorrentes)
        partes.contasCorrentes(contexto(), *this);
    else
        parteIndisponivel(QStringLiteral("CONTA-CORRENTE"));
}

void TdmMensais::Conciliacao(const QDate& DTFIM) {
    if (partes.Conciliacao)
        partes.Conciliacao(contexto(), *this, DTFIM);
    else
        parteIndisponivel(QStringLiteral("CONCILIAÇÃO BANCÁRIA"));
}

// The two fund generators are registered separately, so one can run while the other is still
// reported as unavailable, each under its own name.
void TdmMensais::FundoInvestCad() {
    if (partes.FundoInvestCad)
        partes.FundoInvestCad(contexto(), *this);
    else
        parteIndisponivel(QStringLiteral("CADASTRO DOS FUNDOS DE INVESTIMENTO"));
}

void TdmMensais::FundoInvestMov() {
    if (partes.FundoInvestMov)
        partes.FundoInvestMov(contexto(), *this);
    else
        parteIndisponivel(QStringLiteral("MOVIMENTO DOS FUNDOS DE INVESTIMENTO"));
}

} // namespace voxa::monthly
