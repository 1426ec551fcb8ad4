// Server logins from VOXA.INI and the environment (see ServerLogin.h).
#include "core/config/ServerLogin.h"

#include "core/config/AppError.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/db/Firebird.h"

namespace voxa {

// Any value other than Tce gets the family's names. The environment names are string literals, so
// the returned pointers stay valid for the whole run.
ChavesLogin chavesLogin(LoginBanco tipo) {
    if (tipo == LoginBanco::Tce)
        return {VoxaIni::kUsuarioServidorTce, VoxaIni::kSenhaServidorTce, "VOXA_SERVIDOR_TCE_USUARIO",
                "VOXA_SERVIDOR_TCE_SENHA"};
    return {VoxaIni::kUsuarioServidor, VoxaIni::kSenhaServidor, "VOXA_SERVIDOR_USUARIO",
            "VOXA_SERVIDOR_SENHA"};
}

DatabaseLogin loginParaBanco(const QString& database, const DatabaseLogin& embutido, LoginBanco tipo,
                             const QString& pastaIni) {
    // The host alone decides: an embedded path returns here, before VOXA.INI is read, so it can
    // never fail for want of a password.
    if (db::DatabaseLocation::parse(database).host.isEmpty()) return embutido;

    const ChavesLogin chaves = chavesLogin(tipo);
    const IniFile ini(pastaIni + VoxaIni::kFileName);
    // An environment variable that is set and not empty wins over the file.
    auto valor = [&](const char* variavel, QLatin1String chave) {
        // A variable set to an empty text counts as unset and falls through to the file.
        const QString doAmbiente = qEnvironmentVariable(variavel);
        return doAmbiente.isEmpty() ? ini.readString(VoxaIni::kSection, chave) : doAmbiente;
    };
    DatabaseLogin login;
    // Trimmed before the emptiness test, so a user made only of blanks also falls back to
    // embutido.user.
    login.user = valor(chaves.usuarioAmbiente, chaves.usuarioIni).trimmed();
    if (login.user.isEmpty()) login.user = embutido.user;
    // Not trimmed, since blanks in the environment's text may belong to the password; a value from
    // the file already comes trimmed from readString. There is no fallback to embutido.password.
    login.password = valor(chaves.senhaAmbiente, chaves.senhaIni);
    if (login.password.isEmpty())
        throw AppError(
            QStringLiteral("Senha do servidor de banco de dados não configurada. Informe a chave \"%1\" "
                           "na seção [VOXA] do arquivo VOXA.INI ou a variável de ambiente %2.")
                .arg(chaves.senhaIni, QLatin1String(chaves.senhaAmbiente)));
    return login;
}

} // namespace voxa
