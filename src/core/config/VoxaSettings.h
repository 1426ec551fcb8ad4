// The [VOXA] section of the family's VOXA.INI with its defaults filled in and
// the roots derived from it: what the path codes and the database connections
// are built from. Reread on every use, so edits to the file take effect at once.
#pragma once

#include <QString>

namespace voxa {

class IniFile;

struct VoxaSettings {
    QString ano;                     // "Ano": exercise year (empty when missing)
    QString servidor;                // "Servidor": empty selects local mode
    QString servidorFotos;           // "ServidorFOTOS"
    QString servidorTabdef;          // "ServidorTABDEF", default "Servidor"
    QString soServidor;              // "SO_Servidor", default "WINDOWS"
    QString caminhoBaseDados;        // "Caminho_Base_Dados": data folder as the server sees it
    QString caminhoBaseFotos;        // "Caminho_Base_Fotos": folder or ".FDB" file
    QString diretorioServidor;       // "Diretorio_Servidor": data folder as the workstation sees it
    QString caminhoBaseDadosTabdef;  // "Caminho_Base_Dados_TABDEF", default: the base root
    QString diretorioServidorTabdef; // "Diretorio_Servidor_TABDEF", default "Diretorio_Servidor"
    QString diretorioServidorFotos;  // "Diretorio_Servidor_FOTOS", default "Diretorio_Servidor"
    QString dll;                     // "DLL", default "fbclient.dll" (the client library is linked here)
    QString terminalServices;        // "TERMINAL_SERVICES", default "N"

    QString baseRoot;   // "Caminho_Base_Dados" cut right after "VOXA_8"
    QString serverRoot; // "Diretorio_Servidor" cut the same way
    QString tabdefRoot; // "Diretorio_Servidor_TABDEF" cut the same way

    // The server's path separator: "/" only when "SO_Servidor" is exactly
    // "LINUX", otherwise a backslash.
    QString serverSeparator() const;
    bool hasServer() const { return !servidor.isEmpty(); }
    bool terminalServicesOn() const;

    static VoxaSettings read(const IniFile& ini);
    // VOXA.INI from the folder RETORNA_PASTA_INI gives.
    static VoxaSettings load();

    // `value` cut right after its first "VOXA_8" (found without regard to
    // case; the cut text ends in "VOXA_8" upper case); the whole value when it
    // holds none.
    static QString cutAtVoxa8(const QString& value);
};

} // namespace voxa
