// What the cadastre lookups find and answer: the kinds of cadastre, in the
// order of the resend window's type list, a list's rows by column name, and
// the key of one record.
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace voxa::pesquisas {

enum TipoCadastro {
    Fornecedores = 0,
    Contratos,
    Convenios,
    Aplicacao,
    Bancario,
    Historico,
    AdContratos,
    AdConvenios
};

// The rows of a list, by column name.
struct ListaCadastro {
    QStringList colunas;
    std::vector<std::vector<db::Value>> linhas;
    int coluna(const QString& nome) const { return static_cast<int>(colunas.indexOf(nome)); }
};

// The key values of one record (the table's key columns, in order).
using ChaveCadastro = std::vector<db::Value>;

} // namespace voxa::pesquisas
