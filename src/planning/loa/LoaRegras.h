// The rules of the two LOA files that need no database: the file names, the
// indicator columns by program type and year column, the goal search of the
// initial file's actions, the goal of the updated file's actions, the six
// amounts of the alteration demonstrative and its entries, and the
// authorised percentage. Pure functions, table-tested.
#pragma once

#include "core/base/Money.h"
#include "planning/Regras.h"

#include <QString>

#include <array>
#include <optional>
#include <tuple>
#include <vector>

namespace voxa::planning::loa {

// "AUDESP_LOA_INICIAL_<ano>_A.XML" and "AUDESP_LOA_ATUALIZADO_<ano>_0<n>QUAD_A.XML".
QString nomeArquivoLoaInicial(int ano);
QString nomeArquivoLoaAtualizada(int ano, Quadrimestre q);

// The index (0 to 3) of a year column "ANO1" to "ANO4"; nothing otherwise.
std::optional<int> indiceDoAno(const QString& campo);

// Which goal values an indicator's recent and future indices come from.
enum class ColunaIndice { IndiceR, IndiceF, Ano1, Ano2, Ano3, Ano4 };
struct ColunasIndicador {
    ColunaIndice recente;
    ColunaIndice futuro;
};
// The columns of a year column (index 0 to 3): a continued program takes the
// previous year's goal (the recent index in the plan's first year) and the
// year's goal; a non-continued one (`naoContinuado`) always the recent and
// future indices.
ColunasIndicador colunasIndicador(bool naoContinuado, int indiceAno);
// The value of a column in an indicator's values (recent, future, four years).
Money valorIndice(ColunaIndice c, Money indiceR, Money indiceF, const std::array<Money, 4>& anos);

// The failure of an LDO year outside the plan's four years (the memo line
// puts "ERRO: " before it).
QString erroAnoLdo(int anoLdo, int anoInicialPpa);

// ---- the PPA actions of a budget row ----

// The key by which a budget row (an appropriation group of the initial LOA,
// an action row of the updated one) finds its PPA actions: the court codes
// of the entity, organ and unit, and the function, subfunction, program and
// action code, texts as the database compares them (trailing blanks do not
// count). The row looks its actions up with its own columns as it reads
// them (trimmed).
struct ChaveAcaoPpa {
    int ug = 0, uo = 0, ue = 0;
    QString funcao, subfuncao, programa, projativ;
    friend bool operator<(const ChaveAcaoPpa& a, const ChaveAcaoPpa& b) {
        return std::tie(a.ug, a.uo, a.ue, a.funcao, a.subfuncao, a.programa, a.projativ) <
               std::tie(b.ug, b.uo, b.ue, b.funcao, b.subfuncao, b.programa, b.projativ);
    }
};

// ---- the goal search of the initial LOA ----

// One PPA action of an appropriation group, as the search reads it.
struct AcaoCandidata {
    int codacao = 0;
    QString tipoLanc;        // 'NV' the plan's own, 'IN' included by a law
    bool leiEmVigor = false; // the action's law in force by 1 January
    std::array<Money, 4> metas{};
    std::array<Money, 4> alteracoes{}; // its 'AL' alterations in force by 1 January
    bool alteracaoComMeta = false;     // any alteration of it carries a goal
};
struct MetaEscolhida {
    std::optional<int> codacao;
    std::array<Money, 4> metas{};
    std::array<Money, 4> alteracoes{};
};
// The three tiers, each taking the lowest action code: a plan action with a
// goal; when the goals found sum to 0, an action included by a law in force
// with a goal; when still 0, an action of a law in force with an alteration
// carrying a goal (its code only, the goals stay). The alterations are those
// of the action chosen. `acoes` are ordered by CODACAO.
MetaEscolhida escolheAcao(const std::vector<AcaoCandidata>& acoes);
// The year's goal (index 0 to 3): the chosen goal plus its alterations.
Money metaDoAno(const MetaEscolhida& m, int indiceAno);

// ---- the goal of the updated LOA ----

// One PPA action of an action row in force at the cut-off: its year goal
// plus its alterations up to the cut-off.
struct SaldoMeta {
    int codacao = 0;
    Money saldo;
};
// QuantidadeMetaFisica: the sum of the actions' goals (SOMA_METAS, "0"
// without actions) or the goal of the lowest action whose goal is not 0
// ("0.00" when none has one). `acoes` are ordered by CODACAO.
QString quantidadeMetaAtualizada(bool somaMetas, const std::vector<SaldoMeta>& acoes);

// ---- the alteration demonstrative ----

// The class of an appropriation line: supplementary (a non-zero
// appropriation, or credit 'OR'), special (no appropriation and credit
// blank or 'ES'), or neither.
enum class ClasseDotacao { Suplementar, Especial, Nenhuma };
ClasseDotacao classeDotacao(Money dotacao, const QString& credito);

// A launch up to the cut-off on a line that is not an 'EX' credit.
struct Lancamento {
    QString decreto; // empty without a decree
    int ano = 0;     // the launch's year
    QString historico;
    int ie = 0; // 1 annulment, 2 revenue excess, 3 financial surplus
    Money valor;
    ClasseDotacao classe = ClasseDotacao::Nenhuma;
};

struct SeisValores {
    Money suplAnulacao, suplExcesso, suplSuperavit;
    Money espAnulacao, espExcesso, espSuperavit;
    bool operator==(const SeisValores&) const = default;
};
// The six amounts of a set of launches: per class, anulação = the positive
// kind-1 launches plus the absolute value of the reducing kind-2 and kind-3
// launches; excesso and superávit the positive kind-2 and kind-3 launches.
SeisValores seisValores(const std::vector<Lancamento>& lancamentos);

// One entry per decree and launch year with a qualifying launch (a positive
// kind 1, or kind 2 or 3), holding that year's launches of the decree;
// ordered by year, then decree number. Launches without a decree are in no
// entry.
struct EntradaDemonstrativo {
    QString decreto;
    int ano = 0;
    QString historico;
    SeisValores valores;
};
std::vector<EntradaDemonstrativo> entradasDemonstrativo(const std::vector<Lancamento>& lancamentos);

// PercentualAutorizadoSuplementacao: the percentage as an amount ("15.00");
// "0" when there is none.
QString textoPercentual(const std::optional<Money>& perce);

} // namespace voxa::planning::loa
