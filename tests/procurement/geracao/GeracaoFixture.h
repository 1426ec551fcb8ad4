// The small municipality of the procurement generator tests: one prefeitura
// (court code 123) with empenhos com contrato in every state the empenho
// selection tells apart, a run context of 10 July 2017 and the markers as
// the database holds them.
#pragma once

#include "TestDatabase.h"
#include "procurement/geracao/ContextoLicitacao.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace voxa::test {

// The fixture rows (see GeracaoFixture.cpp); `extra` runs after them.
TestDatabase bancoLicitacao(const QString& extra = {});

// The run context for the prefeitura, writing into `pasta`.
procurement::geracao::ContextoLicitacao contextoLicitacao(const QString& pasta);

// The markers of one DESPES row.
struct MarcadorEmpenho {
    int pkemp = 0;
    QString enviou; // ENVIOU_TCE, blanks trimmed
    QString data;   // DTENVIO_TCE "YYYY-MM-DD", empty when null
    QString tipo;   // ENVIO_TIPO_TCE, blanks trimmed
    friend bool operator==(const MarcadorEmpenho&, const MarcadorEmpenho&) = default;
};
std::vector<MarcadorEmpenho> marcadoresEmpenho(db::Connection& con, const std::vector<int>& pkemps);

// The two empenhos the file takes, in file order (PKEMP 2: number 1532 without
// a term; PKEMP 1: number 1533 carried by a sent term).
inline const std::vector<int> kEmpenhosDoArquivo{2, 1};

void PrintTo(const MarcadorEmpenho& m, std::ostream* os);

} // namespace voxa::test
