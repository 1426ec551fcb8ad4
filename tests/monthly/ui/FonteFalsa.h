// Entities for the monthly window's tests without a database.
#pragma once

#include "monthly/ui/RegrasTela.h"

#include <QMap>

namespace voxa::monthly::test {

class FonteFalsa : public FonteEntidades {
public:
    // Entities that generate; "1" is the settings row's entity.
    QMap<QString, QString> entidades{{QStringLiteral("1"), QStringLiteral("PREFEITURA")},
                                     {QStringLiteral("2"), QStringLiteral("CAMARA")},
                                     {QStringLiteral("3"), QStringLiteral("INSTITUTO")}};
    QString configuracao = QStringLiteral("1");

    int contarGeradoras() override { return static_cast<int>(entidades.size()); }
    std::optional<EntidadeTela> entidadeConfiguracao() override { return buscar(configuracao); }
    std::optional<EntidadeTela> buscar(const QString& codigo) override
    {
        if (!entidades.contains(codigo))
            return std::nullopt;
        return EntidadeTela{codigo, entidades.value(codigo)};
    }
};

} // namespace voxa::monthly::test
