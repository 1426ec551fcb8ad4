// The in-memory generation log of headless runs and tests.
#include "monthly/LogMensal.h"

namespace voxa::monthly {

// Only calls that switch the clock on are counted, so on, off, on leaves the count at 2, and a
// repeated on counts again.
void LogMensalMemoria::timerAtivo(bool ativo) {
    timerLigado = ativo;
    if (ativo) ++vezesTimerLigado;
}

void LogMensalMemoria::habilitaModulos(bool habilitar) {
    modulosHabilitados = habilitar;
    if (!habilitar) ++vezesModulosDesabilitados;
}

// The range test comes first, so a number outside 1 to 7 answers false without touching the array;
// part 7 reads index 6.
bool LogMensalMemoria::parteMarcada(int parte) const {
    return parte >= 1 && parte <= 7 && partes[parte - 1];
}

LogMensalNaThread::LogMensalNaThread(ILogMensal& janela, QObject* objeto, int linhasIniciais)
    : LogGeracaoNaThread(janela, objeto, linhasIniciais) {
    // The boxes are copied once here, so parteMarcada later answers from this copy without calling
    // the window, and a box changed after construction has no effect on it.
    for (int p = 1; p <= 7; ++p)
        partes_[p - 1] = janela.parteMarcada(p);
}

void LogMensalNaThread::timerAtivo(bool ativo) {
    posta([ativo](ILogMensal& j) { j.timerAtivo(ativo); });
}

void LogMensalNaThread::mostraBotaoGerar(bool mostrar) {
    posta([mostrar](ILogMensal& j) { j.mostraBotaoGerar(mostrar); });
}

bool LogMensalNaThread::parteMarcada(int parte) const {
    return parte >= 1 && parte <= 7 && partes_[parte - 1];
}

} // namespace voxa::monthly
