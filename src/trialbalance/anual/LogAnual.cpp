/*
 * Keeps the log rows in memory and builds the printable copy, which is regrouped by entity after
 * each line filed.
 */
#include "trialbalance/anual/LogAnual.h"

#include <algorithm>

namespace voxa::trialbalance::anual {

int LogAnualMemoria::insere(const QString& descricao) {
    linhas.push_back({label, QString::number(total), descricao, EstadoLinha::Preenchendo});
    posicao = 0;
    ++partesExecucao;
    return static_cast<int>(linhas.size()) - 1;
}

// With repeated descriptions the earliest row wins; a later insere or limpa can invalidate the
// pointer.
const LinhaLog* LogAnualMemoria::linha(const QString& descricao) const {
    for (const LinhaLog& l : linhas)
        if (l.descricao == descricao) return &l;
    return nullptr;
}

void ImpressaoLog::registra(const QString& descricao) {
    if (descricao.contains(QLatin1String("Descritor"))) return;
    const bool entidade = descricao.contains(QLatin1String("Entidade:"));
    // Headings equal in their first 30 characters count as one, so the earlier text stays the key.
    if (entidade && descricao.left(30) != entxml_.left(30)) entxml_ = descricao;
    linhas_.push_back({entxml_, entidade ? QString() : descricao});
    // Stability keeps arrival order within an entity; lines filed before any heading sort first.
    std::stable_sort(linhas_.begin(), linhas_.end(),
                     [](const Linha& a, const Linha& b) { return a.entidade < b.entidade; });
}

} // namespace voxa::trialbalance::anual
