// The execução file on the demo municipality: the execuções chosen for the
// prefeitura, of the three object types, pass every check and are sent with
// the liquidações of empenhos already sent.
#include "DemoTemplate.h"

#include "core/base/Dialogs.h"
#include "procurement/geracao/Execucao.h"
#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

const test::DemoTemplate kDemo({.year = 2024, .entries = 2, .accounts = 8});

QStringList textos(db::Connection& con, const QString& sql) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    QStringList r;
    for (auto rows = st.query(); rows.next();)
        r << rows.toString(0).trimmed();
    return r;
}

TEST(DemoExecucao, AsTresSecoesPassamEVaoComoEnviadas) {
    QTemporaryDir dir;
    const demo::DemoLayout layout = kDemo.copyTo(dir.path());
    db::Connection con;
    con.open({.database = layout.mainDb});

    ContextoLicitacao ctx;
    ctx.municipio = u"6291"_s;
    ctx.entidade = demo::DemoFacts::kPrefeitura;
    ctx.codigoAudesp = codigoAudespDaEntidade(con, ctx.entidade).value_or(0);
    ctx.pasta = layout.outputDir;
    ctx.exercicio = 2024;
    ctx.dia = QDate(2024, 11, 5);
    ctx.esquemas = esquemasDoExercicio(ctx.exercicio);
    ScriptedDialogs dialogos;
    LogLicitacaoMemoria log;
    ServicosGeracao servicos{con, log};

    const ResultadoExecucao r = executaGeradores(ctx, servicos, std::vector<int>{11});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s) << log.memo.join(u'\n').toStdString();
    QFile f(QDir(layout.outputDir).filePath(u"AUDESP4_EXECUCAO.XML"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const char* secao :
         {"<ns3:ExecucaoComprasServico>", "<ns3:ExecucaoComprasServicoTI>", "<ns3:ExecucaoObrasEngenharia>",
          "<ns3:LiquidacaoDocSimilarSim>", "<ns3:ResponsavelRecebimentoMedicaoTI>"})
        EXPECT_TRUE(bytes.contains(secao)) << secao;

    // Every execução that was chosen with its ajuste and licitação sent is
    // now sent on the run's day; those whose ajuste was not sent wait.
    const QStringList enviadas = textos(con, u"SELECT A.ID FROM AJUSTE_AUDESP_EXECUCAO A WHERE A.ENVIOU_TCE "
                                             u"= 'S' AND A.DTENVIO_TCE = '2024-11-05' "
                                             u"ORDER BY A.ID"_s);
    EXPECT_EQ(enviadas, (QStringList{u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"10"_s, u"103"_s}));
    EXPECT_EQ(textos(con, u"SELECT A.ID FROM AJUSTE_AUDESP_EXECUCAO A JOIN AJUSTE_AUDESP B ON B.CODAJUSTE = "
                          u"A.CODAJUSTE WHERE A.ENVIOU_TCE = 'X' AND B.ENVIOU = 'S'"_s),
              QStringList());
    EXPECT_FALSE(textos(con, u"SELECT PKEMP FROM VIEWLIQ WHERE DTENVIO_TCE = '2024-11-05'"_s).isEmpty());
}

} // namespace
