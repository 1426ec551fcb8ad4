// The generation log of a planning run as the writers see it: the status
// label with the name of the file being written, the file list (one row per
// section, columns "Nome", "Regs." and "Descrição", four states), the
// progress bar, the error memo ("Log Erros") and the cancel checkpoint. The
// planning window implements it with its widgets; tests and headless runs
// use LogPlanejamentoMemoria. A window's log is called on its thread
// (LogPlanejamentoNaThread brings a worker's run there, through the
// generation log's queue, generation/LogGeracao.h).
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "generation/LogGeracao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace voxa::planning {

// State image of a file-list row.
enum class EstadoLinha {
    Problemas = 0,         // "Problemas ao Criar o Arquivo XML"
    Gerado = 1,            // "Arquivo Gerado com Sucesso"
    Preenchendo = 2,       // "Arquivo sendo Preenchido"
    ProblemaRecuperar = 3, // "Problemas ao Recuperar os Dados": a row just added
};

struct LinhaLog {
    QString nome;
    QString regs;
    QString descricao;
    EstadoLinha estado = EstadoLinha::ProblemaRecuperar;
};

// Thrown at a cancel checkpoint once "Cancela&r" was pressed: the writer
// stops there and saves nothing; the run's end block reports it.
class RunCancelada : public std::runtime_error {
public:
    RunCancelada()
        : std::runtime_error("planning run cancelled") {}
};

class ILogPlanejamento {
public:
    virtual ~ILogPlanejamento() = default;

    // The status label: the name of the file being written.
    virtual void alteraLabel(const QString& texto) = 0;
    // Sets the progress bar: `posicao` parts complete of `total`.
    virtual void progresso(int posicao, int total) = 0;
    // Adds a row at the end of the list: caption = the status label,
    // "Regs." = the bar's total, the section name; state 3; the bar goes
    // back to 0 and the list scrolls to the row. Answers the row's index.
    virtual int insere(const QString& descricao) = 0;
    virtual void alteraStatus(int linha, EstadoLinha estado) = 0;
    // Appends one line to the error memo.
    virtual void adicionaLinhaMemo(const QString& texto) = 0;
    virtual bool memoVazio() const = 0;
    // Empties the error memo and the file list.
    virtual void limpa() = 0;
    // Lets pending events through (repaint, a click on "Cancela&r").
    virtual void processaEventos() = 0;
    // True once the user asked to cancel the run.
    virtual bool cancelamentoPedido() const = 0;
    // The run's controls: while a writer runs "&Gerar Arquivos" is hidden
    // and "Cancela&r" shown; shown again, the cancel request is cleared.
    virtual void emExecucao(bool executando) = 0;
    // Shows the tab "Log Arquivos" (false) or "Log Erros" (true).
    virtual void mostraAbaErros(bool erros) = 0;
    // Message boxes of the run; by default the program's dialog service.
    virtual DialogAnswer dialogo(const DialogRequest& pedido) { return dialogs().show(pedido); }

    // A cancel checkpoint: lets events through, then stops the writer when a
    // cancel was asked for.
    void pontoDeCancelamento() {
        processaEventos();
        if (cancelamentoPedido()) throw RunCancelada();
    }
};

// A window's log seen from a run on a worker thread: every call goes to the
// window's thread in order (questions wait for their answer); rows and the
// memo's emptiness are kept here. The cancel request is the run's own (its
// db::Execucao cancelled); the window shows its run controls itself at the
// run's start and end.
class LogPlanejamentoNaThread : public generation::EncaminhamentoLog<ILogPlanejamento> {
public:
    LogPlanejamentoNaThread(ILogPlanejamento& janela, QObject* objeto, int linhasIniciais)
        : EncaminhamentoLog(janela, objeto, linhasIniciais)
        , memoVazio_(janela.memoVazio()) {}
    void alteraLabel(const QString& texto) override {
        posta([texto](ILogPlanejamento& j) { j.alteraLabel(texto); });
    }
    void progresso(int posicao, int total) override {
        posta([posicao, total](ILogPlanejamento& j) { j.progresso(posicao, total); });
    }
    int insere(const QString& descricao) override {
        posta([descricao](ILogPlanejamento& j) { j.insere(descricao); });
        return proximaLinha();
    }
    void alteraStatus(int linha, EstadoLinha estado) override {
        posta([linha, estado](ILogPlanejamento& j) { j.alteraStatus(linha, estado); });
    }
    void adicionaLinhaMemo(const QString& texto) override {
        memoVazio_ = false;
        posta([texto](ILogPlanejamento& j) { j.adicionaLinhaMemo(texto); });
    }
    bool memoVazio() const override { return memoVazio_; }
    void limpa() override {
        zeraLinhas();
        memoVazio_ = true;
        posta([](ILogPlanejamento& j) { j.limpa(); });
    }
    void processaEventos() override {}
    bool cancelamentoPedido() const override { return db::ControleChamadas::trabalhoCancelado(); }
    void emExecucao(bool) override {}
    void mostraAbaErros(bool erros) override {
        posta([erros](ILogPlanejamento& j) { j.mostraAbaErros(erros); });
    }

private:
    bool memoVazio_;
};

// A log kept in memory, for tests and headless runs.
class LogPlanejamentoMemoria : public ILogPlanejamento {
public:
    void alteraLabel(const QString& texto) override { label = texto; }
    void progresso(int p, int t) override {
        posicao = p;
        total = t;
    }
    int insere(const QString& descricao) override;
    void alteraStatus(int linha, EstadoLinha estado) override;
    void adicionaLinhaMemo(const QString& texto) override { memo << texto; }
    bool memoVazio() const override { return memo.isEmpty(); }
    void limpa() override {
        memo.clear();
        linhas.clear();
    }
    void processaEventos() override {
        if (aoProcessarEventos) aoProcessarEventos();
    }
    bool cancelamentoPedido() const override { return cancelar; }
    void emExecucao(bool e) override {
        executando = e;
        if (!e) cancelar = false;
    }
    void mostraAbaErros(bool erros) override { abaErros = erros; }

    // The row of a section, by its description; null when absent.
    const LinhaLog* linha(const QString& descricao) const;

    QString label;
    int posicao = 0, total = 0;
    std::vector<LinhaLog> linhas;
    QStringList memo;
    bool cancelar = false;
    bool executando = false;
    bool abaErros = false;
    // Called from processaEventos (a test presses "Cancela&r" here).
    std::function<void()> aoProcessarEventos;
};

} // namespace voxa::planning
