// The generation log, as the runs of every subsystem see it: the status
// label, the file list with one state image per row, the two progress bars,
// the error memo ("Log Erros"), the log tabs and the run's questions. A
// subsystem describes its own rows (`Linha`, with a member `estado`) and adds
// what only its window has; the window implements the log with its widgets.
//
// Three implementations serve every subsystem:
// - the window's own, on the window's thread;
// - LogGeracaoNaThread: the window's log seen from a run on a worker thread,
//   every call queued for the window's thread in order (questions wait for
//   their answer), the rows and the memo's emptiness kept on the run's side
//   so the run never waits for them;
// - LogGeracaoMemoria: what headless runs and tests keep of what a run
//   showed (RegistroLog).
#pragma once

#include "core/base/Dialogs.h"
#include "core/base/Encaminhador.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

class QObject;

namespace voxa::generation {

// State image of a file-list row.
enum class EstadoArquivo {
    DadosIncorretos = 0,   // "Dados incorretos no arquivo XML"
    Gerado = 1,            // "Arquivo Gerado com Sucesso"
    Preenchendo = 2,       // "Arquivo sendo Preenchido"
    ProblemaRecuperar = 3, // "Problemas ao Recuperar os Dados"
};

// The two progress bars: records of the current file or section, and the
// files or sections of the run.
enum class Barra { Progresso, Progtotal };

// Tabs of the log page control.
enum class Aba { Arquivos = 0, Erros = 1 };

template <class Linha> class ILogGeracao {
public:
    virtual ~ILogGeracao() = default;

    // Status label: the name of the file or section being produced.
    virtual void alteraLabel(const QString& texto) = 0;
    // Appends a row at the end of the file list and scrolls it into view;
    // answers its index (rows are only ever added at the end).
    virtual int insereLinha(const Linha& linha) = 0;
    // Changes the state image of row `linha`.
    virtual void alteraStatus(int linha, EstadoArquivo estado) = 0;
    // Shows `posicao` parts complete out of `total` on a bar.
    virtual void progresso(Barra barra, int posicao, int total) = 0;
    // Appends one line to the error memo ("Log Erros").
    virtual void adicionaLinhaMemo(const QString& texto) = 0;
    // True when the error memo holds nothing but blanks.
    virtual bool memoVazio() const = 0;
    // Empties the error memo and the file list.
    virtual void limpaTela() = 0;
    // Brings a tab of the log page control to the front.
    virtual void controlaAba(Aba aba) = 0;
    // Lets pending events through (repaint, a click on "Cancela&r").
    virtual void processaEventos() = 0;
    // Message boxes and questions of the run. By default the program's
    // dialog service (tests answer them with ScriptedDialogs).
    virtual DialogAnswer dialogo(const DialogRequest& pedido) { return dialogs().show(pedido); }
};

// What a log kept in memory records: the label, the file rows, the memo and
// both bars. `Linha` is the log's own file-list row.
template <class Linha> struct RegistroLog {
    QString label;
    std::vector<Linha> linhas;
    QStringList memo;
    int progressoPosicao = 0, progressoTotal = 0;
    int progtotalPosicao = 0, progtotalTotal = 0;
    // Called whenever the run lets events through (a test presses cancel here).
    std::function<void()> aoProcessarEventos;

    int guardaLinha(const Linha& linha) {
        linhas.push_back(linha);
        return static_cast<int>(linhas.size()) - 1;
    }
    void guardaEstado(int linha, EstadoArquivo estado) {
        if (linha >= 0 && linha < static_cast<int>(linhas.size()))
            linhas[static_cast<std::size_t>(linha)].estado = estado;
    }
    void guardaProgresso(Barra barra, int posicao, int total) {
        (barra == Barra::Progresso ? progressoPosicao : progtotalPosicao) = posicao;
        (barra == Barra::Progresso ? progressoTotal : progtotalTotal) = total;
    }
    void limpa() {
        memo.clear();
        linhas.clear();
    }
    void eventos() {
        if (aoProcessarEventos) aoProcessarEventos();
    }
};

// The generation log kept in memory. `ILog` is the subsystem's log (an
// ILogGeracao<Linha> with its additions, which the subsystem's own memory
// log implements).
template <class ILog, class Linha> class LogGeracaoMemoria : public ILog, public RegistroLog<Linha> {
public:
    explicit LogGeracaoMemoria(Aba abaInicial)
        : aba(abaInicial) {}
    void alteraLabel(const QString& texto) override { this->label = texto; }
    int insereLinha(const Linha& linha) override { return this->guardaLinha(linha); }
    void alteraStatus(int linha, EstadoArquivo estado) override { this->guardaEstado(linha, estado); }
    void progresso(Barra barra, int posicao, int total) override {
        this->guardaProgresso(barra, posicao, total);
    }
    void adicionaLinhaMemo(const QString& texto) override { this->memo << texto; }
    bool memoVazio() const override { return this->memo.join(QString()).trimmed().isEmpty(); }
    void limpaTela() override { this->limpa(); }
    void controlaAba(Aba a) override { aba = a; }
    void processaEventos() override { this->eventos(); }

    Aba aba;
};

// What every adapter of a window's log to a run on a worker thread shares:
// the calls queued for the window's thread in order, the questions that wait
// for their answer there, the rows counted on the run's side, and the cut
// after which nothing more reaches the window. `ILog` is the log the window
// implements; the adapter implements it by queueing each call.
template <class ILog> class EncaminhamentoLog : public ILog {
public:
    // In the run's turn (mostraNaVezDaThread): never over the question its
    // window asks about it.
    DialogAnswer dialogo(const DialogRequest& pedido) override {
        if (dialogosDaThreadMudos()) return pedido.defaultAnswer;
        return mostraNaVezDaThread(
            pedido, [this](const std::function<void()>& f) { para_.executa(f); },
            [&] { return janela_.dialogo(pedido); });
    }
    // Nothing more reaches the window (a run given up).
    void corta() { para_.corta(); }

protected:
    EncaminhamentoLog(ILog& janela, QObject* objeto, int linhasIniciais)
        : janela_(janela)
        , para_(objeto)
        , linhas_(linhasIniciais) {}
    // Queues a call for the window's log.
    void posta(std::function<void(ILog&)> f) {
        para_.posta([j = &janela_, f = std::move(f)] { f(*j); });
    }
    // The same, where only the latest call of `chave` need be shown.
    void postaUltimo(int chave, std::function<void(ILog&)> f) {
        para_.postaUltimo(chave, [j = &janela_, f = std::move(f)] { f(*j); });
    }
    // The index of the row the window adds next.
    int proximaLinha() { return linhas_++; }
    void zeraLinhas() { linhas_ = 0; }

private:
    ILog& janela_;
    Encaminhador para_;
    std::atomic<int> linhas_;
};

// The window's generation log seen from a run on a worker thread (see
// above). `ILog` is the subsystem's log; the subsystem's own adapter adds
// its additions.
template <class ILog, class Linha> class LogGeracaoNaThread : public EncaminhamentoLog<ILog> {
public:
    LogGeracaoNaThread(ILog& janela, QObject* objeto, int linhasIniciais)
        : EncaminhamentoLog<ILog>(janela, objeto, linhasIniciais)
        , memoVazio_(janela.memoVazio()) {}

    void alteraLabel(const QString& texto) override {
        this->postaUltimo(0, [texto](ILog& j) { j.alteraLabel(texto); });
    }
    int insereLinha(const Linha& linha) override {
        this->posta([linha](ILog& j) { j.insereLinha(linha); });
        return this->proximaLinha();
    }
    void alteraStatus(int linha, EstadoArquivo estado) override {
        this->posta([linha, estado](ILog& j) { j.alteraStatus(linha, estado); });
    }
    void progresso(Barra barra, int posicao, int total) override {
        this->postaUltimo(1 + static_cast<int>(barra),
                          [barra, posicao, total](ILog& j) { j.progresso(barra, posicao, total); });
    }
    void adicionaLinhaMemo(const QString& texto) override {
        if (!texto.trimmed().isEmpty()) memoVazio_ = false;
        this->posta([texto](ILog& j) { j.adicionaLinhaMemo(texto); });
    }
    bool memoVazio() const override { return memoVazio_; }
    void limpaTela() override {
        this->zeraLinhas();
        memoVazio_ = true;
        this->posta([](ILog& j) { j.limpaTela(); });
    }
    void controlaAba(Aba aba) override {
        this->posta([aba](ILog& j) { j.controlaAba(aba); });
    }
    // The run's events are its own thread's: the window's thread lets its
    // events through by itself.
    void processaEventos() override {}

private:
    bool memoVazio_;
};

} // namespace voxa::generation
