/*
 * Works out captions, planning cycles, web addresses and the collector launch as plain values,
 * leaving it to the caller to show or start anything. The inputs are the executable's file date,
 * the exercise text, the process's status file and AUDESP.INI. Input that is absent or unusable
 * gives a defined answer, such as the designed caption, cycle 0 or a message plan.
 */
#include "app/logic/MainCommands.h"

#include "core/config/IniFile.h"
#include "core/config/IniKeys.h"
#include "core/config/Paths.h"
#include "core/writer/Sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

namespace voxa::mainwin {

QString mainCaption(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    if (executablePath.isEmpty() || !exe.exists()) return kDesignCaption;
    return QStringLiteral("VOXA 8.0 - MÓDULO AUDESP(") + VERSAO_LAYOUT +
           QStringLiteral(") - Atualizado dia ") +
           exe.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
           QStringLiteral(" - Versão : ") + VERSAO_EXE(QString());
}

int cicloPpa(const QString& exercicio) {
    // Compared as text, as the exercise is stored.
    const QString e = exercicio.trimmed();
    // With four digits on both sides, text order equals number order: "2015" falls in the third
    // range and gives 3, while "2022" passes them all and gives 0.
    if (e.size() != 4) return 0;
    if (e >= QLatin1String("2006") && e <= QLatin1String("2009")) return 1;
    if (e >= QLatin1String("2010") && e <= QLatin1String("2013")) return 2;
    if (e >= QLatin1String("2014") && e <= QLatin1String("2017")) return 3;
    if (e >= QLatin1String("2018") && e <= QLatin1String("2021")) return 4;
    return 0;
}

bool rastreadoSegundoStatus(const QByteArray& status) {
    // One "Name:\tvalue" line each; the tracer's process number is 0 while
    // nothing traces the process.
    for (const QByteArray& linha : status.split('\n')) {
        if (!linha.startsWith("TracerPid:")) continue;
        bool ok = false;
        // The prefix is 10 characters long, so mid(10) starts at the tab: "TracerPid:\t1234" gives
        // 1234 and true, "TracerPid:\t0" gives false. A value that is not a number also counts as
        // not traced.
        const long long pid = linha.mid(10).trimmed().toLongLong(&ok);
        return ok && pid != 0;
    }
    return false;
}

bool runningUnderDebugger() {
    // A file of /proc reports a size of 0: it is read to its end, never by
    // the size it claims.
    QFile f(QStringLiteral("/proc/self/status"));
    // A status file that cannot be opened counts as no debugger.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    return rastreadoSegundoStatus(f.readAll());
}

namespace {
const QString kPortalHost = QStringLiteral("audesp.tce.sp.gov.br");
const QString kPortalTesteHost = QStringLiteral("audesp-teste.tce.sp.gov.br");
const QString kSiteHost = QStringLiteral("www.tce.sp.gov.br");
} // namespace

QUrl portalProducao() {
    // service = the encoded secure address of the server + "%2FPortal/j_spring_cas_security_check"
    const QString service =
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("https://") + kPortalHost)) +
        QStringLiteral("%2FPortal/j_spring_cas_security_check");
    return QUrl(QStringLiteral("https://") + kPortalHost + QStringLiteral("/cas-server/login?service=") +
                    service,
                QUrl::StrictMode);
}

QUrl portalTeste() {
    return QUrl(QStringLiteral("https://") + kPortalTesteHost + QLatin1Char('/'));
}

QUrl paginaInstrucoes() {
    return QUrl(QStringLiteral("https://") + kSiteHost + QStringLiteral("/audesp/"));
}

QString avisoContasAnuais() {
    return QStringLiteral("Esta versão ainda não está revisada para os layouts Anuais de ") + VERSAO_LAYOUT +
           QStringLiteral("! Verifique se já existem novas atualizações!");
}

CollectorPlan planCollector(const QString& audespIniPath) {
    // A new plan is of kind Message, so the early returns below only need to fill in the text.
    CollectorPlan plan;
    QString tipo = AudespIni::kColetorNovo;
    QString arquivo;
    // Without the file arquivo stays empty, which ends in the same message as a missing key.
    if (QFileInfo::exists(audespIniPath)) {
        const IniFile ini(audespIniPath);
        tipo = ini.readString(AudespIni::kPathSection, AudespIni::kColetorTipo, AudespIni::kColetorNovo);
        arquivo = ini.readString(AudespIni::kPathSection, AudespIni::kColetorOficial);
    }
    if (arquivo.isEmpty()) {
        plan.text = QStringLiteral("Coletor não definido nas configurações iniciais!");
        return plan;
    }
    // The converted path is used for checking and starting; the message quotes the path as
    // configured, which is what the user can find in the settings.
    const QString local = toLocalPath(arquivo);
    if (tipo == AudespIni::kColetorAntigo) {
        if (!QFileInfo::exists(local)) {
            plan.text =
                QStringLiteral("O arquivo ") + arquivo +
                QStringLiteral(
                    " não foi encontrado! Verifique se o Coletor Audesp foi instalado corretamente ou se o "
                    "caminho do arquivo esta definido corretamente nas configurações iniciais!");
            return plan;
        }
        plan.kind = CollectorPlan::Kind::StartInFolder;
        plan.program = local;
        plan.folder = QFileInfo(local).absolutePath();
        return plan;
    }
    // Every type other than the old one ends here, even an unknown text in the file, and the
    // program's existence is not checked.
    plan.kind = CollectorPlan::Kind::RunCommand;
    plan.program = local;
    return plan;
}

} // namespace voxa::mainwin
