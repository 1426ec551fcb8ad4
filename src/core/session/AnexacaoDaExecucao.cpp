#include "core/session/AnexacaoDaExecucao.h"

#include "core/base/PontoDeTeste.h"
#include "core/session/TDM.h"

namespace voxa {

struct AnexacaoDaExecucao::Dados {
    TDM* dm = nullptr;
    db::Connection propria;
    bool emprestada = false;
};

AnexacaoDaExecucao::AnexacaoDaExecucao(TDM* dm)
    : d_(new Dados) {
    d_->dm = dm;
    if (!dm) return;
    reabreDescartadas(*dm);
    if (!dm->Conexao.isOpen()) return;
    pontoDeTeste("execucao-anexando");
    d_->propria.open(dm->Conexao.params());
    dm->Conexao.exchange(d_->propria);
    d_->emprestada = true;
    pontoDeTeste("execucao-anexada");
}

AnexacaoDaExecucao::~AnexacaoDaExecucao() {
    if (d_->emprestada) {
        try {
            d_->dm->Conexao.exchange(d_->propria);
        } catch (...) {
            // Work of the run still open on it (never, since every unit of
            // work owns its transaction): the run's attachment stays the
            // module's, and the window's earlier one goes.
        }
    }
    try {
        d_->propria.close();
    } catch (...) {
    }
    delete d_;
}

void AnexacaoDaExecucao::reabreDescartadas(TDM& dm) {
    for (db::Connection* c : {&dm.Conexao, &dm.ConexaoAnt, &dm.ConexaoPCASP, &dm.plano, &dm.ConexaoTCEFDB}) {
        if (!c->dropped()) continue;
        // The new attachment first: an attach that fails (the run cancelled
        // meanwhile) leaves the dropped one in place, still marked, for the
        // next run to open again, never a closed connection.
        db::Connection nova;
        nova.open(c->params());
        c->close();
        c->adopt(nova);
    }
}

std::function<void()> naPropriaAnexacao(db::ConnectionParams params,
                                        std::function<void(db::Connection&)> trabalho) {
    return [params = std::move(params), trabalho = std::move(trabalho)] {
        db::Connection con;
        pontoDeTeste("execucao-anexando");
        con.open(params);
        pontoDeTeste("execucao-anexada");
        trabalho(con);
    };
}

} // namespace voxa
