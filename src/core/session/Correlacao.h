// Account correlation between the previous and the current chart (table
// CORRELACAO of the PCASP database): the rows of one state and year are read
// once and kept, per state and year, until cleared.
#pragma once

#include <QHash>
#include <QString>

#include <utility>

namespace voxa::db {
class Connection;
}

namespace voxa {

class CorrelacaoContas {
public:
    struct Linha {
        QString contaAtual;
        bool inverteOrigem = false;
    };
    using Tabela = QHash<QString, Linha>; // by CONTAANTERIOR

    // The rows of (uf, ano), read from `con` on first use.
    const Tabela& tabela(db::Connection& con, const QString& uf, const QString& ano);
    void limpar() { cache_.clear(); }

private:
    QHash<std::pair<QString, int>, Tabela> cache_;
};

} // namespace voxa
