// The entities a generation window offers for its run, and where it reads
// them (the database, or a fake in tests).
#pragma once

#include <QString>
#include <optional>

namespace voxa::generation {

// An entity as the window shows it.
struct EntidadeTela {
    QString codigo;
    QString nome;
    // "code name", as the name label reads it.
    QString rotulo() const { return codigo + QLatin1Char(' ') + nome; }
};

// Where the rules read the entities (the window gives the database one).
class FonteEntidades {
public:
    virtual ~FonteEntidades() = default;
    // Entities that generate (GERA_AUDESP 'S') plus the settings row's own.
    virtual int contarGeradoras() = 0;
    // The settings row's entity (CADCLI.EMPRESA), when it exists.
    virtual std::optional<EntidadeTela> entidadeConfiguracao() = 0;
    // The entity `codigo` when it generates or is the settings row's entity.
    virtual std::optional<EntidadeTela> buscar(const QString& codigo) = 0;
};

} // namespace voxa::generation
