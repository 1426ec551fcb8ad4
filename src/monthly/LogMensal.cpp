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

LogMensalNaThread::LogMensalNaThread(ILogMensal& janela, QObject* objeto, int linhasIniciais)
    : janela_(janela)
    , para_(objeto)
    , linhas_(linhasIniciais) {
    for (int p = 1; p <= 7; ++p)
        partes_[p - 1] = janela.parteMarcada(p);
}

void LogMensalNaThread::alteraLabel(const QString& texto) {
    para_.postaUltimo(0, [j = &janela_, texto] { j->alteraLabel(texto); });
}

int LogMensalNaThread::insereLinha(const LinhaArquivo& linha) {
    para_.posta([j = &janela_, linha] { j->insereLinha(linha); });
    return linhas_++;
}

void LogMensalNaThread::alteraStatus(int linha, EstadoArquivo estado) {
    para_.posta([j = &janela_, linha, estado] { j->alteraStatus(linha, estado); });
}

void LogMensalNaThread::progresso(Barra barra, int posicao, int total) {
    para_.postaUltimo(1 + static_cast<int>(barra),
                      [j = &janela_, barra, posicao, total] { j->progresso(barra, posicao, total); });
}

void LogMensalNaThread::adicionaLinhaMemo(const QString& texto) {
    para_.posta([j = &janela_, texto] { j->adicionaLinhaMemo(texto); });
}

void LogMensalNaThread::limpaTela() {
    linhas_ = 0;
    para_.posta([j = &janela_] { j->limpaTela(); });
}

void LogMensalNaThread::controlaAba(Aba aba) {
    para_.posta([j = &janela_, aba] { j->controlaAba(aba); });
}

void LogMensalNaThread::timerAtivo(bool ativo) {
    para_.posta([j = &janela_, ativo] { j->timerAtivo(ativo); });
}

void LogMensalNaThread::mostraBotaoGerar(bool mostrar) {
    para_.posta([j = &janela_, mostrar] { j->mostraBotaoGerar(mostrar); });
}

bool LogMensalNaThread::parteMarcada(int parte) const {
    return parte >= 1 && parte <= 7 && partes_[parte - 1];
}

DialogAnswer LogMensalNaThread::dialogo(const DialogRequest& pedido) {
    if (dialogosDaThreadMudos()) return pedido.defaultAnswer;
    return para_.pergunta<DialogAnswer>([&] { return janela_.dialogo(pedido); }, pedido.defaultAnswer);
}

} // namespace voxa::monthly
