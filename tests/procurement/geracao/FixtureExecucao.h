// The execuções of the procurement generator tests, over the small
// municipality of GeracaoFixture.h: one record per section (purchases and
// services with 'NA' and total inexecution, IT with partial inexecution,
// works with its stoppage and no liquidação), and execuções the file must
// leave alone (ajuste or licitação not sent, not marked, another entity).
#pragma once

#include "TestDatabase.h"

#include <QString>
#include <vector>

namespace voxa::test {

// The municipality with the execuções; `extra` runs after them.
TestDatabase bancoExecucao(const QString& extra = {});

// The three execuções the file takes, in file order.
inline const std::vector<int> kExecucoesDoArquivo{1, 2, 3};
// The liquidações listed with them, by (PKEMP, NUMSUB).
inline const std::vector<std::pair<int, int>> kLiquidacoesDoArquivo{{20, 1}, {21, 1}, {22, 1}};

// The marker and sending date of an execução or a liquidação ("" for null;
// the date "YYYY-MM-DD").
struct MarcadorExecucao {
    QString enviou;
    QString data;
    friend bool operator==(const MarcadorExecucao&, const MarcadorExecucao&) = default;
};
std::vector<MarcadorExecucao> marcadoresExecucao(db::Connection& con, const std::vector<int>& ids);
std::vector<MarcadorExecucao> marcadoresLiquidacao(db::Connection& con,
                                                   const std::vector<std::pair<int, int>>& chaves);

void PrintTo(const MarcadorExecucao& m, std::ostream* os);

} // namespace voxa::test
