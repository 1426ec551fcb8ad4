// A procurement run on a copy of the demo municipality (see DemoGeracao.h).
#include "DemoGeracao.h"

#include "DemoTemplate.h"

#include <QDir>

namespace voxa::test {

namespace {

// The demo is built once per test program and copied for each test.
const DemoTemplate& modelo() {
    static const DemoTemplate t({.year = kAnoDemoLicitacao, .entries = 2, .accounts = 8});
    return t;
}

} // namespace

DemoGeracao::DemoGeracao(QDate dia)
    : layout(modelo().copyTo(dir_.path())) {
    con.open({.database = layout.mainDb});
    ctx.municipio = QStringLiteral("6291");
    ctx.entidade = demo::DemoFacts::kPrefeitura;
    ctx.codigoAudesp = procurement::geracao::codigoAudespDaEntidade(con, ctx.entidade).value_or(0);
    ctx.pasta = layout.outputDir;
    ctx.exercicio = kAnoDemoLicitacao;
    ctx.dia = dia;
    ctx.esquemas = procurement::geracao::esquemasDoExercicio(kAnoDemoLicitacao);
    QDir().mkpath(ctx.pasta);
}

procurement::geracao::ResultadoExecucao DemoGeracao::executa(const std::vector<int>& linhas) {
    return procurement::geracao::executaGeradores(ctx, servicos, linhas);
}

QString DemoGeracao::arquivo(const QString& nome) const {
    return QDir(ctx.pasta).filePath(nome);
}

} // namespace voxa::test
