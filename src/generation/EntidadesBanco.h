// The entities of the generation windows read from the main database: those
// that generate (GERA_AUDESP 'S') and the settings row's own entity.
#pragma once

#include "generation/FonteEntidades.h"

namespace voxa::db {
class Connection;
}

namespace voxa::generation {

class EntidadesBanco : public FonteEntidades {
public:
    explicit EntidadesBanco(db::Connection& con)
        : con_(con) {}

    int contarGeradoras() override;
    std::optional<EntidadeTela> entidadeConfiguracao() override;
    // A code that is not a number (or too long for one) is no entity.
    std::optional<EntidadeTela> buscar(const QString& codigo) override;

    // The lookup list of the entities the run may use (EMPRESA, NOME).
    static const QString kSqlPesquisa;

private:
    db::Connection& con_;
};

} // namespace voxa::generation
