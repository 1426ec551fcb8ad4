// Folder, version and program helpers shared by every subsystem.
#pragma once

#include <QString>

namespace voxa {

// Without `cria`: whether the folder exists. With `cria`: creates the missing
// folder with all its levels and answers whether it exists afterwards (false
// when it could not be made, so callers do not go on with a missing folder).
bool VERIFICA_DIRETORIO(const QString& pasta, bool cria);

// The program's version, four numbers joined by dots ("8.24.1.0"); with a
// non-blank prefix, prefix + " (" + version + ")".
QString VERSAO_EXE(const QString& prefixo);

// The workstation's temporary folder, ending with the folder separator.
QString PASTA_TEMP();

// Starts `programa` from the program's own folder with the parameter "ok".
// When the file is not there, says so in a box "ATENÇÃO" and starts nothing.
// `classeJanela` named the running program's window on the old platform; a
// running copy is not looked for here. Answers whether the program started.
bool ABRE_PROGRAMA_EXTERNO(const QString& programa, const QString& classeJanela = QString());

} // namespace voxa
