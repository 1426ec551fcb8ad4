// Loading the court's chart of accounts from PLANO_AUDESP.XML (a client-
// dataset data packet shipped with the family's table definitions: CONTA,
// DESCR, NATUR, TIPO, SISTEMA, CONTACORRENTE, FUNCAO) into CONPLA_TCE, and
// from its expense accounts (CONTA beginning with "3") the expense
// classification TABCATEC and the elements TABELEMENTO. Runs only for the
// state SP and only while CONPLA_TCE is empty. The whole load is one
// transaction: a failure leaves the three tables as they were, and the
// next start tries again.
#pragma once

#include "core/db/Firebird.h"

#include <QString>

namespace voxa {

struct ResultadoPlano {
    bool carregado = false;  // rows were written
    int contas = 0;          // CONPLA_TCE rows added
    int catecNovos = 0;      // TABCATEC rows added
    int catecRenomeados = 0; // TABCATEC rows whose NOME was replaced
    int elementosNovos = 0;  // TABELEMENTO rows added
};

// `estado` is CADCLI.EST, `exercicio` CADCLI.MEXER. A missing file gives the
// warning "O arquivo PLANO_AUDESP.XML não foi encontrado no caminho ..." and
// loads nothing. Database and file-format errors raise (nothing written).
ResultadoPlano CARREGA_PLANO_AUDESP(db::Connection& con, const QString& arquivo, const QString& estado,
                                    const QString& exercicio);

} // namespace voxa
