// The contract files of the demo municipality in one run, as a user ticks
// them: ajuste by contract and by empenho, termo aditivo, works, execução,
// documento fiscal and pagamento give seven files with no error line, and
// the records are sent on the run's day. A licitação code that is not a
// number stops its own file with its line while the other six are written.
#include "DemoGeracao.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

const std::vector<int> kLinhasContratos{5, 6, 8, 10, 11, 12, 13};

const QStringList kArquivos{u"AUDESP4_0_AJUSTE_CONTRATO.XML"_s, u"AUDESP4_0_AJUSTE_EMPENHO.XML"_s,
                            u"AUDESP4_TERMOADITIVO.XML"_s,      u"AUDESP4_EXIGENCIAOBRA.XML"_s,
                            u"AUDESP4_EXECUCAO.XML"_s,          u"AUDESP4_DOCUMENTOFISCAL.XML"_s,
                            u"AUDESP4_PAGAMENTO.XML"_s};

int conta(db::Connection& con, const QString& sql) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    return tx.scalar(sql).toInt();
}

TEST(DemoContratos, SeteArquivosDeUmaVez) {
    test::DemoGeracao demo(QDate(2024, 12, 20));

    const ResultadoExecucao r = demo.executa(kLinhasContratos);
    EXPECT_EQ(r.mensagemFinal, kSucesso) << demo.memo();
    EXPECT_TRUE(demo.log.memo.isEmpty()) << demo.memo();
    ASSERT_EQ(demo.log.linhas.size(), kLinhasContratos.size());
    for (std::size_t i = 0; i < kLinhasContratos.size(); ++i) {
        SCOPED_TRACE(kArquivos[int(i)].toStdString());
        EXPECT_EQ(demo.log.linhas[i].nome, kArquivos[int(i)]);
        EXPECT_GT(demo.log.linhas[i].registros, 0);
        EXPECT_EQ(demo.log.linhas[i].estado, EstadoArquivo::Gerado);
        EXPECT_TRUE(QFile::exists(demo.arquivo(kArquivos[int(i)])));
    }

    // Every record the prefeitura chose whose prerequisites were sent is now
    // sent on the run's day.
    EXPECT_EQ(conta(demo.con,
                    u"SELECT COUNT(*) FROM AJUSTE_AUDESP A JOIN CADLICITACAO B ON B.NLICITACAO = "
                    u"A.NLICITACAO WHERE B.EMPRESA = 1 AND B.ENVIOU_TCE = 'S' AND A.ENVIOU = 'X'"_s),
              0);
    EXPECT_GE(conta(demo.con, u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE ENVIOU = 'S' AND DTENVIO = "
                              u"'2024-12-20'"_s),
              3);
    EXPECT_EQ(conta(demo.con, u"SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE ENVIOU_TCE = 'S' AND "
                              u"DTENVIO_TCE = '2024-12-20'"_s),
              2);
    EXPECT_GT(conta(demo.con, u"SELECT COUNT(*) FROM DESPES WHERE ENVIO_TIPO_TCE = 'C' AND DTENVIO_TCE = "
                              u"'2024-12-20'"_s),
              0);
    EXPECT_GT(conta(demo.con, u"SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'S' AND DTENVIO_TCE = "
                              u"'2024-12-20'"_s),
              0);

    // Sent: the same ticks again find nothing to send.
    const ResultadoExecucao segunda = demo.executa(kLinhasContratos);
    EXPECT_EQ(segunda.mensagemFinal, kSucesso) << demo.memo();
    for (const LinhaArquivo& l : demo.log.linhas)
        EXPECT_EQ(l.registros, 0) << l.nome.toStdString();
}

TEST(DemoContratos, CodigoDaLicitacaoQueNaoEhNumeroSoParaOSeuArquivo) {
    test::DemoGeracao demo(QDate(2024, 12, 20));
    {
        db::Transaction tx(demo.con);
        tx.execute(u"UPDATE CADLICITACAO SET CODTCE = '2024A' WHERE NLICITACAO = 21"_s);
        tx.commit();
    }

    const ResultadoExecucao r = demo.executa(kLinhasContratos);
    EXPECT_EQ(r.mensagemFinal, kComErro);
    ASSERT_FALSE(demo.log.memo.isEmpty());
    EXPECT_TRUE(demo.log.memo.front().contains(u"(2024A)"_s)) << demo.memo();
    EXPECT_EQ(demo.log.linhas.front().estado, EstadoArquivo::DadosIncorretos);
    EXPECT_FALSE(QFile::exists(demo.arquivo(kArquivos.front())));
    for (int i = 1; i < kArquivos.size(); ++i)
        EXPECT_TRUE(QFile::exists(demo.arquivo(kArquivos[i]))) << kArquivos[i].toStdString();
    EXPECT_EQ(conta(demo.con, u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE NLICITACAO = 21 AND ENVIOU = 'X'"_s),
              1);
}

} // namespace
