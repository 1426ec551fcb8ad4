/*
 * Moves the settings between an AudespSettings value and an INI file. The folder and the two Siafi
 * values live in a section named by the cnpj, the folder under a key that also depends on the
 * year; the rest sits in one section shared by every cnpj, so writing it for one changes it for
 * all. Each call opens its own IniFile, and the writers return the result of save().
 */
#include "app/logic/AudespSettings.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"

namespace voxa::mainwin {

namespace {
const QString kPath = AudespIni::kPathSection;
} // namespace

QString withFinalSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    // The separator follows the style already in the path: "/a/b" becomes "/a/b/", while "C:\a", a
    // mixed path or a bare "dados" gets a backslash. An empty folder stays empty.
    if (folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\')))
        return folder + QLatin1Char('/');
    return folder + QLatin1Char('\\');
}

AudespSettings AudespSettings::read(const QString& iniPath, const QString& cnpj, const QString& ano) {
    const IniFile ini(iniPath);
    AudespSettings s;
    s.dir = ini.readString(cnpj, AudespIni::dirKey(ano));
    s.fileTeste = ini.readString(kPath, AudespIni::kFileTeste);
    s.coletorOficial = ini.readString(kPath, AudespIni::kColetorOficial);
    s.xsdOficial = ini.readString(kPath, AudespIni::kXsdOficial);
    // Anything other than the old collector's exact value, a missing key included, reads as the
    // new one.
    s.coletorTipo =
        ini.readString(kPath, AudespIni::kColetorTipo, AudespIni::kColetorNovo) == AudespIni::kColetorAntigo
            ? QString(AudespIni::kColetorAntigo)
            : QString(AudespIni::kColetorNovo);
    s.siafiCodigo = ini.readString(cnpj, AudespIni::kSiafiCodigo);
    // -1 stands for an item that is not set.
    s.siafiItem = ini.readInteger(cnpj, AudespIni::kSiafiItem, -1);
    return s;
}

bool AudespSettings::write(const QString& iniPath, const QString& cnpj, const QString& ano) const {
    IniFile ini(iniPath);
    ini.writeString(cnpj, AudespIni::dirKey(ano), withFinalSeparator(dir));
    ini.writeString(kPath, AudespIni::kFileTeste, fileTeste);
    ini.writeString(kPath, AudespIni::kColetorOficial, coletorOficial);
    ini.writeString(kPath, AudespIni::kXsdOficial, xsdOficial);
    ini.writeString(kPath, AudespIni::kColetorTipo,
                    coletorAntigo() ? AudespIni::kColetorAntigo : AudespIni::kColetorNovo);
    ini.writeString(cnpj, AudespIni::kSiafiCodigo, siafiCodigo);
    ini.writeInteger(cnpj, AudespIni::kSiafiItem, siafiItem);
    return ini.save();
}

bool AudespSettings::writeDir(const QString& iniPath, const QString& cnpj, const QString& ano,
                              const QString& dir) {
    IniFile ini(iniPath);
    // Stored exactly as passed, without the final separator that write() adds.
    ini.writeString(cnpj, AudespIni::dirKey(ano), dir);
    return ini.save();
}

} // namespace voxa::mainwin
