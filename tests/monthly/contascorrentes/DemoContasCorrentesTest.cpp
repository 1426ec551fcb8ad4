// The contas-correntes file of the demo municipality through the monthly
// run, as the window starts it: type 1 is written, the types not built yet
// are empty lists and keep the month from being recorded as delivered.
#include "MonthlyFixture.h"

#include "core/registro/TiposContaCorrente.h"
#include "monthly/contascorrentes/ContasCorrentes.h"
#include "monthly/contascorrentes/MotorCC.h"

#include <QDir>
#include <QFile>

namespace voxa::monthly::test {
namespace {

class ContasCorrentesDemo : public MonthlyFixture {};

TEST_F(ContasCorrentesDemo, MonthWritesTypeOneAndIsNotDeliveredWhileTypesAreMissing)
{
    contascorrentes::registraContasCorrentes(dm->partes);
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31'"));
    escolhe(2, false, false, true);
    dm->GerarXML();

    const QStringList arquivos =
        QDir(layout.outputDir).entryList({QStringLiteral("*CONTAS-CORRENTES_A.XML")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1) << qPrintable(log.memo.join(QLatin1Char('\n')));
    EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("BALANCETE-ISOLADO_")));
    QFile f(QDir(layout.outputDir).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<DisponibilidadeFinanceira>"));
    EXPECT_TRUE(xml.contains("</ContasCorrentes>"));
    EXPECT_FALSE(xml.contains("<DomicilioBancario>"));

    // Which types are missing is said, and the month is not recorded.
    const QString memo = log.memo.join(QLatin1Char('\n'));
    EXPECT_TRUE(memo.contains(QStringLiteral("(2)DomicilioBancario: TIPO DE CONTA-CORRENTE AINDA NÃO DISPONÍVEL")));
    for (const TipoContaCorrente& t : tiposContaCorrente())
        if (!contascorrentes::descricaoDoTipo(t.numero))
            EXPECT_TRUE(memo.contains(QStringLiteral("(%1)").arg(t.numero) + t.marcadorTexto()
                                      + QStringLiteral(": TIPO DE CONTA-CORRENTE AINDA NÃO DISPONÍVEL")))
                << t.numero;
    EXPECT_EQ(descritores(QStringLiteral("TIPO = 'CORRENTE'")), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ADP_CCR_DISPONIBILIDADE WHERE MES = '02' AND "
                                    "ENTIDADE_VOXA = 1"))
                  .toInt(),
              0);
}

} // namespace
} // namespace voxa::monthly::test
