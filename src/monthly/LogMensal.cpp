// The in-memory generation log of headless runs and tests.
#include "monthly/LogMensal.h"

namespace voxa::monthly {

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

} // namespace voxa::monthly
