// The window's activation reads, stopped by the user's cancel or abandon of
// one of its reads or runs.
#include "gui/LeiturasDaAtivacao.h"

#include "core/db/Execucao.h"

namespace voxa::ui {

LeiturasDaAtivacao::LeiturasDaAtivacao(QObject* dono, std::initializer_list<db::Execucao*> execucoes)
    : QObject(dono) {
    for (db::Execucao* e : execucoes) {
        if (!e) continue;
        // The last end of any of them decides: a read or run the user asked
        // for that ended well (or failed on its own) lets the activation
        // read again.
        connect(e, &db::Execucao::terminou, this, [this](db::Execucao::Fim fim) {
            permitidas_ = fim != db::Execucao::Fim::Cancelada && fim != db::Execucao::Fim::Abandonada;
        });
    }
}

} // namespace voxa::ui
