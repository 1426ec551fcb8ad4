// The earlier row each group of a month meets (see SaldosAnteriores in
// MotorCC.h): the walk over the earlier months and the sharing of a month's
// rows among the groups that reach it.
#include "monthly/contascorrentes/MotorCC.h"

#include <algorithm>

namespace voxa::monthly::contascorrentes {

void SaldosAnteriores::adiciona(const QStringList& chave, const QString& mes, Money saldo) {
    auto it = meses_.constFind(mes);
    if (it == meses_.constEnd()) {
        it = meses_.insert(mes, gerado_.size());
        gerado_.push_back(false);
    }
    linhas_.push_back({ChaveCC{chave}, saldo, *it});
}

void SaldosAnteriores::marcaGerado(const QString& mes) {
    if (const auto it = meses_.constFind(mes); it != meses_.constEnd()) gerado_[*it] = true;
}

std::size_t SaldosAnteriores::grupo(const QStringList& chave, Money abertura) {
    grupos_.push_back({ChaveCC{chave}, abertura});
    return grupos_.size() - 1;
}

// Groups and rows that may meet are those whose keys are equal with NULL
// and empty text taken for one (QStringList's own == and qHash); each such
// key walks its months apart from the others.
std::vector<std::optional<Money>> SaldosAnteriores::resolve() const {
    Encontrados r(grupos_.size());
    QHash<QStringList, std::vector<std::size_t>> gruposPorChave;
    for (std::size_t g = 0; g < grupos_.size(); ++g)
        gruposPorChave[grupos_[g].chave.valores].push_back(g);
    QHash<QStringList, std::vector<std::size_t>> linhasPorChave;
    for (std::size_t l = 0; l < linhas_.size(); ++l)
        if (const QStringList& k = linhas_[l].chave.valores; gruposPorChave.contains(k))
            linhasPorChave[k].push_back(l);
    for (auto it = linhasPorChave.begin(); it != linhasPorChave.end(); ++it) {
        std::vector<std::size_t>& linhas = it.value();
        std::stable_sort(linhas.begin(), linhas.end(),
                         [&](std::size_t a, std::size_t b) { return linhas_[a].mes < linhas_[b].mes; });
        std::vector<std::size_t> pendentes = gruposPorChave.value(it.key());
        for (auto inicio = linhas.begin(); inicio != linhas.end() && !pendentes.empty();) {
            const std::size_t mes = linhas_[*inicio].mes;
            const auto fim =
                std::find_if(inicio, linhas.end(), [&](std::size_t l) { return linhas_[l].mes != mes; });
            const std::vector<std::size_t> doMes(inicio, fim);
            if (gerado_[mes])
                distribuiGerado(doMes, pendentes, r);
            else
                distribuiCarregado(doMes, pendentes, r);
            std::erase_if(pendentes, [&](std::size_t g) { return r[g].has_value(); });
            inicio = fim;
        }
    }
    return r;
}

namespace {

// The groups in the order the rows left over go to them: those with an
// opening first, then those without, each in the month's order.
std::vector<std::size_t> comAberturaPrimeiro(std::vector<std::size_t> grupos,
                                             const std::function<bool(std::size_t)>& semAbertura) {
    std::stable_partition(grupos.begin(), grupos.end(), [&](std::size_t g) { return !semAbertura(g); });
    return grupos;
}

} // namespace

// A generated month: each group meets a row of its exact key, if the month
// holds one.
void SaldosAnteriores::distribuiGerado(const std::vector<std::size_t>& linhas,
                                       const std::vector<std::size_t>& grupos, Encontrados& r) const {
    QHash<ChaveCC, std::vector<std::size_t>> porChave;
    for (const std::size_t l : linhas)
        porChave[linhas_[l].chave].push_back(l);
    QHash<ChaveCC, std::vector<std::size_t>> gruposPorChave;
    std::vector<ChaveCC> ordem; // the keys in the order of their first group
    for (const std::size_t g : grupos)
        if (porChave.contains(grupos_[g].chave)) {
            auto& lista = gruposPorChave[grupos_[g].chave];
            if (lista.empty()) ordem.push_back(grupos_[g].chave);
            lista.push_back(g);
        }
    for (const ChaveCC& chave : ordem) {
        const std::vector<std::size_t>& ls = porChave[chave];
        const std::vector<std::size_t>& gs = gruposPorChave[chave];
        std::vector<bool> usada(ls.size(), false);
        const auto toma = [&](std::size_t g, std::size_t i) {
            usada[i] = true;
            r[g] = linhas_[ls[i]].saldo;
        };
        // The row whose final equals the opening, not met yet.
        for (const std::size_t g : gs)
            for (std::size_t i = 0; i < ls.size(); ++i)
                if (!usada[i] && linhas_[ls[i]].saldo == grupos_[g].abertura) {
                    toma(g, i);
                    break;
                }
        // A row no group meets.
        const auto semAbertura = [&](std::size_t g) { return grupos_[g].abertura.isZero(); };
        for (const std::size_t g : comAberturaPrimeiro(gs, semAbertura))
            if (!r[g])
                for (std::size_t i = 0; i < ls.size(); ++i)
                    if (!usada[i]) {
                        toma(g, i);
                        break;
                    }
        // More groups than rows: a row met already, its final equal to the
        // opening if one is, else the first.
        for (const std::size_t g : gs) {
            if (r[g]) continue;
            std::size_t escolhida = 0;
            for (std::size_t i = 0; i < ls.size(); ++i)
                if (linhas_[ls[i]].saldo == grupos_[g].abertura) {
                    escolhida = i;
                    break;
                }
            r[g] = linhas_[ls[escolhida]].saldo;
        }
    }
}

// A month loaded from a file (or not known to be generated): its rows go
// one to a group.
void SaldosAnteriores::distribuiCarregado(const std::vector<std::size_t>& linhas,
                                          const std::vector<std::size_t>& grupos, Encontrados& r) const {
    std::vector<bool> usada(linhas.size(), false);
    const auto exata = [&](std::size_t g, std::size_t i) {
        return linhas_[linhas[i]].chave == grupos_[g].chave;
    };
    const auto igual = [&](std::size_t g, std::size_t i) {
        return linhas_[linhas[i]].saldo == grupos_[g].abertura;
    };
    // The openings of the groups without a row yet, counted by amount.
    QHash<qint64, int> aberturas;
    for (const std::size_t g : grupos)
        ++aberturas[grupos_[g].abertura.raw()];
    const auto toma = [&](std::size_t g, std::size_t i) {
        usada[i] = true;
        r[g] = linhas_[linhas[i]].saldo;
        --aberturas[grupos_[g].abertura.raw()];
    };
    const auto primeira = [&](std::size_t g, auto&& serve) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (!usada[i] && serve(g, i)) return i;
        return std::nullopt;
    };
    // The rows of a group's exact form: the one whose final equals its
    // opening, ...
    for (const std::size_t g : grupos)
        if (const auto i =
                primeira(g, [&](std::size_t h, std::size_t j) { return exata(h, j) && igual(h, j); }))
            toma(g, *i);
    // ... else one whose final no other group's opening equals, else the
    // first.
    for (const std::size_t g : grupos) {
        if (r[g]) continue;
        const auto outraQuer = [&](std::size_t i) {
            const qint64 saldo = linhas_[linhas[i]].saldo.raw();
            return aberturas.value(saldo) - (grupos_[g].abertura.raw() == saldo ? 1 : 0) > 0;
        };
        if (const auto i =
                primeira(g, [&](std::size_t h, std::size_t j) { return exata(h, j) && !outraQuer(j); }))
            toma(g, *i);
        else if (const auto k = primeira(g, exata))
            toma(g, *k);
    }
    // The row whose final equals the group's opening.
    for (const std::size_t g : grupos)
        if (!r[g])
            if (const auto i = primeira(g, igual)) toma(g, *i);
    // The rows left, to the groups left.
    const auto semAbertura = [&](std::size_t g) { return grupos_[g].abertura.isZero(); };
    for (const std::size_t g : comAberturaPrimeiro(grupos, semAbertura))
        if (!r[g])
            if (const auto i = primeira(g, [](std::size_t, std::size_t) { return true; })) toma(g, *i);
}

} // namespace voxa::monthly::contascorrentes
