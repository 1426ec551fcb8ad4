// The procurement send the benchmark counts: every file of the check list
// of the demo municipality's prefeitura (entity 1) in one run, headless, as
// the "Licitações" window runs it once "Gerar" is pressed with every row
// ticked, on an attachment of its own; and what the send's statements are,
// read from the data-access layer's trace (VOXA_SQL_TRACE) by a process of
// its own.
#pragma once

#include "AlternatingRuns.h"
#include "Instrucoes.h"
#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

#include <map>

namespace voxa::bench::pendentes {

struct EnvioFeito {
    bool sucesso = false;
    QString falha;     // the run's last message and its error memo, when it did not succeed
    int arquivos = 0;  // files that carried records: sent, registered and written
    int noLugar = 0;   // of those, the files at their target
    QStringList nomes; // their names, in the order sent
    long long preparados = 0, executados = 0, transacoes = 0;
    Sample tempo;
    long long instrucoes = -1;
};

// One send of every file of the check list for entity 1, on a new
// attachment to `banco`, its files written into `pasta` (emptied first).
// The counts and times are the run's alone (executaGeradores), the
// attachment and the run's context left out.
EnvioFeito enviaTodos(const db::ConnectionParams& banco, const QString& pasta, const Instrucoes& instrucoes);

// What the statements a send runs touch, as their text says.
enum class Alvo {
    Forma,         // the pending table's form, asked of the system tables
    Anotacao,      // a file's row, written in its record's transaction
    Retirada,      // a file's row deleted once its file is in place
    Leitura,       // the rows of this user read by the run's settling
    Maquina,       // whether the machine has deliveries waiting, asked once per attachment
    Substituicao,  // this machine's earlier rows of a file's target marked replaced by it
    OutraPendente, // any other statement on the pending table (its change of form, say)
    TabelaDaTrava, // whether the run lock's table exists, asked of the system tables
    Sistema,       // any other statement on the system tables
    Outro,         // the send's own work
};
const char* nomeDoAlvo(Alvo a);
Alvo alvoDoComando(const QString& sql);

struct Contagem {
    long long executados = 0, preparados = 0, transacoes = 0;
};

// The statements of one traced send by what they touch, with the
// statements prepared and the transactions begun since the statement run
// before each charged to it (the data layer begins a transaction and
// prepares a statement right before running it), and the texts of the
// statements on the system tables.
struct ComandosDoEnvio {
    std::map<Alvo, Contagem> porAlvo;
    Contagem total;           // the counters' own
    long long rastreados = 0; // statements run that the trace saw
    int arquivos = 0;         // files that carried records
    QStringList sistema;
    QString falha; // empty when the send succeeded
};

// Runs one send in a process of its own with the trace on (this program
// again, with --traced-send), on a new attachment to `banco`, its files
// written into `pasta`: the trace is decided once per process, and the
// timed sends run without it.
ComandosDoEnvio contaComandosDoEnvio(const db::ConnectionParams& banco, const QString& pasta);

// The side of contaComandosDoEnvio that runs in that process: the database
// and the folder from its arguments, the login on its input. Answers the
// process's exit code.
int enviaComTrace(const QString& banco, const QString& pasta);

} // namespace voxa::bench::pendentes
