// The month's contas-correntes file as the driver writes it on a test
// fixture, with a fixed creation date so that it can be a golden file.
#pragma once

#include "monthly/ContextoExecucao.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/RegrasCC.h"

#include <QByteArray>
#include <QDate>
#include <QFile>

namespace voxa::test {

// Runs the whole file of `ctx` and answers its bytes (empty: no file).
inline QByteArray arquivoDoMes(const monthly::ContextoExecucao& ctx, monthly::TdmMensais& dm) {
    using namespace monthly::contascorrentes;
    contasCorrentes(ctx, dm, {.dataCriacao = QDate(2025, 1, 10)});
    QFile f(ctx.pasta + nomeArquivoContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, ctx.mes, ctx.mesTexto, 0));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace voxa::test
