// The client's logo as the prints show it: the picture of the LOGO table
// when its MOSTRA is "S". Every report header reads it through here, so the
// rule lives in one place.
//
//   if (const auto bytes = logoDoCliente(tx)) cabecalho.logo = QImage::fromData(*bytes);
#pragma once

#include <QByteArray>

#include <optional>

namespace voxa::db {
class Transaction;
}

namespace voxa {

// The logo's bytes (an image file's content); nothing without a row, a
// picture, or when it is not to be shown.
std::optional<QByteArray> logoDoCliente(db::Transaction& tx);

} // namespace voxa
