// Names of the INI files the module uses and of their sections and keys, so
// no other code spells them again. VOXA.INI is shared with the rest of the
// family; AUDESP.INI belongs to this module (written by the configuration
// window, read by the generation windows and the main window).
#pragma once

#include <QLatin1String>
#include <QString>

namespace voxa {

// VOXA.INI, section [VOXA].
struct VoxaIni {
    static constexpr QLatin1String kFileName{"VOXA.INI"};
    static constexpr QLatin1String kSection{"VOXA"};
    static constexpr QLatin1String kAno{"Ano"};
    static constexpr QLatin1String kServidor{"Servidor"};
    static constexpr QLatin1String kServidorFotos{"ServidorFOTOS"};
    static constexpr QLatin1String kServidorTabdef{"ServidorTABDEF"};
    static constexpr QLatin1String kSoServidor{"SO_Servidor"};
    // The family's PPA/LDO module, looked up in the program's folder.
    static constexpr QLatin1String kExecutavelPpa{"Executavel_PPA"};
    static constexpr QLatin1String kCaminhoBaseDados{"Caminho_Base_Dados"};
    static constexpr QLatin1String kCaminhoBaseFotos{"Caminho_Base_Fotos"};
    static constexpr QLatin1String kDiretorioServidor{"Diretorio_Servidor"};
    static constexpr QLatin1String kCaminhoBaseDadosTabdef{"Caminho_Base_Dados_TABDEF"};
    static constexpr QLatin1String kDiretorioServidorTabdef{"Diretorio_Servidor_TABDEF"};
    static constexpr QLatin1String kDiretorioServidorFotos{"Diretorio_Servidor_FOTOS"};
    static constexpr QLatin1String kDll{"DLL"};
    static constexpr QLatin1String kTerminalServices{"TERMINAL_SERVICES"};
    // The login of server mode (see ServerLogin.h).
    static constexpr QLatin1String kUsuarioServidor{"Usuario_Servidor"};
    static constexpr QLatin1String kSenhaServidor{"Senha_Servidor"};
    static constexpr QLatin1String kUsuarioServidorTce{"Usuario_Servidor_TCE"};
    static constexpr QLatin1String kSenhaServidorTce{"Senha_Servidor_TCE"};
};

// AUDESP.INI.
struct AudespIni {
    static constexpr QLatin1String kFileName{"AUDESP.INI"};
    static constexpr QLatin1String kPathSection{"PATH"};
    static constexpr QLatin1String kColetorOficial{"COLETOROFICIAL"};
    static constexpr QLatin1String kXsdOficial{"XSDOFICIAL"};
    static constexpr QLatin1String kColetorTipo{"COLETORTIPO"}; // "NOVO" (default) or "ANTIGO"
    static constexpr QLatin1String kColetorNovo{"NOVO"};
    static constexpr QLatin1String kColetorAntigo{"ANTIGO"};
    static constexpr QLatin1String kFileTeste{"FILETESTE"};
    // Size limit of an imported XML file, in megabytes.
    // Seconds without an answer from the database before a run's wait
    // window says so and offers to give the run up (default 30).
    static constexpr QLatin1String kExecucaoSection{"EXECUCAO"};
    static constexpr QLatin1String kSegundosSemResposta{"SEGUNDOS_SEM_RESPOSTA"};
    static constexpr int kSegundosSemRespostaPadrao = 30;
    static constexpr QLatin1String kImportacaoSection{"IMPORTACAO"};
    static constexpr QLatin1String kLimiteMb{"LIMITEMB"};
    // The client's section is named by its CNPJ as stored in CADCLI.cgc.
    static constexpr QLatin1String kSiafiCodigo{"SIAFI_CODIGO"}; // name padded to 29, then 4-digit code
    static constexpr QLatin1String kSiafiItem{"SIAFI_ITEM"};     // default "-1"
    static constexpr QLatin1String kSiafiItemDefault{"-1"};
    // CNPJs whose diário document numbers are matched by their first six characters.
    static constexpr QLatin1String kDocumentoSeis{"NDOC_SEIS_CNPJ"};
    // Output folder of the exercise: key "DIR" + year, e.g. "DIR2024".
    static QString dirKey(int year) { return QLatin1String("DIR") + QString::number(year); }
    static QString dirKey(const QString& year) { return QLatin1String("DIR") + year; }
    // The SIAFI code within a SIAFI_CODIGO value (characters 30 to 33).
    static QString siafiCode(const QString& siafiCodigo) { return siafiCodigo.mid(29, 4); }
};

} // namespace voxa
