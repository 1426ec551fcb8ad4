// The generation log of a procurement run, as the generators see it: the
// generation log (generation/LogGeracao.h) over the procurement rows, whose
// "Regs." is a count. The window "Gerar Arquivos XML - Licitação" implements
// it with its widgets; tests and headless runs use LogLicitacaoMemoria, and a
// run on a worker thread reaches the window through LogLicitacaoNaThread.
#pragma once

#include "generation/LogGeracao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace voxa::procurement::geracao {

using voxa::generation::Aba;
using voxa::generation::Barra;
using voxa::generation::EstadoArquivo;

// One row of the file list: columns "Nome", "Regs." and "Descrição".
struct LinhaArquivo {
    QString nome;
    int registros = 0;
    QString descricao;
    EstadoArquivo estado = EstadoArquivo::Preenchendo;
};

// The procurement log is the generation log over the procurement rows.
using ILogLicitacao = voxa::generation::ILogGeracao<LinhaArquivo>;

// A log kept in memory: what a headless run and the tests use.
class LogLicitacaoMemoria : public voxa::generation::LogGeracaoMemoria<ILogLicitacao, LinhaArquivo> {
public:
    LogLicitacaoMemoria()
        : LogGeracaoMemoria(Aba::Arquivos) {}
};

// A window's log seen from a run on a worker thread.
using LogLicitacaoNaThread = voxa::generation::LogGeracaoNaThread<ILogLicitacao, LinhaArquivo>;

} // namespace voxa::procurement::geracao
