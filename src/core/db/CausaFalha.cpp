// Status vector to cause (see CausaFalha.h), and the per-user lock folder of
// the embedded engine.
#include "core/db/CausaFalha.h"

#include "core/base/Causas.h"
#include "core/base/PastaPrivada.h"
#include "core/db/Firebird.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

namespace voxa::db {

namespace {

constexpr std::intptr_t kArgEnd = 0;
constexpr std::intptr_t kArgCString = 3;
constexpr std::intptr_t kArgUnix = 7;

constexpr std::intptr_t kBadDbFormat = 335544323;
constexpr std::intptr_t kIoError = 335544344;
constexpr std::intptr_t kUnavailable = 335544375;
constexpr std::intptr_t kConnLost = 335544648;
constexpr std::intptr_t kNetLookup = 335544704;
constexpr std::intptr_t kNetwork = 335544721;
constexpr std::intptr_t kNetConnect = 335544722;
constexpr std::intptr_t kNetConnectListen = 335544723;
constexpr std::intptr_t kNetRead = 335544726;
constexpr std::intptr_t kIoOpen = 335544734;
constexpr std::intptr_t kAlreadyOpened = 335545107;
constexpr std::intptr_t kLockTimeout = 335544510;
constexpr std::intptr_t kLogin = 335544472;
constexpr std::intptr_t kNoPriv = 335544352; // no permission for read-write access to database

// The operating-system error the status vector carries, if any.
int erroDoSistema(const std::vector<std::intptr_t>& st) {
    // Items are (kind, value) pairs; a counted string (kind 3) has a length
    // and a pointer.
    for (std::size_t i = 0; i + 1 < st.size();) {
        if (st[i] == kArgEnd) break;
        if (st[i] == kArgUnix) return static_cast<int>(st[i + 1]);
        i += st[i] == kArgCString ? 3 : 2;
    }
    return 0;
}

} // namespace

QString causaDaFalha(const FbError& e) {
    if (e.hasGdsCode(kLogin)) return causa::AcessoNegado;
    if (e.hasGdsCode(kAlreadyOpened)) return causa::EmUso;
    if (e.hasGdsCode(kBadDbFormat)) return causa::NaoEBancoDeDados;
    for (const std::intptr_t c :
         {kNetwork, kNetConnect, kNetConnectListen, kNetRead, kNetLookup, kConnLost, kUnavailable})
        if (e.hasGdsCode(c)) return causa::ServidorNaoResponde;
    if (e.hasGdsCode(kIoError) || e.hasGdsCode(kIoOpen)) {
        const int err = erroDoSistema(e.status());
        if (err == ENOENT) return causa::ArquivoNaoExiste;
        if (err == EAGAIN || err == EWOULDBLOCK || err == EBUSY) return causa::EmUso;
        if (err != 0) return causa::doErroDoSistema(err);
        // A read that failed with no error of the system: the file is
        // shorter than a database's first page (empty, cut short).
        if (e.hasGdsCode(kIoError) && e.message().contains(QLatin1String("\"read\"")))
            return causa::NaoEBancoDeDados;
    }
    // The file (or the disk it is on) is read-only for the engine.
    if (e.hasGdsCode(kNoPriv) && e.message().contains(QLatin1String("read-write")))
        return causa::SemPermissao;
    if (e.hasGdsCode(kLockTimeout)) return causa::EmUso;
    // Messages without a code of their own.
    const QString m = e.message();
    if (m.contains(QLatin1String("No space left"), Qt::CaseInsensitive)) return causa::DiscoCheio;
    if (m.contains(QLatin1String("No such file"), Qt::CaseInsensitive)) return causa::ArquivoNaoExiste;
    if (m.contains(QLatin1String("not a valid database"), Qt::CaseInsensitive))
        return causa::NaoEBancoDeDados;
    if (m.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive)) return causa::SemPermissao;
    return {};
}

namespace {
QString gRecusaDaPastaDeTravas; // set by pastaDeTravasDoMotor(), read by the embedded opens
}

QString pastaDeTravasDoMotor() {
    const QByteArray atual = qgetenv("FIREBIRD_LOCK");
    if (!atual.isEmpty()) return QString::fromLocal8Bit(atual);
    // The user's runtime folder when it is private, otherwise a private
    // folder in /tmp that carries the user's id in its name. A folder that
    // is not private is refused: the engine would otherwise fall back to the
    // folder all users share.
    const PastaPrivada pasta =
        pastaPrivadaDoUsuario(QStringLiteral("voxa-firebird"), QStringLiteral("/tmp/voxa-firebird-"));
    gRecusaDaPastaDeTravas = pasta.recusa;
    if (!pasta.ok()) return {};
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta.caminho));
    return pasta.caminho;
}

QString recusaDaPastaDeTravas() {
    return gRecusaDaPastaDeTravas;
}

} // namespace voxa::db
