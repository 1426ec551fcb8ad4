// The entities a generation window offers for its run, where it reads them
// (the database, or a fake in tests), and the rule that a run takes the
// entity its field shows.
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

// The refusal of a run whose window's entity field does not show the
// entity the run would take (`daJanela`, the one the window confirmed): a
// code typed and not confirmed (the field not left yet, or its read given
// up) could name another entity, or none, and the run takes what the user
// sees or nothing. Nothing when the field shows that entity, and when it
// shows none and the window holds none (the window's own check says that no
// entity was chosen).
inline std::optional<QString> recusaEntidadeDoCampo(const QString& campo, const QString& daJanela) {
    const QString codigo = campo.trimmed();
    if (codigo == daJanela.trimmed()) return std::nullopt;
    if (codigo.isEmpty()) return QStringLiteral("Informe a Entidade!");
    return QStringLiteral("A Entidade ") + codigo +
           QStringLiteral(" não foi confirmada! Saia do campo Entidade ou escolha-a na consulta.");
}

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
