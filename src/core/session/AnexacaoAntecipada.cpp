#include "core/session/AnexacaoAntecipada.h"

#include <algorithm>

namespace voxa {

namespace {

// Runs each statement up to its first row; an error only ends the warming.
void aquecer(db::Connection& con, const std::vector<QLatin1String>& consultas) {
    try {
        for (const QLatin1String sql : consultas) {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            db::Statement st(tx, sql);
            st.query().next();
        }
    } catch (...) {
        // The data module runs the statement again and reports its error.
    }
}

} // namespace

AnexacaoAntecipada::AnexacaoAntecipada(Alvos alvos)
    : trabalhador_([this, alvos = std::move(alvos)] { trabalhar(alvos); }) {}

AnexacaoAntecipada::~AnexacaoAntecipada() {
    trabalhador_.join();
    // The attachments nobody took end with this object.
    for (auto& t : tentativas_)
        t->con.close();
}

void AnexacaoAntecipada::trabalhar(const Alvos& alvos) {
    std::vector<Alvo> lista;
    try {
        lista = alvos();
    } catch (...) {
        // No targets: the data module works them out again and reports the
        // error.
    }
    {
        std::lock_guard lock(mutex_);
        for (Alvo& a : lista) {
            tentativas_.push_back(std::make_unique<Tentativa>());
            tentativas_.back()->alvo = std::move(a);
        }
        alvosProntos_ = true;
    }
    mudou_.notify_all();
    // The list no longer changes. One after the other: attached side by
    // side, the engine's start and the two attachments wait on each other,
    // and both end later than the first alone.
    for (auto& t : tentativas_)
        tentar(*t);
}

void AnexacaoAntecipada::tentar(Tentativa& t) {
    // The attempt's connection is this thread's until its state leaves
    // Pendente.
    std::optional<TesteBanco> r;
    try {
        r = abreBanco(t.con, t.alvo.arquivo, t.alvo.codigo, t.alvo.params);
    } catch (...) {
        // An error of the path code itself: left to the data module, which
        // raises it where it is handled.
        t.con.close();
    }
    if (r && r->ok) aquecer(t.con, t.alvo.primeirasConsultas);
    {
        std::lock_guard lock(mutex_);
        if (r) t.resultado = *r;
        t.estado = r ? Estado::Pronta : Estado::Abandonada;
    }
    mudou_.notify_all();
}

void AnexacaoAntecipada::aguardarAlvos() {
    std::unique_lock lock(mutex_);
    mudou_.wait(lock, [this] { return alvosProntos_; });
}

std::optional<TesteBanco> AnexacaoAntecipada::tomar(const Alvo& alvo, db::Connection& con) {
    std::unique_lock lock(mutex_);
    mudou_.wait(lock, [this] { return alvosProntos_; });
    const auto it = std::find_if(tentativas_.begin(), tentativas_.end(), [&](const auto& t) {
        return t->alvo == alvo && (t->estado == Estado::Pendente || t->estado == Estado::Pronta);
    });
    if (it == tentativas_.end()) return std::nullopt;
    Tentativa& t = **it;
    mudou_.wait(lock, [&] { return t.estado != Estado::Pendente; });
    if (t.estado != Estado::Pronta) return std::nullopt;
    t.estado = Estado::Entregue;
    if (t.resultado.ok) con.adopt(t.con);
    return t.resultado;
}

} // namespace voxa
