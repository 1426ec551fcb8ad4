// Folder, version and program helpers.
#include "core/writer/Sistema.h"

#include "core/base/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace voxa {

bool VERIFICA_DIRETORIO(const QString& pasta, bool cria) {
    // A blank name is refused here because QDir treats an empty path as the current folder, which
    // exists and would answer true.
    if (pasta.trimmed().isEmpty()) return false;
    QDir dir(pasta);
    if (dir.exists()) return true;
    if (!cria) return false;
    // mkpath(".") makes the folder itself with its missing parents, and the fresh QFileInfo
    // confirms that a folder now stands at that path.
    return dir.mkpath(QStringLiteral(".")) && QFileInfo(pasta).isDir();
}

QString VERSAO_EXE(const QString& prefixo) {
    const QString versao = QStringLiteral(VOXA_VERSION);
    if (prefixo.trimmed().isEmpty()) return versao;
    return prefixo + QStringLiteral(" (") + versao + QLatin1Char(')');
}

QString PASTA_TEMP() {
    QString pasta = QDir::tempPath();
    // A temporary path of "/" already ends in the separator and must not become "//".
    if (!pasta.endsWith(QLatin1Char('/'))) pasta.append(QLatin1Char('/'));
    return pasta;
}

bool ABRE_PROGRAMA_EXTERNO(const QString& programa, const QString& classeJanela) {
    Q_UNUSED(classeJanela);
    QString pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith(QLatin1Char('/'))) pasta.append(QLatin1Char('/'));
    const QString caminho = pasta + programa;
    // The box covers a missing file only; when the file exists but cannot be started,
    // startDetached answers false and nothing is shown.
    if (!programa.isEmpty() && QFileInfo(caminho).isFile())
        return QProcess::startDetached(caminho, {QStringLiteral("ok")}, pasta);
    showMessage(QStringLiteral("ATENÇÃO"),
                QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não foi encontrado!"),
                DialogKind::Information);
    return false;
}

} // namespace voxa
