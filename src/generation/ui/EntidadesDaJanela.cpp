// The generation windows' entity reads on a worker.
#include "generation/ui/EntidadesDaJanela.h"

#include "core/db/Execucao.h"
#include "core/db/Firebird.h"
#include "generation/EntidadesBanco.h"
#include "gui/LeituraNoTrabalhador.h"

namespace voxa::generation::ui {

// Reads what a window event needs into one snapshot, which then answers without further queries.
// le picks the source: a given one is read directly on the calling thread, otherwise the window's
// connection lends only its parameters and the worker reads through another. Both ways end in de,
// and buscar knows just the code that de looked up.
std::optional<EntidadeTela> EntidadesLidas::buscar(const QString& codigo) {
    if (!codigoBuscado || codigo.trimmed() != *codigoBuscado) return std::nullopt;
    return buscada;
}

EntidadesLidas EntidadesLidas::de(FonteEntidades& fonte, const std::optional<QString>& codigo) {
    EntidadesLidas l;
    l.geradoras = fonte.contarGeradoras();
    l.configuracao = fonte.entidadeConfiguracao();
    if (codigo) {
        // Kept trimmed because buscar compares text, not numbers: after a read for " 12 ", "12"
        // finds the entity but "012" does not.
        l.codigoBuscado = codigo->trimmed();
        l.buscada = fonte.buscar(*l.codigoBuscado);
    }
    return l;
}

EntidadesDaJanela::EntidadesDaJanela(QWidget* dono, db::Execucao& leituras, FonteEntidades* fonte,
                                     std::function<db::Connection*()> conexao)
    : dono_(dono)
    , leituras_(leituras)
    , fonte_(fonte)
    , conexao_(std::move(conexao)) {}

std::optional<EntidadesLidas> EntidadesDaJanela::le(const std::optional<QString>& codigo) {
    if (fonte_) return EntidadesLidas::de(*fonte_, codigo);
    db::Connection* con = conexao_ ? conexao_() : nullptr;
    // An empty snapshot (count 0, no entities) is still an answer, unlike nullopt, which tells the
    // caller that the read did not end well.
    if (!con || !con->isOpen()) return EntidadesLidas{};
    return voxa::ui::leNoTrabalhador<EntidadesLidas>(leituras_, dono_, con->params(),
                                                     [codigo](db::Connection& propria) {
                                                         EntidadesBanco banco(propria);
                                                         return EntidadesLidas::de(banco, codigo);
                                                     });
}

} // namespace voxa::generation::ui
