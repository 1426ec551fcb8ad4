// Path codes, INI folders and environment variables (see Paths.h).
#include "core/config/Paths.h"

#include "core/config/AppError.h"
#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/VoxaSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>

namespace voxa {

namespace {

// Upper case of the letters a to z only (the rule the system compares by).
QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - (u'a' - u'A'));
    return out;
}

// The integer conversion of the system (parseInteger); ConversionError
// otherwise.
int toIntegerOrThrow(const QString& text) {
    if (const std::optional<int> n = parseInteger(text)) return *n;
    throw ConversionError(u'\'' + text + QStringLiteral("' is not a valid integer value"));
}

QMutex gFoldersMutex;
QString gApplicationFolder; // guarded by gFoldersMutex; empty: the default
QString gUserDataFolder;    // guarded by gFoldersMutex; empty: the default

QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// Creates `folder` when it does not exist: with every missing level, or only
// its last level (the parent must then exist).
void ensureFolder(const QString& folder, bool allLevels) {
    if (QFileInfo(folder).isDir()) return;
    const bool made = allLevels ? QDir().mkpath(folder) : QDir().mkdir(folder);
    if (!made) throw AppError(QStringLiteral("Não é possível criar o diretório: ") + folder);
}

// Year arithmetic on the "Ano" text, e.g. ("2024", -2) -> "2022".
QString yearPlus(const QString& ano, int delta) {
    return QString::number(toIntegerOrThrow(ano) + delta);
}

// The distance written after the two letters of DA, DS, BA and BS (one year
// when nothing is written). Read from the code as given, not upper-cased.
int distance(const QString& code) {
    const QString tail = code.mid(2);
    return tail.isEmpty() ? 1 : toIntegerOrThrow(tail);
}

QString fileExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype delim =
        std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
    return dot > delim ? path.mid(dot) : QString();
}

QString withTrailing(const QString& text, const QString& sep) {
    return text.endsWith(sep) ? text : text + sep;
}

// The photo database as the server sees it (codes BF and BKF).
QString photoDatabase(const VoxaSettings& v, const QString& sep) {
    if (upperAscii(fileExtension(v.caminhoBaseFotos.trimmed())) == QLatin1String(".FDB"))
        return v.caminhoBaseFotos;
    return v.caminhoBaseFotos + QStringLiteral("FOTOS") + sep + QStringLiteral("VOXAFOTOS.FDB");
}

