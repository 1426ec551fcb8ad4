// The in-memory generation log of headless procurement runs and tests.
#include "procurement/geracao/LogLicitacao.h"

namespace voxa::procurement::geracao {

// The row's index is its handle for `alteraStatus`: the first row gives 0, the second 1.
int LogLicitacaoMemoria::insereLinha(const LinhaArquivo& linha) {
    linhas.push_back(linha);
    return static_cast<int>(linhas.size()) - 1;
}

void LogLicitacaoMemoria::alteraStatus(int linha, EstadoArquivo estado) {
    // An index outside the list, such as -1, is ignored.
    if (linha >= 0 && linha < static_cast<int>(linhas.size()))
        linhas[static_cast<std::size_t>(linha)].estado = estado;
}

void LogLicitacaoMemoria::progresso(Barra barra, int posicao, int total) {
    if (barra == Barra::Progresso) {
        progressoPosicao = posicao;
        progressoTotal = total;
    } else {
        progtotalPosicao = posicao;
        progtotalTotal = total;
    }
}

// Indices handed out earlier lose their rows here, and the next inserted row is 0 again.
void LogLicitacaoMemoria::limpaTela() {
    memo.clear();
    linhas.clear();
}

} // namespace voxa::procurement::geracao
