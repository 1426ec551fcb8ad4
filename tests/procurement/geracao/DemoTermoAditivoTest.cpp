// The termo aditivo file on the demo municipality: the prefeitura's two
// amendments of one contract, signed the same day and chosen, one coded
// before, pass every check; the file holds both and the run marks them sent.
#include "DemoGeracao.h"
#include "FixtureTermoAditivo.h"

#include "procurement/geracao/Geradores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::procurement::geracao;

namespace {

// Checks the same run from both sides: the text of the file written, then the rows in the
// database, with the two amendment codes expected in both.
TEST(DemoTermoAditivo, DoisTermosDoMesmoDiaSaoEnviados) {
    test::DemoGeracao demo(QDate(2024, 12, 16));

    const ResultadoExecucao r = demo.executa({8});
    EXPECT_EQ(r.mensagemFinal, u"Arquivo(s) Gerado(s) com Sucesso!"_s);
    EXPECT_EQ(demo.log.memo, QStringList());
    // Stops here on any other size, since the next line indexes the first row.
    ASSERT_EQ(demo.log.linhas.size(), 1u);
    EXPECT_EQ(demo.log.linhas[0].registros, 2);
    QFile arquivo(demo.arquivo(u"AUDESP4_TERMOADITIVO.XML"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    // Only opening tags match, as a closing one starts with "</", so 2 means one element per
    // amendment. The publication count of 4 below is likewise a total for the whole file.
    EXPECT_EQ(bytes.count("<ns3:ArrayTermoAditivo>"), 2);
    EXPECT_EQ(bytes.count("<ns3:NotaEmpenhoDocSimilarNao>N</ns3:NotaEmpenhoDocSimilarNao>"), 2);
    EXPECT_EQ(bytes.count("<ns3:TermoAditivoPublicacaoSim>"), 4);

    // Begun after the run has returned, so it reads what the run committed.
    db::Transaction tx(demo.con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    // The ORDER BY fixes the row order that the list comparison below relies on.
    db::Statement st(
        tx, u"SELECT A.TERMO, A.DTLAN, A.ENVIOU_TCE, A.DTENVIO_TCE, A.CODTCE FROM CONTRATOSADITAMENTO A"
            " WHERE A.CONTRATO = '0004/24' AND A.TERMO IN ('00001/24', '00003/24') ORDER BY A.TERMO"_s);
    QStringList linhas;
    for (auto rows = st.query(); rows.next();)
        linhas << rows.toString(0) + u' ' + rows.toString(1) + u' ' + rows.toString(2) + u' ' +
                      rows.toString(3) + u' ' + rows.toString(4);
    // Each row reads term, DTLAN, marker, sending date, code: both keep 2024-10-14, while the
    // sending date is the run's day, 2024-12-16. The codes do not follow the term order: 00001/24
    // has the higher one, ending in 8.
    EXPECT_EQ(linhas, (QStringList{u"00001/24 2024-10-14 S 2024-12-16 2024000000008"_s,
                                   u"00003/24 2024-10-14 S 2024-12-16 2024000000007"_s}));
    // Matching the whole element keeps a longer code from passing; the order of the two in the
    // file is not checked.
    for (const char* codigo : {"2024000000008", "2024000000007"})
        EXPECT_TRUE(
            bytes.contains("<ns3:TermoAditivoCodigo>" + QByteArray(codigo) + "</ns3:TermoAditivoCodigo>"))
            << codigo;
}

} // namespace
