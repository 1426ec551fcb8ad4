// The in-memory generation log of headless runs and tests.
#include "monthly/LogMensal.h"

namespace voxa::monthly {

int LogMensalMemoria::insereLinha(const LinhaArquivo& linha) {
    linhas.push_back(linha);
    return static_cast<int>(linhas.size()) - 1;
}

void LogMensalMemoria::alteraStatus(int linha, EstadoArquivo estado) {
    if (linha >= 0 && linha < static_cast<int>(linhas.size()))
        linhas[static_cast<std::size_t>(linha)].estado = estado;
}

void LogMensalMemoria::progresso(Barra barra, int posicao, int total) {
    if (barra == Barra::Progresso) {
        progressoPosicao = posicao;
        progressoTotal = total;
    } else {
        progtotalPosicao = posicao;
        progtotalTotal = total;
    }
}

void LogMensalMemoria::limpaTela() {
    memo.clear();
    linhas.clear();
}

void LogMensalMemoria::timerAtivo(bool ativo) {
    timerLigado = ativo;
    if (ativo) ++vezesTimerLigado;
}

void LogMensalMemoria::habilitaModulos(bool habilitar) {
    modulosHabilitados = habilitar;
    if (!habilitar) ++vezesModulosDesabilitados;
}

bool LogMensalMemoria::parteMarcada(int parte) const {
    return parte >= 1 && parte <= 7 && partes[parte - 1];
}

void LogMensalMemoria::processaEventos() {
    if (aoProcessarEventos) aoProcessarEventos();
}

} // namespace voxa::monthly
