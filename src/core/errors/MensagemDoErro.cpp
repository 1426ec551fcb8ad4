// Database failures in the user's words (see MensagemDoErro.h).
#include "core/errors/MensagemDoErro.h"

#include "core/base/Causas.h"
#include "core/config/AppError.h"
#include "core/db/CausaFalha.h"
#include "core/db/Firebird.h"
#include "core/errors/ErrorMessages.h"
#include "core/errors/ErrorTranslation.h"

namespace voxa {

namespace {

constexpr std::intptr_t kLogin = 335544472;         // your user name and password are not defined
constexpr std::intptr_t kSemPrivilegio = 335544352; // no permission for ... access to ...

} // namespace

FalhaDoBanco tipoDaFalha(const db::FbError& e) {
    if (e.hasGdsCode(kLogin)) return FalhaDoBanco::AcessoNegado;
    if (e.isConnectionLost()) return FalhaDoBanco::ConexaoPerdida;
    if (e.isConnectionRefused()) return FalhaDoBanco::ConexaoRecusada;
    if (e.isConcurrencyConflict()) return FalhaDoBanco::Conflito;
    if (e.isStringTruncation()) return FalhaDoBanco::TextoLongo;
    if (e.hasGdsCode(kSemPrivilegio)) return FalhaDoBanco::SemPermissao;
    // The operating system's reason, when the status vector carries one.
    const QString c = db::causaDaFalha(e);
    if (c == causa::DiscoCheio) return FalhaDoBanco::DiscoCheio;
    if (c == causa::SemPermissao) return FalhaDoBanco::SemPermissao;
    return FalhaDoBanco::Outra;
}

std::optional<long long> codigoComTexto(const db::FbError& e) {
    // The first code of the status vector when it has a text of its own,
    // else the first code of the table the vector carries.
    const long long primeiro = static_cast<long long>(e.gdsCode());
    if (firebirdCodeText(primeiro, {})) return primeiro;
    for (const auto& entry : msg::firebirdCodeTexts())
        if (e.hasGdsCode(static_cast<std::intptr_t>(entry.code))) return entry.code;
    return std::nullopt;
}

QString mensagemDoBanco(const db::FbError& e, const QString& conselhoConflito) {
    // A commit that went out and never answered: what it stored may hold.
    if (e.confirmacaoIncerta())
        return e.gravacaoIncerta() ? textoDaGravacaoIncerta(*e.gravacaoIncerta(), false)
                                   : msg::kGravacaoIncerta;
    const FalhaDoBanco falha = tipoDaFalha(e);
    // A lost connection is said one way, whichever code told it.
    if (falha == FalhaDoBanco::ConexaoPerdida) return msg::kConexaoPerdida;
    if (const std::optional<long long> codigo = codigoComTexto(e)) {
        // The table's text; the server's own words follow it only for a
        // failure of no kind users meet (a trigger's exception, an internal
        // error), never after a refused login or a lost connection.
        for (const auto& entry : msg::firebirdCodeTexts())
            if (entry.code == *codigo)
                return entry.withMessage && falha == FalhaDoBanco::Outra ? entry.text + e.message()
                                                                         : entry.text;
    }
    switch (falha) {
    case FalhaDoBanco::Outra:
        return e.message();
    case FalhaDoBanco::Conflito:
        return msg::kConflito + (conselhoConflito.isEmpty() ? msg::kRepitaOperacao : conselhoConflito);
    case FalhaDoBanco::ConexaoPerdida:
        return msg::kConexaoPerdida;
    case FalhaDoBanco::ConexaoRecusada:
        return msg::kConexaoRecusada;
    case FalhaDoBanco::DiscoCheio:
        return msg::kDiscoCheio;
    case FalhaDoBanco::SemPermissao:
        return msg::kSemPermissaoBanco;
    case FalhaDoBanco::AcessoNegado:
        return causa::AcessoNegado;
    case FalhaDoBanco::TextoLongo:
        return msg::kTextoLongo;
    }
    return e.message();
}

QString textoDaGravacaoIncerta(const db::GravacaoDescrita& gravacao, bool abandonada) {
    QString texto = (abandonada ? msg::kGravacaoAbandonadaDe : msg::kGravacaoIncertaDe).arg(gravacao.oQue);
    if (!gravacao.depois.isEmpty()) texto += QLatin1Char(' ') + gravacao.depois;
    return texto;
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
