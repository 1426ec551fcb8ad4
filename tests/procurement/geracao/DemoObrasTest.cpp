// The exigências de obras file on the demo municipality: the prefeitura's
// works chosen for the file (one by contract with saneamento and licences,
// one by empenho, and the convite's work) pass every check, the file is
// written and their ajustes are sent.
#include "DemoTemplate.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/ExigenciasObras.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

constexpr int kAno = 2024;
const test::DemoTemplate kDemo({.year = kAno, .entries = 2, .accounts = 8});

TEST(DemoExigenciasObras, ObrasEscolhidasPassamEVaoParaOArquivo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const demo::DemoLayout layout = kDemo.copyTo(dir.path());
    db::Connection con;
    con.open({.database = layout.mainDb});

    ContextoLicitacao ctx;
    ctx.municipio = u"6291"_s;
    ctx.entidade = demo::DemoFacts::kPrefeitura;
    ctx.codigoAudesp = codigoAudespDaEntidade(con, ctx.entidade).value_or(0);
    ctx.pasta = layout.outputDir;
    ctx.exercicio = kAno;
    ctx.dia = QDate(kAno, 7, 1);
    ctx.esquemas = esquemasDoExercicio(kAno);
    ASSERT_TRUE(QDir().mkpath(ctx.pasta));

    {
        db::Transaction tx(con);
        QList<int> obras;
        for (const obras::ObraLida& o : leObrasExigencias(tx, ctx.entidade))
            obras << o.sequencial;
        EXPECT_EQ(obras, (QList<int>{6, 70, 71}));
    }

    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{con, log};
    const ResultadoExecucao r = executaGeradores(ctx, servicos, std::vector<int>{10});
    EXPECT_EQ(r.mensagemFinal, QString(kSucesso));
    EXPECT_TRUE(log.memo.isEmpty()) << log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(QDir(ctx.pasta).filePath(u"AUDESP4_EXIGENCIAOBRA.XML"_s)));

    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE ENVIOU_TCE_CADOBRA = 'X'"_s).toInt(), 0);
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE ENVIOU_TCE_CADOBRA = 'S' "
                        u"AND DTENVIO_TCE_CADOBRA = '2024-07-01'"_s)
                  .toInt(),
              3);
}

} // namespace
