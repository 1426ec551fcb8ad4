// Opens the selection dialog of the procurement records of one entity,
// modal over `pai`, and frees it when it closes.
#pragma once

#include <optional>

class QWidget;

namespace voxa::db {
class Connection;
}

namespace voxa::procurement::selecao::ui {

// `modoCompras`: only the licitação tab (the start from the purchases
// module); unset, the command line decides (argument 3 "COMPRAS").
void abreSelecaoLicit(QWidget* pai, db::Connection& con, int empresa,
                      std::optional<bool> modoCompras = std::nullopt);

} // namespace voxa::procurement::selecao::ui
