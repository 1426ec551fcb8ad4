// The text of a failure as the user reads it in a message or an error line.
// Database failures users meet (a conflict with another workstation, a lost
// connection, a full disk, no permission, a refused login) become one
// Portuguese sentence naming the cause; a failure whose status carries a
// code of the translation's code table reads that code's Portuguese text.
// The server's English text is shown only for a failure none of these
// covers. Every window's error lines and boxes go through here (the boxes
// of the exception handler through ErrorTranslation, which uses it):
//
//   catch (const std::exception& e) { log.erro("ERRO: " + mensagemDoErro(e)); }
#pragma once

#include "core/db/Firebird.h"

#include <QString>
#include <exception>
#include <optional>

namespace voxa {

// What kind of database failure an error is, as far as the user is concerned.
enum class FalhaDoBanco {
    Outra,           // none of the kinds below: the server's text is shown as it is
    Conflito,        // another workstation's transaction on the same rows
    ConexaoPerdida,  // the server stopped or dropped the connection
    ConexaoRecusada, // an attach the server refused, or a server not reached
    DiscoCheio,      // no space left where the database lives
    SemPermissao,    // the server's user or the system refuses the access
    AcessoNegado,    // the login (user or password) was refused
    TextoLongo,      // a text longer than its column
};

FalhaDoBanco tipoDaFalha(const db::FbError& error);

// The code of the status vector whose text of the translation's code table
// tells the failure (the first code when it has one, else the first of the
// table the vector carries); nothing when no code has a text.
std::optional<long long> codigoComTexto(const db::FbError& error);

// The Portuguese text of a database failure, the same in an error line and
// in the exception handler's box: a lost connection's sentence; the code
// table's text when a code has one
// (the server's words after it only for a failure of no known kind, where
// the table asks for them); else the sentence of its kind; else, for a
// failure nothing covers, the server's text. `conselhoConflito` ends the
// conflict sentence ("repita a operação." unless the caller knows better,
// such as "gere o mês novamente.").
QString mensagemDoBanco(const db::FbError& error, const QString& conselhoConflito = {});

// The box of a commit that went out and never answered that it was done,
// naming what it recorded (Transaction::descreveGravacao): the database may
// hold it or not. `abandonada`: the run was given up while the server did
// not answer it; otherwise its connection was lost on the way.
QString textoDaGravacaoIncerta(const db::GravacaoDescrita& gravacao, bool abandonada);

// A value too long for its column, for the error line of the record it
// belongs to: "O CAMPO HISTORICO TEM 10000 CARACTERES; CABEM 20."
QString mensagemTextoLongo(const db::Statement::TextoLongo& longo);

// Any exception: database failures as above, the program's own messages as
// they are, anything else by its what() text.
QString mensagemDoErro(const std::exception& error, const QString& conselhoConflito = {});

} // namespace voxa
