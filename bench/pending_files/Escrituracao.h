// The pending-file bookkeeping of one send, on its own: the run's settling
// at its start (completaPendentes, nothing pending), then for each file its
// row written in its record's transaction (anotaPendente, after
// garanteTabelaPendentes), its file renamed into place and its row deleted
// (retiraPendentes), as the procurement frame calls them; and its physical
// limit on the same server: one bare fetch of this user's rows and one
// listing each of the notes' folder and the output folder for the
// settling; for each file a bare INSERT of the row with bound parameters in
// the record's transaction and a bare DELETE in a transaction of its own
// after the rename, both prepared once per attachment.
#pragma once

#include "Instrucoes.h"
#include "LeituraBruta.h"
#include "Trechos.h"
#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

namespace voxa::bench::pendentes {

struct Escrituracao {
    db::ConnectionParams banco;
    QStringList nomes; // the send's files
    int entidade = 0;  // whose send they are (what the settling would tell)
    // The user's rows as both sides write them (maquinaNoBanco, '#', marcaDoUsuario).
    QString estacao;
};

struct LadoDaEscrituracao {
    Trechos acerto;    // the run's settling
    Trechos arquivos;  // each file's row written and deleted
    int anotadas = 0;  // rows found committed with their record
    int noLugar = 0;   // files at their target at the end
    int restantes = 0; // rows of this user left at the end
};

// One side's run on a new attachment (not timed), its files written into
// `pasta` (emptied first); `conferente` looks at the rows between the
// pieces timed, on an attachment of its own. `faz` false: the side does
// none of its work (--omit).
LadoDaEscrituracao escrituracaoDoProjeto(const Escrituracao& e, const QString& pasta,
                                         LeituraBruta& conferente, const Instrucoes& contador,
                                         bool faz = true);
LadoDaEscrituracao escrituracaoBruta(const Escrituracao& e, const QString& pasta, LeituraBruta& conferente,
                                     const Instrucoes& contador, bool faz = true);

// The rows of `estacao` now.
int linhasDaEstacao(LeituraBruta& conferente, const QString& estacao);

} // namespace voxa::bench::pendentes
