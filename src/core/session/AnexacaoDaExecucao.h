// A run's own attachments, opened on its worker thread. The main database's
// is lent to the connection object every data module of the run reaches
// (DM->Conexao) for the run's length and given back at its end, so the
// window's attachment is never the one a run cancels or drops; the other
// databases a run reads keep their shared attachments, which nothing else
// uses while it lasts. An attachment a run given up dropped is opened again
// by the next run, before anything else.
//
//   // on the worker:
//   AnexacaoDaExecucao propria(DM);        // DM->Conexao is the run's own now
//   ... the run ...
#pragma once

#include "core/db/Firebird.h"

#include <functional>

namespace voxa {

class TDM;

class AnexacaoDaExecucao {
public:
    // Nothing happens without a data module or with its main connection closed.
    explicit AnexacaoDaExecucao(TDM* dm);
    ~AnexacaoDaExecucao();
    AnexacaoDaExecucao(const AnexacaoDaExecucao&) = delete;
    AnexacaoDaExecucao& operator=(const AnexacaoDaExecucao&) = delete;

    // Opens again every connection of `dm` that a run given up dropped.
    static void reabreDescartadas(TDM& dm);

private:
    struct Dados;
    Dados* d_;
};

// The work of a run on an attachment of its own to the database of
// `params`, opened on the worker when the work starts and closed at its end:
//   run->inicia(naPropriaAnexacao(con.params(), [=](db::Connection& c) { ... }));
std::function<void()> naPropriaAnexacao(db::ConnectionParams params,
                                        std::function<void(db::Connection&)> trabalho);

} // namespace voxa
