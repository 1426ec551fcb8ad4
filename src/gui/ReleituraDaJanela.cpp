// Whether a window knows its rows, and their reading again before the next
// action on them once it does not.
#include "gui/ReleituraDaJanela.h"

#include "core/db/Execucao.h"

#include <algorithm>
#include <exception>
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
            const bool falhou =
                incerta || fim != db::Execucao::Fim::Sucesso || e->erro() || e->cortadaAposEncerrar();
            // A write that went through and whose reading of the rows after
            // it did not end: the window shows them as they were before it.
            if (incerta || (e->concluida() && falhou)) desconhecidas();
            if (leituras_ > 0 && falhou) falhouAoLer_ = true;
            // A reading left going on decides at the end of its worker.
            if (emCurso_ == EmCurso::Nenhuma || emCursoDe_ != e) return;
            const EmCurso alcance = std::exchange(emCurso_, EmCurso::Nenhuma);
            if (falhou)
                desconhecidas();
            else if (alcance == EmCurso::Todas)
                conhecidasDesde(emCursoDesde_);
        });
    }
}

ReleituraDaJanela::~ReleituraDaJanela() {
    for (const QPointer<db::Execucao>& e : execucoes_)
        if (e) std::erase(seguidas(), e.data());
}

void ReleituraDaJanela::desconhecidas() {
    desatualizada_ = true;
    ++incertezas_;
}

void ReleituraDaJanela::conhecidasDesde(unsigned incertezasNoInicio) {
    // Rows that became unknown while the reading went on (another worker's
    // write left uncertain meanwhile) may have changed after it read them.
    desatualizada_ = incertezas_ != incertezasNoInicio;
}

ReleituraDaJanela::Leitura::Leitura(ReleituraDaJanela& releitura, Alcance alcance)
    : releitura_(&releitura)
    , alcance_(alcance)
    , externa_(releitura.leituras_ == 0)
    , excecoes_(std::uncaught_exceptions())
    , incertezasNoInicio_(releitura.incertezas_) {
    if (externa_) releitura.falhouAoLer_ = false;
    ++releitura.leituras_;
}

ReleituraDaJanela::Leitura::~Leitura() {
    if (!releitura_) return;
    ReleituraDaJanela& r = *releitura_;
    --r.leituras_;
    // Left by an exception: the rows were not shown.
    if (std::uncaught_exceptions() > excecoes_) r.falhouAoLer_ = true;
    if (!externa_) return;
    for (const QPointer<db::Execucao>& e : r.execucoes_)
        if (e && e->emAndamento()) {
            // Not known while they are read; the worker's end decides.
            r.emCurso_ = r.falhouAoLer_               ? EmCurso::Nenhuma
                         : alcance_ == Alcance::Todas ? EmCurso::Todas
                                                      : EmCurso::Parte;
            r.emCursoDe_ = e;
            r.emCursoDesde_ = incertezasNoInicio_;
            if (r.falhouAoLer_)
                r.desconhecidas();
            else if (alcance_ == Alcance::Todas)
                r.desatualizada_ = true;
            return;
        }
    if (r.falhouAoLer_)
        r.desconhecidas();
    else if (alcance_ == Alcance::Todas)
        r.conhecidasDesde(incertezasNoInicio_);
}

bool ReleituraDaJanela::emDia() {
    if (!desatualizada_) return true;
    for (const QPointer<db::Execucao>& e : execucoes_)
        if (e && e->emAndamento()) return false;
    {
        const Leitura leitura(*this);
        rele_();
    }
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
