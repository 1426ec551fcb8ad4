// The LOA rules (see LoaRegras.h).
#include "planning/loa/LoaRegras.h"

#include "core/base/Decimal.h"
#include "core/base/FormatoXml.h"

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::loa {

namespace {

// One non-zero year is enough, so goals of 5, -5, 0, 0 pass here although soma makes them 0.
// escolheAcao tests both, and such an action is found but does not stop the search.
bool temMeta(const std::array<Money, 4>& metas) {
    return std::any_of(metas.begin(), metas.end(), [](Money m) { return !m.isZero(); });
}

Money soma(const std::array<Money, 4>& metas) {
    Money s;
    for (Money m : metas)
        s += m;
    return s;
}

QString textoNumero(Money valor) {
    return formataDecimalXml(Decimal::fromMoney(valor));
}

// Decree numbers in number order where both are numbers, else as text.
bool decretoAntes(const QString& a, const QString& b) {
    // toLongLong leaves the flag false for text such as "12/A", and numbers sort before such
    // texts. 9 comes before 10, where a text comparison would reverse them. Equal numbers written
    // differently, "010" and "10", fall through to the text comparison, which keeps the order
    // strict for the sort.
    bool na = false, nb = false;
    const qlonglong x = a.trimmed().toLongLong(&na);
    const qlonglong y = b.trimmed().toLongLong(&nb);
    if (na && nb && x != y) return x < y;
    if (na != nb) return na;
    return a < b;
}

} // namespace

QString nomeArquivoLoaInicial(int ano) {
    return u"AUDESP_LOA_INICIAL_"_s + QString::number(ano) + u"_A.XML"_s;
}

QString nomeArquivoLoaAtualizada(int ano, Quadrimestre q) {
    return u"AUDESP_LOA_ATUALIZADO_"_s + QString::number(ano) + u"_0"_s +
           QString::number(static_cast<int>(q)) + u"QUAD_A.XML"_s;
}

std::optional<int> indiceDoAno(const QString& campo) {
    // The match is exact: "ANO3" gives 2, while "ANO5", lower case or added blanks give nothing.
    for (int k = 0; k < 4; ++k)
        if (campo == u"ANO"_s + QString::number(k + 1)) return k;
    return std::nullopt;
}

ColunasIndicador colunasIndicador(bool naoContinuado, int indiceAno) {
    if (naoContinuado) return {ColunaIndice::IndiceR, ColunaIndice::IndiceF};
    static const ColunaIndice anos[] = {ColunaIndice::Ano1, ColunaIndice::Ano2, ColunaIndice::Ano3,
                                        ColunaIndice::Ano4};
    // The clamp keeps both reads of `anos` in bounds. Index 2 gives Ano2 and Ano3; index 0 has no
    // earlier year, hence IndiceR.
    const int k = std::clamp(indiceAno, 0, 3);
    return {k == 0 ? ColunaIndice::IndiceR : anos[k - 1], anos[k]};
}

Money valorIndice(ColunaIndice c, Money indiceR, Money indiceF, const std::array<Money, 4>& anos) {
    switch (c) {
    case ColunaIndice::IndiceR:
        return indiceR;
    case ColunaIndice::IndiceF:
        return indiceF;
    case ColunaIndice::Ano1:
        return anos[0];
    case ColunaIndice::Ano2:
        return anos[1];
    case ColunaIndice::Ano3:
        return anos[2];
    case ColunaIndice::Ano4:
        return anos[3];
    }
    return {};
}

QString erroAnoLdo(int anoLdo, int anoInicialPpa) {
    return u"O exercício da LDO ("_s + QString::number(anoLdo) + u") não pertence ao PPA iniciado em "_s +
           QString::number(anoInicialPpa) + u"!"_s;
}

MetaEscolhida escolheAcao(const std::vector<AcaoCandidata>& acoes) {
    MetaEscolhida m;
    // 1. A plan action with a goal.
    for (const AcaoCandidata& a : acoes)
        if (a.tipoLanc == u"NV" && temMeta(a.metas)) {
            m.codacao = a.codacao;
            m.metas = a.metas;
            break;
        }
    // 2. An action included by a law in force, with a goal.
    if (soma(m.metas).isZero()) {
        // Clears a first-tier action whose goals cancel out, so that neither its code nor its
        // goals survive when this tier finds nothing.
        m = {};
        for (const AcaoCandidata& a : acoes)
            if (a.tipoLanc == u"IN" && a.leiEmVigor && temMeta(a.metas)) {
                m.codacao = a.codacao;
                m.metas = a.metas;
                break;
            }
    }
    // 3. An action of a law in force whose alteration carries a goal: its
    // code only.
    if (soma(m.metas).isZero()) {
        // Only the code is cleared: second-tier goals that cancel out, such as 5 and -5, stay in
        // `metas` and still count in metaDoAno.
        m.codacao.reset();
        for (const AcaoCandidata& a : acoes)
            if ((a.tipoLanc == u"IN" || a.tipoLanc == u"NV") && a.leiEmVigor && a.alteracaoComMeta) {
                m.codacao = a.codacao;
                break;
            }
    }
    // Done once after the tiers, so the alterations belong to the final code whichever tier set
    // it. Without a code they stay zero.
    if (m.codacao)
        for (const AcaoCandidata& a : acoes)
            if (a.codacao == *m.codacao) m.alteracoes = a.alteracoes;
    return m;
}

Money metaDoAno(const MetaEscolhida& m, int indiceAno) {
    // An index outside 0 to 3 takes the nearest year instead of reading past the arrays. A goal of
    // 100 with an alteration of -20 gives 80.
    const int k = std::clamp(indiceAno, 0, 3);
    return m.metas[k] + m.alteracoes[k];
}

QString quantidadeMetaAtualizada(bool somaMetas, const std::vector<SaldoMeta>& acoes) {
    if (somaMetas) {
        Money s;
        for (const SaldoMeta& a : acoes)
            s += a.saldo;
        return textoNumero(s);
    }
    // A negative balance also counts as found. Balances 0, 12, 5 give 12 here and 17 in the
    // summing mode.
    for (const SaldoMeta& a : acoes)
        if (!a.saldo.isZero()) return textoNumero(a.saldo);
    return u"0.00"_s;
}

ClasseDotacao classeDotacao(Money dotacao, const QString& credito) {
    const QString c = credito.trimmed();
    // The appropriation is tested before the credit, so a line with 100 and credit 'ES' is
    // supplementary.
    if (!dotacao.isZero() || c == u"OR") return ClasseDotacao::Suplementar;
    if (c.isEmpty() || c == u"ES") return ClasseDotacao::Especial;
    return ClasseDotacao::Nenhuma;
}

SeisValores seisValores(const std::vector<Lancamento>& lancamentos) {
    SeisValores v;
    for (const Lancamento& l : lancamentos) {
        if (l.classe == ClasseDotacao::Nenhuma) continue;
        const bool supl = l.classe == ClasseDotacao::Suplementar;
        // The references pick the class's three totals once, so the additions below write straight
        // into `v`.
        Money& anulacao = supl ? v.suplAnulacao : v.espAnulacao;
        Money& excesso = supl ? v.suplExcesso : v.espExcesso;
        Money& superavit = supl ? v.suplSuperavit : v.espSuperavit;
        const bool positivo = l.valor > Money();
        const bool negativo = l.valor < Money();
        if (l.ie == 1 && positivo) anulacao += l.valor;
        // A kind-2 launch of -300 adds 300 to the annulment and leaves the excess unchanged. A
        // negative kind-1 launch adds nothing anywhere.
        if ((l.ie == 2 || l.ie == 3) && negativo) anulacao += -l.valor;
        if (l.ie == 2 && positivo) excesso += l.valor;
        if (l.ie == 3 && positivo) superavit += l.valor;
    }
    return v;
}

std::vector<EntradaDemonstrativo> entradasDemonstrativo(const std::vector<Lancamento>& lancamentos) {
    struct Grupo {
        QString decreto;
        int ano = 0;
        QString historico;
        bool qualifica = false;
        std::vector<Lancamento> lancamentos;
    };
    std::vector<Grupo> grupos;
    for (const Lancamento& l : lancamentos) {
        if (l.decreto.trimmed().isEmpty()) continue;
        auto g = std::find_if(grupos.begin(), grupos.end(),
                              [&](const Grupo& x) { return x.ano == l.ano && x.decreto == l.decreto; });
        if (g == grupos.end()) {
            // The history kept is that of the group's first launch; later ones do not replace it.
            grupos.push_back({l.decreto, l.ano, l.historico, false, {}});
            // push_back may reallocate the vector, so the iterator has to be taken again before
            // use.
            g = std::prev(grupos.end());
        }
        // One qualifying launch keeps the whole group, including its other launches. Kinds 2 and 3
        // qualify with either sign, since reductions feed the annulment.
        g->qualifica = g->qualifica || (l.ie == 1 && l.valor > Money()) || l.ie == 2 || l.ie == 3;
        g->lancamentos.push_back(l);
    }
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) {
        if (a.ano != b.ano) return a.ano < b.ano;
        return decretoAntes(a.decreto, b.decreto);
    });
    std::vector<EntradaDemonstrativo> r;
    // The class plays no part in qualifying, so a group whose launches are all of class Nenhuma
    // can still give an entry, with six zero amounts.
    for (const Grupo& g : grupos)
        if (g.qualifica) r.push_back({g.decreto, g.ano, g.historico, seisValores(g.lancamentos)});
    return r;
}

QString textoPercentual(const std::optional<Money>& perce) {
    // A percentage that is present but zero still goes through the amount format; only a missing
    // one gives the bare "0".
    return perce ? formataValorXml(*perce) : u"0"_s;
}

} // namespace voxa::planning::loa
