// The execução file on the demo municipality: the execuções chosen for the
// prefeitura, of the three object types, pass every check and are sent with
// the liquidações of empenhos already sent.
#include "DemoGeracao.h"

#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

QStringList textos(db::Connection& con, const QString& sql) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql);
    QStringList r;
    for (auto rows = st.query(); rows.next();)
        r << rows.toString(0).trimmed();
    return r;
}

TEST(DemoExecucao, AsTresSecoesPassamEVaoComoEnviadas) {
    test::DemoGeracao demo(QDate(2024, 11, 5));

    const ResultadoExecucao r = demo.executa({11});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s)
        << demo.log.memo.join(u'\n').toStdString();
    QFile f(demo.arquivo(u"AUDESP4_EXECUCAO.XML"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const char* secao :
         {"<ns3:ExecucaoComprasServico>", "<ns3:ExecucaoComprasServicoTI>", "<ns3:ExecucaoObrasEngenharia>",
          "<ns3:LiquidacaoDocSimilarSim>", "<ns3:ResponsavelRecebimentoMedicaoTI>"})
        EXPECT_TRUE(bytes.contains(secao)) << secao;

    // Every execução that was chosen with its ajuste and licitação sent is
    // now sent on the run's day; those whose ajuste was not sent wait.
    const QStringList enviadas =
        textos(demo.con, u"SELECT A.ID FROM AJUSTE_AUDESP_EXECUCAO A WHERE A.ENVIOU_TCE "
                         u"= 'S' AND A.DTENVIO_TCE = '2024-11-05' "
                         u"ORDER BY A.ID"_s);
    EXPECT_EQ(enviadas, (QStringList{u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"10"_s, u"103"_s}));
    EXPECT_EQ(textos(demo.con,
                     u"SELECT A.ID FROM AJUSTE_AUDESP_EXECUCAO A JOIN AJUSTE_AUDESP B ON B.CODAJUSTE = "
                     u"A.CODAJUSTE WHERE A.ENVIOU_TCE = 'X' AND B.ENVIOU = 'S'"_s),
              QStringList());
    EXPECT_FALSE(textos(demo.con, u"SELECT PKEMP FROM VIEWLIQ WHERE DTENVIO_TCE = '2024-11-05'"_s).isEmpty());
}

} // namespace
