// A procurement run: the generators of the ticked rows in list order, each
// with the run context and its services, then the run's final message. The
// window calls it once its pre-checks passed and the context is built.
//
//   ResultadoExecucao r = executaGeradores(ctx, servicos, {7, 8});
#pragma once

#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Geradores.h"

#include <QString>
#include <vector>

namespace voxa::procurement::geracao {

struct ResultadoExecucao {
    // False when the run did not start (another run is in progress) or was
    // ended by a failure before its last file.
    bool concluida = false;
    // The final message shown ("Arquivo(s) Gerado(s) com Sucesso!" or
    // "Existem Arquivo(s) Gerado(s) com Erro!"); empty when the run ended early.
    QString mensagemFinal;
};

inline constexpr QLatin1String kSucesso{"Arquivo(s) Gerado(s) com Sucesso!"};
inline constexpr QLatin1String kComErro{"Existem Arquivo(s) Gerado(s) com Erro!"};

// Runs the generators of the ticked check-list rows (indexes; headers and
// unknown indexes are ignored) in list order. The log is cleared first. A
// run never starts while another is in progress (the generators let events
// through, and a second run would share the log).
ResultadoExecucao executaGeradores(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                                   const std::vector<int>& linhasMarcadas);

using ListaGeradores = std::vector<const DescricaoGerador*>;
// The same for the given rows, in the order given.
ResultadoExecucao executaGeradores(const ContextoLicitacao& ctx, ServicosGeracao& servicos,
                                   const ListaGeradores& marcados);

// True while a run is in progress (the window keeps its commands off).
bool execucaoEmAndamento();

} // namespace voxa::procurement::geracao
