// XSD base names of the monthly layouts whose generators compose them.
#include "layouts/monthly/SchemaNames.h"

namespace voxa::layouts {

namespace {

// The returned part carries its own trailing underscore, so an ordinary month leaves no doubled
// separator: year 2024 ends in "_2024_A" for month 5 and in "_13_2024_A" for month 13.
QString closingPart(int mes) {
    if (mes == 13) return QStringLiteral("13_");
    if (mes == 14) return QStringLiteral("14_");
    return QString();
}

QString schemaName(const char* kind, int anoSchema, int mes) {
    return QStringLiteral("AUDESP_") + QLatin1String(kind) + QLatin1Char('_') + closingPart(mes) +
           QString::number(anoSchema) + QStringLiteral("_A");
}

} // namespace

QString contasCorrentesSchemaName(int anoSchema, int mes) {
    return schemaName("CONTASCORRENTES", anoSchema, mes);
}
QString balanceteContabilSchemaName(int anoSchema, int mes) {
    return schemaName("CONTASCONTABEIS", anoSchema, mes);
}
// Month 1 only selects the empty closing part; the name is the same for every month.
QString cadastrosContabeisSchemaName(int anoSchema) {
    return schemaName("CADASTROSCONTABEIS", anoSchema, 1);
}

// Here the underscore leads, unlike in closingPart; TipoContaCorrente::renomeiaEm compares these
// exact strings.
QString tipoArquivoMensal(int mes) {
    if (mes == 13) return QStringLiteral("_13");
    if (mes == 14) return QStringLiteral("_14");
    return QString();
}

} // namespace voxa::layouts
