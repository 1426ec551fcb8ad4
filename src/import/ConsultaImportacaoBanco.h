// The walk's look-ups answered by the databases: entities from TABEMPRESA,
// read inside the load run's own transaction, and the previous exercise's
// chart from the PCASP database, read once per run on first need.
#pragma once

#include "import/MapeamentoRegistros.h"

#include <QHash>

namespace voxa::db {
class Connection;
class Transaction;
} // namespace voxa::db

namespace voxa::importacao {

class ConsultaImportacaoBanco : public ConsultaImportacao {
public:
    // `execucao`: the load run's transaction on the main database. `pcasp`:
    // the chart database, `uf` the state (CADCLI.EST), `anoPlano` the
    // previous exercise.
    ConsultaImportacaoBanco(db::Transaction& execucao, db::Connection& pcasp, QString uf, int anoPlano);

    std::optional<int> entidadePorCodigoAudesp(int codigoAudesp) override;
    int codigoAudespDaEntidade(int entidade) override;
    std::optional<bool> contaSinteticaAnterior(const QString& conta) override;

private:
    db::Transaction& execucao_;
    db::Connection& pcasp_;
    QString uf_;
    int anoPlano_;
    bool planoLido_ = false;
    QHash<QString, bool> sinteticas_; // account -> TIPO 'S'
};

} // namespace voxa::importacao
