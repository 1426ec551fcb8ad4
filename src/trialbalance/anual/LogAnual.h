// The generation log of the yearly balances as the run sees it: the status
// label, the progress of the current part and of the run, the file list
// (columns "Nome", "Regs." and "Descrição", three states), the error memo,
// the cancel request and the message boxes. The window implements it with
// its widgets; tests use LogAnualMemoria. A window's log is called on its
// thread: a run on a worker reaches it through LogAnualNaThread, over the
// generation log's queue (generation/LogGeracao.h).
//
// ImpressaoLog is the printable copy of the log: every line but the
// "Descritor" one, filed under the last line that holds "Entidade:".
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "generation/LogGeracao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace voxa::trialbalance::anual {

// State image of a log row.
enum class EstadoLinha {
    DadosIncorretos = 0, // "Dados incorretos no arquivo XML"
    Gerado = 1,          // "Arquivo Gerado com Sucesso"
    Preenchendo = 2,     // "Arquivo sendo Preenchido"
};

class ILogAnual {
public:
    virtual ~ILogAnual() = default;
    virtual void alteraLabel(const QString& texto) = 0;
    // The current part: `posicao` of `total` (a negative total keeps it).
    virtual void progresso(int posicao, int total) = 0;
    // The run: advances one part (a reset with `zera`).
    virtual void progressoTotal(bool zera) = 0;
    // Adds a row: caption = the status label, "Regs." = the current part's
    // total, the description; state 2; the current part goes back to 0 and
    // the list scrolls to it. Answers the row's index.
    virtual int insere(const QString& descricao) = 0;
    virtual void alteraStatus(int linha, EstadoLinha estado) = 0;
    virtual void adicionaLinhaMemo(const QString& texto) = 0;
    // Empties the list and the memo and shows the first tab.
    virtual void limpa() = 0;
    virtual void processaEventos() = 0;
    virtual bool cancelamentoPedido() const = 0;
    virtual void limpaCancelamento() = 0;
    // "&Gerar Arquivos" hidden (Cancelar in its place) while running.
    virtual void emExecucao(bool executando) = 0;
    // "&Imprimir Balanços" shown or hidden.
    virtual void mostraImprimir(bool mostra) = 0;
    virtual void mostraAbaErros() = 0;
    virtual DialogAnswer dialogo(const DialogRequest& pedido) { return dialogs().show(pedido); }
};

// A window's log seen from a run on a worker thread: every call goes to the
// window's thread in order (questions wait for their answer); the rows are
// counted here. The cancel request is the run's own (its db::Execucao).
class LogAnualNaThread : public generation::EncaminhamentoLog<ILogAnual> {
public:
    LogAnualNaThread(ILogAnual& janela, QObject* objeto, int linhasIniciais)
        : EncaminhamentoLog(janela, objeto, linhasIniciais) {}
    void alteraLabel(const QString& t) override {
        posta([t](ILogAnual& j) { j.alteraLabel(t); });
    }
    void progresso(int p, int t) override {
        posta([p, t](ILogAnual& j) { j.progresso(p, t); });
    }
    void progressoTotal(bool z) override {
        posta([z](ILogAnual& j) { j.progressoTotal(z); });
    }
    int insere(const QString& d) override {
        posta([d](ILogAnual& j) { j.insere(d); });
        return proximaLinha();
    }
    void alteraStatus(int l, EstadoLinha e) override {
        posta([l, e](ILogAnual& j) { j.alteraStatus(l, e); });
    }
    void adicionaLinhaMemo(const QString& t) override {
        posta([t](ILogAnual& j) { j.adicionaLinhaMemo(t); });
    }
    void limpa() override {
        zeraLinhas();
        posta([](ILogAnual& j) { j.limpa(); });
    }
    void processaEventos() override {}
    bool cancelamentoPedido() const override { return db::ControleChamadas::trabalhoCancelado(); }
    void limpaCancelamento() override {}
    void emExecucao(bool e) override {
        posta([e](ILogAnual& j) { j.emExecucao(e); });
    }
    void mostraImprimir(bool m) override {
        posta([m](ILogAnual& j) { j.mostraImprimir(m); });
    }
    void mostraAbaErros() override {
        posta([](ILogAnual& j) { j.mostraAbaErros(); });
    }
};

struct LinhaLog {
    QString nome, regs, descricao;
    EstadoLinha estado = EstadoLinha::Preenchendo;
};

class LogAnualMemoria : public ILogAnual {
public:
    void alteraLabel(const QString& t) override { label = t; }
    void progresso(int p, int t) override {
        posicao = p;
        if (t >= 0) total = t;
    }
    void progressoTotal(bool zera) override { partesExecucao = zera ? 0 : partesExecucao + 1; }
    int insere(const QString& descricao) override;
    void alteraStatus(int linha, EstadoLinha e) override {
        linhas.at(static_cast<std::size_t>(linha)).estado = e;
    }
    void adicionaLinhaMemo(const QString& t) override { memo << t; }
    void limpa() override {
        linhas.clear();
        memo.clear();
        abaErros = false;
    }
    void processaEventos() override {
        if (aoProcessarEventos) aoProcessarEventos();
    }
    bool cancelamentoPedido() const override { return cancelar; }
    void limpaCancelamento() override { cancelar = false; }
    void emExecucao(bool e) override { executando = e; }
    void mostraImprimir(bool m) override { imprimirVisivel = m; }
    void mostraAbaErros() override { abaErros = true; }

    // The row of a description; null when absent.
    const LinhaLog* linha(const QString& descricao) const;

    QString label;
    int posicao = 0, total = 0, partesExecucao = 0;
    std::vector<LinhaLog> linhas;
    QStringList memo;
    bool cancelar = false, executando = false, imprimirVisivel = false, abaErros = false;
    std::function<void()> aoProcessarEventos;
};

// The print dataset of the log: rows (Entidade, Descr) ordered by Entidade.
class ImpressaoLog {
public:
    struct Linha {
        QString entidade;
        QString descr;
    };
    void limpa() {
        linhas_.clear();
        entxml_.clear();
    }
    // Files one log line as the print wants it.
    void registra(const QString& descricao);
    const std::vector<Linha>& linhas() const { return linhas_; }

private:
    std::vector<Linha> linhas_;
    QString entxml_;
};

} // namespace voxa::trialbalance::anual