// Server mode. Workstation paths are written with '\\' as the family's
// programs write them and handed through toLocalPath; server paths use the
// server's separator and keep their form.
QString serverPath(const VoxaSettings& v, const QString& code, const QString& c) {
    const QString sep = v.serverSeparator();
    const QString bs = QStringLiteral("\\");
    const QString arq = QStringLiteral("ARQ");
    const QString onServer = v.servidor + u':' + v.caminhoBaseDados;
    const QString prefix2 = c.left(2);
    const QString prefix3 = c.left(3);

    if (c == QLatin1String("D")) return toLocalPath(v.diretorioServidor + arq + v.ano + bs);
    if (c == QLatin1String("DF")) return toLocalPath(v.diretorioServidorFotos + QStringLiteral("FOTOS") + bs);
    if (c == QLatin1String("B")) return onServer + arq + v.ano + sep;
    if (c == QLatin1String("BF")) return v.servidorFotos + u':' + photoDatabase(v, sep);
    if (prefix2 == QLatin1String("DA"))
        return toLocalPath(v.diretorioServidor + arq + yearPlus(v.ano, -distance(code)) + bs);
    if (prefix2 == QLatin1String("DS"))
        return toLocalPath(v.diretorioServidor + arq + yearPlus(v.ano, distance(code)) + bs);
    if (prefix2 == QLatin1String("BA")) return onServer + arq + yearPlus(v.ano, -distance(code)) + sep;
    if (prefix2 == QLatin1String("BS")) return onServer + arq + yearPlus(v.ano, distance(code)) + sep;
    if (prefix3 == QLatin1String("B2A") || prefix3 == QLatin1String("B3A") || prefix3 == QLatin1String("B4A"))
        return onServer + arq + yearPlus(v.ano, -(prefix3.at(1).unicode() - u'0')) + sep;
    if (c == QLatin1String("TD")) {
        const QString path = toLocalPath(withTrailing(v.tabdefRoot, bs) + QStringLiteral("TABDEF") + bs);
        ensureFolder(path, true);
        return path;
    }
    if (c == QLatin1String("TB"))
        return v.servidorTabdef + u':' + withTrailing(v.caminhoBaseDadosTabdef, sep) +
               QStringLiteral("TABDEF") + sep;
    if (c == QLatin1String("BK")) return v.caminhoBaseDados + arq + v.ano + sep;
    if (c == QLatin1String("BKF")) return photoDatabase(v, sep);
    if (c == QLatin1String("BKA")) return v.caminhoBaseDados + arq + yearPlus(v.ano, -1) + sep;
    if (c == QLatin1String("BKT"))
        return v.caminhoBaseDados + arq + v.ano + sep + QStringLiteral("TEMP") + sep;

    // Folders the workstation creates on the share, and the same folders as
    // the server sees them (BKAB, TPB). The server-side forms use the
    // server's separator throughout, so a Linux server gets a usable path.
    const QString yearFolder = v.diretorioServidor + arq + v.ano + bs;
    const QString backupFolder = toLocalPath(yearFolder + QStringLiteral("BCK") + bs);
    const QString tempFolder = toLocalPath(yearFolder + QStringLiteral("TEMP") + bs);
    if (c == QLatin1String("BKAD")) {
        ensureFolder(backupFolder, true);
        return backupFolder;
    }
    if (c == QLatin1String("BKAB")) {
        ensureFolder(backupFolder, true);
        return v.caminhoBaseDados + arq + v.ano + sep + QStringLiteral("BCK") + sep;
    }
    if (c == QLatin1String("AP")) return toLocalPath(v.diretorioServidor);
    if (c == QLatin1String("TPD")) {
        ensureFolder(tempFolder, false);
        return tempFolder;
    }
    if (c == QLatin1String("TPB")) {
        ensureFolder(tempFolder, false);
        return v.caminhoBaseDados + arq + v.ano + sep + QStringLiteral("TEMP") + sep;
    }
    if (c == QLatin1String("DE") || c == QLatin1String("DI")) {
        const QString path = toLocalPath(
            yearFolder + (c == QLatin1String("DE") ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) +
            bs);
        ensureFolder(path, true);
        return path;
    }
    if (c == QLatin1String("RTM")) {
        const QString path = toLocalPath(v.diretorioServidor + QStringLiteral("RTM") + bs);
        ensureFolder(path, false);
        return path;
    }
    if (c == QLatin1String("EXE")) return toLocalPath(withTrailing(v.serverRoot, bs));
    return {};
}

// Local mode: the data folder is both the server's and the workstation's, so
// every path goes through toLocalPath.
QString localPath(const VoxaSettings& v, const QString& code, const QString& c) {
    const QString sep = v.serverSeparator();
    const QString yearFolder = v.caminhoBaseDados + QStringLiteral("ARQ") + v.ano + sep;
    const QString prefix3 = c.left(3);

    if (c == QLatin1String("B") || c == QLatin1String("D") || c == QLatin1String("BK"))
        return toLocalPath(yearFolder);
    if (c.left(2) == QLatin1String("DA") || c.left(2) == QLatin1String("BA"))
        return toLocalPath(v.caminhoBaseDados + QStringLiteral("ARQ") + yearPlus(v.ano, -distance(code)) +
                           sep);
    if (prefix3 == QLatin1String("B2A") || prefix3 == QLatin1String("B3A") || prefix3 == QLatin1String("B4A"))
        return toLocalPath(v.caminhoBaseDados + QStringLiteral("ARQ") +
                           yearPlus(v.ano, -(prefix3.at(1).unicode() - u'0')) + sep);
    if (c == QLatin1String("AP")) return toLocalPath(v.caminhoBaseDados);

    struct Made {
        const char* code;
        const char* folder; // below the year folder, or below the data folder for RTM
        bool allLevels;
    };
    static const Made kMade[] = {
        {"BKAD", "BCK", true},   {"BKAB", "BCK", true},   {"TPB", "TEMP", false}, {"TPD", "TEMP", false},
        {"DE", "EXPORTA", true}, {"DI", "IMPORTA", true}, {"RTM", "RTM", false},
    };
    for (const Made& m : kMade) {
        if (c != QLatin1String(m.code)) continue;
        const QString parent = c == QLatin1String("RTM") ? v.caminhoBaseDados : yearFolder;
        const QString path = toLocalPath(parent + QLatin1String(m.folder) + sep);
        ensureFolder(path, m.allLevels);
        return path;
    }
    if (c == QLatin1String("EXE")) return toLocalPath(withTrailing(v.baseRoot, sep));
    // TD, TB and every other code: the TABDEF folder below the base root.
    return toLocalPath(withTrailing(v.baseRoot, sep) + QStringLiteral("TABDEF") + sep);
}

} // namespace

