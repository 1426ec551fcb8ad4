// The causes a failure message names after the program's own text, in the
// user's words, and the mapping of a system error number onto them.
//
//   throw AppError(texto + " (" + causaDoErroDoSistema(errno) + ")");
#pragma once

#include <QString>

namespace voxa::causa {

inline const QString ArquivoNaoExiste = QStringLiteral("arquivo não existe");
inline const QString NaoEBancoDeDados = QStringLiteral("não é um banco de dados");
inline const QString EmUso = QStringLiteral("em uso por outro programa");
inline const QString ServidorNaoResponde = QStringLiteral("servidor não responde");
inline const QString DiscoCheio = QStringLiteral("disco cheio");
inline const QString SemPermissao = QStringLiteral("sem permissão de escrita");
inline const QString PastaNaoExiste = QStringLiteral("pasta não existe");
// A login the server refused (wrong user or password).
inline const QString AcessoNegado =
    QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador");

// The cause of a failed file operation from its errno value; a number no
// entry covers gives "erro do sistema N".
QString doErroDoSistema(int errorNumber);

} // namespace voxa::causa
