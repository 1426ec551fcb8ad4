// The exigências de obras file on the demo municipality: the prefeitura's
// works chosen for the file (one by contract with saneamento and licences,
// one by empenho, and the convite's work) pass every check, the file is
// written and their ajustes are sent.
#include "DemoGeracao.h"

#include "procurement/geracao/ExigenciasObras.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

TEST(DemoExigenciasObras, ObrasEscolhidasPassamEVaoParaOArquivo) {
    test::DemoGeracao demo(QDate(2024, 7, 1));

    {
        db::Transaction tx(demo.con);
        QList<int> obras;
        for (const obras::ObraLida& o : leObrasExigencias(tx, demo.ctx.entidade))
            obras << o.sequencial;
        EXPECT_EQ(obras, (QList<int>{6, 70, 71}));
    }

    const ResultadoExecucao r = demo.executa({10});
    EXPECT_EQ(r.mensagemFinal, QString(kSucesso));
    EXPECT_TRUE(demo.log.memo.isEmpty()) << demo.log.memo.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(demo.arquivo(u"AUDESP4_EXIGENCIAOBRA.XML"_s)));

    db::Transaction tx(demo.con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE ENVIOU_TCE_CADOBRA = 'X'"_s).toInt(), 0);
    EXPECT_EQ(tx.scalar(u"SELECT COUNT(*) FROM AJUSTE_AUDESP WHERE ENVIOU_TCE_CADOBRA = 'S' "
                        u"AND DTENVIO_TCE_CADOBRA = '2024-07-01'"_s)
                  .toInt(),
              3);
}

} // namespace
