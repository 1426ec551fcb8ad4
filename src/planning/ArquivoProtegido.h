// What the PPA and LDO writers share around their sections: the log rows of
// one file (the row added last is the one a failure marks) and the guard
// that ends a file on an exception: state 0 on that row, "ERRO: " and the
// message in the memo, a warning box titled "Atenção", no file, and the run
// goes on with its next item. A cancel passes through.
//
//   LinhasArquivo linhas(log);
//   const bool escrito = executaProtegido(linhas, [&] { ... linhas.insere(u"Descritor"_s) ... });
#pragma once

#include "core/xml/Document.h"
#include "planning/LogPlanejamento.h"

#include <QString>

#include <functional>

namespace voxa::planning {

class LinhasArquivo {
public:
    explicit LinhasArquivo(ILogPlanejamento& log)
        : log_(log) {}

    ILogPlanejamento& log() const { return log_; }
    // Sets the bar's total, adds the row (its "Regs." is that total) in
    // state `estado` and answers its index.
    int insere(const QString& descricao, int total, EstadoLinha estado);
    void estado(int linha, EstadoLinha e) { log_.alteraStatus(linha, e); }
    int ultima() const { return ultima_; }
    void memo(const QString& texto) { log_.adicionaLinhaMemo(texto); }

private:
    ILogPlanejamento& log_;
    int ultima_ = -1;
};

// The text of an exception for the memo and the box: the program's one
// translation of failures (database failures in Portuguese); a failed save
// whose values are already memo lines by its first line only.
QString mensagemDaExcecao(std::exception_ptr e);

// Runs `escreve`; answers false when it ended with an exception (handled as
// above). RunCancelada is rethrown.
bool executaProtegido(LinhasArquivo& linhas, const std::function<void()>& escreve);

// Saves a planning document into `caminho` (a temporary file renamed into
// place); the values that cannot be written are memo lines first, then the
// save error is thrown.
void salvaDocumento(const voxa::xml::Document& doc, const QString& caminho, const QString& arquivo,
                    ILogPlanejamento& log);

} // namespace voxa::planning
