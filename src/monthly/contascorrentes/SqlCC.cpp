// The catalogue of the contas-correntes statements (see SqlCC.h).
#include "monthly/contascorrentes/SqlCC.h"

#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes::sql {

// Gathers the statements of the contas-correntes file into one catalogue of named entries. The
// fixed texts come first, some completed with an entity condition, and then the statements that
// sqlDoTipo builds for each registered type that has a description.
db::SqlCatalog catalogo() {
    const QString v = QStringLiteral("voxa");
    // Begins with AND, so it fits only a text that already has a WHERE; CorrigeFonte keeps its OR
    // in parentheses so that this condition limits both sides.
    const QString um = QStringLiteral(" AND UG IN (?)");
    db::SqlCatalog c{
        {v, QStringLiteral("TravaEntidade"), TravaEntidade},
        {v, QStringLiteral("DatasEncerramento"), DatasEncerramento + um},
        {v, QStringLiteral("CorrigeVinculo001"), CorrigeVinculo001 + um},
        {v, QStringLiteral("FonteNumeroUm"), FonteNumeroUm},
        {v, QStringLiteral("CorrigeFonte"), CorrigeFonte + um},
        {v, QStringLiteral("Configuracao"), Configuracao},
        {v, QStringLiteral("LimpaSemXml"), LimpaSemXml},
        {v, QStringLiteral("NaturezasContas"), NaturezasContas},
        {v, QStringLiteral("CodigosReceita"), CodigosReceita + um},
        {v, QStringLiteral("ReceitaContas"), ReceitaContas + QStringLiteral(" AND RECDIS.EMPRESA IN (?)")},
        {v, QStringLiteral("ReceitaDiario"), ReceitaDiario + um},
        {v, QStringLiteral("DespesaContas"), DespesaContas + QStringLiteral(" AND DESDIS.EMPRESA IN (?)")},
        {v, QStringLiteral("DespesaDiario"), DespesaDiario + um},
    };
    for (const TipoContaCorrente& t : tiposContaCorrente())
        if (const DescricaoTipo* d = descricaoDoTipo(t.numero)) {
            // The counter restarts for each type, so the second statement of type 26 is named
            // "Tipo26_2".
            int i = 0;
            for (const QString& s : sqlDoTipo(*d))
                c.push_back({v, QStringLiteral("Tipo%1_%2").arg(t.numero).arg(++i), s});
        }
    return c;
}

} // namespace voxa::monthly::contascorrentes::sql