QString applicationFolder() {
    {
        QMutexLocker lock(&gFoldersMutex);
        if (!gApplicationFolder.isEmpty()) return gApplicationFolder;
    }
    return withSlash(QCoreApplication::applicationDirPath());
}

void setApplicationFolder(const QString& folder) {
    QMutexLocker lock(&gFoldersMutex);
    gApplicationFolder = withSlash(folder);
}

QString userDataFolder() {
    {
        QMutexLocker lock(&gFoldersMutex);
        if (!gUserDataFolder.isEmpty()) return gUserDataFolder;
    }
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void setUserDataFolder(const QString& folder) {
    QMutexLocker lock(&gFoldersMutex);
    gUserDataFolder = withSlash(folder);
}

QString toLocalPath(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    if (p.size() >= 2 && p.at(1) == u':' && p.at(0).unicode() < 128 && p.at(0).isLetter()) p.remove(0, 2);
    QString out;
    out.reserve(p.size());
    for (const QChar ch : p)
        if (!(ch == u'/' && out.endsWith(u'/'))) out += ch;
    return out;
}

QString LE_VARIAVEL_AMBIENTE(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString RETORNA_PASTA_INI(const QString& iniName, bool forceCopy) {
    const QString exeFolder = applicationFolder();
    const VoxaSettings settings = VoxaSettings::read(IniFile(exeFolder + VoxaIni::kFileName));
    if (!settings.terminalServicesOn()) return exeFolder;
    const QString userFolder = userDataFolder();
    if (userFolder.isEmpty()) return exeFolder;
    const QString userCopy = userFolder + iniName;
    if (!QFileInfo::exists(userCopy) || forceCopy) {
        // QFile::copy never overwrites an existing file.
        if (QDir().mkpath(userFolder) && QFile::copy(exeFolder + iniName, userCopy))
            QFile::setPermissions(userCopy, QFile::permissions(userCopy) | QFileDevice::WriteOwner);
    }
    return QFileInfo::exists(userCopy) ? userFolder : exeFolder;
}

QString CAMINHO_POR_CODIGO(const QString& code) {
    const VoxaSettings v = VoxaSettings::load();
    const QString c = upperAscii(code);
    return v.hasServer() ? serverPath(v, code, c) : localPath(v, code, c);
}

QString localizaSemCaixa(const QString& pasta, const QString& relativo) {
    if (pasta.trimmed().isEmpty() || relativo.isEmpty()) return {};
    QString atual = QDir::cleanPath(pasta);
    if (!QFileInfo(atual).isDir()) return {};
    const QStringList partes = relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        const QDir dir(atual);
        if (QFileInfo::exists(dir.filePath(parte))) {
            atual = dir.filePath(parte);
            continue;
        }
        QString achado;
        for (const QString& nome : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (nome.compare(parte, Qt::CaseInsensitive) == 0) {
                achado = dir.filePath(nome);
                break;
            }
        if (achado.isEmpty()) return {};
        atual = achado;
    }
    return QFileInfo(atual).isFile() ? QFileInfo(atual).absoluteFilePath() : QString();
}

} // namespace voxa
