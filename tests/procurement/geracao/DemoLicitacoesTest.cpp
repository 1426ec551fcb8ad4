// The licitação files on the demo municipality: the prefeitura's caronas and
// direct contractings chosen for sending pass every check, both files are
// written and the licitações are marked as sent.
#include "DemoGeracao.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

TEST(DemoLicitacoes, RegistroDePrecoEDispensasVaoParaOsArquivos) {
    test::DemoGeracao demo(QDate(2024, 7, 15));
    const ResultadoExecucao r = demo.executa({1, 3});
    EXPECT_EQ(r.mensagemFinal, QString(kSucesso)) << demo.memo();
    EXPECT_TRUE(demo.log.memo.isEmpty()) << demo.memo();
    EXPECT_TRUE(QFile::exists(demo.arquivo(u"AUDESP4_0_REGISTRO_PRECO.XML"_s)));
    EXPECT_TRUE(QFile::exists(demo.arquivo(u"AUDESP4_3_DISPENSA_INEXIGIBILIDADE.XML"_s)));
    ASSERT_EQ(demo.log.linhas.size(), 2u);
    EXPECT_EQ(demo.log.linhas[0].registros, 3);
    EXPECT_EQ(demo.log.linhas[1].registros, 4);

    db::Transaction tx(demo.con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM CADLICITACAO WHERE NLICITACAO IN (9, 41, 42, 43, 44, 45, 46)"
                        u" AND ENVIOU_TCE = 'S' AND DTENVIO_TCE = '2024-07-15' AND CADLIC = 'S'"_s)
                  .toInt(),
              7);
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM CADLIC WHERE NUMLIC IN (9, 41, 42, 43, 44, 45, 46)"
                        u" AND ENVIOTCE = 'S' AND DTENVIO_TCE = '2024-07-15'"_s)
                  .toInt(),
              7);
}

} // namespace
