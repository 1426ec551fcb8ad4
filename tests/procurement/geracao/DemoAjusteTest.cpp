// The ajuste files of the demo municipality: the prefeitura's ajustes chosen
// for sending pass every check, both files are written and registered, and
// each file is valid against the demo's schema of the layout.
#include "DemoTemplate.h"

#include "core/base/Dialogs.h"
#include "core/xmlload/SchemaCache.h"
#include "procurement/geracao/Execucao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

const test::DemoTemplate kDemo({.year = 2024, .entries = 2, .accounts = 8});

TEST(DemoAjuste, AjustesDaPrefeituraGeramOsDoisArquivos) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const demo::DemoLayout layout = kDemo.copyTo(dir.path());
    db::Connection con;
    con.open({.database = layout.mainDb});

    ContextoLicitacao ctx;
    ctx.municipio = u"6291"_s;
    ctx.entidade = demo::DemoFacts::kPrefeitura;
    ctx.codigoAudesp = codigoAudespDaEntidade(con, ctx.entidade).value_or(0);
    ctx.pasta = dir.filePath(u"saida"_s);
    QDir().mkpath(ctx.pasta);
    ctx.exercicio = 2024;
    ctx.dia = QDate(2024, 7, 10);
    ctx.esquemas = esquemasDoExercicio(2024);
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{con, log};

    const ResultadoExecucao r = executaGeradores(ctx, servicos, std::vector<int>{5, 6});
    EXPECT_EQ(r.mensagemFinal, kSucesso) << qPrintable(log.memo.join(u'\n'));
    ASSERT_EQ(log.linhas.size(), 2u);
    EXPECT_EQ(log.linhas[0].registros, 1); // the contract ajuste
    EXPECT_EQ(log.linhas[1].registros, 2); // the GLOBAL and the ITEM licitação

    const auto esquema = xmlload::SchemaCache::shared().schema(
        QDir(layout.xsdDir).filePath(u"ajuste/AUDESP4_AJUSTE_2024_A.XSD"_s));
    for (const QString& nome : {u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s, u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const QString caminho = QDir(ctx.pasta).filePath(nome);
        ASSERT_TRUE(QFile::exists(caminho));
        const xmlload::ValidationResult v = xmlload::validate(xmlload::XmlDocument::load(caminho), *esquema);
        EXPECT_TRUE(v.valid) << (v.problems.empty() ? std::string()
                                                    : v.problems.front().reason.toStdString());
    }

    // Sent: a second run finds nothing.
    const ResultadoExecucao segunda = executaGeradores(ctx, servicos, std::vector<int>{5, 6});
    EXPECT_EQ(segunda.mensagemFinal, kSucesso);
    EXPECT_EQ(log.linhas[0].registros + log.linhas[1].registros, 0);
}

} // namespace
