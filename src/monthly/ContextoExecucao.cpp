// The run context's derived values.
#include "monthly/ContextoExecucao.h"

#include <algorithm>

namespace voxa::monthly {

// Derives a run's values from its month and year: file name pieces, the completeness of the contas
// correntes, and the period, which definePeriodo writes into the context.
QString ContextoExecucao::MM() const {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString ContextoExecucao::tipoArquivo() const {
    if (mes == 13) return QStringLiteral("_13");
    if (mes == 14) return QStringLiteral("_14");
    return {};
}

bool ContextoExecucao::contaCorrenteCompleta() const {
    return std::all_of(partesContaCorrente.begin(), partesContaCorrente.end(), [](bool b) { return b; });
}

void definePeriodo(ContextoExecucao& ctx) {
    if (ctx.mes >= 1 && ctx.mes <= 12 && ctx.exercicio > 0) {
        ctx.primeiroDia = QDate(ctx.exercicio, ctx.mes, 1);
        // Stepping back from the next month's first day handles month lengths: February 2024 ends
        // on the 29th.
        ctx.ultimoDia = ctx.primeiroDia.addMonths(1).addDays(-1);
        ctx.inicioMovimento = ctx.mes == 1 ? QDate(ctx.exercicio, 1, 2) : ctx.primeiroDia;
    } else if (ctx.exercicio > 0) {
        // A year of zero or less leaves all three dates untouched.
        ctx.primeiroDia = ctx.ultimoDia = QDate(ctx.exercicio, 12, 31);
        ctx.inicioMovimento = QDate();
    }
}

} // namespace voxa::monthly
