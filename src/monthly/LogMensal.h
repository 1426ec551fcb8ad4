// The generation log of a monthly run, as the monthly data module sees it:
// the generation log (generation/LogGeracao.h) over the monthly rows, with
// the elapsed-time clock, the generate button, the main window's module
// buttons and the seven "Parte" boxes of the contas-correntes file. The
// monthly window implements it with its widgets; tests and headless runs use
// LogMensalMemoria.
//
// The data module keeps the state that the services read back (current row,
// progress counts, memo lines); the log only shows it. A window's log is
// called on its thread: a run on a worker thread reaches it through
// LogMensalNaThread.
#pragma once

#include "core/base/Dialogs.h"
#include "core/base/Encaminhador.h"
#include "generation/LogGeracao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace voxa::monthly {

using generation::Aba;
using generation::Barra;
using generation::EstadoArquivo;

// One row of the file list: columns "Nome", "Regs." and "Descrição".
struct LinhaArquivo {
    QString nome;
    QString regs;
    QString descricao;
    EstadoArquivo estado = EstadoArquivo::Preenchendo;
};

class ILogMensal : public generation::ILogGeracao<LinhaArquivo> {
public:
    // Starts the elapsed-time clock (the start-time field receives the
    // current time) or stops it.
    virtual void timerAtivo(bool ativo) = 0;
    // Shows or hides "&Gerar Arquivos"; when shown, the window's cancel mark
    // goes back to 0.
    virtual void mostraBotaoGerar(bool mostrar) = 0;
    // Enables or disables the main window's "Config. Iniciais",
    // "Planejamento" and "Mov. Contabeis" while a run goes on.
    virtual void habilitaModulos(bool habilitar) = 0;
    // Checked state of the box "Parte N" (1 to 7) of the contas-correntes file.
    virtual bool parteMarcada(int parte) const = 0;
};

// A log kept in memory: what a headless run and the tests use. Every call is
// recorded so a test can look at the rows, the memo and the bars.
class LogMensalMemoria : public generation::LogGeracaoMemoria<ILogMensal, LinhaArquivo> {
public:
    LogMensalMemoria()
        : LogGeracaoMemoria(Aba::Erros) {}
    void timerAtivo(bool ativo) override;
    void mostraBotaoGerar(bool mostrar) override { botaoGerarVisivel = mostrar; }
    void habilitaModulos(bool habilitar) override;
    bool parteMarcada(int parte) const override;

    bool timerLigado = false;
    int vezesTimerLigado = 0;
    bool botaoGerarVisivel = true;
    bool modulosHabilitados = true;
    int vezesModulosDesabilitados = 0;
    bool partes[7] = {true, true, true, true, true, true, true};
};

// A window's log seen from a run on a worker thread (see LogGeracaoNaThread).
// The "Parte N" boxes are read when the run starts; the window's module
// buttons are the window's own business at the run's start and end.
class LogMensalNaThread : public generation::LogGeracaoNaThread<ILogMensal, LinhaArquivo> {
public:
    LogMensalNaThread(ILogMensal& janela, QObject* objeto, int linhasIniciais);
    void timerAtivo(bool ativo) override;
    void mostraBotaoGerar(bool mostrar) override;
    void habilitaModulos(bool) override {}
    bool parteMarcada(int parte) const override;

private:
    bool partes_[7] = {};
};

} // namespace voxa::monthly
