// Choosing and finding the XSD of an imported file (see EsquemaImportacao.h).
#include "import/EsquemaImportacao.h"

#include "core/session/LayoutNames.h"
#include "layouts/monthly/SchemaNames.h"

#include <QDir>
#include <QFileInfo>

namespace voxa::importacao {

// Builds the relative schema path in two steps: it picks a layout year from the exercise, the
// month and the previous-exercise flag, then passes it to the name function of the chosen kind.
// Cadastros always use the year derived from the database's exercise.
QString esquemaRelativo(const EscolhaImportacao& e) {
    const int anoLayout = anoSchemaDe(QString::number(e.exercicio)).toInt();
    const bool fechamento = e.mes == 13 || e.mes == 14;
    switch (e.tipo) {
    case TipoImportacao::Cadastros:
        return QStringLiteral("cadcontabeis/") + layouts::cadastrosContabeisSchemaName(anoLayout) +
               QStringLiteral(".XSD");
    case TipoImportacao::ContasContabeis: {
        // With exercise 2024 in previous-exercise mode, month 14 gives 2023, while month 12 keeps
        // anoLayout.
        const int ano = e.exercicioAnterior && fechamento ? e.exercicio - 1 : anoLayout;
        return QStringLiteral("dadoscontabeis/") + layouts::balanceteContabilSchemaName(ano, e.mes) +
               QStringLiteral(".XSD");
    }
    case TipoImportacao::ContasCorrentes: {
        const int ano = e.exercicioAnterior ? e.exercicio - 1 : anoLayout;
        return QStringLiteral("dadoscontabeis/") + layouts::contasCorrentesSchemaName(ano, e.mes) +
               QStringLiteral(".XSD");
    }
    }
    // Reached only by a value outside the enumeration; the caller then gets an empty path.
    return {};
}

} // namespace voxa::importacao
