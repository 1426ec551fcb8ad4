/*
 * Loads and stores settings in an INI file. Values tied to one cnpj sit in a section of that name,
 * with the folder under a key that ends in the year (DIR2024 for 2024), while the values common to
 * them sit in PATH. Each call opens the file anew, and the writers set their values first and then
 * return the result of save().
 */
#include "core/ui/logic/AudespSettings.h"

#include "core/config/IniFile.h"

namespace voxa::mainwin {

namespace {
const QString kPath = QStringLiteral("PATH");
QString dirKey(const QString& ano) { return QStringLiteral("DIR") + ano; }
} // namespace

// The separator follows the style the path already uses: /srv/x gives /srv/x/, C:\x gives C:\x\,
// and a path with both kinds inside or neither gets a backslash. An empty folder stays empty.
QString withFinalSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    if (folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\')))
        return folder + QLatin1Char('/');
    return folder + QLatin1Char('\\');
}

AudespSettings AudespSettings::read(const QString& iniPath, const QString& cnpj, const QString& ano)
{
    const IniFile ini(iniPath);
    AudespSettings s;
    s.dir = ini.readString(cnpj, dirKey(ano));
    s.fileTeste = ini.readString(kPath, QStringLiteral("FILETESTE"));
    s.coletorOficial = ini.readString(kPath, QStringLiteral("COLETOROFICIAL"));
    s.xsdOficial = ini.readString(kPath, QStringLiteral("XSDOFICIAL"));
    // Only the exact text ANTIGO selects it; a missing or unknown value reads as NOVO.
    s.coletorTipo = ini.readString(kPath, QStringLiteral("COLETORTIPO"), QStringLiteral("NOVO")) == QLatin1String("ANTIGO")
                        ? QStringLiteral("ANTIGO")
                        : QStringLiteral("NOVO");
    s.siafiCodigo = ini.readString(cnpj, QStringLiteral("SIAFI_CODIGO"));
    s.siafiItem = ini.readInteger(cnpj, QStringLiteral("SIAFI_ITEM"), -1);
    return s;
}

bool AudespSettings::write(const QString& iniPath, const QString& cnpj, const QString& ano) const
{
    IniFile ini(iniPath);
    ini.writeString(cnpj, dirKey(ano), withFinalSeparator(dir));
    ini.writeString(kPath, QStringLiteral("FILETESTE"), fileTeste);
    ini.writeString(kPath, QStringLiteral("COLETOROFICIAL"), coletorOficial);
    ini.writeString(kPath, QStringLiteral("XSDOFICIAL"), xsdOficial);
    ini.writeString(kPath, QStringLiteral("COLETORTIPO"), coletorAntigo() ? QStringLiteral("ANTIGO") : QStringLiteral("NOVO"));
    ini.writeString(cnpj, QStringLiteral("SIAFI_CODIGO"), siafiCodigo);
    ini.writeInteger(cnpj, QStringLiteral("SIAFI_ITEM"), siafiItem);
    return ini.save();
}

bool AudespSettings::writeDir(const QString& iniPath, const QString& cnpj, const QString& ano, const QString& dir)
{
    IniFile ini(iniPath);
    // Stored as given, whereas write() adds the final separator.
    ini.writeString(cnpj, dirKey(ano), dir);
    return ini.save();
}

} // namespace voxa::mainwin
