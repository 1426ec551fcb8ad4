// The registry of the monthly parts (see PartesMensais.h).
#include "monthly/DmMensais.h"
#include "monthly/PartesMensais.h"

#include "core/config/AppError.h"
#include "core/registro/TiposContaCorrente.h"

namespace voxa::monthly {

const std::array<DescricaoParte, kNumPartes>& registroPartes() {
    static const std::array<DescricaoParte, kNumPartes> r{{
        {Parte::Cadastros, "CADASTROS-CONTABEIS", "CADASTRO", 9, &TdmMensais::geraCadastros},
        {Parte::ContaContabil, "CONTA-CONTABIL", "CONTABIL", 2, &TdmMensais::geraContaContabil},
        {Parte::ContaCorrente, "CONTA-CORRENTE (Detalhamento das Contas Contabeis)", "CORRENTE",
         static_cast<int>(tiposContaCorrente().size()), &TdmMensais::geraContaCorrente},
        {Parte::Conciliacao, "CONCILIAÇÃO BANCÁRIA", "CONCILIA", 1, &TdmMensais::geraConciliacao},
        {Parte::FundoInvestimento, "FUNDO DE INVESTIMENTO", "FUNDOINV", 1,
         &TdmMensais::geraFundoInvestimento},
    }};
    return r;
}

const DescricaoParte& descricaoParte(Parte p) {
    return registroPartes()[static_cast<std::size_t>(p)];
}

std::array<Parte, kNumPartes> ordemDasPartes(int mes) {
    if (mes == 14)
        return {Parte::Cadastros, Parte::ContaCorrente, Parte::ContaContabil, Parte::Conciliacao,
                Parte::FundoInvestimento};
    return {Parte::Cadastros, Parte::ContaContabil, Parte::ContaCorrente, Parte::Conciliacao,
            Parte::FundoInvestimento};
}

// ---- The run context ----------------------------------------------------------------

const ContextoExecucao& TdmMensais::contexto() const {
    if (!contexto_) throw AppError(QStringLiteral("Nenhuma geração em andamento."));
    return *contexto_;
}

void TdmMensais::executaCom(const ContextoExecucao& ctx, const std::function<void()>& parte) {
    std::optional<ContextoExecucao> anterior = std::exchange(contexto_, ctx);
    struct Restaura {
        std::optional<ContextoExecucao>& alvo;
        std::optional<ContextoExecucao>& valor;
        ~Restaura() { alvo = std::move(valor); }
    } restaura{contexto_, anterior};
    parte();
}

// ---- Parts ---------------------------------------------------------------

void TdmMensais::cadastros(const QString& Reenvio) {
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
