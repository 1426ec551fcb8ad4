// Small helpers shared by the monthly data module's sources.
#pragma once

#include "core/config/AppError.h"
#include "core/db/Firebird.h"

#include <QString>
#include <exception>
#include <optional>

namespace voxa::monthly {

// The text of an exception as the user should read it.
inline QString mensagemDe(const std::exception& e) {
    if (auto* fb = dynamic_cast<const db::FbError*>(&e)) return fb->message();
    if (auto* app = dynamic_cast<const AppError*>(&e)) return app->message();
    return QString::fromUtf8(e.what());
}

// The whole number a text holds (blanks around it ignored); nothing when it
// holds anything else.
inline std::optional<int> inteiroDe(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace voxa::monthly
