// The rules of the termo aditivo file (see RegrasTermoAditivo.h).
#include "procurement/geracao/RegrasTermoAditivo.h"

#include "core/writer/Latin1.h"
#include "core/writer/Texto.h"

#include <algorithm>
#include <array>

namespace voxa::procurement::geracao::aditivo {

namespace {

// Turns the stored texts of amendments into numbers and clean texts, gives codes to amendments
// that have none, and words the lines of failed checks. The result of maiorCodigo is the maximum
// from which atribuiCodigos counts on, while codigoTce judges each code already stored. A failed
// check travels as a FalhaTermo: linhasDaFalha finds its wording in kTextos and closes the first
// line with registro. The functions keep no state between calls, so the caller carries the codes
// of a run.
constexpr std::int64_t kSequencia = 1'000'000'000;
// Eighteen digits reach at most 999999999999999999, below the signed 64-bit limit of about
// 9.22e18, so the accumulation in codigoTce cannot overflow; nineteen digits could.
constexpr int kMaximoDigitos = 18;

enum class Solucao { A, B, Nenhuma };

const char* const kSolucaoA{"Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba "
                            "Aditamentos e informe!"};
const char* const kSolucaoB{"Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba "
                            "Aditamentos em seguida clique no botão \"Termo de Ciência\" e informe!"};

// The text of a check's first line up to the value (quoted when the check
// has one) and the amendment; its remedy; whether an empty line follows.
struct TextoVerificacao {
    Verificacao verificacao;
    const char* inicio;
    Solucao solucao;
    bool linhaVazia;
};

// In the order of Verificacao.
const std::array<TextoVerificacao, 13> kTextos{{
    {Verificacao::CodigoInvalido, "Termo Aditivo: \"Código TCE do Termo Aditivo\" inválido: ", Solucao::A,
     true},
    {Verificacao::NumeroInvalido, "Termo Aditivo: \"Número do Termo Aditivo\" inválido: ", Solucao::A, true},
    {Verificacao::DescricaoVazia, "Termo Aditivo: Descrição do Termo Aditivo não informado: ", Solucao::A,
     true},
    {Verificacao::TipoVazio, "Termo Aditivo: Tipo do Termo Aditivo não informado: ", Solucao::A, true},
    {Verificacao::InicioVigenciaVazio,
     "Termo Aditivo: Data de Início de Vigência do Termo Aditivo não informado: ", Solucao::A, false},
    {Verificacao::FimVigenciaVazio,
     "Termo Aditivo: Data do Fim da Vigência do Termo Aditivo não informado: ", Solucao::A, false},
    {Verificacao::AssinaturaVazia,
     "Termo Aditivo: Data de Assinatura do Termo Aditivo não informado: ", Solucao::A, false},
    {Verificacao::DataEmpenhoVazia, "Termo Aditivo: \"Data do Empenho\" não informada: ", Solucao::Nenhuma,
     true},
    {Verificacao::DataAutorizacaoVazia,
     "Termo Aditivo: \"Data da Autorização do Termo Aditivo\" não informada: ", Solucao::A, true},
    {Verificacao::VeiculoInvalido, "Termo Aditivo: \"Veículo de Publicação\" inválido: ", Solucao::A, true},
    {Verificacao::DataPublicacaoVazia, "Termo Aditivo: \"Data da Publicação\" não informada: ", Solucao::A,
     true},
    {Verificacao::SemAssinanteContratante,
     "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratante. ",
     Solucao::B, false},
    {Verificacao::SemAssinanteContratado,
     "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratado. ",
     Solucao::B, false},
}};

// The enumerator's value is the index and the row's own verificacao is not compared, so a check
// added to Verificacao needs its row at the same position in kTextos.
const TextoVerificacao& texto(Verificacao v) {
    return kTextos[static_cast<std::size_t>(v)];
}

// The checks that name a value that did not convert (or the empenho).
bool temValor(Verificacao v) {
    return v == Verificacao::CodigoInvalido || v == Verificacao::NumeroInvalido ||
           v == Verificacao::VeiculoInvalido || v == Verificacao::DataEmpenhoVazia;
}

QString registro(const QString& contrato, const QString& termo) {
    return QStringLiteral("- Contrato: ") + contrato + QStringLiteral(" - Termo: ") + termo;
}

} // namespace

std::int64_t codigoBase(int exercicio) {
    return std::int64_t(exercicio) * kSequencia;
}

// Only '0' to '9' pass: "+5" and "12a" give nothing, while " 0042 " gives 42.
std::optional<std::int64_t> codigoTce(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > kMaximoDigitos) return std::nullopt;
    std::int64_t n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// With no codes the result is the year's base, which makes 2017000000001 the first new code of
// 2017. A higher code of another year wins: 2018000000003 in the list makes a 2017 run continue at
// 2018000000004.
std::int64_t maiorCodigo(int exercicio, const std::vector<std::int64_t>& codigosDaEntidade) {
    std::int64_t m = codigoBase(exercicio);
    for (std::int64_t c : codigosDaEntidade)
        m = std::max(m, c);
    return m;
}

// Entry i of the result answers entry i of `gravados`. Kept codes are not compared with the new
// ones, so `maximo` must already cover them for the new codes to be distinct.
std::vector<CodigoDoTermo> atribuiCodigos(const std::vector<QString>& gravados, std::int64_t maximo) {
    std::vector<CodigoDoTermo> r;
    r.reserve(gravados.size());
    std::int64_t ultimo = maximo;
    for (const QString& g : gravados) {
        if (g.trimmed().isEmpty()) {
            // Incremented before use, because `maximo` itself counts as taken. Only blank entries
            // consume a number; an invalid one leaves no gap.
            r.push_back({.codigo = ++ultimo, .novo = true});
        } else if (const auto n = codigoTce(g)) {
            r.push_back({.codigo = *n});
        } else {
            r.push_back({.invalido = true});
        }
    }
    return r;
}

// The cut comes before the trim, so leading blanks use up some of the five places. "2/17" keeps
// its slash, which toInt refuses.
std::optional<int> numeroDoTermo(const QString& termo) {
    bool ok = false;
    const int n = termo.left(5).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> veiculoPublicacao(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Cutting last makes the limit count the cleaned text, without the removed characters.
QString textoLimpo(const QString& texto, int limite) {
    return cortaNoLimite(TIRA_ACENTOS(texto).remove(QChar(31)), limite);
}

// For NumeroInvalido with value 2/17, contract 10 and term 2/17, the first line ends in: inválido:
// "2/17" - Contrato: 10 - Termo: 2/17. Remedy A and an empty line follow. DataEmpenhoVazia has no
// remedy, so its empty line comes second.
QStringList linhasDaFalha(const FalhaTermo& falha) {
    const TextoVerificacao& t = texto(falha.verificacao);
    QString primeira = QString::fromUtf8(t.inicio);
    if (temValor(falha.verificacao)) primeira += u'"' + falha.valor + QStringLiteral("\" ");
    QStringList linhas{primeira + registro(falha.contrato, falha.termo)};
    if (t.solucao == Solucao::A) linhas << QString::fromUtf8(kSolucaoA);
    if (t.solucao == Solucao::B) linhas << QString::fromUtf8(kSolucaoB);
    if (t.linhaVazia) linhas << QString();
    return linhas;
}

QString mensagemCodigoEmUso() {
    return QStringLiteral("Termo Aditivo: Código TCE já atribuído por outra geração ao mesmo tempo. "
                          "Nada foi registrado: gere o arquivo novamente!");
}

QString linhaCodigoEmUso(std::int64_t codigo, const QString& contrato, const QString& termo,
                         const QString& outroContrato, const QString& outroTermo) {
    return QStringLiteral("Código TCE ") + QString::number(codigo) + QStringLiteral(" do Termo Aditivo ") +
           registro(contrato, termo) + QStringLiteral(" já pertence ao Termo Aditivo ") +
           registro(outroContrato, outroTermo);
}

} // namespace voxa::procurement::geracao::aditivo
