// Small helpers shared by the monthly data module's sources.
#pragma once

#include "core/config/AppError.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "core/errors/MensagemDoErro.h"

#include <QString>
#include <QStringView>
#include <exception>
#include <optional>

namespace voxa::monthly {

// The one box of a cancelled run.
inline const QString kOperacaoCancelada = QStringLiteral("Operação cancelada pelo usuário!");

// The text of an exception as the user should read it; after a conflict
// with another workstation, the month is generated again.
inline QString mensagemDe(const std::exception& e) {
    return mensagemDoErro(e, msg::kGereOMesNovamente);
}

// The whole number a text holds (blanks around it ignored); nothing when it
// holds anything else.
inline std::optional<int> inteiroDe(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A text as the engine compares texts: trailing blanks count for nothing
// (a CHAR column comes padded to its length).
inline QStringView semBrancosFinais(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return QStringView(s).first(n);
}

} // namespace voxa::monthly
