// A window's rows read again before the next action on them, once a write
// of the window was left uncertain.
#include "gui/ReleituraDaJanela.h"

#include "core/db/Execucao.h"

#include <algorithm>
#include <utility>

namespace voxa::ui {

namespace {

// The workers of the windows that read again (main thread).
std::vector<const db::Execucao*>& seguidas() {
    static std::vector<const db::Execucao*> s;
    return s;
}

} // namespace

ReleituraDaJanela::ReleituraDaJanela(QObject* dono, std::initializer_list<db::Execucao*> execucoes,
                                     std::function<void()> rele)
    : QObject(dono)
    , rele_(std::move(rele)) {
    for (db::Execucao* e : execucoes) {
        if (!e) continue;
        execucoes_.emplace_back(e);
        seguidas().push_back(e);
        connect(e, &QObject::destroyed, this, [e] { std::erase(seguidas(), e); });
        connect(e, &db::Execucao::terminou, this, [this, e](db::Execucao::Fim fim) {
            // A commit sent and not answered: the database may hold it.
            const bool incerta = e->abandonadaNaConfirmacao() || e->falhouNaConfirmacao();
            const bool falhou = incerta || fim != db::Execucao::Fim::Sucesso || e->erro();
            if (incerta) desatualizada_ = true;
            if (relendo_ && falhou) falhouAoReler_ = true;
            // A reading that went on after `rele` returned decides at its end.
            if (std::exchange(emCurso_, false)) desatualizada_ = falhou;
        });
    }
}

ReleituraDaJanela::~ReleituraDaJanela() {
    for (const QPointer<db::Execucao>& e : execucoes_)
        if (e) std::erase(seguidas(), e.data());
}

bool ReleituraDaJanela::emDia() {
    if (!desatualizada_) return true;
    for (const QPointer<db::Execucao>& e : execucoes_)
        if (e && e->emAndamento()) return false;
    relendo_ = true;
    falhouAoReler_ = false;
    rele_();
    relendo_ = false;
    // A reading the window runs on without waiting for it (its wait window
    // shown meanwhile) decides at its end.
    for (const QPointer<db::Execucao>& e : execucoes_)
        if (e && e->emAndamento()) {
            emCurso_ = !falhouAoReler_;
            return false;
        }
    // Known again unless a read of it did not end well.
    desatualizada_ = falhouAoReler_;
    return false;
}

ReleituraDaJanela& ReleituraDaJanela::da(const QObject& janela) {
    auto* r = janela.findChild<ReleituraDaJanela*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(r);
    return *r;
}

bool ReleituraDaJanela::releAposIncerteza(const db::Execucao& execucao) {
    return std::find(seguidas().begin(), seguidas().end(), &execucao) != seguidas().end();
}

} // namespace voxa::ui
