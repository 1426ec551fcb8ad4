// The revenue code of the revenue conta-corrente types (see Receita.h).
#include "monthly/contascorrentes/Receita.h"

#include "monthly/DmMensais.h"
#include "monthly/Interno.h"
#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

QString classificacaoReceita(const QString& codigo, const QString& invalido, VerificacaoLinha& v,
                             const QString& isento) {
    if (!isento.isEmpty() && codigo.trimmed() == isento) return codigo;
    // DEVOLVE_CODRE answers the cleaned code in its argument: the staged
    // classification stays the code as read.
    QString copia = codigo;
    try {
        if (v.dm.DEVOLVE_CODRE(copia)) return codigo;
    } catch (const std::exception& e) {
        // A read the run's cancel stopped is the run's cancel, not the row's.
        if (dynamic_cast<const db::FbError*>(&e) && v.dm.CANCELA()) throw;
        // The revenue table could not be read: the row is reported.
        v.erro(invalido + codigo + QStringLiteral(" INVÁLIDO PARA AUDESP (") + mensagemDe(e) +
               QLatin1Char(')'));
        return codigo;
    }
    v.erro(invalido + codigo + QStringLiteral(" INVÁLIDO PARA AUDESP"));
    return codigo;
}

} // namespace voxa::monthly::contascorrentes
