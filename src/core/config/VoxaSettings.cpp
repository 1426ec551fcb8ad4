// Reading VOXA.INI's [VOXA] section with its defaults (see VoxaSettings.h).
#include "core/config/VoxaSettings.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"

namespace voxa {

// The comparison is exact: only "LINUX" in capitals gives '/', and any other text, an empty one
// included, gives a backslash.
QString VoxaSettings::serverSeparator() const {
    return soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
}

bool VoxaSettings::terminalServicesOn() const {
    return terminalServices.trimmed() == QLatin1String("S");
}

// Cuts after the first VOXA_8 found in any case: "c:\voxa_8\Dados\" gives "c:\VOXA_8", in the
// constant's spelling and without a final separator, so callers add their own. Text without the
// name comes back whole.
QString VoxaSettings::cutAtVoxa8(const QString& value) {
    static const QString kVoxa8 = QStringLiteral("VOXA_8");
    const qsizetype at = value.indexOf(kVoxa8, 0, Qt::CaseInsensitive);
    return at < 0 ? value : value.left(at) + kVoxa8;
}

VoxaSettings VoxaSettings::read(const IniFile& ini) {
    using K = VoxaIni;
    const QString s = K::kSection;
    VoxaSettings v;
    v.ano = ini.readString(s, K::kAno);
    v.servidor = ini.readString(s, K::kServidor);
    v.servidorFotos = ini.readString(s, K::kServidorFotos);
    v.servidorTabdef = ini.readString(s, K::kServidorTabdef);
    // Tested here rather than passed as readString's default, because a key present with an empty
    // value reads as empty and would skip that default.
    if (v.servidorTabdef.isEmpty()) v.servidorTabdef = v.servidor;
    v.soServidor = ini.readString(s, K::kSoServidor, QStringLiteral("WINDOWS"));
    v.caminhoBaseDados = ini.readString(s, K::kCaminhoBaseDados);
    v.caminhoBaseFotos = ini.readString(s, K::kCaminhoBaseFotos);
    v.diretorioServidor = ini.readString(s, K::kDiretorioServidor);
    v.baseRoot = cutAtVoxa8(v.caminhoBaseDados);
    v.serverRoot = cutAtVoxa8(v.diretorioServidor);
    v.caminhoBaseDadosTabdef = ini.readString(s, K::kCaminhoBaseDadosTabdef);
    // Needs baseRoot, so it must follow the cut of caminhoBaseDados above.
    if (v.caminhoBaseDadosTabdef.isEmpty()) v.caminhoBaseDadosTabdef = v.baseRoot;
    v.diretorioServidorTabdef = ini.readString(s, K::kDiretorioServidorTabdef);
    if (v.diretorioServidorTabdef.trimmed().isEmpty()) v.diretorioServidorTabdef = v.diretorioServidor;
    v.diretorioServidorFotos = ini.readString(s, K::kDiretorioServidorFotos);
    if (v.diretorioServidorFotos.trimmed().isEmpty()) v.diretorioServidorFotos = v.diretorioServidor;
    // Cut only after the fallback to diretorioServidor, so tabdefRoot is filled even when the
    // TABDEF key is missing.
    v.tabdefRoot = cutAtVoxa8(v.diretorioServidorTabdef);
    v.dll = ini.readString(s, K::kDll);
    if (v.dll.isEmpty()) v.dll = QStringLiteral("fbclient.dll");
    v.terminalServices = ini.readString(s, K::kTerminalServices, QStringLiteral("N"));
    return v;
}

// RETORNA_PASTA_INI reads the executable folder's VOXA.INI through read() to choose the folder;
// calling load() there would recurse without end. Nothing is cached, so each call sees the file's
// current content.
VoxaSettings VoxaSettings::load() {
    const QString file = VoxaIni::kFileName;
    return read(IniFile(RETORNA_PASTA_INI(file, false) + file));
}

} // namespace voxa
