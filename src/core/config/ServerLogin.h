// The login of a connection to a Firebird server. A path without a host
// opens through the embedded engine with the family's fixed user names and
// no password; a server ("host:path") needs a real user and password, which
// come from VOXA.INI or from the environment (which overrides the file),
// never from the code:
//
//   VOXA.INI [VOXA]        environment                  databases
//   Usuario_Servidor       VOXA_SERVIDOR_USUARIO        the family's (VOXA<ano>, TCE_PCASP)
//   Senha_Servidor         VOXA_SERVIDOR_SENHA
//   Usuario_Servidor_TCE   VOXA_SERVIDOR_TCE_USUARIO    the court chart (TCE.FDB)
//   Senha_Servidor_TCE     VOXA_SERVIDOR_TCE_SENHA
//
// Without a user the fixed user name is kept. A password is never written
// into a message, a log or the SQL trace.
//
//   const DatabaseLogin login = loginParaBanco(caminho, {usuario, {}}, LoginBanco::Familia, pastaIni);
#pragma once

#include "core/config/DatabaseTest.h"

#include <QString>

namespace voxa {

enum class LoginBanco { Familia, Tce };

// The keys and environment variables of one kind of login.
struct ChavesLogin {
    QLatin1String usuarioIni, senhaIni;
    const char* usuarioAmbiente;
    const char* senhaAmbiente;
};
ChavesLogin chavesLogin(LoginBanco tipo);

// The login to open `database` with. A path without a host: `embutido` as
// it is. A server: the configured user (else embutido.user) and password;
// throws AppError naming the key and the variable when no password is
// configured. `pastaIni` is the folder of VOXA.INI (ending with '/').
DatabaseLogin loginParaBanco(const QString& database, const DatabaseLogin& embutido, LoginBanco tipo,
                             const QString& pastaIni);

} // namespace voxa
