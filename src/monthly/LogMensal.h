// The generation log of a monthly run, as the monthly data module sees it:
// the status label, the file list with one state per row, the two progress
// bars, the error memo, the log tabs, the elapsed-time clock, the generate
// button, the main window's module buttons, the seven "Parte" boxes of the
// contas-correntes file and the questions of the run. The monthly window
// implements it with its widgets; tests and headless runs use LogMensalMemoria.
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

using geracao::Aba;
using geracao::Barra;
using geracao::EstadoArquivo;

// One row of the file list: columns "Nome", "Regs." and "Descrição".
struct LinhaArquivo {
    QString nome;
    QString regs;
    QString descricao;
    EstadoArquivo estado = EstadoArquivo::Preenchendo;
};

class ILogMensal {
public:
    virtual ~ILogMensal() = default;

    // Status label (the name of the document or section being produced).
    virtual void alteraLabel(const QString& texto) = 0;
    // Appends a row at the end of the file list and scrolls it into view;
    // answers its index (rows are only ever added at the end).
    virtual int insereLinha(const LinhaArquivo& linha) = 0;
    // Changes the state image of row `linha`.
    virtual void alteraStatus(int linha, EstadoArquivo estado) = 0;
    // Shows `posicao` parts complete out of `total` on a bar.
    virtual void progresso(Barra barra, int posicao, int total) = 0;
    // Appends one line to the error memo ("Log Erros").
    virtual void adicionaLinhaMemo(const QString& texto) = 0;
    // Empties the error memo and the file list.
    virtual void limpaTela() = 0;
    // Shows a tab of the log page control.
    virtual void controlaAba(Aba aba) = 0;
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
    // Lets pending events through (repaint, a click on "Cancela&r").
    virtual void processaEventos() = 0;
    // Message boxes and questions of the run. By default the program's
    // dialog service (tests answer them with ScriptedDialogs).
    virtual DialogAnswer dialogo(const DialogRequest& pedido) { return dialogs().show(pedido); }
};

// A log kept in memory: what a headless run and the tests use. Every call is
// recorded so a test can look at the rows, the memo and the bars.
class LogMensalMemoria : public ILogMensal, public geracao::RegistroLog<LinhaArquivo> {
public:
    void alteraLabel(const QString& texto) override { label = texto; }
    int insereLinha(const LinhaArquivo& linha) override { return guardaLinha(linha); }
    void alteraStatus(int linha, EstadoArquivo estado) override { guardaEstado(linha, estado); }
    void progresso(Barra barra, int posicao, int total) override { guardaProgresso(barra, posicao, total); }
    void adicionaLinhaMemo(const QString& texto) override { memo << texto; }
    void limpaTela() override { limpa(); }
    void controlaAba(Aba a) override { aba = a; }
    void timerAtivo(bool ativo) override;
    void mostraBotaoGerar(bool mostrar) override { botaoGerarVisivel = mostrar; }
    void habilitaModulos(bool habilitar) override;
    bool parteMarcada(int parte) const override;
    void processaEventos() override { eventos(); }

    Aba aba = Aba::Erros;
    bool timerLigado = false;
    int vezesTimerLigado = 0;
    bool botaoGerarVisivel = true;
    bool modulosHabilitados = true;
    int vezesModulosDesabilitados = 0;
    bool partes[7] = {true, true, true, true, true, true, true};
};

// A window's log seen from a run on a worker thread: every call goes to the
// window's thread (in order; questions wait for their answer). The rows
// are counted here, so insereLinha answers at once; the "Parte N" boxes are
// read when the run starts. The window's module buttons are the window's
// own business at the run's start and end.
class LogMensalNaThread : public ILogMensal {
public:
    LogMensalNaThread(ILogMensal& janela, QObject* objeto, int linhasIniciais);
    void alteraLabel(const QString& texto) override;
    int insereLinha(const LinhaArquivo& linha) override;
    void alteraStatus(int linha, EstadoArquivo estado) override;
    void progresso(Barra barra, int posicao, int total) override;
    void adicionaLinhaMemo(const QString& texto) override;
    void limpaTela() override;
    void controlaAba(Aba aba) override;
    void timerAtivo(bool ativo) override;
    void mostraBotaoGerar(bool mostrar) override;
    void habilitaModulos(bool) override {}
    bool parteMarcada(int parte) const override;
    void processaEventos() override {}
    DialogAnswer dialogo(const DialogRequest& pedido) override;
    // Nothing more reaches the window (a run given up).
    void corta() { para_.corta(); }

private:
    ILogMensal& janela_;
    Encaminhador para_;
    std::atomic<int> linhas_;
    bool partes_[7] = {};
};

} // namespace voxa::monthly
