// Database failures in the user's words (see MensagemDoErro.h).
#include "core/errors/MensagemDoErro.h"

#include "core/base/Causas.h"
#include "core/config/AppError.h"
#include "core/db/CausaFalha.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"

namespace voxa {

namespace {

constexpr std::intptr_t kLogin = 335544472;         // your user name and password are not defined
constexpr std::intptr_t kSemPrivilegio = 335544352; // no permission for ... access to ...

} // namespace

FalhaDoBanco tipoDaFalha(const db::FbError& e) {
    if (e.hasGdsCode(kLogin)) return FalhaDoBanco::AcessoNegado;
    if (e.isConnectionLost()) return FalhaDoBanco::ConexaoPerdida;
    if (e.isConcurrencyConflict()) return FalhaDoBanco::Conflito;
    if (e.isStringTruncation()) return FalhaDoBanco::TextoLongo;
    if (e.hasGdsCode(kSemPrivilegio)) return FalhaDoBanco::SemPermissao;
    // The operating system's reason, when the status vector carries one.
    const QString c = db::causaDaFalha(e);
    if (c == causa::DiscoCheio) return FalhaDoBanco::DiscoCheio;
    if (c == causa::SemPermissao) return FalhaDoBanco::SemPermissao;
    return FalhaDoBanco::Outra;
}

QString mensagemDoBanco(const db::FbError& e, const QString& conselhoConflito) {
    QString frase;
    switch (tipoDaFalha(e)) {
    case FalhaDoBanco::Outra:
        // A code of the status vector with a Portuguese text of its own.
        for (const auto& entry : msg::firebirdCodeTexts())
            if (e.hasGdsCode(static_cast<std::intptr_t>(entry.code)))
                return entry.withMessage ? entry.text + e.message() : entry.text;
        return e.message();
    case FalhaDoBanco::Conflito:
        frase = msg::kConflito + (conselhoConflito.isEmpty() ? msg::kRepitaOperacao : conselhoConflito);
        break;
    case FalhaDoBanco::ConexaoPerdida:
        frase = msg::kConexaoPerdida;
        break;
    case FalhaDoBanco::DiscoCheio:
        frase = msg::kDiscoCheio;
        break;
    case FalhaDoBanco::SemPermissao:
        frase = msg::kSemPermissaoBanco;
        break;
    case FalhaDoBanco::AcessoNegado:
        frase = causa::AcessoNegado;
        break;
    case FalhaDoBanco::TextoLongo:
        frase = msg::kTextoLongo;
        break;
    }
    return frase;
}

QString mensagemTextoLongo(const db::Statement::TextoLongo& l) {
    const QString campo = l.coluna.isEmpty() ? QStringLiteral("PARÂMETRO %1").arg(l.parametro + 1) : l.coluna;
    return QStringLiteral("O CAMPO %1 TEM %2 CARACTERES; CABEM %3.")
        .arg(campo)
        .arg(l.caracteres)
        .arg(l.cabem);
}

QString mensagemDoErro(const std::exception& error, const QString& conselhoConflito) {
    if (auto* fb = dynamic_cast<const db::FbError*>(&error)) return mensagemDoBanco(*fb, conselhoConflito);
    if (auto* app = dynamic_cast<const AppError*>(&error)) return app->message();
    return QString::fromUtf8(error.what());
}

} // namespace voxa
