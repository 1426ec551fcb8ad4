// The check that no database call waits on the window's thread: a marked
// thread, an armed flag and, on the marked thread, the calls let through.
// Every call of the data layer passes here, so the common case (another
// thread, or the check off) is two reads.
#include "core/db/ThreadDaJanela.h"

#include <QDebug>

#include <atomic>
#include <mutex>
#include <set>

namespace voxa::db {

namespace {

std::atomic<bool> g_armadaThreadJanela{false};
thread_local bool t_eDaJanela = false;
thread_local int t_permitidas = 0;
thread_local bool t_avisando = false;
thread_local const QString* t_comando = nullptr;

std::mutex& travaAvisoThreadJanela() {
    static std::mutex m;
    return m;
}

std::set<QString>& chamadasAvisadasThreadJanela() {
    static std::set<QString> vistas;
    return vistas;
}

std::function<void(const QString&)>& avisoThreadJanela() {
    static std::function<void(const QString&)> f;
    return f;
}

} // namespace

void ThreadDaJanela::marca() {
    t_eDaJanela = true;
}

void ThreadDaJanela::arma(bool armada) {
    g_armadaThreadJanela.store(armada, std::memory_order_relaxed);
}

bool ThreadDaJanela::armada() {
    return g_armadaThreadJanela.load(std::memory_order_relaxed);
}

bool ThreadDaJanela::eDaJanela() {
    return t_eDaJanela;
}

void ThreadDaJanela::setAviso(std::function<void(const QString&)> aviso) {
    const std::lock_guard<std::mutex> l(travaAvisoThreadJanela());
    avisoThreadJanela() = std::move(aviso);
}

void ThreadDaJanela::confere(const QString& oQue) {
    if (!t_eDaJanela || t_permitidas > 0 || t_avisando ||
        !g_armadaThreadJanela.load(std::memory_order_relaxed))
        return;
    QString chamada = t_comando ? *t_comando : oQue;
    if (chamada.isEmpty())
        chamada = QStringLiteral("(a transaction's begin or end, or a statement's release)");
    std::function<void(const QString&)> aviso;
    {
        const std::lock_guard<std::mutex> l(travaAvisoThreadJanela());
        aviso = avisoThreadJanela();
        // The log names each statement once.
        if (!aviso && !chamadasAvisadasThreadJanela().insert(chamada).second) return;
    }
    // The warning makes no database call of its own count.
    t_avisando = true;
    try {
        if (aviso)
            aviso(chamada);
        else
            qWarning().noquote() << "A database call waits on the window's thread:" << chamada;
    } catch (...) {
    }
    t_avisando = false;
}

ThreadDaJanela::Permitida::Permitida() {
    ++t_permitidas;
}

ThreadDaJanela::Permitida::~Permitida() {
    --t_permitidas;
}

ThreadDaJanela::Comando::Comando(const QString& sql) noexcept
    : anterior_(t_comando) {
    t_comando = &sql;
}

ThreadDaJanela::Comando::~Comando() {
    t_comando = anterior_;
}

} // namespace voxa::db
