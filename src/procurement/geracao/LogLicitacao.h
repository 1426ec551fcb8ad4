// The generation log of a procurement run, as the generators see it: the
// status label, the file list with one state image per row, the per-file and
// whole-run progress bars, the error memo, the log tabs and the run's
// messages. The window "Gerar Arquivos XML - Licitação" implements it with
// its widgets; tests and headless runs use LogLicitacaoMemoria.
//
// A window's log is called on its thread: a run on a worker thread reaches it
// through LogLicitacaoNaThread.
#pragma once

#include "core/base/Dialogs.h"
#include "core/base/Encaminhador.h"
#include "generation/LogGeracao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace voxa::procurement::geracao {

using voxa::geracao::Aba;
using voxa::geracao::Barra;
using voxa::geracao::EstadoArquivo;

// One row of the file list: columns "Nome", "Regs." and "Descrição".
struct LinhaArquivo {
    QString nome;
    int registros = 0;
    QString descricao;
    EstadoArquivo estado = EstadoArquivo::Preenchendo;
};

class ILogLicitacao {
public:
    virtual ~ILogLicitacao() = default;

    // Status label: the name of the file being generated.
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
    // True when the error memo holds nothing but blanks.
    virtual bool memoVazio() const = 0;
    // Empties the error memo and the file list.
    virtual void limpaTela() = 0;
    // Brings a tab of the log page control to the front.
    virtual void controlaAba(Aba aba) = 0;
    // Lets pending events through (repaint).
    virtual void processaEventos() = 0;
    // Message boxes of the run. By default the program's dialog service
    // (tests answer with ScriptedDialogs).
    virtual DialogAnswer dialogo(const DialogRequest& pedido) { return dialogs().show(pedido); }
};

// A log kept in memory: what a headless run and the tests use.
class LogLicitacaoMemoria : public ILogLicitacao, public voxa::geracao::RegistroLog<LinhaArquivo> {
public:
    void alteraLabel(const QString& texto) override { label = texto; }
    int insereLinha(const LinhaArquivo& linha) override { return guardaLinha(linha); }
    void alteraStatus(int linha, EstadoArquivo estado) override { guardaEstado(linha, estado); }
    void progresso(Barra barra, int posicao, int total) override { guardaProgresso(barra, posicao, total); }
    void adicionaLinhaMemo(const QString& texto) override { memo << texto; }
    bool memoVazio() const override { return memo.join(QString()).trimmed().isEmpty(); }
    void limpaTela() override { limpa(); }
    void controlaAba(Aba a) override { aba = a; }
    void processaEventos() override { eventos(); }

    Aba aba = Aba::Arquivos;
};

// A window's log seen from a run on a worker thread: every call goes to the
// window's thread in order (questions wait for their answer); the rows and
// the memo's emptiness are kept here, so the run never waits for them.
class LogLicitacaoNaThread : public ILogLicitacao {
public:
    LogLicitacaoNaThread(ILogLicitacao& janela, QObject* objeto, int linhasIniciais)
        : janela_(janela)
        , para_(objeto)
        , linhas_(linhasIniciais)
        , memoVazio_(janela.memoVazio()) {}
    void alteraLabel(const QString& texto) override {
        para_.postaUltimo(0, [j = &janela_, texto] { j->alteraLabel(texto); });
    }
    int insereLinha(const LinhaArquivo& linha) override {
        para_.posta([j = &janela_, linha] { j->insereLinha(linha); });
        return linhas_++;
    }
    void alteraStatus(int linha, EstadoArquivo estado) override {
        para_.posta([j = &janela_, linha, estado] { j->alteraStatus(linha, estado); });
    }
    void progresso(Barra barra, int posicao, int total) override {
        para_.postaUltimo(1 + static_cast<int>(barra),
                          [j = &janela_, barra, posicao, total] { j->progresso(barra, posicao, total); });
    }
    void adicionaLinhaMemo(const QString& texto) override {
        if (!texto.trimmed().isEmpty()) memoVazio_ = false;
        para_.posta([j = &janela_, texto] { j->adicionaLinhaMemo(texto); });
    }
    bool memoVazio() const override { return memoVazio_; }
    void limpaTela() override {
        linhas_ = 0;
        memoVazio_ = true;
        para_.posta([j = &janela_] { j->limpaTela(); });
    }
    void controlaAba(Aba aba) override {
        para_.posta([j = &janela_, aba] { j->controlaAba(aba); });
    }
    void processaEventos() override {}
    DialogAnswer dialogo(const DialogRequest& pedido) override {
        if (dialogosDaThreadMudos()) return pedido.defaultAnswer;
        return para_.pergunta<DialogAnswer>([&] { return janela_.dialogo(pedido); }, pedido.defaultAnswer);
    }
    void corta() { para_.corta(); }

private:
    ILogLicitacao& janela_;
    Encaminhador para_;
    int linhas_;
    bool memoVazio_;
};

} // namespace voxa::procurement::geracao
