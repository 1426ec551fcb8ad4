// The small municipality of the procurement generator tests: one prefeitura
// (court code 123) with empenhos com contrato in every state the empenho
// selection tells apart, a run context of 10 July 2017 and the markers as
// the database holds them.
#pragma once

#include "TestDatabase.h"
#include "core/base/Dialogs.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/geracao/Execucao.h"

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

// A procurement run on a fixture database: the fixture's run context writing
// into a folder of its own, a log in memory and the boxes answered by script.
//
//   struct Execucao : test::ExecucaoGeracao {
//       explicit Execucao(const QString& extra = {}) : ExecucaoGeracao(test::bancoAjuste(extra)) {}
//   };
class ExecucaoGeracao {
public:
    explicit ExecucaoGeracao(TestDatabase banco);

    // Runs the generators of the check-list rows `linhas` (the log is
    // emptied by each run).
    procurement::geracao::ResultadoExecucao executa(const std::vector<int>& linhas);
    QString caminho(const QString& arquivo) const;
    bool existe(const QString& arquivo) const;

    QTemporaryDir dir;
    TestDatabase banco;
    procurement::geracao::ContextoLicitacao ctx;
    ScriptedDialogs dialogos;
    procurement::geracao::LogLicitacaoMemoria log;
    procurement::geracao::ServicosGeracao servicos{banco.connection(), log};
};

} // namespace voxa::test
