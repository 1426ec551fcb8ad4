// The entities a generation window shows, read for each of its events on a
// worker (gui/LeituraNoTrabalhador.h), never on the window's thread: how
// many entities generate, the settings row's entity and the entity of a
// typed code, in one read. The window's rules then read the answer as their
// source of entities (EntidadesLidas).
//
//   EntidadesDaJanela entidades(this, *leituras_, opcoes.fonte, [this] { return conexao(); });
//   if (const std::optional<EntidadesLidas> lidas = entidades.le(codigo)) ...
//   // nothing: not read (cancelled, abandoned, failed), and the user told
#pragma once

#include "generation/FonteEntidades.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace voxa::db {
class Connection;
class Execucao;
} // namespace voxa::db

namespace voxa::generation::ui {

// What one read found, as a source of entities.
class EntidadesLidas : public FonteEntidades {
public:
    int contarGeradoras() override { return geradoras; }
    std::optional<EntidadeTela> entidadeConfiguracao() override { return configuracao; }
    // The entity of the code read (nothing for any other code).
    std::optional<EntidadeTela> buscar(const QString& codigo) override;

    // Reads every answer from `fonte`, the code's entity when it is given.
    static EntidadesLidas de(FonteEntidades& fonte, const std::optional<QString>& codigo);

    int geradoras = 0;
    std::optional<EntidadeTela> configuracao;
    std::optional<QString> codigoBuscado;
    std::optional<EntidadeTela> buscada;
};

class EntidadesDaJanela {
public:
    // `fonte`: entities given (tests; not owned), read as they are. Null:
    // the database of `conexao` (null: none, and no entities), read on
    // `leituras`' worker (the window's) with an attachment of its own.
    EntidadesDaJanela(QWidget* dono, db::Execucao& leituras, FonteEntidades* fonte,
                      std::function<db::Connection*()> conexao);
    EntidadesDaJanela(const EntidadesDaJanela&) = delete;
    EntidadesDaJanela& operator=(const EntidadesDaJanela&) = delete;

    // Everything an event of the window needs, `codigo`'s entity with it
    // when given; nothing when the read did not end well (the user has been
    // told) or another read goes on.
    std::optional<EntidadesLidas> le(const std::optional<QString>& codigo = std::nullopt);

private:
    QWidget* dono_;
    db::Execucao& leituras_;
    FonteEntidades* fonte_;
    std::function<db::Connection*()> conexao_;
};

} // namespace voxa::generation::ui
