// The in-memory planning log (see LogPlanejamento.h).
#include "planning/LogPlanejamento.h"

namespace voxa::planning {

// Rows are appended at the end and later changed through the index insere returns, which stays
// good until limpa empties the list.
int LogPlanejamentoMemoria::insere(const QString& descricao) {
    linhas.push_back({label, QString::number(total), descricao, EstadoLinha::ProblemaRecuperar});
    posicao = 0;
    return static_cast<int>(linhas.size()) - 1;
}

void LogPlanejamentoMemoria::alteraStatus(int linha, EstadoLinha estado) {
    // An index outside the list, such as -1, is ignored.
    if (linha >= 0 && linha < static_cast<int>(linhas.size()))
        linhas[static_cast<size_t>(linha)].estado = estado;
}

// When descriptions repeat, the first row wins; a later insere can invalidate the pointer.
const LinhaLog* LogPlanejamentoMemoria::linha(const QString& descricao) const {
    for (const LinhaLog& l : linhas)
        if (l.descricao == descricao) return &l;
    return nullptr;
}

} // namespace voxa::planning
